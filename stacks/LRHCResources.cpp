// The resources of a HyperCard stack: icons, cursors and sounds, from the
// resource fork of a MacBinary or BinHex file or from the fork stored
// beside a plain file.
#include <cmath>
#include <cstdio>

#include "stacks/LRHCStackReader.h"
#include "system/LRResourceFork.h"
#include "system/LRResources.h"

namespace {

// Turns the icons, cursors and sounds of a resource fork into entries of the reader's lists.
// readResources parses the fork and hands each resource to the method for its type, which skips
// one that is too short or in a form it does not convert. Icons and cursors each get a cell on a
// grid of their own; the next free positions are kept in the reader between calls and must be
// zeroed before the first, as read does.
constexpr int32_t kIconSize = 32, kCursorSize = 16, kGridWidth = 512;
constexpr size_t kIconBytes = 128, kCursorPlaneBytes = 32, kCursorHotSpot = 64;
constexpr double kSemitone = 1.05946309434;
constexpr int kMiddleC = 60;

// A plane of the size from the resource's bytes at an offset (rows of
// width / 8 bytes); false when the resource is too short.
bool planeFrom(const std::string &data, size_t offset, int32_t size, LRHCPlane &plane)
{
    size_t bytes = size_t(size) * size_t(size) / 8;
    // The offset is tested first so that the subtraction cannot wrap round. An icon needs 32 * 32
    // / 8 = 128 bytes, a cursor plane 32.
    if (offset > data.size() || data.size() - offset < bytes)
        return false;
    plane.width = plane.height = size;
    plane.rowBytes = uint32_t(size / 8);
    plane.bits.assign(data.begin() + long(offset), data.begin() + long(offset + bytes));
    return true;
}

// The next place on a grid of cells of the size, in rows 512 wide.
void advance(int32_t &x, int32_t &y, int32_t cell)
{
    // A row holds 16 icons: after x = 480 the next step reaches 512, so x returns to 0 and y moves
    // down by 32.
    x += cell;
    if (x >= kGridWidth) {
        x = 0;
        y += cell;
    }
}

} // namespace

void LRHCStackReader::readResources(std::string_view fork)
{
    LRResourceMap map;
    // An empty fork means the resources are looked up through fileName instead. If the chosen
    // source cannot be read, the import goes on without resources.
    bool fromFork = !fork.empty();
    if (fromFork ? !parseResourceFork(fork, map) : !readResourceMap(fileName, map))
        return;
    for (const LRResource &resource : map.resources) {
        if (resource.type == "ICON")
            readIcon(resource.data, resource.id, resource.name);
        else if (resource.type == "CURS")
            readCursor(resource.data, resource.id, resource.name);
        else if (resource.type == "snd ")
            readSound(resource.data, resource.id, resource.name);
        else if (fromFork) {
            char line[320];
            snprintf(line, sizeof line, "Not converting %4.4s id %5d \"%s\"", resource.type.c_str(),
                     int(resource.id), resource.name.c_str());
            log(line);
        }
    }
}

void LRHCStackReader::readIcon(const std::string &data, int16_t id, const std::string &name)
{
    auto icon = std::make_unique<LRHCBitmap>();
    if (!planeFrom(data, 0, kIconSize, icon->image))
        return;
    static_assert(kIconBytes == size_t(kIconSize) * kIconSize / 8);
    icon->id = uint32_t(uint16_t(id));
    icon->name = name;
    icon->imageLeft = iconX;
    icon->imageTop = iconY;
    // Advancing only after the plane was read keeps a short resource from using up a cell.
    advance(iconX, iconY, kIconSize);
    icons.push_back(std::move(icon));
}

void LRHCStackReader::readCursor(const std::string &data, int16_t id, const std::string &name)
{
    auto cursor = std::make_unique<LRHCBitmap>();
    if (!planeFrom(data, 0, kCursorSize, cursor->image) ||
        !planeFrom(data, kCursorPlaneBytes, kCursorSize, cursor->mask))
        return;
    cursor->id = uint32_t(uint16_t(id));
    cursor->name = name;
    cursor->imageLeft = cursor->maskLeft = cursorX;
    cursor->imageTop = cursor->maskTop = cursorY;
    LRHCBytes bytes(data);
    cursor->hotY = bytes.s16(kCursorHotSpot);
    cursor->hotX = bytes.s16(kCursorHotSpot + 2);
    advance(cursorX, cursorY, kCursorSize);
    cursors.push_back(std::move(cursor));
}

void LRHCStackReader::readSound(const std::string &data, int16_t id, const std::string &name)
{
    LRHCBytes bytes(data);
    size_t samplesAt;
    uint16_t rate;
    int8_t base;
    uint32_t count;
    if (bytes.u16(0) == 1) {
        if (!bytes.has(0, 42) || bytes.u8(40) != 0)
            return; // only uncompressed sounds are converted
        rate = bytes.u16(28);
        base = int8_t(bytes.u8(41));
        count = bytes.u32(24);
        // The command's offset leads to the sound header and the samples follow its 22 bytes: an
        // offset of 20 gives 42.
        samplesAt = 22 + (bytes.u32(16) & 0xFFFF);
    } else {
        size_t header = bytes.u16(12);
        if (!bytes.has(header, 22) || bytes.u8(header + 20) != 0)
            return;
        rate = bytes.u16(header + 8);
        base = int8_t(bytes.u8(header + 21));
        count = bytes.u32(header + 4);
        samplesAt = header + 22;
    }
    if (samplesAt > data.size())
        return;
    // A count larger than the data left is cut to what is there; the test above keeps the
    // subtraction from wrapping.
    count = uint32_t(std::min<size_t>(count, data.size() - samplesAt));
    auto sound = std::make_unique<LRHCSound>();
    sound->name = name;
    sound->resourceId = id;
    seeId(uint32_t(uint16_t(id)));
    // Retunes the sound to middle C: a base note of 72 is 12 semitones higher, so the rate is
    // divided by about 2 and 22050 becomes about 11025. A low base note raises the rate instead,
    // hence the cap at 16 bits below.
    double shifted = rate / std::pow(kSemitone, double(base - kMiddleC));
    sound->sampleRate = shifted >= 65535.0 ? 65535 : uint16_t(shifted);
    sound->sampleCount = count;
    sound->samples.resize(count);
    // Unsigned samples centred on 128 become signed ones: 0 gives -128, 128 gives 0 and 255 gives
    // 127.
    for (uint32_t i = 0; i < count; i++)
        sound->samples[i] = char(uint8_t(data[samplesAt + i]) - 128);
    sounds.push_back(std::move(sound));
}

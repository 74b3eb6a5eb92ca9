// The image's record in stack files (tag 14): the common control part, then
// the file name or the stored blocks and mask, the stored size, the hot
// spot, the angle and the custom property sets. Integers are big-endian.
#include "core/LRBinary.h"
#include "stacks/LRRecordTags.h"
#include "images/LRImage.h"

namespace {

constexpr uint32_t kReadChunk = 1 << 20;

// A u32 size and that many bytes. The block grows as the bytes arrive, so
// a size larger than the data left fails at the end of the data without a
// huge allocation.
int readSizedBlock(std::vector<uint8_t> &block, LRStream *stream)
{
    uint32_t size;
    int r = readU32(size, stream);
    block.clear();
    while (r == 0 && block.size() < size) {
        uint32_t chunk = std::min<uint32_t>(size - uint32_t(block.size()), kReadChunk);
        size_t at = block.size();
        block.resize(at + chunk);
        uint32_t count = chunk;
        r = readBlock(block.data() + at, 1, count, stream);
        if (r == 0 && count != chunk)
            r = 3;
    }
    return r;
}

int writeSizedBlock(const std::vector<uint8_t> &block, LRStream *stream)
{
    int r = writeU32(uint32_t(block.size()), stream);
    if (r == 0 && !block.empty())
        r = writeBlock(block.data(), 1, uint32_t(block.size()), stream);
    return r;
}

bool paletteHasBlack(const std::vector<LRColor> &palette)
{
    for (const LRColor &color : palette)
        if (color.red == 0 && color.green == 0 && color.blue == 0)
            return true;
    return false;
}

} // namespace

namespace {

// While a lent pixmap is shown, the stored size is the pixmap's: the record
// keeps the size of the image's own picture.
struct OwnSizeWhileSaving {
    uint16_t &width, &height;
    uint16_t shownWidth, shownHeight;
    OwnSizeWhileSaving(uint16_t &w, uint16_t &h, bool lent, uint16_t ownW, uint16_t ownH)
        : width(w), height(h), shownWidth(w), shownHeight(h)
    {
        if (lent)
            width = ownW, height = ownH;
    }
    ~OwnSizeWhileSaving() { width = shownWidth, height = shownHeight; }
};

} // namespace

int LRImage::save(LRStream *stream)
{
    // A floating selection lands, so that the stored picture holds it.
    endSelection();
    flushEdits();
    OwnSizeWhileSaving own(storedWidth, storedHeight, suppliedImage != nullptr, ownWidth, ownHeight);
    uint32_t format = flags & IF_FORMAT;
    bool reference = getFlag(IF_FILE_REFERENCE);
    if (format == IF_FORMAT_RLE && (rect.width != storedWidth || rect.height != storedHeight))
        flags |= IF_STORED_SIZE;
    int r = writeU8(TAG_IMAGE, stream);
    if (r != 0)
        return r;
    // What the record holds instead of the image's own values.
    std::vector<LRColor> keptColors;
    std::vector<std::string> keptNames;
    uint16_t keptPresence = presence;
    uint32_t keptFlags = flags;
    uint8_t keptInk = ink;
    if (reference || format == IF_FORMAT_GIF || format == IF_FORMAT_PNG) {
        keptColors.swap(colors);
        keptNames.swap(colorNames);
        presence &= ~0xFFu;
    }
    if (reference)
        flags &= ~(IF_TRUE_COLOR | IF_FORMAT | IF_WIDE_INDICES);
    if (ink == LR_INK_BLEND && blendLevel != 50)
        ink = uint8_t(0x80 | blendLevel);
    r = LRControl::save(stream);
    if (!keptColors.empty() || !keptNames.empty()) {
        colors.swap(keptColors);
        colorNames.swap(keptNames);
    }
    presence = keptPresence;
    flags = keptFlags;
    ink = keptInk;
    if (r != 0)
        return r;
    if (reference) {
        if ((r = writeCString(fileName, stream, 2)) != 0)
            return r;
    } else if (!colors.empty() || (flags & (IF_FORMAT | IF_TRUE_COLOR)) != 0) {
        if (colors.size() > 8 || (flags & (IF_FORMAT | IF_TRUE_COLOR)) != 0) {
            if (getFlag(IF_REPEAT_COUNT) && (r = writeI16(repeatCount, stream)) != 0)
                return r;
            if ((r = writeSizedBlock(blocks.empty() ? std::vector<uint8_t>() : blocks[0], stream)) != 0)
                return r;
        } else {
            for (size_t k = 0; k < colors.size(); k++)
                if ((r = writeSizedBlock(k < blocks.size() ? blocks[k] : std::vector<uint8_t>(), stream)) != 0)
                    return r;
        }
        if ((r = writeSizedBlock(storedMask, stream)) != 0)
            return r;
        if (getFlag(IF_STORED_SIZE) &&
            ((r = writeU16(storedWidth, stream)) != 0 || (r = writeU16(storedHeight, stream)) != 0))
            return r;
    }
    if ((r = writeI16(xhot, stream)) != 0 || (r = writeI16(yhot, stream)) != 0)
        return r;
    if (getFlag(IF_ANGLE) && (r = writeU16(angle, stream)) != 0)
        return r;
    return savePropertySets(stream);
}

int LRImage::load(LRStream *stream, const char *version)
{
    int r = loadAttributes(stream, version);
    if (r != 0)
        return r;
    if (ink & 0x80) {
        blendLevel = std::min<uint16_t>(ink & 0x7F, 100);
        ink = LR_INK_BLEND;
    }
    storedWidth = rect.width;
    storedHeight = rect.height;
    blocks.clear();
    storedMask.clear();
    if (getFlag(IF_FILE_REFERENCE)) {
        if ((r = readCString(fileName, stream, 2)) != 0)
            return r;
    } else if (!colors.empty() || (flags & (IF_FORMAT | IF_TRUE_COLOR)) != 0) {
        size_t count = colors.size() > 8 || (flags & (IF_FORMAT | IF_TRUE_COLOR)) != 0 ? 1 : colors.size();
        if (count == 1 && getFlag(IF_REPEAT_COUNT) && (r = readI16(repeatCount, stream)) != 0)
            return r;
        blocks.resize(count);
        for (auto &block : blocks)
            if ((r = readSizedBlock(block, stream)) != 0)
                return r;
        if ((r = readSizedBlock(storedMask, stream)) != 0)
            return r;
        if (getFlag(IF_STORED_SIZE) &&
            ((r = readU16(storedWidth, stream)) != 0 || (r = readU16(storedHeight, stream)) != 0))
            return r;
        // Files of version 1.4 wrote 8-bit indices for 16 colours and 16-bit
        // ones for 256 when the palette holds no black.
        if (compareVersion(version, "1.4") == 0 && (colors.size() == 16 || colors.size() == 256) &&
            !paletteHasBlack(colors))
            flags |= IF_WIDE_INDICES;
    }
    if ((r = readI16(xhot, stream)) != 0 || (r = readI16(yhot, stream)) != 0)
        return r;
    if (getFlag(IF_ANGLE)) {
        if ((r = readU16(angle, stream)) != 0)
            return r;
        angle %= 360;
    }
    repeatsLeft = repeatCount;
    return loadPropertySets(stream);
}

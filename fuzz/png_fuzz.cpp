// libFuzzer entry point: arbitrary bytes decoded as a PNG file. What
// decodes must encode and decode back to the same pixels and alpha. A
// mutated chunk seldom keeps its CRC, and libpng refuses it before the
// decoder's deeper paths (filters, interlacing, transparency, gamma): each
// input is also tried with the CRC of every chunk made true. Built only
// with -DLR_FUZZ=ON and clang.
#include <cstring>
#include <vector>
#include <zlib.h>

#include "images/LRImageCodecs.h"

namespace {

void roundTrip(const uint8_t *data, size_t size)
{
    LRDecodedImage picture;
    if (!decodePNG(data, size, 1.7, picture))
        return;
    if (uint32_t(picture.width) * picture.height > 1u << 16)
        return;
    const LRDecodedFrame &frame = picture.frames.at(0);
    LREncodeInput in = encodeInputOf(picture, frame);
    std::vector<uint8_t> png;
    LRDecodedImage again;
    if (!encodePNG(in, 1.7, png) || !decodePNG(png.data(), png.size(), 1.7, again) ||
        again.frames.at(0).pixels != frame.pixels || again.frames.at(0).alpha != frame.alpha)
        __builtin_trap();
}

// The file with each whole chunk's CRC set to what its type and data give;
// false when no CRC changed.
bool withTrueCrcs(std::vector<uint8_t> &file)
{
    bool changed = false;
    size_t at = 8;
    while (at + 12 <= file.size()) {
        uint32_t length = uint32_t(file[at]) << 24 | uint32_t(file[at + 1]) << 16 |
                          uint32_t(file[at + 2]) << 8 | file[at + 3];
        if (length > file.size() - at - 12)
            break;
        uint8_t *crcAt = file.data() + at + 8 + length;
        uint32_t crc = uint32_t(crc32(crc32(0, Z_NULL, 0), file.data() + at + 4, length + 4));
        uint8_t want[4] = {uint8_t(crc >> 24), uint8_t(crc >> 16), uint8_t(crc >> 8), uint8_t(crc)};
        if (memcmp(crcAt, want, 4) != 0) {
            memcpy(crcAt, want, 4);
            changed = true;
        }
        at += 12 + length;
    }
    return changed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    roundTrip(data, size);
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 8 || memcmp(data, signature, 8) != 0)
        return 0;
    std::vector<uint8_t> file(data, data + size);
    if (withTrueCrcs(file))
        roundTrip(file.data(), file.size());
    return 0;
}

// The readers of the picture files that are decoded at once on import:
// Windows and OS/2 bitmaps, and the PBM, PGM and PPM formats.
#include <cstring>

#include "images/LRImageCodecs.h"

namespace {

// Turns the bytes of bitmap and PNM files into 32-bit pixels with red, green and blue in the low
// 24 bits. decodeBMP wraps decodeBMPRows, which checks the headers and sizes before it asks its
// LRPixelRows for memory and fills it. decodePNM reads its header through PNMScanner, and its
// samples either as bytes or through the same scanner, then hands over the pixels in one step at
// the end. Both decoders check the input's length before they read samples from it, and return
// false for what they do not accept.
uint32_t little16(const uint8_t *p)
{
    return uint32_t(p[0] | p[1] << 8);
}

uint32_t little32(const uint8_t *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

constexpr uint32_t kMaxPaletteEntries = 256;

} // namespace

// Collects the rows in a single image. On failure out is emptied again, so a caller never sees a
// partly built picture.
bool decodeBMP(const uint8_t *bytes, size_t length, LRDecodedImage &out, int16_t &hotX, int16_t &hotY)
{
    out = LRDecodedImage();
    LRFrameRows rows(out);
    if (!decodeBMPRows(bytes, length, rows, hotX, hotY)) {
        out = LRDecodedImage();
        return false;
    }
    return true;
}

// Writes into memory the caller's rows object provides. The hot spot is set on success only.
bool decodeBMPRows(const uint8_t *bytes, size_t length, LRPixelRows &rows, int16_t &hotX, int16_t &hotY)
{
    // 18 bytes reach to the end of the header size at offset 14, which is read next.
    if (length < 18 || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    uint32_t dataOffset = little32(bytes + 10), headerSize = little32(bytes + 14);
    if (headerSize != 12 && headerSize != 40)
        return false;
    // With the whole header known to be present, the fields below can be read without further
    // checks.
    if (length < 14 + size_t(headerSize))
        return false;
    const uint8_t *h = bytes + 18;
    // Held in 64 bits so that the most negative 32-bit height can be negated without overflow.
    int64_t width, height;
    uint32_t planes, bits, colorCount = 0;
    if (headerSize == 12) {
        width = little16(h), height = little16(h + 2), planes = little16(h + 4), bits = little16(h + 6);
    } else {
        width = int32_t(little32(h)), height = int32_t(little32(h + 4));
        planes = little16(h + 8), bits = little16(h + 10);
        colorCount = little32(h + 28);
    }
    // A negative height is a picture stored top-down.
    bool topDown = height < 0;
    if (topDown)
        height = -height;
    if (planes != 1 || (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return false;
    if (width <= 0 || !pictureSizeAllowed(uint64_t(width), uint64_t(height)))
        return false;
    // Up to 8 bits a pixel, a count of 0 means a full palette: 4 bits give 16 entries. From 16
    // bits up, 0 means no palette.
    uint32_t entries = bits > 15 ? colorCount : colorCount != 0 ? colorCount : 1u << bits;
    if (entries > kMaxPaletteEntries)
        return false;
    uint32_t entrySize = headerSize == 12 ? 3 : 4;
    // The pixels must follow the palette directly. A 40-byte header with 16 entries of 4 bytes
    // puts them at 14 + 40 + 64 = 118; any other offset is refused.
    if (uint64_t(dataOffset) != 14 + uint64_t(headerSize) + uint64_t(entries) * entrySize)
        return false;
    // Rows are padded to a multiple of 4 bytes: 10 pixels of 24 bits need 30 bytes and take 32.
    uint64_t rowBytes = (uint64_t(width) * bits + 31) / 32 * 4;
    if (dataOffset + rowBytes * uint64_t(height) > length)
        return false;
    std::vector<uint32_t> palette;
    for (uint32_t i = 0; i < entries; i++) {
        const uint8_t *e = bytes + 14 + headerSize + size_t(i) * entrySize;
        // Palette entries are stored blue, green, red; a fourth byte, where there is one, is
        // skipped.
        palette.push_back(uint32_t(e[2]) << 16 | uint32_t(e[1]) << 8 | e[0]);
    }
    // An index past the end of a short palette gives black instead of reading beyond it.
    auto color = [&](uint32_t index) -> uint32_t { return index < palette.size() ? palette[index] : 0; };
    size_t rowWords = 0;
    uint32_t *pixels = rows.rowsFor(uint16_t(width), uint16_t(height), rowWords);
    if (pixels == nullptr)
        return false;
    for (int64_t row = 0; row < height; row++) {
        const uint8_t *r = bytes + dataOffset + size_t(row) * rowBytes;
        // Rows are normally stored from the bottom up, so the first row of the file goes to the
        // last of the image. rowWords is counted in pixels' words, not bytes.
        uint32_t *to = pixels + size_t(topDown ? row : height - 1 - row) * rowWords;
        for (int64_t x = 0; x < width; x++) {
            switch (bits) {
            // The leftmost pixel is in the highest bit; with 4 bits, even pixels take the high
            // half of the byte.
            case 1: to[x] = color((r[x / 8] >> (7 - x % 8)) & 1); break;
            case 4: to[x] = color((r[x / 2] >> (x % 2 != 0 ? 0 : 4)) & 0xF); break;
            case 8: to[x] = color(r[x]); break;
            case 16: {
                uint32_t v = little16(r + 2 * x);
                if (!palette.empty()) {
                    to[x] = color(v);
                } else {
                    // Five bits of each channel.
                    uint32_t red = (v >> 10) & 31, green = (v >> 5) & 31, blue = v & 31;
                    // The top bits are repeated at the bottom so that the range is filled: 31
                    // becomes 248 + 7 = 255, and 16 becomes 128 + 4 = 132.
                    to[x] = (red << 3 | red >> 2) << 16 | (green << 3 | green >> 2) << 8 | (blue << 3 | blue >> 2);
                }
                break;
            }
            default: {
                const uint8_t *p = r + size_t(x) * (bits / 8);
                to[x] = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
            }
            }
        }
    }
    hotX = int16_t(little16(bytes + 6));
    hotY = int16_t(little16(bytes + 8));
    return true;
}

namespace {

// The text of a PBM, PGM or PPM header and of its text forms: numbers
// between white space, comments from "#" to the end of the line.
struct PNMScanner {
    const uint8_t *bytes;
    size_t length;
    size_t position;

    // A comment is skipped up to its line end, which the next turn takes as white space. At the
    // end of the data it simply stops.
    void skipSpace()
    {
        while (position < length) {
            uint8_t c = bytes[position];
            if (c == '#') {
                while (position < length && bytes[position] != '\n' && bytes[position] != '\r')
                    position++;
            } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
                position++;
            } else {
                return;
            }
        }
    }
    // Reads one decimal number and leaves position on the first byte after its digits, which the
    // binary forms depend on. On failure value is not changed.
    bool number(uint32_t &value)
    {
        skipSpace();
        if (position >= length || bytes[position] < '0' || bytes[position] > '9')
            return false;
        uint64_t v = 0;
        while (position < length && bytes[position] >= '0' && bytes[position] <= '9') {
            v = v * 10 + (bytes[position++] - '0');
            // Tested after each digit, so the 64-bit sum cannot wrap; 4294967296 is refused.
            if (v > 0xFFFFFFFF)
                return false;
        }
        value = uint32_t(v);
        return true;
    }
};

} // namespace

// Kinds 1 to 3 are text and 4 to 6 binary, each in the order bitmap, grey, colour. out is emptied
// at the start and filled only at the end, so a failure leaves it empty.
bool decodePNM(const uint8_t *bytes, size_t length, LRDecodedImage &out)
{
    out = LRDecodedImage();
    if (length < 3 || bytes[0] != 'P' || bytes[1] < '1' || bytes[1] > '6')
        return false;
    char kind = char(bytes[1]);
    bool bitmap = kind == '1' || kind == '4';
    PNMScanner scan{bytes, length, 2};
    uint32_t width, height, maximum = 1;
    // Bitmaps have no maximum in their header and keep the 1 set above.
    if (!scan.number(width) || !scan.number(height) || (!bitmap && !scan.number(maximum)))
        return false;
    if (maximum == 0 || maximum > 65535 || !pictureSizeAllowed(width, height))
        return false;
    size_t count = size_t(width) * height;
    uint32_t channels = kind == '3' || kind == '6' ? 3 : 1;
    uint32_t sampleBytes = maximum > 255 ? 2 : 1;
    // Brings samples to 0 to 255, with larger ones cut to the maximum. With a maximum of 15, 7
    // becomes 7 * 255 / 15 = 119. The limit of 65535 keeps the product within 32 bits.
    auto scale = [&](uint32_t v) -> uint32_t { return (v > maximum ? maximum : v) * 255 / maximum; };
    auto store = [&](size_t i, const uint32_t *s, std::vector<uint32_t> &pixels) {
        // Multiplying a grey by 0x010101 copies it into all three channels: 0x77 becomes 0x777777.
        pixels[i] = channels == 3 ? scale(s[0]) << 16 | scale(s[1]) << 8 | scale(s[2]) : scale(s[0]) * 0x010101;
    };
    std::vector<uint32_t> pixels(count, 0);
    if (kind == '4' || kind == '5' || kind == '6') {
        // One white-space byte after the last number, then the samples.
        size_t at = scan.position + 1;
        // Bitmap rows start on a whole byte, so 10 pixels take 2 bytes. Other rows have no
        // padding.
        uint64_t rowBytes = kind == '4' ? (uint64_t(width) + 7) / 8 : uint64_t(width) * channels * sampleBytes;
        if (scan.position >= length || at + rowBytes * height > length)
            return false;
        for (uint32_t y = 0; y < height; y++) {
            const uint8_t *r = bytes + at + size_t(y) * rowBytes;
            uint32_t *to = pixels.data() + size_t(y) * width;
            if (kind != '4' && maximum == 255) {
                // Samples of one byte up to 255 are the channels as they are.
                for (uint32_t x = 0; x < width; x++, r += channels)
                    to[x] = channels == 3 ? uint32_t(r[0]) << 16 | uint32_t(r[1]) << 8 | r[2] : r[0] * 0x010101u;
                continue;
            }
            for (uint32_t x = 0; x < width; x++) {
                size_t i = size_t(y) * width + x;
                if (kind == '4') {
                    // In a bitmap a 1 is black and a 0 white.
                    pixels[i] = (r[x / 8] >> (7 - x % 8)) & 1 ? 0 : 0xFFFFFF;
                    continue;
                }
                uint32_t s[3];
                for (uint32_t c = 0; c < channels; c++) {
                    const uint8_t *p = r + (size_t(x) * channels + c) * sampleBytes;
                    // Samples of two bytes have the high byte first, unlike the numbers in a BMP.
                    s[c] = sampleBytes == 2 ? uint32_t(p[0]) << 8 | p[1] : p[0];
                }
                store(i, s, pixels);
            }
        }
    } else {
        for (size_t i = 0; i < count; i++) {
            if (kind == '1') {
                scan.skipSpace();
                if (scan.position >= length)
                    return false;
                // Taken one character at a time, because the digits of a text bitmap may stand
                // together: "101" is three pixels, which number would read as one value.
                pixels[i] = bytes[scan.position++] == '1' ? 0 : 0xFFFFFF;
                continue;
            }
            uint32_t s[3];
            for (uint32_t c = 0; c < channels; c++)
                if (!scan.number(s[c]))
                    return false;
            store(i, s, pixels);
        }
    }
    // The narrowing relies on pictureSizeAllowed having refused sizes that do not fit in 16 bits.
    out.width = uint16_t(width);
    out.height = uint16_t(height);
    out.oneBit = bitmap;
    out.frames.emplace_back().pixels = std::move(pixels);
    return true;
}

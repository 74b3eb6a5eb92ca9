// A HyperCard picture written as a small PNG file, row by row from its
// 1-bit planes: an image keeps it as its stored form and decodes it into
// pixels only when it is shown, so a stack of large pictures imports in
// little time and memory.
#include <cstring>

#include <zlib.h>

#include "stacks/LRHCStackReader.h"

namespace {

// Palette entries: transparent, black, and white where only the mask is set.
enum : uint8_t { PX_CLEAR = 0, PX_BLACK = 1, PX_WHITE = 2 };

void appendU32(std::string &out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(char((value >> shift) & 0xFF));
}

void appendChunk(std::string &out, const char *type, const std::string &body)
{
    appendU32(out, uint32_t(body.size()));
    size_t start = out.size();
    out.append(type, 4);
    out += body;
    uLong crc = crc32(0, reinterpret_cast<const Bytef *>(out.data() + start), uInt(out.size() - start));
    appendU32(out, uint32_t(crc));
}

// Deflates the bytes into the output, finishing the stream when asked.
bool deflateInto(z_stream &z, const uint8_t *bytes, size_t length, bool finish, std::string &out)
{
    z.next_in = const_cast<Bytef *>(bytes);
    z.avail_in = uInt(length);
    uint8_t buffer[16384];
    int status;
    do {
        z.next_out = buffer;
        z.avail_out = sizeof buffer;
        status = deflate(&z, finish ? Z_FINISH : Z_NO_FLUSH);
        if (status == Z_STREAM_ERROR)
            return false;
        out.append(reinterpret_cast<const char *>(buffer), sizeof buffer - z.avail_out);
    } while (z.avail_out == 0 || (finish && status != Z_STREAM_END));
    return true;
}

// The byte of eight pixels of the plane from x (a multiple of 8 in the
// plane's coordinates), 0 outside it.
uint8_t planeByte(const LRHCPlane &plane, int32_t x, int32_t y)
{
    if (plane.empty() || y < 0 || y >= plane.height || x < 0 || x >= plane.width)
        return 0;
    return plane.bits[size_t(y) * plane.rowBytes + size_t(x) / 8];
}

// Four pixels' indices in one byte from four bits of each plane.
uint8_t fourPixels(uint8_t black, uint8_t covered)
{
    static uint8_t table[256];
    static bool made = false;
    if (!made) {
        for (int b = 0; b < 16; b++)
            for (int c = 0; c < 16; c++) {
                uint8_t packed = 0;
                for (int bit = 0; bit < 4; bit++) {
                    int mask = 0x8 >> bit;
                    uint8_t index = (b & mask) ? PX_BLACK : (c & mask) ? PX_WHITE : PX_CLEAR;
                    packed = uint8_t(packed | (index << (6 - 2 * bit)));
                }
                table[b * 16 + c] = packed;
            }
        made = true;
    }
    return table[black * 16 + covered];
}

// The palette index of each pixel of a row, four to a byte.
void encodeRow(const LRHCBitmap &picture, int32_t left, int32_t y, int32_t width, uint8_t *out)
{
    const LRHCPlane &image = picture.image, &mask = picture.mask;
    bool aligned = (left - picture.imageLeft) % 8 == 0 && (left - picture.maskLeft) % 8 == 0;
    for (int32_t x = 0; x < width;) {
        if (aligned && x % 8 == 0 && x + 8 <= width) {
            uint8_t black = planeByte(image, x + left - picture.imageLeft, y - picture.imageTop);
            uint8_t covered = uint8_t(black | planeByte(mask, x + left - picture.maskLeft, y - picture.maskTop));
            out[size_t(x) / 4] = fourPixels(uint8_t(black >> 4), uint8_t(covered >> 4));
            out[size_t(x) / 4 + 1] = fourPixels(uint8_t(black & 0x0F), uint8_t(covered & 0x0F));
            x += 8;
            continue;
        }
        bool black = image.pixel(x + left - picture.imageLeft, y - picture.imageTop);
        bool covered = black || (!mask.empty() && mask.pixel(x + left - picture.maskLeft, y - picture.maskTop));
        uint8_t index = black ? PX_BLACK : covered ? PX_WHITE : PX_CLEAR;
        out[size_t(x) / 4] |= uint8_t(index << (6 - 2 * (x % 4)));
        x++;
    }
}

} // namespace

bool encodeHCPicture(const LRHCBitmap &picture, int32_t left, int32_t top, int32_t width,
                     int32_t height, std::string &out)
{
    out.clear();
    if (width <= 0 || height <= 0)
        return false;
    std::string header;
    appendU32(header, uint32_t(width));
    appendU32(header, uint32_t(height));
    header += std::string("\x02\x03\x00\x00\x00", 5); // 2-bit palette indices
    out.append("\x89PNG\r\n\x1a\n", 8);
    appendChunk(out, "IHDR", header);
    appendChunk(out, "PLTE", std::string("\0\0\0\0\0\0\xFF\xFF\xFF", 9));
    appendChunk(out, "tRNS", std::string("\0\xFF\xFF", 3));
    z_stream z;
    std::memset(&z, 0, sizeof z);
    if (deflateInit(&z, Z_BEST_SPEED) != Z_OK)
        return false;
    std::string data;
    std::vector<uint8_t> row(1 + (size_t(width) + 3) / 4);
    bool ok = true;
    for (int32_t y = 0; y < height && ok; y++) {
        std::fill(row.begin(), row.end(), 0);
        encodeRow(picture, left, y + top, width, row.data() + 1);
        ok = deflateInto(z, row.data(), row.size(), false, data);
    }
    ok = ok && deflateInto(z, nullptr, 0, true, data);
    deflateEnd(&z);
    if (!ok) {
        out.clear();
        return false;
    }
    appendChunk(out, "IDAT", data);
    appendChunk(out, "IEND", std::string());
    return true;
}

/*
 * Packs bytes or 32-bit pixels into run-length packets and unpacks them. The high bit of a
 * packet's header byte tells a repeated unit from literal ones, and the low seven bits give the
 * count. One template splits the input for both unit sizes, and the callers supply the code that
 * writes the units. The row functions work on rows padded to a multiple of four bytes, going
 * through a temporary buffer when the image's own rows are not. Decoding stops at the end of the
 * block or of the destination, whichever comes first, and returns the units written.
 */
#include "images/LRRunLength.h"

#include <algorithm>
#include <cstring>

#include "display/LRImageBuffer.h"

namespace {

// The largest count that fits in the seven bits below the run flag.
constexpr uint32_t kMaxPacket = 127;

void putBigEndian(uint8_t *to, uint32_t v)
{
    to[0] = uint8_t(v >> 24), to[1] = uint8_t(v >> 16), to[2] = uint8_t(v >> 8), to[3] = uint8_t(v);
}

// Gives back the room a block reserved for its worst case when the block
// came out much smaller (copying a block that nearly fills it is a waste).
void trimRoom(std::vector<uint8_t> &out)
{
    // For 800 bytes of output, more than 100 bytes of spare room triggers the copy.
    if (out.capacity() - out.size() > out.size() / 8)
        out.shrink_to_fit();
}

uint32_t getBigEndian(const uint8_t *p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// The packets of n units; emit(unit index, count) writes units.
template <class Unit, class Emit>
void encodeUnits(const Unit *units, uint32_t n, std::vector<uint8_t> &out, Emit emit)
{
    // The bytes 5 5 5 7 8 become 83 05 (a run of three) and 02 07 08 (two literals), in
    // hexadecimal.
    uint32_t i = 0;
    while (i < n) {
        uint32_t run = 1;
        while (i + run < n && run < kMaxPacket && units[i + run] == units[i])
            run++;
        if (run >= 2) {
            out.push_back(uint8_t(0x80 | run));
            emit(i, 1);
            i += run;
            continue;
        }
        uint32_t start = i;
        // A literal stops before two equal units, which start a run. The first unit is known to
        // differ from the next, so each pass takes at least one and the outer loop moves on.
        while (i < n && i - start < kMaxPacket && !(i + 1 < n && units[i] == units[i + 1]))
            i++;
        out.push_back(uint8_t(i - start));
        emit(start, i - start);
    }
}

// The padded row length of a buffer's rows.
uint32_t paddedRow(const LRImageBuffer *image)
{
    // Rounds up to a multiple of four: 10 becomes 12, and 12 stays 12.
    return (image->bytesPerRow + 3) & ~3u;
}

} // namespace

void rleEncode(const uint8_t *bytes, uint32_t length, std::vector<uint8_t> &out)
{
    out.clear();
    // Byte data grows most when single bytes alternate with pairs: a b b takes four bytes for
    // three, which is within the half added here.
    out.reserve(size_t(length) + length / 2);
    encodeUnits(bytes, length, out, [&](uint32_t at, uint32_t count) {
        out.insert(out.end(), bytes + at, bytes + at + count);
    });
    trimRoom(out);
}

void rleEncodeRows(const LRImageBuffer *image, std::vector<uint8_t> &out)
{
    uint32_t row = paddedRow(image);
    if (row == image->bytesPerRow) {
        rleEncode(image->data, row * image->height, out);
        return;
    }
    // The padding is zero, so equal pictures give equal blocks.
    std::vector<uint8_t> padded(size_t(row) * image->height, 0);
    for (uint32_t y = 0; y < image->height; y++)
        memcpy(padded.data() + size_t(y) * row, image->data + size_t(y) * image->bytesPerRow,
               image->bytesPerRow);
    rleEncode(padded.data(), uint32_t(padded.size()), out);
}

void rleEncodePixels(const uint32_t *pixels, uint32_t length, std::vector<uint8_t> &out)
{
    uint32_t n = length / 4;
    out.clear();
    out.reserve(size_t(length) + length / kMaxPacket + 1);
    encodeUnits(pixels, n, out, [&](uint32_t at, uint32_t count) {
        size_t end = out.size();
        out.resize(end + size_t(count) * 4);
        // Pixels are stored high byte first, so a block reads the same on machines of either byte
        // order.
        for (uint32_t k = 0; k < count; k++)
            putBigEndian(out.data() + end + size_t(k) * 4, pixels[at + k]);
    });
    trimRoom(out);
}

uint32_t rleDecode(const uint8_t *block, uint32_t size, uint8_t *destination, uint32_t capacity)
{
    uint32_t in = 0, written = 0;
    while (in < size && written < capacity) {
        uint8_t h = block[in++];
        uint32_t count = h & 0x7F;
        if (h & 0x80) {
            if (in >= size)
                break;
            count = std::min(count, capacity - written);
            memset(destination + written, block[in++], count);
        } else {
            // Clipped both to the room left and to the bytes left, so a block cut short yields the
            // bytes it has.
            count = std::min({count, capacity - written, size - in});
            memcpy(destination + written, block + in, count);
            in += count;
        }
        written += count;
    }
    return written;
}

uint32_t rleDecodeRows(const uint8_t *block, uint32_t size, LRImageBuffer *image)
{
    uint32_t row = paddedRow(image);
    if (row == image->bytesPerRow)
        return rleDecode(block, size, image->data, row * image->height);
    // The buffer starts as zeros, so rows that a short block does not reach come out zero on this
    // path. The count returned includes the padding bytes.
    std::vector<uint8_t> padded(size_t(row) * image->height, 0);
    uint32_t written = rleDecode(block, size, padded.data(), uint32_t(padded.size()));
    for (uint32_t y = 0; y < image->height; y++)
        memcpy(image->data + size_t(y) * image->bytesPerRow, padded.data() + size_t(y) * row,
               image->bytesPerRow);
    return written;
}

uint32_t rleDecodePixels(const uint8_t *block, uint32_t size, uint32_t *destination,
                         uint32_t capacity)
{
    uint32_t in = 0, written = 0;
    while (in < size && written < capacity) {
        uint8_t h = block[in++];
        // Here capacity and the result count pixels, while size and in count bytes.
        uint32_t count = std::min(uint32_t(h & 0x7F), capacity - written);
        if (h & 0x80) {
            if (size - in < 4)
                break;
            std::fill_n(destination + written, count, getBigEndian(block + in));
            in += 4;
        } else {
            count = std::min(count, (size - in) / 4);
            for (uint32_t k = 0; k < count; k++, in += 4)
                destination[written + k] = getBigEndian(block + in);
            // With six bytes left for a literal of three pixels, one pixel is read and two bytes
            // remain. Going on would take those two for packet headers.
            if (count < uint32_t(h & 0x7F) && written + count < capacity) {
                written += count;
                break; // the block ends inside the literal
            }
        }
        written += count;
    }
    return written;
}

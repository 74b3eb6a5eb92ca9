// The seed fill of the bucket tool: a scan-line fill over spans of equal
// pixels, each pixel looked at a fixed number of times.
#include <vector>

#include "display/LRDisplay.h"
#include "images/LRImage.h"

namespace {

// A row stretch still to look at: columns left to right of row y, reached
// from the row y - direction.
struct LRFillSpan {
    int left, right, y, direction;
};

// Holds no pixels of its own: the 1-bit mask is both the result and the record of visited pixels,
// so a set bit stops the fill from entering that pixel again.
class LRSeedFill {
public:
    LRSeedFill(const LRImageBuffer *from, uint32_t value, LRImageBuffer *into)
        : source(from), seed(value), fill(into), width(from->width), height(from->height)
    {
    }

    uint64_t run(int x, int y);

private:
    bool inside(int x, int y) const
    {
        // The bounds come first because the reads below index the buffers unchecked.
        if (x < 0 || y < 0 || x >= width || y >= height)
            return false;
        const uint8_t *mark = fill->data + size_t(y) * fill->bytesPerRow;
        // Leftmost pixel is the high bit: x = 10 tests byte 1 with 0x80 >> 2 = 0x20. Bits set
        // before the fill act as walls and are not counted.
        if (mark[x >> 3] & (0x80 >> (x & 7)))
            return false;
        return valueAt(x, y) == seed;
    }
    uint32_t valueAt(int x, int y) const
    {
        const uint8_t *row = source->data + size_t(y) * source->bytesPerRow;
        switch (source->bitsPerPixel) {
        // The top byte is masked off, so a seed for a 32-bit source must have its top byte zero to
        // match.
        case 32: return reinterpret_cast<const uint32_t *>(row)[x] & 0xFFFFFF;
        case 8: return row[x];
        case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
        default: return LRDisplay::getPixel(source, uint16_t(x), uint16_t(y));
        }
    }
    void set(int x, int y)
    {
        fill->data[size_t(y) * fill->bytesPerRow + size_t(x >> 3)] |= uint8_t(0x80 >> (x & 7));
        count++;
    }
    void push(int left, int right, int y, int direction)
    {
        // Rows off the image are dropped here, so run can push y - 1 and row + dy without
        // checking.
        if (y >= 0 && y < height && left <= right)
            spans.push_back(LRFillSpan{left, right, y, direction});
    }

    const LRImageBuffer *source;
    uint32_t seed;
    LRImageBuffer *fill;
    int width, height;
    uint64_t count = 0;
    std::vector<LRFillSpan> spans;
};

uint64_t LRSeedFill::run(int x, int y)
{
    if (!inside(x, y))
        return 0;
    // The start row goes downwards, and the row above is queued separately to go upwards.
    push(x, x, y, 1);
    push(x, x, y - 1, -1);
    while (!spans.empty()) {
        LRFillSpan s = spans.back();
        spans.pop_back();
        int x1 = s.left, x2 = s.right, row = s.y, dy = s.direction;
        int cx = x1;
        if (inside(cx, row)) {
            while (inside(cx - 1, row)) {
                set(cx - 1, row);
                cx--;
            }
            // Pixels found left of the span may open onto the row the span came from, so that
            // stretch is sent back.
            if (cx < x1)
                push(cx, x1 - 1, row - dy, -dy);
        }
        while (x1 <= x2) {
            while (inside(x1, row)) {
                set(x1, row);
                x1++;
            }
            if (x1 > cx)
                push(cx, x1 - 1, row + dy, dy);
            // The same on the right: span 2 to 4 filled through column 6 leaves x1 = 7, and
            // columns 5 to 6 go back.
            if (x1 - 1 > x2)
                push(x2 + 1, x1 - 1, row - dy, -dy);
            x1++;
            // Skips the gap to the next stretch under the span; cx then marks where that stretch
            // starts.
            while (x1 < x2 && !inside(x1, row))
                x1++;
            cx = x1;
        }
    }
    return count;
}

} // namespace

uint64_t floodFillMask(const LRImageBuffer *source, uint32_t seed, LRImageBuffer *fill, int x, int y)
{
    // The mask may be larger than the source, since the source's size bounds the fill. Unusable
    // buffers give 0, as does a start pixel that differs from the seed.
    if (source == nullptr || fill == nullptr || source->data == nullptr || fill->data == nullptr ||
        fill->bitsPerPixel != 1 || fill->width < source->width || fill->height < source->height)
        return 0;
    LRSeedFill filler(source, seed, fill);
    return filler.run(x, y);
}

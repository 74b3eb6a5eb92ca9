// Turning image buffers: quarter turns that move pixels exactly, and the
// three-shear rotation for the angle that remains.
#include <cmath>
#include <cstring>
#include <vector>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "images/LRImage.h"

namespace {

// Makes an empty buffer of the source's pixel format, or returns null when the size is zero or too
// large or the display cannot create it. The caller owns the result and must write every pixel.
LRImageBuffer *newLike(const LRImageBuffer *source, uint32_t width, uint32_t height)
{
    if (width == 0 || height == 0 || width > 65535 || height > 65535 ||
        uint64_t(width) * height > LR_MAX_IMAGE_PIXELS)
        return nullptr;
    // Every pixel of the new buffer is written, so it is not cleared.
    LRImageBuffer *out = LRdisplay->createImage(source->bitsPerPixel, uint16_t(width), uint16_t(height),
                                                false, 0, false);
    if (out != nullptr)
        out->depth = source->depth;
    return out;
}

// A quarter turn (1, 2 or 3 times 90 degrees counter-clockwise on screen).
LRImageBuffer *quarterTurn(const LRImageBuffer *source, int turns)
{
    uint32_t w = source->width, h = source->height;
    LRImageBuffer *out = turns == 2 ? newLike(source, w, h) : newLike(source, h, w);
    if (out == nullptr)
        return nullptr;
    bool wide = source->bitsPerPixel == 32;
    for (uint32_t y = 0; y < h; y++) {
        const uint32_t *row = reinterpret_cast<const uint32_t *>(source->data + size_t(y) * source->bytesPerRow);
        for (uint32_t x = 0; x < w; x++) {
            // In a picture 3 wide and 2 high, one turn sends the top left pixel (0,0) to (0,2),
            // the bottom left; three turns send it to (1,0), the top right.
            uint32_t nx, ny;
            if (turns == 1)
                nx = y, ny = w - 1 - x;
            else if (turns == 2)
                nx = w - 1 - x, ny = h - 1 - y;
            else
                nx = h - 1 - y, ny = x;
            // 32-bit pixels are moved as whole words; other depths go through the slower pixel
            // calls, which know their packing.
            if (wide)
                reinterpret_cast<uint32_t *>(out->data + size_t(ny) * out->bytesPerRow)[nx] = row[x];
            else
                LRDisplay::setPixel(out, uint16_t(nx), uint16_t(ny),
                                    LRDisplay::getPixel(source, uint16_t(x), uint16_t(y)));
        }
    }
    return out;
}

// Per channel, the part of a 0x00RRGGBB pixel that a fraction (0-256) of
// it makes.
inline uint32_t channelPart(uint32_t pixel, uint32_t weight)
{
    // Red and blue share one multiplication because the empty byte between them takes the
    // overflow. With a weight of at most 256 the product still fits 32 bits. Pixel 0x804020 at
    // weight 64 gives 0x201008.
    uint32_t rb = ((pixel & 0xFF00FF) * weight >> 8) & 0xFF00FF;
    uint32_t g = ((pixel & 0x00FF00) * weight >> 8) & 0x00FF00;
    return rb | g;
}

// One row of n pixels shifted right by offset + weight / 256 into a row of
// m pixels: each pixel keeps what its own fraction leaves and takes its
// left neighbour's fraction; the remainder of the last pixel follows it.
void shearRow32(const uint32_t *from, uint32_t n, uint32_t *to, uint32_t m, int32_t offset,
                uint32_t weight, uint32_t fill)
{
    // The target range the row touches, clipped to the target. It is one longer than the row, for
    // the last pixel's remainder: 4 pixels at offset 2 cover 2 to 6, and 3 to 5 have both
    // neighbours.
    int64_t first = std::max<int64_t>(offset, 0), last = std::min<int64_t>(int64_t(n) + offset, int64_t(m) - 1);
    std::fill(to, to + std::min<int64_t>(first, m), fill);
    // Pixels with both neighbours inside the row, without tests, then the
    // two ends.
    int64_t inner0 = std::max<int64_t>(first, offset + 1), inner1 = std::min<int64_t>(last, offset + int64_t(n) - 1);
    if (inner0 <= inner1) {
        uint32_t *dst = to + inner0;
        const uint32_t *src = from + (inner0 - offset);
        for (int64_t c = 0; c <= inner1 - inner0; c++)
            dst[c] = src[c] - channelPart(src[c], weight) + channelPart(src[c - 1], weight);
    }
    // The start has no left neighbour and the end no pixel of its own, so each takes just the part
    // that exists. Where clipping already put an end inside the inner range, it is skipped.
    for (int64_t at : {first, last}) {
        if (first > last || (at >= inner0 && at <= inner1))
            continue;
        int64_t k = at - offset;
        uint32_t value = k >= 0 && k < int64_t(n) ? from[k] - channelPart(from[k], weight) : 0;
        if (k > 0 && k <= int64_t(n))
            value += channelPart(from[k - 1], weight);
        to[at] = value;
    }
    // A row shifted out to the left makes last negative, hence the lower bound of 0.
    if (last + 1 < int64_t(m))
        std::fill(to + std::max<int64_t>(last + 1, 0), to + m, fill);
}

// The vertical shear of 32-bit pixels, row by row for the cache: column i
// moves down by offsets[i] whole pixels and weights[i] / 256 of one.
void verticalShear32(const LRImageBuffer *from, LRImageBuffer *to, const std::vector<int32_t> &offsets,
                     const std::vector<uint32_t> &weights, uint32_t fill)
{
    // Signed, so that the comparison with a negative k below works as written.
    int32_t n = from->height;
    size_t fromRow = from->bytesPerRow / 4;
    const uint32_t *src = reinterpret_cast<const uint32_t *>(from->data);
    for (int32_t j = 0; j < int32_t(to->height); j++) {
        uint32_t *out = reinterpret_cast<uint32_t *>(to->data + size_t(j) * to->bytesPerRow);
        for (size_t i = 0; i < offsets.size(); i++) {
            int32_t k = j - offsets[i];
            // Row n is still let through, although the source ends at n - 1: it receives the
            // remainder of the last row.
            if (k < 0 || k > n) {
                out[i] = fill;
                continue;
            }
            uint32_t value = 0;
            if (k < n) {
                uint32_t pixel = src[size_t(k) * fromRow + i];
                value = pixel - channelPart(pixel, weights[i]);
            }
            if (k > 0)
                value += channelPart(src[size_t(k - 1) * fromRow + i], weights[i]);
            out[i] = value;
        }
    }
}

// Any depth: whole pixels, fill before and after.
void shearIndexed(const LRImageBuffer *from, LRImageBuffer *to, bool horizontal, uint32_t line,
                  int32_t offset, uint32_t fill)
{
    // For a horizontal shear line is a row and the pixels run along x; for a vertical one it is a
    // column and they run along y.
    uint32_t n = horizontal ? from->width : from->height;
    uint32_t m = horizontal ? to->width : to->height;
    for (uint32_t i = 0; i < m; i++) {
        int64_t k = int64_t(i) - offset;
        uint32_t value = fill;
        if (k >= 0 && k < int64_t(n))
            value = horizontal ? LRDisplay::getPixel(from, uint16_t(k), uint16_t(line))
                               : LRDisplay::getPixel(from, uint16_t(line), uint16_t(k));
        if (horizontal)
            LRDisplay::setPixel(to, uint16_t(i), uint16_t(line), value);
        else
            LRDisplay::setPixel(to, uint16_t(line), uint16_t(i), value);
    }
}

// A row or column; 32-bit columns go through verticalShear32 instead.
void shearLine(const LRImageBuffer *from, LRImageBuffer *to, bool horizontal, uint32_t line,
               double shift, uint32_t fill)
{
    // Rounding down, not towards zero, keeps the fraction positive for negative shifts: -1.25
    // becomes offset -2 and weight 192. A fraction just below 1 can round to weight 256, which
    // channelPart still handles.
    double whole = std::floor(shift);
    int32_t offset = int32_t(whole);
    // Only the whole part of the shift is used here; pixels of these depths are not blended.
    if (from->bitsPerPixel != 32) {
        shearIndexed(from, to, horizontal, line, offset, fill);
        return;
    }
    const uint32_t *src = reinterpret_cast<const uint32_t *>(from->data + size_t(line) * from->bytesPerRow);
    uint32_t *dst = reinterpret_cast<uint32_t *>(to->data + size_t(line) * to->bytesPerRow);
    shearRow32(src, from->width, dst, to->width, offset, uint32_t(std::lround((shift - whole) * 256)), fill);
}

// Rotates by shearing rows, then columns, then rows again, each pass into a new buffer. Positive
// angles turn counter-clockwise. Returns null if a buffer cannot be made; the source is left alone
// and the caller owns the result.
LRImageBuffer *threeShears(const LRImageBuffer *source, double degrees, uint32_t fill)
{
    double theta = degrees * M_PI / 180.0;
    double s = std::sin(theta), t = std::tan(theta / 2), c = std::cos(theta);
    uint32_t w = source->width, h = source->height;
    // The first shear widens the picture by the largest row shift: height 50 at 30 degrees adds 13
    // columns. For a negative t the rows are counted from the bottom, so that no shift is
    // negative.
    uint32_t w1 = w + uint32_t(std::floor(h * std::fabs(t)));
    LRImageBuffer *first = newLike(source, w1, h);
    if (first == nullptr)
        return nullptr;
    for (uint32_t i = 0; i < h; i++)
        shearLine(source, first, true, i, ((t >= 0 ? double(i) : double(i) - h) + 0.5) * t, fill);
    // The height of the turned picture's bounding box: 100 by 50 at 30 degrees gives 43.3 + 50, so
    // 94 rows.
    uint32_t h2 = uint32_t(std::floor(h * c + w * std::fabs(s))) + 1;
    LRImageBuffer *second = newLike(source, w1, h2);
    if (second != nullptr) {
        // The shift of column 0; each further column moves by s less. For a positive s the left
        // side therefore goes down and the right side up.
        double f = s > 0 ? (double(w) - 1) * s : -s * (double(w) - double(w1));
        if (source->bitsPerPixel == 32) {
            // The shifts are worked out once per column beforehand, because verticalShear32 needs
            // all of them for every row.
            std::vector<int32_t> offsets(w1);
            std::vector<uint32_t> weights(w1);
            for (uint32_t i = 0; i < w1; i++, f -= s) {
                double whole = std::floor(f);
                offsets[i] = int32_t(whole);
                weights[i] = uint32_t(std::lround((f - whole) * 256));
            }
            verticalShear32(first, second, offsets, weights, fill);
        } else {
            for (uint32_t i = 0; i < w1; i++, f -= s)
                shearLine(first, second, false, i, f, fill);
        }
    }
    // Released before the test for null, so that it is freed on both ways out.
    LRdisplay->destroyImage(first);
    if (second == nullptr)
        return nullptr;
    uint32_t w3 = uint32_t(std::floor(w * c + h * std::fabs(s))) + 1;
    LRImageBuffer *third = newLike(source, w3, h2);
    if (third != nullptr) {
        // The start offset is chosen to take back the sideways room the first shear added, so the
        // result fits the narrower w3.
        double f = s >= 0 ? -(double(w) - 1) * s * t : t * (1 - double(h2) - s * (double(w) - 1));
        for (uint32_t i = 0; i < h2; i++, f += t)
            shearLine(second, third, true, i, f, fill);
    }
    LRdisplay->destroyImage(second);
    return third;
}

} // namespace

// Splits the angle into quarter turns, which lose nothing, and a rest for the shears. The source
// is not changed; the result is a new buffer the caller owns, or null on failure or for an empty
// source.
LRImageBuffer *rotateBitmap(const LRImageBuffer *source, int32_t angle, uint32_t fill)
{
    if (source == nullptr || source->width == 0 || source->height == 0)
        return nullptr;
    // The remainder of a negative number is negative in C++, so -30 stays -30 here and becomes 330
    // below.
    angle %= 360;
    if (angle < 0)
        angle += 360;
    // The nearest quarter turn is taken, to keep the shears small: 100 gives one turn and 10 left,
    // 60 one turn and -30. Angles above 315 get no turn and stay as they are, since the sine,
    // cosine and half-angle tangent of 330 equal those of -30.
    int turns = angle > 45 && angle <= 135 ? 1 : angle > 135 && angle <= 225 ? 2 : angle > 225 && angle <= 315 ? 3 : 0;
    angle -= 90 * turns;
    LRImageBuffer *turned = turns != 0 ? quarterTurn(source, turns) : nullptr;
    if (turns != 0 && turned == nullptr)
        return nullptr;
    const LRImageBuffer *from = turned != nullptr ? turned : source;
    // Without a rest the shears are skipped. An unturned source is copied, so the caller can free
    // the result without touching the source.
    if (angle == 0)
        return turned != nullptr ? turned : LRdisplay->copyImage(source, false);
    LRImageBuffer *out = threeShears(from, double(angle), fill);
    // The turned picture was only an intermediate step and is released whether or not the shears
    // succeeded.
    LRdisplay->destroyImage(turned);
    return out;
}

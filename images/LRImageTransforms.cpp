// Turning image buffers: quarter turns that move pixels exactly, and the
// three-shear rotation for the angle that remains.
#include <cmath>
#include <cstring>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "images/LRImage.h"

namespace {

LRImageBuffer *newLike(const LRImageBuffer *source, uint32_t width, uint32_t height)
{
    if (width == 0 || height == 0 || width > 65535 || height > 65535 ||
        uint64_t(width) * height > LR_MAX_IMAGE_PIXELS)
        return nullptr;
    LRImageBuffer *out = LRdisplay->createImage(source->bitsPerPixel, uint16_t(width), uint16_t(height),
                                                true, 0, false);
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
            uint32_t nx, ny;
            if (turns == 1)
                nx = y, ny = w - 1 - x;
            else if (turns == 2)
                nx = w - 1 - x, ny = h - 1 - y;
            else
                nx = h - 1 - y, ny = x;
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
    uint32_t rb = ((pixel & 0xFF00FF) * weight >> 8) & 0xFF00FF;
    uint32_t g = ((pixel & 0x00FF00) * weight >> 8) & 0x00FF00;
    return rb | g;
}

// One line of n pixels shifted by offset + fraction into a line of m
// pixels, blending each pixel with its neighbour; stride steps between
// pixels of a line.
void shear32(const uint32_t *from, size_t fromStride, uint32_t n, uint32_t *to, size_t toStride,
             uint32_t m, int32_t offset, double fraction, uint32_t fill)
{
    uint32_t weight = uint32_t(std::lround(fraction * 256));
    int32_t i = 0;
    for (; i < offset && i < int32_t(m); i++)
        to[size_t(i) * toStride] = fill;
    uint32_t oldLeft = 0;
    for (uint32_t k = 0; k < n; k++) {
        uint32_t pixel = from[k * fromStride];
        uint32_t left = channelPart(pixel, weight);
        pixel = pixel - left + oldLeft;
        int32_t at = int32_t(k) + offset;
        if (at >= 0 && at < int32_t(m))
            to[size_t(at) * toStride] = pixel;
        oldLeft = left;
    }
    i = int32_t(n) + offset;
    if (i >= 0 && i < int32_t(m))
        to[size_t(i++) * toStride] = oldLeft;
    for (i = std::max(i, 0); i < int32_t(m); i++)
        to[size_t(i) * toStride] = fill;
}

// Any depth: whole pixels, fill before and after.
void shearIndexed(const LRImageBuffer *from, LRImageBuffer *to, bool horizontal, uint32_t line,
                  int32_t offset, uint32_t fill)
{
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

void shearLine(const LRImageBuffer *from, LRImageBuffer *to, bool horizontal, uint32_t line,
               double shift, uint32_t fill)
{
    double whole = std::floor(shift);
    int32_t offset = int32_t(whole);
    if (from->bitsPerPixel != 32) {
        shearIndexed(from, to, horizontal, line, offset, fill);
        return;
    }
    const uint32_t *src = reinterpret_cast<const uint32_t *>(from->data);
    uint32_t *dst = reinterpret_cast<uint32_t *>(to->data);
    size_t fromRow = from->bytesPerRow / 4, toRow = to->bytesPerRow / 4;
    if (horizontal)
        shear32(src + line * fromRow, 1, from->width, dst + line * toRow, 1, to->width, offset,
                shift - whole, fill);
    else
        shear32(src + line, fromRow, from->height, dst + line, toRow, to->height, offset, shift - whole,
                fill);
}

LRImageBuffer *threeShears(const LRImageBuffer *source, double degrees, uint32_t fill)
{
    double theta = degrees * M_PI / 180.0;
    double s = std::sin(theta), t = std::tan(theta / 2), c = std::cos(theta);
    uint32_t w = source->width, h = source->height;
    uint32_t w1 = w + uint32_t(std::floor(h * std::fabs(t)));
    LRImageBuffer *first = newLike(source, w1, h);
    if (first == nullptr)
        return nullptr;
    for (uint32_t i = 0; i < h; i++)
        shearLine(source, first, true, i, ((t >= 0 ? double(i) : double(i) - h) + 0.5) * t, fill);
    uint32_t h2 = uint32_t(std::floor(h * c + w * std::fabs(s))) + 1;
    LRImageBuffer *second = newLike(source, w1, h2);
    if (second != nullptr) {
        double f = s > 0 ? (double(w) - 1) * s : -s * (double(w) - double(w1));
        for (uint32_t i = 0; i < w1; i++, f -= s)
            shearLine(first, second, false, i, f, fill);
    }
    LRdisplay->destroyImage(first);
    if (second == nullptr)
        return nullptr;
    uint32_t w3 = uint32_t(std::floor(w * c + h * std::fabs(s))) + 1;
    LRImageBuffer *third = newLike(source, w3, h2);
    if (third != nullptr) {
        double f = s >= 0 ? -(double(w) - 1) * s * t : t * (1 - double(h2) - s * (double(w) - 1));
        for (uint32_t i = 0; i < h2; i++, f += t)
            shearLine(second, third, true, i, f, fill);
    }
    LRdisplay->destroyImage(second);
    return third;
}

} // namespace

LRImageBuffer *rotateBitmap(const LRImageBuffer *source, int32_t angle, uint32_t fill)
{
    if (source == nullptr || source->width == 0 || source->height == 0)
        return nullptr;
    angle %= 360;
    if (angle < 0)
        angle += 360;
    int turns = angle > 45 && angle <= 135 ? 1 : angle > 135 && angle <= 225 ? 2 : angle > 225 && angle <= 315 ? 3 : 0;
    angle -= 90 * turns;
    LRImageBuffer *turned = turns != 0 ? quarterTurn(source, turns) : nullptr;
    if (turns != 0 && turned == nullptr)
        return nullptr;
    const LRImageBuffer *from = turned != nullptr ? turned : source;
    if (angle == 0)
        return turned != nullptr ? turned : LRdisplay->copyImage(source, false);
    LRImageBuffer *out = threeShears(from, double(angle), fill);
    LRdisplay->destroyImage(turned);
    return out;
}

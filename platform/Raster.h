// Memory surfaces that stand in for offscreen graphics worlds: a block of
// pixels of 1, 8 or 32 bits with its row bytes. Pixels of 32-bit surfaces
// are 0x00RRGGBB words, of 8-bit surfaces indices into the standard
// 256-colour palette, of 1-bit surfaces 1 for black and 0 for white (most
// significant bit first). Each surface carries its own drawing port.
#pragma once

#include <cstdint>

#include "platform/RasterPort.h"

namespace platform {

class Surface {
public:
    // A cleared surface; valid() is false when memory is short.
    Surface(uint16_t width, uint16_t height, uint8_t depth);
    // A surface that takes over pixels laid out as its own: a block of
    // rowBytesFor(width, depth) * height bytes made with new[].
    Surface(uint16_t width, uint16_t height, uint8_t depth, uint8_t *adopted);
    ~Surface();
    Surface(const Surface &) = delete;
    Surface &operator=(const Surface &) = delete;

    bool valid() const { return data != nullptr; }
    // Gives the surface a new size, keeping the pixels that still fit
    // (new ones white) and clipping to the whole new surface; false, with
    // the surface unchanged, when memory is short.
    bool resize(uint16_t newWidth, uint16_t newHeight);
    uint16_t getWidth() const { return width; }
    uint16_t getHeight() const { return height; }
    uint8_t getDepth() const { return depth; }
    uint32_t getRowBytes() const { return rowBytes; }
    uint8_t *getData() const { return data; }
    Rect bounds() const { return Rect{0, 0, width, height}; }

    // A pixel as 0x00RRGGBB and back, at any depth; outside the surface
    // reading answers white and writing does nothing.
    uint32_t getColor(int x, int y) const;
    void setColor(int x, int y, uint32_t rgb);
    // The raw pixel value at the surface's depth.
    uint32_t getPixel(int x, int y) const;
    void setPixel(int x, int y, uint32_t value);
    // The pixel value that stands for a colour at this depth.
    uint32_t pixelFor(uint32_t rgb) const;
    uint32_t colorOf(uint32_t pixel) const;

    // Rows padded to 32 bits.
    static uint32_t rowBytesFor(uint16_t width, uint8_t depth);

    // The pen, colours, patterns, clip and text settings of drawing into
    // this surface.
    Port port;

private:
    uint16_t width;
    uint16_t height;
    uint8_t depth;
    uint32_t rowBytes;
    uint8_t *data;
};

// Writes one pixel into a row of 1 (most significant bit first, any value
// but 0 sets the bit), 8, 16 or 32 bits per pixel; other sizes write
// nothing.
void setRowPixel(uint8_t *row, int x, uint8_t bitsPerPixel, uint32_t value);

// The standard palette of 8-bit surfaces (0x00RRGGBB per index) and the
// index of the nearest entry to a colour (the lowest index among equals).
const uint32_t *standardPalette();
uint8_t nearestPaletteIndex(uint32_t rgb);

} // namespace platform

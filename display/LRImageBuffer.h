// A pixel buffer laid out after the X Window System's image record; made
// and freed by the display.
#pragma once

#include <cstdint>

namespace platform {
class Surface;
}

struct LRImageBuffer {
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t format = 1;
    uint8_t *data = nullptr;
    uint8_t byteOrder = 1; // most significant byte first
    uint8_t bitmapUnit = 32;
    uint8_t bitOrder = 1;  // most significant bit first
    uint8_t scanlinePad = 32;
    uint8_t depth = 0;
    uint8_t bitsPerPixel = 0;
    uint32_t bytesPerRow = 0;
    uint32_t masks[3] = {0, 0, 0};
    platform::Surface *pixmap = nullptr; // holds the pixels, or null when data is a heap block
};

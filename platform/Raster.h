// Memory surfaces that stand in for offscreen graphics worlds: a block of
// pixels of 1, 8 or 32 bits with its row bytes. Pixels of 32-bit surfaces
// are 0x00RRGGBB words.
#pragma once

#include <cstdint>

namespace platform {

class Surface {
public:
    // A cleared surface; valid() is false when memory is short.
    Surface(uint16_t width, uint16_t height, uint8_t depth);
    ~Surface();
    Surface(const Surface &) = delete;
    Surface &operator=(const Surface &) = delete;

    bool valid() const { return data != nullptr; }
    uint16_t getWidth() const { return width; }
    uint16_t getHeight() const { return height; }
    uint8_t getDepth() const { return depth; }
    uint32_t getRowBytes() const { return rowBytes; }
    uint8_t *getData() const { return data; }

    // Rows padded to 32 bits.
    static uint32_t rowBytesFor(uint16_t width, uint8_t depth);

private:
    uint16_t width;
    uint16_t height;
    uint8_t depth;
    uint32_t rowBytes;
    uint8_t *data;
};

} // namespace platform

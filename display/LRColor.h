// A colour as objects and the display keep it: the display's pixel and the
// 16-bit red, green and blue components.
#pragma once

#include <cstdint>

struct LRColor {
    uint32_t pixel = 0;
    uint16_t red = 0;
    uint16_t green = 0;
    uint16_t blue = 0;
    uint8_t flags = 0; // 7: all three components given; 0: unset
};

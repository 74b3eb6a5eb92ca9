// An LRColor of a 0xRRGGBB value: each byte repeated into 16 bits, the
// value as the pixel, every component given.
#pragma once

#include <cstdint>

#include "core/LRColor.h"

inline LRColor rgbColor(uint32_t rgb)
{
    LRColor c;
    c.red = uint16_t((rgb >> 16 & 0xFF) * 257);
    c.green = uint16_t((rgb >> 8 & 0xFF) * 257);
    c.blue = uint16_t((rgb & 0xFF) * 257);
    c.pixel = rgb;
    c.flags = 7;
    return c;
}

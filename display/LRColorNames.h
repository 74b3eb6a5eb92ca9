// The colour names that colour texts may use and the 256-entry system
// palette that numbered colours choose from.
#pragma once

#include <cstdint>

struct LRColorName {
    const char *name; // mixed case, no blanks
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

// Sorted by name compared without regard to case: the 544 names that the
// colorNames function lists, in this order.
extern const LRColorName LRcolornames[];
extern const uint16_t LRcolornamecount;

// Entry index (0 to 255) of the standard 8-bit system palette: the 6 x 6 x 6
// colour cube from white without black, ten shades each of red, green, blue
// and gray, then black.
void systemPaletteEntry(int index, uint8_t &red, uint8_t &green, uint8_t &blue);

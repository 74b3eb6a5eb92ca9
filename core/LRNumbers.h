// Conversions between text and numbers, and the random-number generator.
#pragma once

#include <cstdint>

struct LRQuarterPoint {
    int16_t x;
    int16_t y;
};

// The corner arc from 0 to 81 degrees in steps of 9, on the scale 32767.
extern LRQuarterPoint LRquartercircle[10];
extern uint32_t LRrandomseed;

// Fills the quarter-circle table and seeds the generator.
void initUtilities();
// Seeds the drand48-style generator from LRrandomseed.
void seedRandom();
// The next value in [0, 1).
double nextRandom();
// 0 to n - 1.
uint32_t randomInteger(uint32_t n);

#include "core/LRTypes.h"

// 1 when the whole text is an integer whose fraction, if any, is zeros.
int stringToI32(LRStringRef text, int32_t &value);
int stringToU32(LRStringRef text, uint32_t &value);

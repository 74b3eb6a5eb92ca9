// The lists a stored picture's numbers are read through: the transfer
// modes of its pen and of its pixel copies, and the font families of its
// font numbers.
#pragma once

#include <cstdint>

// One transfer mode of a picture, by its number in the picture (the
// number the raster layer draws it with too).
struct LRPictMode {
    uint16_t number;
    const char *name;
    bool pattern; // one of the pattern forms of the source modes
};

// The modes a picture may name; any other number copies.
extern const LRPictMode LRpictmodes[];
extern const int LR_PICT_MODE_COUNT;

// The flag bit of a copy's mode word that asks for dithering onto a
// shallower target, and the bits that hold the mode.
constexpr uint16_t PICT_DITHER_COPY = 0x40;
constexpr uint16_t PICT_MODE_BITS = 0x3F;

// The mode a copy (pattern false) or the pen (pattern true) draws with for
// a picture's mode word: its flags dropped, a pattern form of a source
// mode to the form asked, and a number of no mode as srcCopy or patCopy.
int pictTransferMode(uint16_t word, bool pattern);

// The font families of the numbers a picture's text may name when the
// picture names no family itself.
struct LRPictFont {
    int16_t number;
    const char *name;
};
extern const LRPictFont LRpictfonts[];
extern const int LR_PICT_FONT_COUNT;

// The family of a font number, or null for a number of no family.
const char *pictFontName(int number);

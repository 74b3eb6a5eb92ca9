/*
 * Holds the named colours as 8-bit components and works out numbered palette entries by arithmetic
 * rather than from a full table. The order of the names matters: parseColorName finds them by
 * binary search with strcasecmp, so an entry out of place could be missed. Different names may
 * share one colour, as Navy and NavyBlue do.
 */
#include "display/LRColorNames.h"

// Sorted by name compared without regard to case.
const LRColorName LRcolornames[] = {
    {"AliceBlue", 239, 247, 255},
    {"Aquamarine", 67, 183, 186},
    {"Azure", 240, 255, 255},
    {"Beige", 245, 245, 220},
    {"Bisque", 255, 228, 196},
    {"Black", 0, 0, 0},
    {"Blue", 0, 0, 255},
    {"Blue1", 21, 53, 255},
    {"Brown", 152, 5, 23},
    {"Chocolate", 210, 105, 30},
    {"Coral", 255, 127, 80},
    {"Cornsilk", 255, 248, 220},
    {"Cyan", 0, 255, 255},
    {"DarkBlue", 0, 0, 139},
    {"DarkGray", 169, 169, 169},
    {"DarkGreen", 0, 100, 0},
    {"DarkRed", 139, 0, 0},
    {"DimGray", 70, 62, 65},
    {"Firebrick", 178, 34, 34},
    {"ForestGreen", 34, 139, 34},
    {"Gainsboro", 220, 220, 220},
    {"Gold", 212, 160, 23},
    {"Goldenrod", 218, 165, 32},
    {"Gray", 190, 190, 190},
    {"Gray0", 0, 0, 0},
    {"Gray100", 255, 255, 255},
    {"Gray50", 116, 113, 112},
    {"Green", 0, 255, 0},
    {"Green1", 95, 251, 23},
    {"Honeydew", 240, 255, 240},
    {"HotPink", 255, 105, 180},
    {"Ivory", 255, 255, 240},
    {"Khaki", 240, 230, 140},
    {"Lavender", 230, 230, 250},
    {"LightBlue", 173, 216, 230},
    {"LightGoldenrodYellow", 250, 250, 210},
    {"LightGray", 160, 159, 157},
    {"LightYellow", 255, 255, 224},
    {"Linen", 250, 240, 230},
    {"Magenta", 244, 62, 255},
    {"Maroon", 129, 5, 65},
    {"MidnightBlue", 25, 25, 112},
    {"MintCream", 245, 255, 250},
    {"Moccasin", 255, 228, 181},
    {"Navy", 0, 0, 128},
    {"NavyBlue", 0, 0, 128},
    {"OliveDrab", 107, 142, 35},
    {"Orange", 248, 122, 23},
    {"Orchid", 218, 112, 214},
    {"Peru", 205, 133, 63},
    {"Pink", 255, 192, 203},
    {"Plum", 221, 160, 221},
    {"Purple", 142, 53, 239},
    {"Red", 255, 0, 0},
    {"RoyalBlue", 65, 105, 225},
    {"Salmon", 250, 128, 114},
    {"SeaGreen", 46, 139, 87},
    {"Seashell", 255, 245, 238},
    {"Sienna", 160, 82, 45},
    {"SkyBlue", 135, 206, 235},
    {"Snow", 255, 250, 250},
    {"SteelBlue", 70, 130, 180},
    {"Tan", 210, 180, 140},
    {"Thistle", 216, 191, 216},
    {"Turquoise", 64, 224, 208},
    {"Violet", 238, 130, 238},
    {"Wheat", 245, 222, 179},
    {"White", 255, 255, 255},
    {"WhiteSmoke", 245, 245, 245},
    {"Yellow", 255, 255, 0},
};

// Taken from the array itself, so added names are counted at once; the result must fit 16 bits.
const uint16_t LRcolornamecount = sizeof LRcolornames / sizeof LRcolornames[0];

void systemPaletteEntry(int index, uint8_t &red, uint8_t &green, uint8_t &blue)
{
    static const uint8_t cube[6] = {255, 204, 153, 102, 51, 0};
    static const uint8_t shades[10] = {238, 221, 187, 170, 136, 119, 85, 68, 34, 17};
    // Numbers out of range are held to the ends: below 0 gives white, above 255 black.
    if (index < 0)
        index = 0;
    // The index is read as three base-6 digits, red first and blue changing fastest: 40 is 1, 0, 4
    // and gives 204, 255, 51. Place 215 of the cube would be black, so the cube stops at 214 and
    // black comes at 255.
    if (index < 215) {
        red = cube[index / 36];
        green = cube[(index / 6) % 6];
        blue = cube[index % 6];
        return;
    }
    red = green = blue = 0;
    if (index >= 255)
        return;
    // Entries 215 to 254 are four runs of ten, light to dark: 228 is place 3 of run 1, so green
    // becomes 170 while red and blue stay 0.
    uint8_t level = shades[(index - 215) % 10];
    switch ((index - 215) / 10) {
    case 0:
        red = level;
        break;
    case 1:
        green = level;
        break;
    case 2:
        blue = level;
        break;
    default:
        red = green = blue = level;
        break;
    }
}

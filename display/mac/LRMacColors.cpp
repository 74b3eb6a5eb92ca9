// Colour allocation of the screen display: a palette with counted entries
// on screens of up to 8 bits, pixels composed from the components on
// direct-colour screens.
#include <cstring>

#include "core/LRGlobalPropertyState.h"
#include "core/LRGlobals.h"
#include "display/mac/LRMacDisplay.h"
#include "platform/Raster.h"

namespace {

// Visual classes.
constexpr uint16_t VISUAL_GRAY_SCALE = 1;
constexpr uint16_t VISUAL_PSEUDO_COLOR = 3;
constexpr uint16_t VISUAL_TRUE_COLOR = 4;
constexpr uint16_t VISUAL_DIRECT_COLOR = 5;

// Marks a colour that got no palette entry. freeColor ignores it, so a colour whose allocation
// failed can be freed without touching the counts.
constexpr uint32_t kNoPixel = 0xFFFFFFFF;

bool isDirect(uint16_t visual)
{
    return visual == VISUAL_TRUE_COLOR || visual == VISUAL_DIRECT_COLOR;
}

bool isPalette(uint16_t visual)
{
    return visual == VISUAL_GRAY_SCALE || visual == VISUAL_PSEUDO_COLOR;
}

// A colour of 0x00RRGGBB with each byte repeated into 16 bits.
void setComponents(LRColor &c, uint32_t rgb)
{
    // 257 is 0x0101, so 0x80 becomes 0x8080 and 0xFF becomes 0xFFFF: full intensity stays full.
    c.red = uint16_t((rgb >> 16 & 0xFF) * 257);
    c.green = uint16_t((rgb >> 8 & 0xFF) * 257);
    c.blue = uint16_t((rgb & 0xFF) * 257);
}

uint32_t square(int v)
{
    return uint32_t(v * v);
}

} // namespace

// Drops the former tables first, so it can run again for a new depth. Up to 8 bits it builds a
// counted palette; above that only shifts and masks are set and no table exists.
void LRMacDisplay::setupColorModel(uint16_t depth)
{
    closeColorModel();
    screenDepth = depth;
    if (depth <= 8) {
        visualClass = VISUAL_PSEUDO_COLOR;
        hasPalette = true;
        colorTableSize = uint16_t(1u << depth);
        colorTable = new LRColor[colorTableSize];
        // The empty parentheses zero the arrays: closeColorModel can delete a null name, and a
        // count of 0 marks an entry as free.
        colorNames = new char *[colorTableSize]();
        colorRefCounts = new int16_t[colorTableSize]();
        paletteEntries.assign(colorTableSize, LRColor{});
        black.pixel = 0;
        white.pixel = colorTableSize - 1u;
        colorTable[0] = black;
        colorTable[colorTableSize - 1] = white;
        // Black and white hold this count of their own besides the one reservePaletteColors adds.
        // When the colour map is unlocked they fall from 2 to 1 and stay taken, while the others
        // fall from 1 to 0.
        colorRefCounts[0] = colorRefCounts[colorTableSize - 1] = 1;
        paletteEntries[colorTableSize - 1] = white;
        privateColormap = colorTableValid = false;
        paletteFull = false;
        reservePaletteColors();
        return;
    }
    visualClass = VISUAL_DIRECT_COLOR;
    hasPalette = false;
    // There are no counts to keep here, and this flag makes freeColor return at once.
    colorTableValid = true;
    black.pixel = 0;
    white.pixel = 0xFFFFFF;
    if (depth == 16) {
        redShift = 10, greenShift = 5, blueShift = 0;
        redBits = greenBits = blueBits = 5;
        channelMasks[0] = 0x7C00, channelMasks[1] = 0x03E0, channelMasks[2] = 0x001F;
    } else {
        redShift = 16, greenShift = 8, blueShift = 0;
        redBits = greenBits = blueBits = 8;
        channelMasks[0] = 0xFF0000, channelMasks[1] = 0xFF00, channelMasks[2] = 0xFF;
    }
}

// The names go first, while colorTableSize still bounds their loop. Null pointers and a size of 0
// afterwards make a second call harmless, as when the destructor follows a switch to direct
// colour.
void LRMacDisplay::closeColorModel()
{
    if (colorNames != nullptr)
        for (uint16_t i = 0; i < colorTableSize; i++)
            delete[] colorNames[i];
    delete[] colorNames;
    delete[] colorTable;
    delete[] colorRefCounts;
    colorNames = nullptr;
    colorTable = nullptr;
    colorRefCounts = nullptr;
    colorTableSize = 0;
    paletteEntries.clear();
    hasPalette = false;
}

// The whole standard palette starts reserved, and the colour map locked.
void LRMacDisplay::reservePaletteColors()
{
    const uint32_t *standard = platform::standardPalette();
    for (uint16_t j = 0; j < colorTableSize; j++) {
        // A palette smaller than the standard one keeps white last.
        uint32_t rgb = (j == colorTableSize - 1) ? 0xFFFFFF : standard[j];
        LRColor c;
        c.pixel = j;
        setComponents(c, rgb);
        c.flags = 7;
        paletteEntries[j] = c;
        colorTable[j] = c;
        colorRefCounts[j]++;
    }
    // Records that the counts already include the lock, so applyColormapLock adds nothing until
    // LRlockcolormap changes.
    paletteLockState = 1;
    LRlockcolormap = 1;
}

// Brings the counts in line with LRlockcolormap by adding or taking one from every entry. After an
// unlock, an entry held by nothing else stands at 0 and can be given to a new colour.
void LRMacDisplay::applyColormapLock()
{
    if (paletteLockState == LRlockcolormap)
        return;
    int16_t step = LRlockcolormap ? 1 : -1;
    for (uint16_t i = 0; i < colorTableSize; i++)
        colorRefCounts[i] = int16_t(colorRefCounts[i] + step);
    paletteLockState = LRlockcolormap;
}

// Takes the first entry with a count of 0 and writes the colour into paletteEntries. The count and
// colorTable are left to the caller; until the count is raised, the next call finds the same entry
// again.
bool LRMacDisplay::allocColorCell(LRColor &color)
{
    for (uint16_t i = 0; i < colorTableSize; i++) {
        if (colorRefCounts[i] != 0)
            continue;
        color.pixel = i;
        paletteEntries[i].red = color.red;
        paletteEntries[i].green = color.green;
        paletteEntries[i].blue = color.blue;
        return true;
    }
    return false;
}

// Reads by the low 16 bits of each pixel. A pixel outside the palette keeps the components it came
// with.
void LRMacDisplay::queryColors(LRColor *colors, uint16_t count)
{
    for (uint16_t i = 0; i < count; i++) {
        uint16_t index = uint16_t(colors[i].pixel & 0xFFFF);
        if (index < paletteEntries.size()) {
            colors[i].red = paletteEntries[index].red;
            colors[i].green = paletteEntries[index].green;
            colors[i].blue = paletteEntries[index].blue;
        }
        colors[i].flags = 7;
    }
}

void LRMacDisplay::lookupColor(LRColor &color)
{
    uint32_t index = color.pixel & 0xFFFFFF;
    if (index < colorTableSize)
        color = colorTable[index];
}

// Copies the table into the palette that setPortColor draws from. From then on the table counts as
// valid: allocNearestColor matches against all of it without counting, and freeColor does nothing.
void LRMacDisplay::storeColors()
{
    for (uint16_t i = 0; i < colorTableSize; i++) {
        paletteEntries[i].red = colorTable[i].red;
        paletteEntries[i].green = colorTable[i].green;
        paletteEntries[i].blue = colorTable[i].blue;
    }
    privateColormap = colorTableValid = true;
}

// Above 8 bits the standard palette gives the colour, with each byte only shifted up, so 0xFF
// becomes 0xFF00. Otherwise just the pixel is set and the components stay as they were.
void LRMacDisplay::getPaletteColor(uint16_t index, LRColor &color)
{
    if (getDepth() > 8 && index <= 255) {
        uint32_t rgb = platform::standardPalette()[index];
        color.pixel = rgb;
        color.red = uint16_t((rgb >> 16 & 0xFF) << 8);
        color.green = uint16_t((rgb >> 8 & 0xFF) << 8);
        color.blue = uint16_t((rgb & 0xFF) << 8);
        return;
    }
    color.pixel = index;
}

// Searches the table for the closest colour and stops early at a match. Without one it takes a
// free entry; with none left it settles for the nearest, or fails with kNoPixel when exact is set.
bool LRMacDisplay::allocNearestColor(LRColor &color, bool exact)
{
    uint32_t best = UINT32_MAX;
    uint16_t bestIndex = 0;
    for (uint16_t i = 0; i < colorTableSize && best != 0; i++) {
        // While the palette is still being filled, a free entry's old colour must not count as a
        // match.
        if (!colorTableValid && !paletteFull && colorRefCounts[i] == 0)
            continue;
        const LRColor &e = colorTable[i];
        // Only the top bytes of the differences count: 0x8000 against 0x7000 gives 16, squared
        // 256. Differences below 256 give 0, so such colours pass as exact.
        uint32_t d = square(std::abs(int(color.red) - int(e.red)) >> 8) +
                     square(std::abs(int(color.green) - int(e.green)) >> 8) +
                     square(std::abs(int(color.blue) - int(e.blue)) >> 8);
        if (d < best) {
            best = d;
            bestIndex = i;
        }
    }
    bool settled = colorTableValid || paletteFull;
    if (best == 0 || (settled && !exact)) {
        color.pixel = bestIndex;
        if (colorTableValid)
            return true;
        if (colorRefCounts[bestIndex] == 0) {
            LRColor cell = colorTable[bestIndex];
            if (!allocColorCell(cell) && !privateColormap && LRprivatecolors)
                return false;
        }
        colorRefCounts[bestIndex]++;
        return true;
    }
    if (settled) {
        color.pixel = kNoPixel;
        return false;
    }
    if (allocColorCell(color)) {
        uint32_t p = color.pixel;
        // allocColorCell takes no count itself, so the new entry gets its table colour and first
        // count here.
        if (colorRefCounts[p] == 0) {
            colorTable[p] = color;
            colorTable[p].flags = 7;
            colorRefCounts[p] = 1;
        }
        return true;
    }
    // With paletteFull set, the repeated search considers every entry and accepts the nearest, so
    // it goes only one level deep. The table is first refreshed from the palette to compare with
    // the colours in use.
    paletteFull = true;
    queryColors(colorTable, colorTableSize);
    if (!exact)
        return allocNearestColor(color, false);
    color.pixel = kNoPixel;
    return false;
}

void LRMacDisplay::allocColor(LRColor &color, bool screenFormat)
{
    if (isDirect(visualClass)) {
        // The screen's form packs the top bits of each component: at 16 bits a red of 0xFFFF gives
        // 31, shifted by 10 to 0x7C00. The other form is 0x00RRGGBB at every depth.
        if (screenFormat)
            color.pixel = (uint32_t(color.red >> (16 - redBits)) << redShift) |
                          (uint32_t(color.green >> (16 - greenBits)) << greenShift) |
                          (uint32_t(color.blue >> (16 - blueBits)) << blueShift);
        else
            color.pixel = uint32_t(color.red >> 8) << 16 | uint32_t(color.green >> 8) << 8 |
                          uint32_t(color.blue >> 8);
        return;
    }
    if (visualClass > VISUAL_DIRECT_COLOR)
        return;
    if (isPalette(visualClass) && !privateColormap && !colorTableValid && LRprivatecolors) {
        // An exact colour taken is the answer; only without one does the
        // nearest do.
        if (allocNearestColor(color, true))
            return;
        usePrivateColormap();
    }
    allocNearestColor(color, false);
}

void LRMacDisplay::freeColor(LRColor &color)
{
    if (color.pixel == kNoPixel || colorTableValid)
        return;
    bool inside = color.pixel < colorTableSize;
    if (inside && --colorRefCounts[color.pixel] > 0)
        return;
    releaseColorCell(color);
    paletteFull = false;
    // Freeing an entry that already stood at 0 takes it to -1. It must go back to exactly 0, the
    // only count allocColorCell accepts.
    if (inside)
        colorRefCounts[color.pixel] = 0;
}

void LRMacDisplay::queryColor(LRColor &color, bool screenFormat)
{
    if (isDirect(visualClass)) {
        if (screenFormat) {
            auto component = [&](int i, uint16_t shift, uint16_t bits) {
                // The bits move to the top of a byte, which is then repeated: at 16 bits 0x7C00
                // gives 31, then 0xF8, then 0xF8F8. Full intensity therefore doesn't come back as
                // 0xFFFF.
                uint32_t c = ((color.pixel & channelMasks[i]) >> shift) << (8 - bits);
                return uint16_t(c | c << 8);
            };
            color.red = component(0, redShift, redBits);
            color.green = component(1, greenShift, greenBits);
            color.blue = component(2, blueShift, blueBits);
        } else {
            setComponents(color, color.pixel);
        }
        return;
    }
    if (color.pixel < colorTableSize) {
        if (screenFormat) {
            const LRColor &e = paletteEntries[color.pixel];
            color.red = e.red, color.green = e.green, color.blue = e.blue;
        } else {
            color = colorTable[color.pixel];
        }
        return;
    }
    lookupColor(color);
}

LRColor *LRMacDisplay::getAccentColors()
{
    // No appearance manager: the emulated look, and no accent colours.
    LRlookandfeel = 4;
    return nullptr;
}

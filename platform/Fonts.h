// Fonts for measuring and drawing text: the installed families (through
// fontconfig), a stable number per family, and faces at a pixel size whose
// characters have integer advances; drawing places each glyph exactly at
// the sum of the advances before it, so a measured width is the drawn one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Raster.h"

namespace platform {

// Face bits.
enum FontFaceBits : int {
    FACE_BOLD = 1,
    FACE_ITALIC = 2,
    FACE_CONDENSED = 0x20,
    FACE_EXTENDED = 0x40,
};

// The installed families, sorted without regard to case, without empty
// names and without hidden ones (a leading "." or "%"); the number of a
// family is its place in this list plus 1. Empty when no GUI application
// can be had.
const std::vector<std::string> &fontFamilies();
// The number of the family of exactly this name (case aside); 0 when none.
int fontNumber(const std::string &family);
// Whether the family scales to any size; the bitmap sizes of one that
// does not.
bool fontIsScalable(int number);
std::vector<int> fontBitmapSizes(int number);

// The GUI module's own forms of the four above, which they call once the
// module is loaded (platform/QtModule.h).
namespace qt {
const std::vector<std::string> &fontFamilies();
int fontNumber(const std::string &family);
bool fontIsScalable(int number);
std::vector<int> fontBitmapSizes(int number);
} // namespace qt

class Font {
public:
    // The face of a family (0: the default family) at a pixel size, made
    // on first use and kept; null without fonts.
    static Font *get(int number, int size, int face);

    // The face's own ascent and descent, rounded up to pixels.
    int getAscent() const { return ascent; }
    int getDescent() const { return descent; }
    // Whether the face has a glyph of its own for the Unicode character.
    bool hasCharacter(uint32_t character) const;
    // The advance of one Unicode character, in whole pixels.
    int advance(uint32_t character);
    // The advances summed.
    int measure(const uint32_t *characters, size_t count);
    // Draws in the port's foreground colour from the baseline origin (x, y),
    // each character at the advance given for it (the font's own without).
    void draw(Surface &s, int x, int y, const uint32_t *characters, size_t count,
              const int *advances = nullptr);

    struct Glyph;
    ~Font();

private:
    // The GUI module's own form of get.
    static Font *qtGet(int number, int size, int face);
    Font() = default;
    // A character's advance and box, measured without drawing it; its
    // coverage is drawn on first need.
    Glyph &glyph(uint32_t character);
    static const std::vector<uint8_t> &coverage(Glyph &glyph);

    struct Impl;
    Impl *impl = nullptr;
    int ascent = 0;
    int descent = 0;
};

} // namespace platform

// Fonts of the dispatcher's font cache: a name (with an optional comma and
// a language), a size and a text style word become a platform font number,
// face, ascent, descent and a table of character widths. And the lists
// behind fontNames, fontSizes and fontStyles.
#pragma once

#include <cstdint>
#include <vector>

#include "core/LRCharsets.h"
#include "core/LRListNode.h"
#include "core/LRTypes.h"

class LRExecContext;
namespace platform {
class Font;
}

// Face bits of the metrics record.
enum LRFontFace : int16_t {
    FONT_FACE_BOLD = 1,
    FONT_FACE_ITALIC = 2,
    FONT_FACE_CONDENSED = 0x20,
    FONT_FACE_EXTENDED = 0x40,
};

struct LRFontMetrics {
    int16_t fontNumber = 0; // the platform family; 0 the system font
    int16_t size = 0;
    int16_t face = 0;
    int32_t ascent = 0;
    int32_t descent = 0;
    uint8_t wideGlyphs = 0; // some one-byte character is wider than 255
    uint8_t charset = 0;    // the language suffix's character set, 0 without one
    uint8_t twoByte = 0;    // text in this font is UTF-16
    uint8_t widths[256] = {}; // one-byte fonts: the advance of every byte
};

class LRFont : public LRListNode {
public:
    // The metrics come from the platform's fonts: those of the screen
    // display's GUI application, or, without an interface, of one made for
    // the fonts once the display is chosen. A font made before that (or
    // where no GUI module loads) follows the size rules alone and every
    // width is 0.
    LRFont(const char *name, uint16_t size, uint16_t style);
    ~LRFont() override;
    LRFont(const LRFont &) = delete;
    LRFont &operator=(const LRFont &) = delete;

    // The metrics when the name matches (case aside) and, for a size other
    // than 0, the size and style too; else null.
    LRFontMetrics *match(const char *name, uint16_t size, uint16_t style);
    const char *getName() const { return name; }
    LRFontMetrics *getMetrics() const { return metrics; }

    // The font of the ring matching the name, size and style, made and
    // appended on first use.
    static LRFontMetrics *find(LRFont **head, const char *name, uint16_t size, uint16_t style);
    static void initList(LRFont **head);
    static void freeList(LRFont **head);

private:
    char *name;
    uint16_t size;
    uint16_t style;
    LRFontMetrics *metrics;
};

// A missing family and the one used in its place.
struct LRFontSubstitute {
    const char *missing;
    const char *substitute;
};
constexpr int LR_FONT_SUBSTITUTE_COUNT = 11;
extern const LRFontSubstitute LRfontsubstitutes[LR_FONT_SUBSTITUTE_COUNT];

// The platform font number of a family: an exact match (case aside), else
// the substitute of a missing family of the table; 0 when neither.
int16_t fontNumberFor(LRStringRef family);
// The platform face bits of a text style word.
int16_t faceFromStyle(uint16_t style);

// The characters of a text in a font: Mac Roman bytes, or UTF-16 units in
// host order (pairs of surrogates joined) for two-byte fonts.
void textCharacters(const LRFontMetrics *m, const char *text, uint32_t length, std::vector<uint32_t> &out);
// The platform's face of the font at scale times its size; null without
// fonts.
platform::Font *platformFontOf(const LRFontMetrics *m, int scale = 1);
// The advance of every character: the width table for one-byte fonts
// (unless a glyph is too wide for it), else the platform face's.
void textAdvances(const LRFontMetrics *m, const char *text, const std::vector<uint32_t> &chars,
                  platform::Font *font, std::vector<int> &advances);
// The width of the text in the font, as drawing advances it; 0 without
// a font.
int32_t measureText(const LRFontMetrics *metrics, const char *text, uint32_t length);

// The installed families, one per line.
void getFontNames(LRExecContext &ctxt);
// The sizes from 6 to 72 the font has, one per line; empty for an unknown
// font.
void getFontSizes(LRStringRef name, LRExecContext &ctxt);
// The four styles every font has.
void getFontStyles(LRStringRef name, LRExecContext &ctxt);

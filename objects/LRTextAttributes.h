// The text attributes of objects, stacks and field runs (the properties
// textAlign, textFont, textHeight, textSize and textStyle): the 16-bit
// text style word with its names, and the parse and format of the
// attribute texts scripts read and set.
#pragma once

#include <cstdint>
#include <string>

#include "core/LRTypes.h"
#include "script/LRPropertyList.h"

class LRExecContext;

// The text style word: weight in the low nibble, width in the next, then
// the slant and decoration bits.
enum : uint16_t {
    FA_WEIGHT = 0x000F,
    FA_WIDTH = 0x00F0,
    FA_ITALIC = 0x0100,
    FA_OBLIQUE = 0x0200,
    FA_BOX = 0x0400,
    FA_3D_BOX = 0x0800,
    FA_UNDERLINE = 0x1000,
    FA_STRIKEOUT = 0x2000,
    FA_LINK = 0x4000,
    FA_PLAIN = 0x55,
};

// The text alignment bits of a flag word.
enum : uint32_t {
    TA_LEFT = 0x000,
    TA_CENTER = 0x200,
    TA_RIGHT = 0x400,
    TA_JUSTIFY = 0x600,
    TA_MASK = 0x600,
};

// The name helpers. The setters answer false and leave the style word
// unchanged for a name outside their table (compared without case).
const char *weightName(uint16_t style);
bool setWeightFromName(LRStringRef name, uint16_t &style);
const char *widthName(uint16_t style);
bool setWidthFromName(LRStringRef name, uint16_t &style);
// "italic", "oblique" or "".
const char *slantName(uint16_t style);
// "i", "o" or "r" (upright), for font names.
char slantCode(uint16_t style);
bool setSlantFromName(LRStringRef name, uint16_t &style);

// Parses the text of one text attribute (P_TEXT_ALIGN to P_TEXT_STYLE;
// any other number succeeds without effect) into the matching output. A text
// that does not parse adds its error (E_TEXT_ALIGN_BAD, E_TEXT_HEIGHT_BAD,
// E_TEXT_SIZE_BAD or E_TEXT_STYLE_BAD) with the text as token and answers
// false; nothing is changed then.
bool parseTextAttribute(int which, LRStringRef text, uint32_t &flags, std::string &fontName,
                        uint16_t &height, uint16_t &size, uint16_t &style);
// Writes the attribute's text (or number) into the context.
bool formatTextAttribute(int which, LRExecContext &ctxt, uint32_t flags,
                         const std::string &fontName, uint16_t height, uint16_t size,
                         uint16_t style);
// The text style word as its script text ("plain", "bold,italic", ...).
std::string formatTextStyle(uint16_t style);

// What the text model reads of a font: the metrics record that the display's
// textWidth, setFont and drawString take, and the finder that gives the
// record of a font name, size and style. Field text measures and draws only
// through the display; from the record it reads ascent, descent, the
// character set and whether its text is UTF-16.
#pragma once

#include <cstdint>
#include <string_view>

struct LRFontMetrics {
    int16_t fontNumber = 0;
    int16_t size = 0;
    int16_t face = 0;
    int32_t ascent = 0;
    int32_t descent = 0;
    uint8_t wideGlyphs = 0;
    uint8_t charset = 0; // the engine character-set code of the font's language
    uint8_t twoByte = 0; // text in this font is UTF-16
    uint8_t widths[256] = {};
};

// The record of a font, made on first use and kept for the whole run: ascent
// size - 1, descent size / 7 + 1, and the character set of a language after
// a comma in the name ("Osaka,Japanese"), which makes the font a UTF-16 one.
LRFontMetrics *findTextFont(std::string_view name, uint16_t size, uint16_t style);

inline int32_t fontAscent(const LRFontMetrics *font) { return font != nullptr ? font->ascent : 0; }
inline int32_t fontDescent(const LRFontMetrics *font) { return font != nullptr ? font->descent : 0; }
inline uint8_t fontCharset(const LRFontMetrics *font) { return font != nullptr ? font->charset : 0; }
inline bool fontIsTwoByte(const LRFontMetrics *font) { return font != nullptr && font->twoByte != 0; }

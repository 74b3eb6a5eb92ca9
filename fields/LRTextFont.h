// What the text model reads of a font: the display's metrics record (the
// one record that textWidth, setFont and drawString take) found through the
// dispatcher's font cache. Field text measures and draws only through the
// display; from the record it reads ascent, descent, the character set and
// whether its text is UTF-16.
#pragma once

#include <cstdint>
#include <string_view>

#include "display/LRFont.h"

// The record of a font name (with an optional comma and language, which
// makes the font a UTF-16 one), size and style from the font cache.
LRFontMetrics *findTextFont(std::string_view name, uint16_t size, uint16_t style);

inline int32_t fontAscent(const LRFontMetrics *font) { return font != nullptr ? font->ascent : 0; }
inline int32_t fontDescent(const LRFontMetrics *font) { return font != nullptr ? font->descent : 0; }
inline uint8_t fontCharset(const LRFontMetrics *font) { return font != nullptr ? font->charset : 0; }
inline bool fontIsTwoByte(const LRFontMetrics *font) { return font != nullptr && font->twoByte != 0; }

// Colours given as text: names, "r,g,b", palette numbers and "#" forms.

#include <cctype>
#include <cstring>
#include <string>
#include <strings.h>

#include "core/LRNumbers.h"
#include "display/LRColorNames.h"
#include "display/LRDisplay.h"

bool LRDisplay::parseColor(LRStringRef text, LRColor &color, char *&name)
{
    delete[] name;
    name = nullptr;
    const char *cursor = text.ptr;
    uint32_t remaining = text.length;
    bool ok;
    int32_t red = scanInteger(cursor, remaining, ',', ok, false, false);
    if (!ok) {
        if (!parseColorName(text, color))
            return false;
        name = new char[text.length + 1];
        std::memcpy(name, text.ptr, text.length);
        name[text.length] = '\0';
        return true;
    }
    if (remaining == 0) {
        // A single number chooses a palette entry, counted from 1.
        int index = red > 256 ? 255 : (red <= 0 ? 0 : red - 1);
        uint8_t r, g, b;
        systemPaletteEntry(index, r, g, b);
        color.red = uint16_t(r * 257);
        color.green = uint16_t(g * 257);
        color.blue = uint16_t(b * 257);
        return true;
    }
    int32_t green = scanInteger(cursor, remaining, ',', ok, false, false);
    if (!ok || remaining == 0)
        return false;
    int32_t blue = scanInteger(cursor, remaining, ',', ok, false, false);
    if (!ok || remaining != 0)
        return false;
    color.red = uint16_t(red * 257);
    color.green = uint16_t(green * 257);
    color.blue = uint16_t(blue * 257);
    return true;
}

namespace {

// Widens an n-digit hexadecimal value to 16 bits by repeating its bits.
uint16_t widenHex(uint32_t v, int digits)
{
    int bits = 4 * digits;
    uint32_t out = 0;
    for (int shift = 16 - bits; shift > -bits; shift -= bits)
        out |= shift >= 0 ? v << shift : v >> -shift;
    return uint16_t(out);
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

bool LRDisplay::parseColorName(LRStringRef text, LRColor &color)
{
    std::string lower(text.length, '\0');
    if (text.length > 0)
        lowercaseCopy(lower.data(), text);
    if (!lower.empty() && lower[0] == '#') {
        size_t n = lower.size();
        if (n != 4 && n != 7 && n != 10 && n != 13)
            return false;
        int digits = int(n - 1) / 3;
        uint16_t parts[3];
        for (int i = 0; i < 3; i++) {
            uint32_t v = 0;
            for (int j = 0; j < digits; j++) {
                int d = hexDigit(lower[size_t(1 + i * digits + j)]);
                if (d < 0)
                    return false;
                v = v * 16 + uint32_t(d);
            }
            parts[i] = widenHex(v, digits);
        }
        color.red = parts[0];
        color.green = parts[1];
        color.blue = parts[2];
        color.flags = 7;
        return true;
    }
    std::string key;
    for (char c : lower) {
        if (c == '\0')
            return false;
        if (!isspace((unsigned char)c))
            key.push_back(c);
    }
    int low = 0, high = LRcolornamecount;
    while (low < high) {
        int middle = low + (high - low) / 2;
        int cmp = strcasecmp(key.c_str(), LRcolornames[middle].name);
        if (cmp == 0) {
            const LRColorName &entry = LRcolornames[middle];
            color.red = uint16_t(entry.red * 257);
            color.green = uint16_t(entry.green * 257);
            color.blue = uint16_t(entry.blue * 257);
            color.flags = 7;
            return true;
        }
        if (cmp < 0)
            high = middle;
        else
            low = middle + 1;
    }
    return false;
}

// Colours given as text: names, "r,g,b", palette numbers and "#" forms.

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

#include "core/LRGlobals.h"
#include "core/LRNumbers.h"
#include "display/LRColorNames.h"
#include "display/LRDisplay.h"
#include "display/LRScreenAnswers.h"
#include "script/LRExecContext.h"
#include "script/LRValueChecks.h"

namespace {

// An 8-bit component as a 16-bit one; numbers outside 0-255 are held to it
// rather than wrapping into another colour.
uint16_t widenComponent(int32_t c)
{
    if (c < 0)
        c = 0;
    if (c > 255)
        c = 255;
    // 257 is 0x101, so the byte is repeated in both halves: 255 becomes 65535 and 128 becomes
    // 0x8080. Shifting right by 8 gives the byte back, which appendColorLine relies on.
    return uint16_t(c * 257);
}

} // namespace

bool LRDisplay::parseColor(LRStringRef text, LRColor &color, char *&name)
{
    // The caller's name must be null or a new[] array, since it is freed first. It comes back set
    // only for a colour name or "#" form, and the caller then owns it.
    delete[] name;
    name = nullptr;
    const char *cursor = text.ptr;
    uint32_t remaining = text.length;
    bool ok;
    int32_t red = scanInteger(cursor, remaining, ',', ok, false, false);
    // Text that does not read as an integer is tried as a name. The spelling given is kept, not
    // the table's, and appendColorLine later shows it in that form.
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
        // 1 gives entry 0, white, and 256 gives entry 255, black; 0 or less is taken as 1 and
        // anything over 256 as 256.
        uint8_t r, g, b;
        systemPaletteEntry(index, r, g, b);
        color.red = widenComponent(r);
        color.green = widenComponent(g);
        color.blue = widenComponent(b);
        return true;
    }
    // A second number calls for a third: "10,20" is refused because nothing remains after the 20,
    // and so is text left over after the third.
    int32_t green = scanInteger(cursor, remaining, ',', ok, false, false);
    if (!ok || remaining == 0)
        return false;
    int32_t blue = scanInteger(cursor, remaining, ',', ok, false, false);
    if (!ok || remaining != 0)
        return false;
    // Assigned only once all three are read, so refused text leaves the colour as it was. flags is
    // not set on this path; parseColorList sets it itself.
    color.red = widenComponent(red);
    color.green = widenComponent(green);
    color.blue = widenComponent(blue);
    return true;
}

namespace {

// Widens an n-digit hexadecimal value to 16 bits by repeating its bits.
uint16_t widenHex(uint32_t v, int digits)
{
    // One digit is laid down four times, two digits twice, four once. Three digits do not divide
    // 16 bits evenly, so their second copy is cut off: 0xABC gives 0xABC0 | 0xA, that is 0xABCA.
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
    // Capitals are not taken: parseColorName lowers the text before it asks.
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

bool textIsColor(LRStringRef text)
{
    LRColor color;
    char *name = nullptr;
    bool parsed = LRDisplay::parseColor(text, color, name);
    delete[] name;
    return parsed;
}

bool LRDisplay::parseColorName(LRStringRef text, LRColor &color)
{
    std::string lower(text.length, '\0');
    if (text.length > 0)
        lowercaseCopy(lower.data(), text);
    if (!lower.empty() && lower[0] == '#') {
        // Three equal groups of one to four digits follow the "#". For "#ff8800" digits is 2 and
        // the groups are ff, 88 and 00.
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
        // strcasecmp stops at a zero byte, so "red" with a zero byte and more text after it would
        // otherwise pass as red.
        if (c == '\0')
            return false;
        // Blanks are dropped, so "Light Blue" finds LightBlue.
        if (!isspace((unsigned char)c))
            key.push_back(c);
    }
    // The places still open run from low up to but not including high. An empty key sorts before
    // every name and ends without a match.
    int low = 0, high = LRcolornamecount;
    while (low < high) {
        int middle = low + (high - low) / 2;
        int cmp = strcasecmp(key.c_str(), LRcolornames[middle].name);
        if (cmp == 0) {
            const LRColorName &entry = LRcolornames[middle];
            color.red = widenComponent(entry.red);
            color.green = widenComponent(entry.green);
            color.blue = widenComponent(entry.blue);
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

bool LRDisplay::parseColorList(LRStringRef text, LRColor *colors, char **names, uint16_t count)
{
    uint16_t slot = 0;
    uint32_t offset = 0;
    while (offset < text.length && slot < count) {
        const char *start = text.ptr + offset;
        const void *feed = memchr(start, '\n', text.length - offset);
        uint32_t n = feed != nullptr ? uint32_t(static_cast<const char *>(feed) - start)
                                     : text.length - offset;
        // The line feed is stepped over with its line, so a feed at the very end opens no further
        // slot.
        offset += n + (feed != nullptr ? 1 : 0);
        delete[] names[slot];
        names[slot] = nullptr;
        // An empty line still uses up its slot and marks it unset, which keeps later lines at
        // their own index.
        if (n == 0) {
            colors[slot].flags = 0;
        } else if (parseColor(LRStringRef(start, n), colors[slot], names[slot])) {
            colors[slot].flags = 7;
        } else {
            for (uint16_t i = 0; i <= slot; i++) {
                delete[] names[i];
                names[i] = nullptr;
            }
            return false;
        }
        slot++;
    }
    // Slots without a line are unset as well; lines beyond count are ignored.
    for (; slot < count; slot++) {
        delete[] names[slot];
        names[slot] = nullptr;
        colors[slot].flags = 0;
    }
    return true;
}

void LRDisplay::appendColorLine(std::string &lines, const LRColor &color, const char *name)
{
    if (name != nullptr && name[0] != '\0') {
        lines += name;
        return;
    }
    char cell[24];
    snprintf(cell, sizeof cell, "%d,%d,%d", color.red >> 8, color.green >> 8, color.blue >> 8);
    lines += cell;
}

bool LRDisplay::getColormap(LRExecContext &ctxt)
{
    if (getVisualClass() != 3 || colorTable == nullptr) {
        ctxt.copyText("fixed", 5);
        return true;
    }
    if (!colorTableValid)
        queryColors(colorTable, colorTableSize);
    std::string lines;
    // The longest numeric line, "255,255,255" and its line feed, takes 12 bytes.
    lines.reserve(size_t(colorTableSize) * 12);
    for (uint16_t i = 0; i < colorTableSize; i++) {
        appendColorLine(lines, colorTable[i], colorNames != nullptr ? colorNames[i] : nullptr);
        lines += '\n';
    }
    ctxt.copyText(lines.data(), uint32_t(lines.size()));
    return true;
}

bool LRDisplay::setColormap(LRStringRef text)
{
    if (getVisualClass() != 3 || colorTable == nullptr || colorNames == nullptr)
        return false;
    if (!colorTableValid)
        queryColors(colorTable, colorTableSize);
    for (uint16_t i = 0; i < colorTableSize; i++) {
        delete[] colorNames[i];
        colorNames[i] = nullptr;
        // The cells a colormap sets stay reserved.
        if (colorRefCounts != nullptr && colorRefCounts[i] == 0)
            colorRefCounts[i] = 1;
    }
    if (!parseColorList(text, colorTable, colorNames, colorTableSize))
        return false;
    // Reached only after the whole list was accepted; refused text is not stored.
    storeColors();
    return true;
}

void LRDisplay::getColorNames(LRExecContext &ctxt)
{
    std::string lines;
    lines.reserve(6000);
    for (uint16_t i = 0; i < LRcolornamecount; i++) {
        // Feeds stand between the names, with none after the last, unlike the lines of
        // getColormap.
        if (i > 0)
            lines += '\n';
        lines += LRcolornames[i].name;
    }
    ctxt.copyText(lines.data(), uint32_t(lines.size()));
}

void LRDisplay::pickColor(LRDrawable *window, int16_t x, int16_t y, LRColor *out)
{
    LRColor color;
    LRImageBuffer *image = getImage(window, x, y, 1, 1, false);
    // Without an image pixel stays 0, and that value is looked up instead.
    if (image != nullptr) {
        color.pixel = getPixel(image, 0, 0);
        destroyImage(image);
    }
    queryColor(color, false);
    color.flags = 7;
    // A caller that passes out gets the colour alone; otherwise it is allocated and made the brush
    // or pen colour.
    if (out != nullptr) {
        *out = color;
        return;
    }
    allocColor(color, false);
    // With the command key the brush colour, else the pen colour.
    takePickedColor((LRmodifiers & 2) != 0, color);
}

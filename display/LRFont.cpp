/*
 * Turns a font name, size and style word into metrics kept in a ring, and measures text with them.
 * LRFont::find returns the metrics of a matching entry or builds one: the constructor splits the
 * name at its comma, gets a platform number and a face, and fills the width table. measureText
 * adds up that table where it is enough, and otherwise goes through textCharacters, platformFontOf
 * and textAdvances. The metrics belong to their LRFont, so a pointer from find is good until
 * freeList. The last functions write lists of families, sizes and styles to the caller's context.
 */
#include "display/LRFont.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/LRCharsets.h"
#include "core/LRGlobals.h"
#include "core/LRMacRoman.h"
#include "platform/Fonts.h"
#include "platform/GuiApp.h"
#include "script/LRExecContext.h"

const LRFontSubstitute LRfontsubstitutes[LR_FONT_SUBSTITUTE_COUNT] = {
    {"Charter", "Courier"},
    {"Clean", "Courier"},
    {"fixed", "Chicago"},
    {"Helvetica", "Geneva"},
    {"Lucida", "Courier"},
    {"LucidaBright", "Courier"},
    {"LucidaTypewriter", "Courier"},
    {"MS Sans Serif", "Geneva"},
    {"New Century Schoolbook", "Times"},
    {"System", "Charcoal"},
    {"terminal", "Courier"},
};

int16_t fontNumberFor(LRStringRef family)
{
    int number = platform::fontNumber(std::string(family.view()));
    // The table is searched only when the platform does not know the family, so an installed
    // Helvetica is used as it is and a missing one becomes Geneva. If the substitute is missing
    // too, the result stays 0.
    for (int i = 0; number == 0 && i < LR_FONT_SUBSTITUTE_COUNT; i++)
        if (equalNoCase(family, LRStringRef(LRfontsubstitutes[i].missing))) {
            number = platform::fontNumber(LRfontsubstitutes[i].substitute);
            break;
        }
    return int16_t(number);
}

int16_t faceFromStyle(uint16_t style)
{
    // The low four bits are the weight, the next four the width, and 0x300 the slant. Style 0x257
    // gives italic (0x200) and bold (7 > 5), and its width of 0x50, which is 80, sets neither
    // width bit.
    int16_t face = 0;
    if (style & 0x300)
        face |= FONT_FACE_ITALIC;
    if ((style & 0xF) > 5)
        face |= FONT_FACE_BOLD;
    if ((style & 0xF0) > 80)
        face |= FONT_FACE_EXTENDED;
    else if ((style & 0xF0) <= 79)
        face |= FONT_FACE_CONDENSED;
    return face;
}

// The widths of the 256 Mac Roman bytes.
static void fillWidths(LRFontMetrics &m, platform::Font *font)
{
    for (int c = 0; c < 256; c++) {
        // A width over 255 is cut to its low byte in the table, so wideGlyphs must be set with it:
        // the measuring functions then ask the platform font instead.
        int width = font->advance(macRomanToUnicode(uint8_t(c)));
        if (width > 255)
            m.wideGlyphs = 1;
        m.widths[c] = uint8_t(width);
    }
}

void textCharacters(const LRFontMetrics *m, const char *text, uint32_t length, std::vector<uint32_t> &out)
{
    out.clear();
    if (!m->twoByte) {
        out.reserve(length);
        // One character goes out for each byte, which lets textAdvances use the same index for the
        // text and the characters.
        for (uint32_t i = 0; i < length; i++)
            out.push_back(macRomanToUnicode(uint8_t(text[i])));
        return;
    }
    const uint8_t *bytes = reinterpret_cast<const uint8_t *>(text);
    // An odd last byte is left out.
    uint32_t units = length / 2;
    auto unitAt = [bytes](uint32_t i) { return uint32_t(bytes[2 * i] | bytes[2 * i + 1] << 8); };
    for (uint32_t i = 0; i < units; i++) {
        uint32_t u = unitAt(i);
        // A high surrogate is joined only with a low one right after it: D83D DE00 gives 0x10000 +
        // 0xF400 + 0x200 = 0x1F600. An unpaired surrogate goes out unchanged.
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < units) {
            uint32_t low = unitAt(i + 1);
            if (low >= 0xDC00 && low < 0xE000) {
                out.push_back(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i++;
                continue;
            }
        }
        out.push_back(u);
    }
    // A text ending in U+306E is laid out with one zero unit after it.
    if (!out.empty() && out.back() == 0x306E)
        out.push_back(0);
}

platform::Font *platformFontOf(const LRFontMetrics *m, int scale)
{
    // The product is capped before it is narrowed, so a large scale cannot wrap round to a small
    // size.
    return platform::Font::get(m->fontNumber, uint16_t(std::min(m->size * scale, 65535)), m->face);
}

void textAdvances(const LRFontMetrics *m, const char *text, const std::vector<uint32_t> &chars,
                  platform::Font *font, std::vector<int> &advances)
{
    advances.resize(chars.size());
    for (size_t i = 0; i < chars.size(); i++) {
        // The table is indexed by the text's own bytes, which is valid only while characters and
        // bytes correspond one to one.
        if (!m->twoByte && !m->wideGlyphs)
            advances[i] = m->widths[uint8_t(text[i])];
        else
            advances[i] = font != nullptr ? font->advance(chars[i]) : 0;
    }
}

int32_t measureText(const LRFontMetrics *metrics, const char *text, uint32_t length)
{
    if (length == 0 || text == nullptr || metrics == nullptr)
        return 0;
    // Gives the same sum as textAdvances for these fonts, without building the two vectors.
    if (!metrics->twoByte && !metrics->wideGlyphs) {
        int32_t width = 0;
        for (uint32_t i = 0; i < length; i++)
            width += metrics->widths[uint8_t(text[i])];
        return width;
    }
    std::vector<uint32_t> chars;
    std::vector<int> advances;
    textCharacters(metrics, text, length, chars);
    textAdvances(metrics, text, chars, platformFontOf(metrics), advances);
    int32_t width = 0;
    for (int a : advances)
        width += a;
    return width;
}

LRFont::LRFont(const char *n, uint16_t sz, uint16_t st) : size(sz), style(st)
{
    size_t length = strlen(n);
    name = new char[length + 1];
    memcpy(name, n, length + 1);
    metrics = new LRFontMetrics;
    const char *comma = strchr(name, ',');
    // For "Osaka,Japanese" the family is the first 5 characters and the rest after the comma names
    // the character set. A suffix that yields 0 leaves the font one-byte.
    uint32_t familyLength = uint32_t(comma != nullptr ? comma - name : length);
    if (comma != nullptr) {
        int charset = charsetFromName(LRStringRef(comma + 1));
        if (charset != 0) {
            metrics->charset = uint8_t(charset);
            metrics->twoByte = 1;
        }
    }
    // A family is taken only on an exact match; the substitutes are looked
    // up by the whole name. Once the display is chosen, text measures in
    // the platform's fonts with or without an interface: without one the
    // fonts come from a GUI application of their own, made here.
    bool platformFonts = platform::hasGuiApplication() || (LRdisplay != nullptr && platform::ensureGuiApplication());
    int16_t number = 0;
    if (platformFonts) {
        number = int16_t(platform::fontNumber(std::string(name, familyLength)));
        if (number == 0)
            number = fontNumberFor(LRStringRef(name, uint32_t(length)));
    }
    metrics->fontNumber = number;
    metrics->size = int16_t(size);
    metrics->face = faceFromStyle(style);
    // Size 12 gives ascent 11 and descent 12 / 7 + 1 = 2. Where the platform font's own ascent and
    // descent add up to more than 12, the ascent becomes 12.
    metrics->ascent = int32_t(size) - 1;
    metrics->descent = int32_t(size) / 7 + 1;
    platform::Font *font = platformFonts ? platform::Font::get(number, size, metrics->face) : nullptr;
    if (font != nullptr && font->getAscent() + font->getDescent() > int(size))
        metrics->ascent = size;
    if (metrics->charset == 0 && font != nullptr)
        fillWidths(*metrics, font);
}

LRFont::~LRFont()
{
    delete[] name;
    delete metrics;
}

LRFontMetrics *LRFont::match(const char *n, uint16_t sz, uint16_t st)
{
    // The whole name is compared, language suffix included, so the same family with and without a
    // suffix makes two entries.
    if (!equalNoCase(LRStringRef(n), LRStringRef(name)))
        return nullptr;
    if (sz != 0 && (sz != size || st != style))
        return nullptr;
    return metrics;
}

LRFontMetrics *LRFont::find(LRFont **head, const char *n, uint16_t sz, uint16_t st)
{
    if (*head != nullptr) {
        LRFont *font = *head;
        do {
            if (font->size == sz && font->style == st)
                if (LRFontMetrics *m = font->match(n, sz, st))
                    return m;
            font = static_cast<LRFont *>(font->getNext());
        } while (font != *head);
    }
    // Unknown names get an entry as well, so the platform lookups are not repeated for them.
    LRFont *made = new LRFont(n, sz, st);
    made->appendTo(head);
    return made->metrics;
}

void LRFont::initList(LRFont **head)
{
    *head = nullptr;
}

void LRFont::freeList(LRFont **head)
{
    while (*head != nullptr) {
        LRFont *font = *head;
        // Unlinking comes before the delete because it moves the head on, which is also what ends
        // the loop.
        font->removeFrom(head);
        delete font;
    }
}

static void putLines(LRExecContext &ctxt, const std::string &lines)
{
    ctxt.copyText(lines.data(), uint32_t(lines.size()));
}

void getFontNames(LRExecContext &ctxt)
{
    std::string lines;
    for (const std::string &family : platform::fontFamilies()) {
        if (!lines.empty())
            lines += '\n';
        lines += family;
    }
    putLines(ctxt, lines);
}

void getFontSizes(LRStringRef name, LRExecContext &ctxt)
{
    std::string lines;
    int number = platform::fontNumber(std::string(name.view()));
    // Substitutes are not tried here, so a missing Helvetica lists no sizes although it can be
    // drawn in Geneva.
    if (number != 0) {
        bool scalable = platform::fontIsScalable(number);
        std::vector<int> sizes = platform::fontBitmapSizes(number);
        // Walking the sizes, not the bitmap list, keeps the lines ascending and free of duplicates
        // whatever order the platform gives.
        for (int s = 6; s <= 72; s++) {
            bool has = scalable;
            for (int b : sizes)
                has = has || b == s;
            if (!has)
                continue;
            if (!lines.empty())
                lines += '\n';
            lines += std::to_string(s);
        }
    }
    putLines(ctxt, lines);
}

void getFontStyles(LRStringRef, LRExecContext &ctxt)
{
    putLines(ctxt, "plain\nbold\nitalic\nbold-italic");
}

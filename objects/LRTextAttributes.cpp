/*
 * Converts text attributes between script text and their stored values, for parsing and for
 * formatting. Style text is split at commas, and each item is tried against the weight, width and
 * slant names before the decorations. Items build up in one 16-bit word whose two low nibbles are
 * indexes into the name tables, so table order is part of the stored format. Formatting leaves out
 * medium weight and normal width, and parsing starts from exactly those defaults, so omitted items
 * come back. Parsed values reach the caller's variables only after the text was accepted.
 */
#include "objects/LRTextAttributes.h"

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRMacRoman.h"
#include "core/LRNumbers.h"
#include "script/LRExecContext.h"

namespace {

constexpr int kNameCount = 10;

const char *const kWeightNames[kNameCount] = {
    "undefined", "ultralight", "extralight", "light", "semilight",
    "medium", "demibold", "bold", "extrabold", "ultrabold",
};

const char *const kWidthNames[kNameCount] = {
    "undefined", "ultracondensed", "extracondensed", "condensed", "semicondensed",
    "normal", "semiexpanded", "expanded", "extraexpanded", "ultraexpanded",
};

const char *const kAlignNames[4] = {"left", "center", "right", "justify"};

// The decorations in the order they are written, after the weight and
// slant and before the width.
struct Decoration {
    const char *name;
    uint16_t bit;
};
const Decoration kDecorations[] = {
    {"box", FA_BOX}, {"threedbox", FA_3D_BOX}, {"underline", FA_UNDERLINE},
    {"strikeout", FA_STRIKEOUT}, {"link", FA_LINK},
};

int findName(const char *const *names, int count, LRStringRef name)
{
    for (int i = 0; i < count; i++)
        if (equalNoCase(name, LRStringRef(names[i])))
            return i;
    return -1;
}

// A nibble can hold 10 to 15, past the end of the ten-entry tables; such values read as entry 0,
// "undefined".
const char *indexedName(const char *const *names, unsigned index)
{
    return names[index < kNameCount ? index : 0];
}

bool is(LRStringRef item, const char *word)
{
    return equalNoCase(item, LRStringRef(word));
}

// Applies one item of a textStyle text; false for an unknown word.
bool applyStyleItem(LRStringRef item, uint16_t &style)
{
    // Each helper leaves the style alone when the name is not its own, so a miss can be passed to
    // the next one.
    if (setWeightFromName(item, style) || setWidthFromName(item, style) ||
        setSlantFromName(item, style))
        return true;
    // Resets the whole word, so order counts: "bold,plain" ends as 0x55, while "plain,bold" ends
    // as 0x57.
    if (is(item, "plain") || is(item, "mixed")) {
        style = FA_PLAIN;
    } else if (is(item, "box")) {
        // The two box bits exclude each other; the later item wins.
        style = uint16_t((style | FA_BOX) & ~FA_3D_BOX);
    } else if (is(item, "threedbox")) {
        style = uint16_t((style | FA_3D_BOX) & ~FA_BOX);
    } else if (is(item, "underline")) {
        style |= FA_UNDERLINE;
    } else if (is(item, "strikeout")) {
        style |= FA_STRIKEOUT;
    } else if (is(item, "group") || is(item, "link")) {
        // Both words set the same bit, so "group" is written back as "link".
        style |= FA_LINK;
    } else {
        return false;
    }
    return true;
}

bool parseStyle(LRStringRef text, uint16_t &style)
{
    // Work goes into a local copy, so an unknown word halfway through leaves the caller's style as
    // it was.
    uint16_t parsed = FA_PLAIN;
    const char *p = text.ptr;
    const char *end = text.ptr + text.length;
    // Empty text skips the loop and gives plain. The test is <= so that "bold," makes one more
    // pass with an empty item, which matches no name and fails the whole text.
    while (text.length > 0 && p <= end) {
        const char *comma = p;
        while (comma < end && *comma != ',')
            comma++;
        if (!applyStyleItem(LRStringRef(p, uint32_t(comma - p)), parsed))
            return false;
        if (comma == end)
            break;
        p = comma + 1;
        // Spaces are skipped only after a comma; one before a comma stays part of the item.
        while (p < end && *p == ' ')
            p++;
    }
    style = parsed;
    return true;
}

// Returning false lets a caller report the error and give its result in one expression.
bool fail(LRErrorCode code, LRStringRef text)
{
    LRexecerrors->add(code, 0, 0, text);
    return false;
}

} // namespace

const char *weightName(uint16_t style)
{
    return indexedName(kWeightNames, style & FA_WEIGHT);
}

bool setWeightFromName(LRStringRef name, uint16_t &style)
{
    int i = findName(kWeightNames, kNameCount, name);
    if (i < 0)
        return false;
    style = uint16_t((style & ~FA_WEIGHT) | i);
    return true;
}

const char *widthName(uint16_t style)
{
    return indexedName(kWidthNames, (style & FA_WIDTH) >> 4);
}

bool setWidthFromName(LRStringRef name, uint16_t &style)
{
    int i = findName(kWidthNames, kNameCount, name);
    if (i < 0)
        return false;
    // The index is at most 9, so it fits the nibble: "expanded" is 7 and is stored as 0x70.
    style = uint16_t((style & ~FA_WIDTH) | (i << 4));
    return true;
}

const char *slantName(uint16_t style)
{
    // Both slant bits can be set, as setSlantFromName adds one without clearing the other; italic
    // then takes precedence, here and in slantCode.
    if (style & FA_ITALIC)
        return "italic";
    return (style & FA_OBLIQUE) ? "oblique" : "";
}

char slantCode(uint16_t style)
{
    if (style & FA_ITALIC)
        return 'i';
    return (style & FA_OBLIQUE) ? 'o' : 'r';
}

bool setSlantFromName(LRStringRef name, uint16_t &style)
{
    if (is(name, "oblique"))
        style |= FA_OBLIQUE;
    else if (is(name, "italic"))
        style |= FA_ITALIC;
    else
        return false;
    return true;
}

std::string formatTextStyle(uint16_t style)
{
    // Without this case the text would be empty, since both default nibbles are omitted below. As
    // an example of the rest, 0x0157 gives "bold,italic".
    if (style == FA_PLAIN)
        return "plain";
    std::string text;
    auto add = [&text](const char *item) {
        if (!text.empty())
            text += ',';
        text += item;
    };
    if ((style & FA_WEIGHT) != 5)
        add(weightName(style));
    if (style & (FA_ITALIC | FA_OBLIQUE))
        add(slantName(style));
    for (const Decoration &d : kDecorations)
        if (style & d.bit)
            add(d.name);
    if ((style & FA_WIDTH) != 0x50)
        add(widthName(style));
    return text;
}

bool parseTextAttribute(int which, LRStringRef text, uint32_t &flags, std::string &fontName,
                        uint16_t &height, uint16_t &size, uint16_t &style)
{
    switch (which) {
    case P_TEXT_ALIGN: {
        // Empty text means left. The index moves to bits 9 and 10, so "right", index 2, becomes
        // 0x400, and the other flags are kept.
        int i = text.empty() ? 0 : findName(kAlignNames, 4, text);
        if (i < 0)
            return fail(E_TEXT_ALIGN_BAD, text);
        flags = (flags & ~TA_MASK) | (uint32_t(i) << 9);
        return true;
    }
    case P_TEXT_FONT:
        fontName.assign(text.view());
        return true;
    case P_TEXT_HEIGHT: {
        int16_t h;
        if (!stringToI16(text, h))
            return fail(E_TEXT_HEIGHT_BAD, text);
        height = uint16_t(h);
        return true;
    }
    case P_TEXT_SIZE: {
        // Empty text is accepted here and stores size 0.
        int16_t s = 0;
        if (!text.empty() && !stringToI16(text, s))
            return fail(E_TEXT_SIZE_BAD, text);
        size = uint16_t(s);
        return true;
    }
    case P_TEXT_STYLE:
        return parseStyle(text, style) || fail(E_TEXT_STYLE_BAD, text);
    default:
        return true;
    }
}

bool formatTextAttribute(int which, LRExecContext &ctxt, uint32_t flags,
                         const std::string &fontName, uint16_t height, uint16_t size,
                         uint16_t style)
{
    std::string text;
    switch (which) {
    case P_TEXT_ALIGN:
        // The masked value shifts down to 0 to 3, so it stays within the four names.
        text = kAlignNames[(flags & TA_MASK) >> 9];
        break;
    case P_TEXT_FONT:
        text = fontName;
        break;
    case P_TEXT_HEIGHT:
        // Numbers go to the context directly and return, bypassing the text copy at the end.
        ctxt.setUInt(height);
        return true;
    case P_TEXT_SIZE:
        ctxt.setUInt(size);
        return true;
    case P_TEXT_STYLE:
        text = formatTextStyle(style);
        break;
    default:
        // An unknown property leaves the context untouched and answers false, whereas
        // parseTextAttribute answers true for one.
        return false;
    }
    ctxt.copyText(text.data(), uint32_t(text.size()));
    return true;
}

// Measuring a run through the display: widths with tab advances, ascent and
// descent, the offset under an x, and where a line breaks inside the run.
#include <algorithm>
#include <cstring>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "display/mac/LRMacPrintDisplay.h"
#include "fields/LRField.h"
#include "fields/LRTextFont.h"
#include "fields/LRTextParagraph.h"
#include "fields/LRTextRun.h"
#include "images/LRImage.h"

namespace {

// Gives 0 without a display, text or bytes, so callers can pass the empty cell between two
// adjacent tabs.
int32_t textWidthOf(LRDisplay *display, LRFontMetrics *font, const char *p, uint32_t n)
{
    if (display == nullptr || n == 0 || p == nullptr)
        return 0;
    return display->textWidth(font, p, n);
}

// The character sets whose UTF-16 text breaks between any two characters.
bool breaksAnywhere(uint8_t charset)
{
    return charset == 2 || charset == 4 || charset == 5 || charset == 13 || charset == 14;
}

constexpr uint8_t LR_CHARSET_RUSSIAN = 7;

} // namespace

// The run's own font is looked up on first use and then kept in font. Without one, font follows
// the field's font at each call, so a changed field font is taken up.
LRFontMetrics *LRTextRun::useFont(LRFontMetrics *fieldFont)
{
    if (getFlag(RF_HAS_FONT) && attributes) {
        if (font == nullptr)
            font = findTextFont(attributes->fontName, attributes->fontSize, attributes->fontStyle);
        return font;
    }
    font = fieldFont;
    return font;
}

// Being const, this does not look up the run's own font as useFont() does: until that has
// happened, the field's font decides the answer.
int LRTextRun::getTextKind(LRFontMetrics *fieldFont) const
{
    if (openCount == 0)
        return 0;
    LRFontMetrics *f = getFlag(RF_HAS_FONT) && font != nullptr ? font : fieldFont;
    if (fontIsTwoByte(f))
        return 1;
    return fontCharset(f) != 0 ? 2 : 0;
}

// Chooses the font as getTextKind() does. The 0 of a closed run cannot be told from a font whose
// character set is 0.
uint8_t LRTextRun::getCharset(LRFontMetrics *fieldFont) const
{
    if (openCount == 0)
        return 0;
    return fontCharset(getFlag(RF_HAS_FONT) && font != nullptr ? font : fieldFont);
}

void LRTextRun::updateUnicode(LRFontMetrics *fieldFont)
{
    // A closed run knows no font: its flag stays as it was read or set.
    if (openCount == 0)
        return;
    // A run of odd length holds no whole UTF-16 units: it stays single-byte.
    setFlag(RF_UNICODE, getTextKind(fieldFont) == 1 && (length & 1) == 0);
}

// Returns the distance from x to the tab's stop. Without stored stops the default stop acts as a
// single stop, repeated at its own distance.
int32_t LRTextRun::tabAdvance(int32_t x, const char *text, uint32_t offset) const
{
    LRField *field = getField();
    static const std::vector<int16_t> none;
    const std::vector<int16_t> &stored = field != nullptr ? field->getTabStops() : none;
    int32_t fallback = field != nullptr ? field->getDefaultTabStop() : 8 * 8;
    bool vGrid = field != nullptr && field->getVGrid();
    size_t count = stored.empty() ? 1 : stored.size();
    auto stopAt = [&](size_t i) { return stored.empty() ? fallback : int32_t(stored[i]); };
    int32_t last = stopAt(count - 1);
    // Past the last stop, the gap between the last two repeats: stops 50, 120 and 200 give an
    // interval of 80.
    int32_t interval = count == 1 ? last : last - stopAt(count - 2);
    // Equal (or falling) last stops give no interval: the stops go on at
    // the last stop's distance from the start, else at the default stop.
    if (interval <= 0)
        interval = last > 0 ? last : std::max(fallback, int32_t(1));
    int32_t target;
    if (vGrid) {
        // With vGrid the number of tabs before this one picks the stop, whatever x is. With stops
        // 50 and 120, the third tab has column 2 and goes to 120 + 70 = 190. The advance is
        // negative if the text already reaches beyond its stop.
        uint32_t column = paragraph != nullptr ? paragraph->countTabsBefore(offset) : 0;
        if (column < count)
            target = stopAt(column);
        else
            target = last + interval * int32_t(column - count + 1);
    } else if (x < 0) {
        target = 0;
    } else {
        size_t i = 0;
        // A tab that starts exactly on a stop goes on to the next one.
        while (i < count && stopAt(i) <= x)
            i++;
        if (i < count)
            target = stopAt(i);
        else
            target = last + interval * ((x - last) / interval + 1);
    }
    (void)text;
    int32_t advance = target - x;
    // A tab is given at least some width, so it does not vanish when x is already at the target.
    return advance == 0 ? 1 : advance;
}

// Walks the tabs in the same way as drawSegment(); the two must change together, or measured and
// drawn positions drift apart.
int32_t LRTextRun::measureBytes(LRDisplay *display, int32_t x, uint32_t from, uint32_t count,
                                LRFontMetrics *f) const
{
    const char *text = paragraphText();
    if (count == 0 || text == nullptr)
        return 0;
    if (!getFlag(RF_HAS_TAB))
        return textWidthOf(display, f, text + from, count);
    int32_t total = 0;
    uint32_t position = from, end = from + count;
    while (const char *tab = findChar(text + position, end - position, '\t')) {
        uint32_t tabOffset = uint32_t(tab - text);
        total += textWidthOf(display, f, text + position, tabOffset - position);
        total += tabAdvance(x + total, text, tabOffset);
        position = std::min(end, tabOffset + charSize());
    }
    return total + textWidthOf(display, f, text + position, end - position);
}

int32_t LRTextRun::measure(LRDisplay *display, int32_t x, uint32_t from, uint32_t count,
                           LRFontMetrics *fieldFont)
{
    // Tested before the image, so that measureTo() at the start of an image run gives 0; a larger
    // count gives the whole picture's width.
    if (count == 0)
        return 0;
    if (image != nullptr)
        return image->getRect().width;
    return measureBytes(display, x, from, count, useFont(fieldFont));
}

int32_t LRTextRun::getWidth(LRDisplay *display, int32_t x, LRFontMetrics *fieldFont)
{
    if (image != nullptr)
        return image->getRect().width;
    // Widths measured on the screen do not serve the printing display,
    // whose fonts measure at the printer's size; its widths are not kept.
    bool printing = display != nullptr && display == static_cast<LRDisplay *>(LRprinter);
    // A tab's width depends on x, so a run with tabs is measured at each call. A width of 0 means
    // not yet measured.
    if (width != 0 && !getFlag(RF_HAS_TAB) && !printing)
        return width;
    int32_t measured = measure(display, x, start, length, fieldFont);
    if (!printing)
        width = measured;
    return measured;
}

int32_t LRTextRun::measureTo(int32_t x, uint32_t offset, LRFontMetrics *fieldFont)
{
    // The offset is held inside the run: with start 10 and length 5, offset 8 measures 0 bytes, 12
    // measures 2 and 20 measures 5.
    uint32_t count = offset > start ? std::min(offset - start, length) : 0;
    return measure(LRdisplay, x, start, count, fieldFont);
}

int32_t LRTextRun::getAscent(LRFontMetrics *fieldFont)
{
    // The picture stands on the shifted baseline: height 20 with shift 5 gives ascent 15 and, in
    // getDescent(), descent 5.
    if (image != nullptr)
        return std::max(image->getRect().height - getTextShift(), 0);
    LRFontMetrics *f = useFont(fieldFont);
    // Unshifted, ascent and descent together make 4/3 of the font's ascent: 12 and 3 give 16 - 3 =
    // 13 here and 3 in getDescent().
    int32_t ascent = fontAscent(f) * 4 / 3 - fontDescent(f) - getTextShift();
    return std::max(ascent, int32_t(0));
}

int32_t LRTextRun::getDescent(LRFontMetrics *fieldFont)
{
    if (image != nullptr)
        return std::max(int32_t(getTextShift()), int32_t(0));
    LRFontMetrics *f = useFont(fieldFont);
    return std::max(fontDescent(f) + getTextShift(), int32_t(0));
}

// Walks the characters, taking each width off x. x counts from the run's left edge, while lineX is
// the run's place in the line and serves the tabs. With exact the answer is the character under x,
// otherwise the nearest boundary between characters.
uint32_t LRTextRun::getOffsetAtX(int32_t lineX, int32_t x, bool exact, bool lastOfLine,
                                 LRFontMetrics *fieldFont)
{
    // An image run has just two places, before and after the picture, parted at its middle.
    if (image != nullptr)
        return !exact && x >= image->getRect().width / 2 ? start + 1 : start;
    LRFontMetrics *f = useFont(fieldFont);
    const char *text = paragraphText();
    uint32_t offset = start, end = getEnd();
    uint32_t size = charSize();
    bool twoByte = fontIsTwoByte(f);
    // A surrogate pair is one character: a point never falls inside it.
    auto unitAt = [text](uint32_t at) { return uint16_t(uint8_t(text[at]) | uint8_t(text[at + 1]) << 8); };
    while (text != nullptr && offset < end) {
        uint32_t step = std::min(size, end - offset);
        // A high surrogate followed by a low one is stepped over as 4 bytes, provided both units
        // lie inside the run.
        if (step == 2 && offset + 4 <= end && (unitAt(offset) & 0xFC00) == 0xD800 &&
            (unitAt(offset + 2) & 0xFC00) == 0xDC00)
            step = 4;
        int32_t w;
        if (isChar(text + offset, '\t'))
            w = tabAdvance(lineX, text, offset);
        else if (twoByte)
            w = textWidthOf(LRdisplay, f, text + start, offset + step - start) -
                textWidthOf(LRdisplay, f, text + start, offset - start);
        else
            w = textWidthOf(LRdisplay, f, text + offset, step);
        // With characters 10 wide, x 17 gives the second character when exact, but the boundary
        // after it otherwise, because the remaining 7 is past its middle.
        if (exact ? x < w : x < w / 2)
            break;
        lineX += w;
        x -= w;
        offset += step;
    }
    // Beyond the end of a wrapped line: before its last character.
    if (offset >= end && offset > start && lastOfLine && paragraph != nullptr &&
        offset != paragraph->getLength() && getTextKind(fieldFont) == 0)
        offset -= std::min(size, offset - start);
    return offset;
}

// Returns whether the line takes any of this run. On true, split tells that the remainder was put
// into a new run after this one. With force, a run with text is accepted even if it has no fitting
// break.
bool LRTextRun::fitWidth(int32_t x, int32_t available, bool force, LRFontMetrics *fieldFont,
                         bool &split)
{
    split = false;
    LRFontMetrics *f = useFont(fieldFont);
    // Done before charSize() is read below, because the flag decides the step size.
    if (!getFlag(RF_HAS_FONT))
        updateUnicode(fieldFont);
    const char *text = paragraphText();
    if (length == 0 || text == nullptr)
        return false;
    if (image != nullptr)
        return force; // an image is never split
    uint32_t size = charSize(), end = getEnd();
    uint32_t offset = start, breakAt = start, overflow = start;
    int32_t taken = 0;
    // Stops at the character that reaches available: breakAt is its start and overflow its end.
    // With characters 10 wide and 35 available, these are 3 and 4 characters in. A run that fits
    // whole also ends with breakAt before its last character, so the call suits runs that are too
    // wide.
    while (offset < end && taken < available) {
        uint32_t step = std::min(size, end - offset);
        if (isChar(text + offset, '\t'))
            taken += tabAdvance(x + taken, text, offset);
        else
            taken += textWidthOf(LRdisplay, f, text + offset, step);
        breakAt = offset;
        offset += step;
        overflow = offset;
    }
    // Both steps are clamped to the run, so the searches below cannot leave its range.
    auto stepBack = [&](uint32_t at) { return at - std::min(size, at - start); };
    auto stepOn = [&](uint32_t at) { return std::min(end, at + size); };
    if (breakAt < end && !isSpace(text + breakAt)) {
        // Goes back to just after the last space. If "the quick" overflows at the i, breakAt moves
        // from 6 to 4 and "quick" goes to the next line.
        while (breakAt > start && !isSpace(text + stepBack(breakAt)))
            breakAt = stepBack(breakAt);
        if (breakAt == start && force) {
            // A word longer than the line stays whole, with its spaces.
            while (breakAt < end && !isSpace(text + breakAt))
                breakAt = stepOn(breakAt);
            while (breakAt < end && isSpace(text + breakAt))
                breakAt = stepOn(breakAt);
        }
    } else {
        // Spaces at the break stay on this line even beyond the available width, so the next line
        // starts with a word.
        while (breakAt < end && isSpace(text + breakAt))
            breakAt = stepOn(breakAt);
    }
    uint8_t charset = fontCharset(f);
    if (isUnicode() && charset != LR_CHARSET_RUSSIAN) {
        uint16_t unit = 0;
        if (breakAt + 2 <= end)
            memcpy(&unit, text + breakAt, 2);
        // Before a unit beyond ASCII, or in the listed character sets, the word rule is dropped
        // and the line ends after the character that reached the limit.
        if (unit > 0x7F || breaksAnywhere(charset)) {
            breakAt = overflow;
            updateTab(text);
        }
    }
    // Nothing fits and nothing is forced: the run is left unchanged for the next line.
    if (breakAt <= start && !force)
        return false;
    if (breakAt < end) {
        // The copy takes over font and attributes but not the open count, so it is opened
        // separately below when this run is open.
        LRTextRun *rest = new LRTextRun(*this);
        rest->setRange(text, breakAt, end - breakAt);
        if (openCount != 0)
            rest->open();
        spliceAfter(rest);
        // The two ranges meet at breakAt, so the runs still tile the text: 10 to 19 broken at 14
        // becomes 10 to 14 and 14 to 19. setRange() also has both widths measured again.
        setRange(text, start, breakAt - start);
        split = true;
    }
    return true;
}

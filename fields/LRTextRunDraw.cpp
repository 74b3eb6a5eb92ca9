// Drawing one run of a laid-out line: its own font and colours, the selected
// part in the selected colours, underline, strikeout and boxes; the field's
// font and foreground are current again afterwards.
#include <algorithm>

#include "display/LRDisplay.h"
#include "fields/LRField.h"
#include "fields/LRTextFont.h"
#include "fields/LRTextParagraph.h"
#include "fields/LRTextRun.h"
#include "images/LRImage.h"
#include "objects/LRGlobalProperties.h"
#include "objects/LRObject.h"
#include "objects/LRTextAttributes.h"
#include "stacks/LRStack.h"

namespace {

// A colour whose pixel is all ones was never allocated: it is not drawn.
bool counts(const LRColor *color)
{
    // A null colour counts as absent too, so getForeColor() and getBackColor() can be passed in
    // without a check.
    return color != nullptr && color->pixel != 0xFFFFFFFF;
}

} // namespace

// Draws count bytes from the offset and returns how far they advance, so that draw() can place the
// next segment. x is the place on the display and xInLine the same place from the line's start;
// tab stops are worked out from the second.
int32_t LRTextRun::drawSegment(LRDisplay *display, int32_t x, int32_t xInLine, int32_t baseline,
                               uint32_t from, uint32_t count, LRFontMetrics *fieldFont)
{
    const char *text = paragraphText();
    LRFontMetrics *f = useFont(fieldFont);
    bool erase = getFlag(RF_HAS_BACK_COLOR);
    if (text == nullptr || count == 0)
        return 0;
    int32_t drawn = 0;
    uint32_t position = from, end = from + count;
    if (getFlag(RF_HAS_TAB)) {
        // A tab is not drawn itself: each pass draws the text before the next tab, then moves on
        // by the tab's advance.
        while (const char *tab = findChar(text + position, end - position, '\t')) {
            uint32_t tabOffset = uint32_t(tab - text);
            uint32_t cell = tabOffset - position;
            // Two tabs in a row, or a tab at the segment's start, leave an empty cell with nothing
            // to draw.
            if (cell != 0) {
                display->drawString(int16_t(x + drawn), int16_t(baseline), text + position, cell,
                                    f, erase);
                drawn += display->textWidth(f, text + position, cell);
            }
            // The tab starts where the cell ended. With xInLine 10, a cell 14 wide and a first
            // stop at 64, it starts at 24 and advances 40, so drawn becomes 54.
            drawn += tabAdvance(xInLine + drawn, text, tabOffset);
            position = std::min(end, tabOffset + charSize());
        }
    }
    if (position < end) {
        display->drawString(int16_t(x + drawn), int16_t(baseline), text + position, end - position,
                            f, erase);
        drawn += display->textWidth(f, text + position, end - position);
    }
    return drawn;
}

void LRTextRun::drawImage(LRDisplay *display, int32_t x, int32_t baseline)
{
    // An image run has no colour names: the place it was drawn at is kept
    // instead, for redrawing it when its picture changes.
    LRTextAttributes &a = attrs();
    a.foreColorName.clear();
    a.backColorName.clear();
    setFlag(RF_HAS_FORE_COLOR_NAME | RF_HAS_BACK_COLOR_NAME, false);
    // iconChanged() redraws from this place: imageX is the left edge and imageY the bottom, from
    // which it subtracts the picture's height.
    a.imageX = int16_t(x);
    a.imageY = int16_t(baseline);
    const LRRect &picture = image->getRect();
    // The position passed on is the picture's centre. A picture 40 wide and 20 high at x 100 on
    // baseline 200 is centred at 120, 190.
    image->drawCentered(display, int16_t(x + picture.width / 2),
                        int16_t(baseline - picture.height / 2), display->getDrawTarget());
}

// Sets up font and colours first, then draws up to three segments (before, inside and after the
// selection), then the box, and last puts the field's settings back. A setting changed here needs
// its counterpart at the end, since the following runs rely on it.
void LRTextRun::draw(LRDisplay *display, int32_t x, int32_t xInLine, int32_t baseline,
                     uint32_t selectionStart, uint32_t selectionEnd, const char *text,
                     const std::string &fieldFontName, uint16_t fieldFontSize,
                     uint16_t fieldFontStyle, LRFontMetrics *fieldFont)
{
    (void)text;
    LRField *field = getField();
    // A positive shift moves the run down, as getAscent() and getDescent() reckon it. Underline,
    // strikeout and box use this baseline and move with the text.
    baseline += getTextShift();
    // This leaves before a font or colour is set, so there is nothing to put back.
    if (image != nullptr) {
        drawImage(display, x, baseline);
        return;
    }
    uint16_t style = fieldFontStyle;
    LRFontMetrics *f = fieldFont;
    // The run's own style replaces the field's style as a whole; the two are not combined.
    if (getFlag(RF_HAS_FONT) && attributes) {
        f = useFont(fieldFont);
        display->setFont(attributes->fontName.c_str(), attributes->fontSize, attributes->fontStyle, f);
        style = attributes->fontStyle;
    } else {
        // The flag decides the character size used in finding and stepping over tabs, so it is
        // brought up to date before a segment is drawn.
        updateUnicode(fieldFont);
        font = fieldFont;
    }
    bool link = (style & FA_LINK) != 0;
    bool underlineLinks = false;
    if (link) {
        // The stack's link colours (else the engine's): pressed, visited or
        // plain, and whether links are underlined.
        LRStack *stack = field != nullptr ? field->getStack() : nullptr;
        const LRLinkColors &colors = stack != nullptr ? stack->getLinkColors() : LRlinkcolors;
        // A pressed link shows the hilite colour even when it has been visited.
        const LRNamedColor &shown = getFlag(RF_LINK_HILITED) ? colors.hilite
                                    : getFlag(RF_VISITED)    ? colors.visited
                                                             : colors.color;
        display->setForeground(shown.color);
        underlineLinks = colors.underline != 0;
    }
    bool ownFore = counts(getForeColor()), ownBack = counts(getBackColor());
    // Set after the link colour, so that a run's own foreground wins over it.
    if (ownFore)
        display->setForeground(*getForeColor());
    if (ownBack)
        display->setBackground(*getBackColor());
    bool underline = (style & FA_UNDERLINE) != 0 || (link && underlineLinks);

    // Called after each segment while that segment's foreground is still current, so the lines
    // take the colour of the text they belong to.
    auto decorate = [&](int32_t left, int32_t w) {
        if (underline)
            display->drawLine(int16_t(left), int16_t(baseline + 1), int16_t(left + w),
                              int16_t(baseline + 1));
        if ((style & FA_STRIKEOUT) != 0) {
            // The strikeout lies half the ascent above the baseline: with ascent 12 and baseline
            // 100 it is drawn at 94.
            int16_t y = int16_t(baseline - fontAscent(f) / 2);
            display->drawLine(int16_t(left), y, int16_t(left + w), y);
        }
    };
    uint32_t end = getEnd();
    // Equal ends mean no selection. A selection that just touches the run passes this test, but
    // its selected segment then has 0 bytes and draws no text.
    if (selectionStart == selectionEnd || selectionStart > end || selectionEnd < start) {
        int32_t w = drawSegment(display, x, xInLine, baseline, start, length, fieldFont);
        decorate(x, w);
    } else {
        int32_t left = x;
        uint32_t from = start;
        if (selectionStart > start) {
            int32_t w = drawSegment(display, x, xInLine, baseline, start, selectionStart - start,
                                    fieldFont);
            decorate(x, w);
            x += w;
            xInLine += w;
            from = selectionStart;
        }
        // The selection may go on into later runs; this run's part stops at its own end.
        uint32_t to = std::min(selectionEnd, end);
        // A run with its own foreground keeps that colour in the selected part.
        if (!ownFore && field != nullptr)
            field->setTextColor(display, field->selectedTextSlot());
        int32_t w = drawSegment(display, x, xInLine, baseline, from, to - from, fieldFont);
        decorate(x, w);
        if (!ownFore && field != nullptr)
            field->setTextColor(display, SLOT_FORE);
        x += w;
        xInLine += w;
        if (to < end) {
            int32_t rest = drawSegment(display, x, xInLine, baseline, to, end - to, fieldFont);
            decorate(x, rest);
        }
        // The segments have moved x to the right, and the box below starts from the run's left
        // edge.
        x = left;
    }
    if ((style & (FA_BOX | FA_3D_BOX)) != 0) {
        int32_t whole = measure(display, xInLine, start, length, fieldFont);
        int32_t top = baseline - fontAscent(f);
        if (field != nullptr)
            field->setTextColor(display, SLOT_BORDER);
        // The box starts one pixel left of the text and is three wider: x 50 and width 30 give
        // left 49 and width 33.
        display->drawRect(LRRect{int16_t(x - 1), int16_t(top), uint16_t(whole + 3),
                                 uint16_t(fontAscent(f) + fontDescent(f))});
        if (field != nullptr)
            field->setTextColor(display, SLOT_FORE);
    }
    if (ownBack)
        display->setBackground(*display->getWhite());
    // A run without its own font sets none on the display and counts on the field's font being
    // current.
    if (getFlag(RF_HAS_FONT))
        display->setFont(fieldFontName.c_str(), fieldFontSize, fieldFontStyle, fieldFont);
    if ((ownFore || link) && field != nullptr)
        field->setTextColor(display, SLOT_FORE);
}

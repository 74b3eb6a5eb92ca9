// A laid-out paragraph in pixels and back: drawing its lines with the
// selection and the found box, where an offset shows (the caret), what lies
// under a point, and selecting with the mouse.
#include <algorithm>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "display/LRTheme.h"
#include "fields/LRField.h"
#include "fields/LRTextParagraph.h"
#include "objects/LRObject.h"
#include "objects/LRTextAttributes.h"

namespace {

// Display rectangles hold 16-bit positions and unsigned 16-bit sizes, so values are clamped rather
// than wrapped: an x of 40000 becomes 32767 and a width of -3 becomes 0.
LRRect rectOf(int32_t x, int32_t y, int32_t width, int32_t height)
{
    auto clamp16 = [](int32_t v) { return int16_t(std::clamp(v, -32768, 32767)); };
    return LRRect{clamp16(x), clamp16(y), uint16_t(std::clamp(width, 0, 65535)),
                  uint16_t(std::clamp(height, 0, 65535))};
}

// A run counts as a link only when it has a font of its own with FA_LINK in its style; the name
// and size are fetched only because getFont answers all three.
bool isLinkRun(const LRTextRun *run)
{
    std::string name;
    uint16_t size = 0, style = 0;
    return run->getFont(name, size, style) && (style & FA_LINK) != 0;
}

} // namespace

// Neighbouring link runs are taken as one link without comparing their link texts. The runs form a
// ring, so the walk must stop at the head, whose previous run is the last of the text.
uint32_t LRTextParagraph::getLinkStart(LRTextRun *run) const
{
    while (run != runs && isLinkRun(run->previous()))
        run = run->previous();
    return run->getStart();
}

uint32_t LRTextParagraph::getLinkEnd(LRTextRun *run) const
{
    // Reaching the head again means the run is the last one; without this test the walk would wrap
    // round to the start of the text.
    while (run->next() != runs && isLinkRun(run->next()))
        run = run->next();
    return run->getEnd();
}

// Called for one paragraph after another with the same left and right, which gather the extent so
// far. Start and end are signed: a negative start means the range began in an earlier paragraph,
// and an end past the text means it runs on.
void LRTextParagraph::getRangeExtent(int64_t &start, int64_t &end, int32_t &left, int32_t &right,
                                     LRFontMetrics *fieldFont, uint32_t alignment)
{
    if (lines.empty()) {
        left = right = 0;
    } else {
        int32_t textWidth = field != nullptr ? field->getTextWidth() : 0;
        int64_t previousEnd = -1;
        // Stops after the line that reaches the end of the range; starting from -1, a range that
        // ended before this paragraph visits no line.
        for (size_t i = 0; i < lines.size() && previousEnd < end; i++) {
            const LRTextLine &line = lines[i];
            previousEnd = line.getEnd();
            if (start >= line.getEnd())
                continue;
            int32_t shift = lineShift(i, alignment, textWidth);
            // The range begins on this line, so both extents restart here and drop what they held.
            // Otherwise the range came in from an earlier line and can only widen them.
            if (start >= line.getStart()) {
                left = right = shift + line.getXOfOffset(uint32_t(start), fieldFont);
            } else {
                left = std::min(left, shift + line.getXOfOffset(line.getStart(), fieldFont));
            }
            uint32_t to;
            if (end <= line.getEnd()) {
                to = uint32_t(end);
            } else {
                // The range runs on past this line, so its trailing spaces are left out and do not
                // push the right extent beyond the visible text.
                to = line.getEnd();
                while (to > line.getStart() && isSpaceAt(to - 1))
                    to--;
            }
            right = std::max(right, shift + line.getXOfOffset(to, fieldFont));
        }
    }
    // The extra 1 is the line break between paragraphs. With a length of 10, a range of 4 to 15
    // leaves as -7 to 4, the first four bytes of the next paragraph.
    start -= int64_t(getLength()) + 1;
    end -= int64_t(getLength()) + 1;
}

size_t LRTextParagraph::lineUnder(int32_t y, int32_t fixedHeight, int32_t &top) const
{
    top = 0;
    for (size_t i = 0; i < lines.size(); i++) {
        int32_t height = fixedHeight != 0 ? fixedHeight : lines[i].getHeight();
        if (top + height > y || i + 1 == lines.size())
            return i;
        top += height;
    }
    return 0;
}

size_t LRTextParagraph::lineShowing(uint32_t offset, int32_t fixedHeight, int32_t &top) const
{
    top = 0;
    for (size_t i = 0; i < lines.size(); i++) {
        if (lines[i].getEnd() > offset || i + 1 == lines.size())
            return i;
        top += fixedHeight != 0 ? fixedHeight : lines[i].getHeight();
    }
    return 0;
}

void LRTextParagraph::drawSelection(LRDisplay *display, const LRTextLine &line, int32_t lineX,
                                    int32_t top, int32_t height, int32_t areaLeft,
                                    int32_t areaWidth, LRFontMetrics *fieldFont)
{
    uint32_t start, end;
    getSelection(start, end);
    // First and last are told by address, so the line passed in must be an element of lines and
    // not a copy.
    bool first = &line == &lines.front(), last = &line == &lines.back();
    bool before = (hiliteFlags & PH_CONTINUES_BEFORE) != 0;
    bool after = (hiliteFlags & PH_CONTINUES_AFTER) != 0;
    bool overlaps = line.getStart() <= end && start < line.getEnd();
    // The flags let the first or last line through even when the range does not touch it. An empty
    // paragraph in the middle of a selection has no bytes to overlap, yet still gets its band.
    if (!(first && before) && !(last && after) && !overlaps)
        return;
    // A selection that comes in from an earlier line or paragraph is painted from the edge of the
    // area, not from the text, so the bands of several lines join up.
    int32_t left;
    if (before || start < line.getStart())
        left = areaLeft;
    else if (start > line.getStart())
        left = lineX + line.getXOfOffset(std::min(start, getLength()), fieldFont);
    else
        left = lineX;
    // Likewise, a selection going on past this line fills to the right edge of the area.
    int32_t right;
    if (after || end > line.getEnd())
        right = areaLeft + areaWidth;
    else
        right = lineX + line.getXOfOffset(std::min(end, getLength()), fieldFont);
    if (right <= left)
        return;
    // The colour is changed only once there is a band to fill, and goes back to SLOT_FORE below
    // because draw puts the line's text on next.
    if (field != nullptr)
        field->setTextColor(display, SLOT_HILITE);
    LRRect band = rectOf(left, top, right - left, height);
    display->fillRect(band);
    if (field != nullptr) {
        field->drawHiliteBevel(display, band);
        field->setTextColor(display, SLOT_FORE);
    }
}

// Lines are stacked downwards from y. Within each line the order matters: the selection band is
// filled first so that it lies behind the text, then come the text, the found box and the
// composition underlines.
void LRTextParagraph::draw(LRDisplay *display, int32_t x, int32_t y, uint32_t alignment,
                           int32_t fixedAscent, int32_t fixedDescent, uint32_t foundStart,
                           uint32_t foundEnd, const Composition &composed, int32_t areaLeft,
                           int32_t areaWidth, const std::string &fieldFontName,
                           uint16_t fieldFontSize, uint16_t fieldFontStyle,
                           LRFontMetrics *fieldFont)
{
    uint32_t start, end;
    getSelection(start, end);
    int32_t textWidth = field != nullptr ? field->getTextWidth() : 0;
    int32_t top = y;
    for (size_t i = 0; i < lines.size(); i++) {
        const LRTextLine &line = lines[i];
        int32_t ascent = fixedAscent != 0 ? fixedAscent : line.getAscent();
        // The fixed ascent decides for both values, so a fixed descent of 0 is still used when the
        // ascent is set.
        int32_t descent = fixedAscent != 0 ? fixedDescent : line.getDescent();
        int32_t height = ascent + descent;
        int32_t lineX = x + lineShift(i, alignment, textWidth);
        if (hasSelection())
            drawSelection(display, line, lineX, top, height, areaLeft, areaWidth, fieldFont);
        // The baseline is the last pixel row of the ascent: with top 20 and ascent 10 it is 29.
        line.draw(display, lineX, top + ascent - 1, start, end, text.data(), fieldFontName,
                  fieldFontSize, fieldFontStyle, fieldFont);
        // The box needs the whole found range on one line; a range that wraps gets none.
        if (foundStart != foundEnd && line.getStart() <= foundStart && foundEnd <= line.getEnd()) {
            int32_t left = lineX + line.getXOfOffset(foundStart, fieldFont);
            int32_t right = lineX + line.getXOfOffset(foundEnd, fieldFont);
            display->drawRect(rectOf(left, top, right - left, height));
        }
        if (composed.start != composed.end)
            drawComposition(display, line, lineX, top, height, composed, fieldFont);
        top += height;
    }
}

// Underlines the composed text on one line in gray, then its converted clause in black over that.
// Called for each line, it returns early where none of the composition shows.
void LRTextParagraph::drawComposition(LRDisplay *display, const LRTextLine &line, int32_t lineX,
                                      int32_t top, int32_t height, const Composition &composed,
                                      LRFontMetrics *fieldFont)
{
    uint32_t lineStart = line.getStart(), lineEnd = line.getEnd();
    // The part of [from, to) on this line, as x positions; false when the
    // range lies wholly before or after the line.
    auto span = [&](uint32_t from, uint32_t to, int32_t &left, int32_t &right) {
        if ((from < lineStart && to < lineStart) || (from > lineEnd && to > lineEnd))
            return false;
        // Clips the range to the line: a part begun on an earlier line starts at the line's left,
        // and one running on ends at the line's full width.
        left = from < lineStart ? lineX : lineX + line.getXOfOffset(from, fieldFont);
        right = to > lineEnd ? lineX + line.getWidth() : lineX + line.getXOfOffset(to, fieldFont);
        return right > left; // a range starting at a wrapped line's end shows on the next
    };
    int32_t left, right;
    if (!span(composed.start, composed.end, left, right))
        return;
    // The bottom pixel row of the line.
    int16_t y = int16_t(top + height - 1);
    display->setForeground(*display->getGray());
    display->drawLine(int16_t(left), y, int16_t(right), y);
    display->setForeground(*display->getBlack());
    display->setLineAttributes(2, 0, 0, 0);
    // With no clause marked, the black line goes under the whole composed part, and only under
    // look and feel 7. Otherwise the clause offsets are added to the composed start: start 10 with
    // clause 2 to 5 underlines 12 to 15.
    if (composed.clauseStart == composed.clauseEnd) {
        if (LRtheme != nullptr && LRtheme->getLookAndFeel() == 7)
            display->drawLine(int16_t(left), y, int16_t(right), y);
    } else if (span(composed.start + composed.clauseStart, composed.start + composed.clauseEnd,
                    left, right)) {
        // The second call of span has overwritten left and right with the clause's bounds.
        display->drawLine(int16_t(left), y, int16_t(right), y);
    }
    // Restores the line attributes and the text colour, since draw carries on with the next line
    // on the same display.
    display->setLineAttributes(0, 0, 0, 0);
    if (field != nullptr)
        field->setTextColor(display, SLOT_FORE);
}

LRRect LRTextParagraph::getCaretRect(uint32_t offset, uint32_t alignment, int32_t fixedHeight,
                                     LRFontMetrics *fieldFont)
{
    if (offset == LR_NO_OFFSET)
        offset = caret;
    if (lines.empty())
        return LRRect{0, 0, 0, 0};
    int32_t top;
    size_t i = lineShowing(offset, fixedHeight, top);
    int32_t textWidth = field != nullptr ? field->getTextWidth() : 0;
    int32_t x = lines[i].getXOfOffset(offset, fieldFont) + lineShift(i, alignment, textWidth);
    int32_t height = fixedHeight != 0 ? fixedHeight : lines[i].getHeight();
    return rectOf(x, top + 1, 1, height - 2);
}

// Finds the same spot as getCaretRect, relative to the paragraph but not clamped to 16 bits. The x
// is both stored and returned; without lines everything is 0.
int32_t LRTextParagraph::getOffsetPosition(uint32_t offset, uint32_t alignment, int32_t fixedHeight,
                                           int32_t &x, int32_t &y, LRFontMetrics *fieldFont)
{
    x = y = 0;
    if (lines.empty())
        return 0;
    int32_t top;
    size_t i = lineShowing(offset, fixedHeight, top);
    int32_t textWidth = field != nullptr ? field->getTextWidth() : 0;
    x = lines[i].getXOfOffset(offset, fieldFont) + lineShift(i, alignment, textWidth);
    y = top + 1;
    return x;
}

int32_t LRTextParagraph::getLineBottom(uint32_t offset, int32_t fixedHeight) const
{
    int32_t bottom = 0;
    for (size_t i = 0; i < lines.size(); i++) {
        bottom += fixedHeight != 0 ? fixedHeight : lines[i].getHeight();
        if (lines[i].getEnd() >= offset)
            break;
    }
    return bottom + 1;
}

// Steps back by whole characters, whose size depends on the run, while the one before is a word
// character. In "the cat" offset 6 gives 4, and 4 stays 4.
uint32_t LRTextParagraph::wordStartBefore(uint32_t offset)
{
    while (offset > 0 && isWordChar(offset - charSizeBefore(offset)))
        offset -= charSizeBefore(offset);
    return offset;
}

// The counterpart of wordStartBefore: in "the cat" offset 4 gives 7. An offset on a space or
// punctuation mark comes back unchanged.
uint32_t LRTextParagraph::wordEndAfter(uint32_t offset)
{
    while (offset < getLength() && isWordChar(offset))
        offset += charSizeAt(offset);
    return offset;
}

bool LRTextParagraph::getOffsetAtPoint(int32_t x, int32_t y, uint32_t alignment,
                                       int32_t fixedHeight, uint32_t &start, uint32_t &end,
                                       LRFontMetrics *fieldFont, bool wantWord, bool exact)
{
    start = end = 0;
    if (lines.empty())
        return false;
    int32_t top;
    size_t i = lineUnder(y, fixedHeight, top);
    const LRTextLine &line = lines[i];
    int32_t textWidth = field != nullptr ? field->getTextWidth() : 0;
    x -= lineShift(i, alignment, textWidth);
    start = line.getOffsetAtX(x, exact, fieldFont);
    // Beside the line nothing is hit. Past its right end an inexact query still gets the range
    // from the nearest offset to the line's end; the other cases give 0 to 0.
    if (x < 0 || x >= line.getWidth()) {
        if (!exact && x >= line.getWidth())
            end = line.getEnd();
        else
            start = end = 0;
        return false;
    }
    if (!wantWord) {
        end = start + charSizeAt(start);
        return false;
    }
    // Links are tested before words, so that a link of several words comes back whole.
    LRTextRun *r = runAt(start);
    if (isLinkRun(r)) {
        start = getLinkStart(r);
        end = getLinkEnd(r);
        return true;
    }
    // A space gives an empty range at its offset, a punctuation mark just itself.
    if (isSpaceAt(start)) {
        end = start;
    } else if (isPunctAt(start)) {
        end = start + charSizeAt(start);
    } else {
        start = wordStartBefore(start);
        end = wordEndAfter(start);
    }
    return false;
}

// A point above the paragraph: the caret goes to its start, or a drag that
// extends the selection takes it from the start to the anchor.
int LRTextParagraph::selectAbove(bool extend, bool wordSelect, bool lineSelect, bool isFirst,
                                 bool resetMissed)
{
    uint32_t length = getLength();
    // The whole paragraph is redrawn, as its share of the selection may change anywhere from here
    // on.
    markDirty(0, length);
    if (!extend) {
        if (resetMissed) {
            hiliteFlags = 0;
            dropSelection();
        }
        if (isFirst) {
            caret = 0;
            return 0;
        }
        return -1;
    }
    // The selection already came in from above. Unless there is nothing above, this paragraph
    // gives up its share and the field goes on with the previous one.
    if ((hiliteFlags & PH_CONTINUES_BEFORE) != 0) {
        if (isFirst)
            return 0;
        hiliteFlags = 0;
        dropSelection();
        return -1;
    }
    // No anchor here means the drag began in a later paragraph, so the selection covers this one
    // to its end and goes on after it.
    if (anchor == LR_NO_OFFSET) {
        hiliteFlags |= PH_CONTINUES_AFTER;
        anchor = length;
    }
    // The drag began inside this paragraph, so nothing continues after it. The anchor moves to the
    // far side of what was first picked: with the word "cat" of "the cat sat" double-clicked, it
    // goes from 4 to 7 and the selection becomes 0 to 7.
    if (anchor != length) {
        hiliteFlags &= uint16_t(~PH_CONTINUES_AFTER);
        if (lineSelect)
            anchor = length;
        else if (wordSelect && anchor <= caret)
            anchor = wordEndAfter(anchor);
    }
    selectionStart = caret = 0;
    selectionEnd = anchor;
    hiliteFlags |= PH_CONTINUES_BEFORE;
    return -1;
}

// A point below the paragraph: the caret goes to its end, or a drag that
// extends the selection takes it from the anchor to the end.
int LRTextParagraph::selectBelow(bool extend, bool wordSelect, bool lineSelect, bool isLast,
                                 bool resetMissed)
{
    uint32_t length = getLength();
    markDirty(0, length);
    if (!extend) {
        if (resetMissed) {
            hiliteFlags = 0;
            if (isLast)
                caret = selectionStart = selectionEnd = anchor = length;
            else
                dropSelection();
        }
        return isLast ? 0 : 1;
    }
    // The mirror of selectAbove: a selection that already ran on below is given up here, unless
    // this is the last paragraph.
    if ((hiliteFlags & PH_CONTINUES_AFTER) != 0) {
        if (isLast)
            return 0;
        hiliteFlags = 0;
        dropSelection();
        return 1;
    }
    if (anchor == LR_NO_OFFSET) {
        anchor = 0;
        hiliteFlags |= PH_CONTINUES_BEFORE;
    }
    // The anchor lies inside the text, so nothing continues before it. After a backward word drag
    // it sits at the word's end and must return to its start: in "the cat sat" it goes from 7 to
    // 4, selecting 4 to 11.
    if (anchor != 0) {
        hiliteFlags &= uint16_t(~PH_CONTINUES_BEFORE);
        if (lineSelect)
            anchor = 0;
        else if (wordSelect && caret < anchor)
            anchor = wordStartBefore(anchor);
    }
    selectionStart = anchor;
    selectionEnd = caret = length;
    hiliteFlags |= PH_CONTINUES_AFTER;
    return 1;
}

// A double click: the word at the caret (or the punctuation mark after it).
void LRTextParagraph::selectWordAtCaret()
{
    uint32_t length = getLength();
    uint32_t from = caret;
    // A caret on a space takes the word before it: in "the cat" caret 3 steps to 2 and the result
    // is 0 to 3.
    if (from > 0 && isSpaceAt(from))
        from -= charSizeBefore(from);
    while (from > 0 && isWordChar(from))
        from -= charSizeBefore(from);
    // The walk back stops on the character before the word, so one step forward is needed: in "the
    // cat" caret 5 walks to 3, then steps to 4. If it stopped at offset 0 on a word character, no
    // step is taken.
    if (from < length && !isWordChar(from))
        from += charSizeAt(from); // past the space or punctuation reached
    uint32_t to = wordEndAfter(caret);
    // With the caret on a punctuation mark the step above went past it while the end stayed put.
    // Start is pulled back, and the mark alone is then selected.
    if (from > to)
        from = to;
    if (from == to && isPunctAt(to))
        to += charSizeAt(to);
    selectionStart = anchor = from;
    selectionEnd = to;
}

// Picks by y whether the point is above, below or on a line, and changes the selection to suit. On
// a line the caret takes the offset at x, and the anchor is the end that stays fixed while the
// caret moves.
int LRTextParagraph::selectAtPoint(int32_t x, int32_t y, uint32_t alignment, int32_t fixedHeight,
                                   bool extend, bool wordSelect, bool lineSelect, int direction,
                                   bool isFirst, bool isLast, bool resetMissed,
                                   LRFontMetrics *fieldFont)
{
    uint32_t length = getLength();
    if (y < 0)
        return selectAbove(extend, wordSelect, lineSelect, isFirst, resetMissed);
    if (y >= getHeight(fixedHeight))
        return selectBelow(extend, wordSelect, lineSelect, isLast, resetMissed);
    int32_t top;
    size_t i = lineUnder(y, fixedHeight, top);
    int32_t textWidth = field != nullptr ? field->getTextWidth() : 0;
    caret = lines[i].getOffsetAtX(x - lineShift(i, alignment, textWidth), false, fieldFont);
    // The old range is marked before it changes and the new one at the end, so that both the
    // highlight removed and the highlight added are redrawn.
    markDirty(selectionStart, selectionEnd);
    if (!extend) {
        selectionStart = selectionEnd = anchor = caret;
        hiliteFlags = 0;
        if (lineSelect) {
            selectionStart = anchor = 0;
            selectionEnd = length;
        } else if (wordSelect) {
            selectWordAtCaret();
        }
    } else if (anchor == LR_NO_OFFSET) {
        // The drag entered from another paragraph: with direction -1 the selection runs from the
        // caret to the end and on into the next, with 1 from the start to the caret.
        if (direction == -1) {
            selectionStart = caret;
            selectionEnd = anchor = length;
            hiliteFlags = PH_CONTINUES_AFTER;
        } else if (direction == 1) {
            selectionStart = anchor = 0;
            selectionEnd = caret;
            hiliteFlags = PH_CONTINUES_BEFORE;
        }
    } else if (caret < anchor) {
        // Selecting backwards by words, the anchor goes to its word's end so that the first word
        // stays whole, and the caret to its own word's start.
        if (wordSelect) {
            anchor = wordEndAfter(anchor);
            if (!(isPunctAt(caret) && selectionEnd - selectionStart >= 2))
                caret = wordStartBefore(caret);
        }
        if (direction == 1 || isFirst)
            hiliteFlags &= uint16_t(~PH_CONTINUES_BEFORE);
        if (lineSelect) {
            caret = selectionStart = 0;
            selectionEnd = length;
        } else {
            selectionStart = caret;
            bool shift = (LRmodifiers & 1) != 0;
            // With shift held, the far end is kept unless the anchor lies beyond it: selection 4
            // to 11, anchor 7 and caret 2 give 2 to 11, but 2 to 7 without shift.
            if (anchor > selectionEnd || !shift)
                selectionEnd = anchor;
        }
        // The selection can run on into the next paragraph only if it reaches the end of this one.
        if (!(selectionEnd == length && direction != -1))
            hiliteFlags &= uint16_t(~PH_CONTINUES_AFTER);
    } else {
        if (wordSelect) {
            // Going forwards, a punctuation mark under the caret is taken in by itself, since
            // wordEndAfter would not move past it.
            if (isPunctAt(caret) && selectionEnd - selectionStart >= 2)
                caret += charSizeAt(caret);
            else
                caret = wordEndAfter(caret);
            anchor = wordStartBefore(anchor);
        }
        if (direction == -1 || isLast)
            hiliteFlags &= uint16_t(~PH_CONTINUES_AFTER);
        if (lineSelect) {
            selectionStart = 0;
            selectionEnd = length;
        } else {
            bool shift = (LRmodifiers & 1) != 0;
            // The mirror of the backward case: with shift, selection 2 to 11, anchor 5 and caret 9
            // give 2 to 9, but 5 to 9 without it.
            if (anchor < selectionStart || !shift)
                selectionStart = anchor;
            selectionEnd = caret;
            if (selectionStart > selectionEnd)
                selectionStart = selectionEnd;
        }
        if (!(selectionStart == 0 && direction != 1))
            hiliteFlags &= uint16_t(~PH_CONTINUES_BEFORE);
    }
    markDirty(selectionStart, selectionEnd);
    return 0;
}

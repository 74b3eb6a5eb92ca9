// The selection of an open field: the focus paragraph holding the caret,
// the first and last paragraphs of a selection spanning paragraphs, ranges
// selected by offsets, selections made and extended at points, and the
// caret shown and scrolled into view.
#include <algorithm>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "fields/LRField.h"
#include "fields/LRFieldEditState.h"
#include "fields/LRTextParagraph.h"
#include "objects/LRDispatch.h"
#include "objects/LRPendingMessages.h"
#include "stacks/LRStack.h"

// Keeps the selection of an open field in two places: each paragraph holds its own caret and
// range, while the field points at the focus paragraph and at the first and last selected ones in
// the ring that starts at shown. Mouse selection runs through startSelection, extendSelection and
// endSelection, which share the modes in LRfieldmouse, and moveFocusToPoint does the walking for
// the first two. Selection by offsets goes through selectRange and is read back by
// getSelectedRange, with one offset counted for the line end between paragraphs. focusY and
// firstSelectedY cache paragraph tops, so code that moves those pointers must move the cached tops
// with them.
LRFieldMouseState LRfieldmouse;
LRInlineInput LRinlineinput;

// The window x of the text's own zero: subtracting it from a window x gives an x in the text. With
// the text rectangle at 10, no align offset and hscroll 30 the origin is -22, so window x 50 is
// text x 72.
int32_t LRField::textOriginX() const
{
    return getTextRect().x + getAlignOffset() - hscroll - 2;
}

// The vertical counterpart: a text rectangle at 100, a top margin of 8 and vscroll 40 give 62, so
// window y 70 is 8 below the top of the first paragraph.
int32_t LRField::textOriginY() const
{
    return getTextRect().y + topMargin - vscroll - 6;
}

// Adds up the heights of the paragraphs before the given one, so the cost grows with its place in
// the text. A result of 0 means the first paragraph, one outside the ring, or no text; callers
// cannot tell these apart.
int32_t LRField::getParagraphY(const LRTextParagraph *paragraph)
{
    ensureLayout();
    int32_t y = 0;
    if (shown == nullptr)
        return 0;
    for (LRTextParagraph *p = shown; p != paragraph; p = p->next()) {
        y += p->getHeight(fixedLineHeight);
        if (p->next() == shown)
            return 0; // not in the text
    }
    return y;
}

// Offsets count one for each line end: after paragraphs of 5 and 3 characters the third starts at
// 5 + 1 + 3 + 1 = 10. Unlike getParagraphY this needs no layout.
uint32_t LRField::getParagraphOffset(const LRTextParagraph *paragraph) const
{
    uint32_t offset = 0;
    if (shown == nullptr)
        return 0;
    for (LRTextParagraph *p = shown; p != paragraph; p = p->next()) {
        offset += p->getLength() + 1;
        if (p->next() == shown)
            return 0;
    }
    return offset;
}

// Every paragraph of the selection loses it; the focus paragraph keeps its
// caret, the anchor of the next extension.
void LRField::dropFocusSelection()
{
    if (focusParagraph == nullptr)
        return;
    LRTextParagraph *first = firstSelected != nullptr ? firstSelected : focusParagraph;
    LRTextParagraph *last = lastSelected != nullptr ? lastSelected : focusParagraph;
    for (LRTextParagraph *p = first;; p = p->next()) {
        if (!isList() || p != focusParagraph)
            p->setSelection(LR_NO_OFFSET, LR_NO_OFFSET, false, false);
        // The second test ends the walk at the end of the ring even if last was not met on the
        // way.
        if (p == last || p->next() == shown)
            break;
    }
    if (!isList()) {
        uint32_t caret = focusParagraph->getCaret();
        focusParagraph->setSelection(caret, caret, false, false);
    }
}

// Selects from start up to but not including end, counted over the whole text. The answer is true
// on every path, so it does not tell whether anything was selected.
bool LRField::selectRange(uint32_t start, uint32_t end, bool activate)
{
    ensureLayout();
    if (openCount == 0 || shown == nullptr || !getFlag(F_TRAVERSAL_ON))
        return true;
    // A reversed range becomes a caret at its start: 7 to 3 selects nothing and puts the caret at
    // 7.
    if (end < start)
        end = start;
    if (LRactivefield != nullptr && LRactivefield != this) {
        LRField *other = LRactivefield;
        if (activate && !getStateBit(CS_KFOCUSED))
            other->focusOut();
        // A field in another window keeps its selection.
        if (other->getStack() == getStack())
            other->clearSelection(true, true);
    }
    // The focus is settled before any paragraph is touched. When activating a field that lacks the
    // keyboard focus, the stack is asked to give it; if the field still has none afterwards, the
    // old selection stays as it was.
    if (!activate || getStateBit(CS_KFOCUSED)) {
        LRfieldstate.setActiveField(this);
    } else {
        LRStack *stack = getStack();
        if (stack != nullptr)
            stack->setFocus(this);
        if (!getStateBit(CS_KFOCUSED))
            return true;
    }
    // A mouse selection still under way is ended first, so that its modes and tracking state do
    // not act on the new range.
    endDragSelection();
    if (isList())
        unhiliteAllLines();
    else
        dropFocusSelection();
    uint32_t s = start, e = end;
    LRTextParagraph *p = findParagraph(shown, s, e);
    firstSelected = p;
    firstSelectedY = getParagraphY(p);
    int32_t y = firstSelectedY;
    // Signed and wider than an offset, because the loop ends when this drops below zero.
    int64_t remaining = e;
    uint32_t from = s;
    LRTextParagraph *last = p;
    // Each round selects one paragraph's share of the range. With paragraphs of 5 and 4
    // characters, s 2 and e 8, the first takes 2 to 5 and leaves 8 - 6 = 2, and the second takes 0
    // to 2 and leaves -3, which ends the loop. An end just past a line end leaves exactly 0, so
    // the next paragraph is still visited and gets an empty range at its start.
    while (true) {
        uint32_t length = p->getLength();
        uint32_t to = uint32_t(std::min<int64_t>(remaining, length));
        p->setSelection(from, to, p != firstSelected, remaining > int64_t(length) + 1);
        if (isList())
            p->setHilited(true);
        last = p;
        remaining -= int64_t(length) + 1;
        from = 0;
        if (remaining < 0 || p->next() == shown)
            break;
        // Added only when the loop moves on, so y ends as the top of the last paragraph and can
        // become focusY.
        y += p->getHeight(fixedLineHeight);
        p = p->next();
    }
    lastSelected = last;
    focusParagraph = last;
    focusY = y;
    // A plain caret is kept as two null pointers; the other methods then fall back to the focus
    // paragraph.
    if (firstSelected == lastSelected && !last->hasSelection())
        firstSelected = lastSelected = nullptr;
    redraw(rect, true);
    if (activate) {
        endSelection();
        showCaret(true, true);
    }
    return true;
}

// Gives the selection as offsets in the whole text, or false with both at 0 when there is none to
// report. A caret counts as a selection with start equal to end, so callers that need selected
// text must compare the two.
bool LRField::getSelectedRange(bool wholeLines, uint32_t &start, uint32_t &end,
                               bool evenIfInactive, bool includeNewline)
{
    start = end = 0;
    if (openCount == 0 || shown == nullptr)
        return false;
    // A list reports its first unbroken run of hilited lines; lines hilited after a gap are left
    // out. With lines of 3, 4 and 2 characters and the last two hilited, start is 4 and end is 4 +
    // 4 + 1 + 2 = 11.
    if (isList()) {
        uint32_t offset = 0;
        LRTextParagraph *p = shown;
        while (!p->isHilited()) {
            offset += p->getLength() + 1;
            p = p->next();
            if (p == shown)
                return false;
        }
        start = offset;
        while (true) {
            offset += p->getLength();
            end = offset;
            p = p->next();
            if (p == shown || !p->isHilited())
                break;
            offset++;
        }
        return true;
    }
    if ((LRactivefield != this && !evenIfInactive) || focusParagraph == nullptr)
        return false;
    LRTextParagraph *first = firstSelected != nullptr ? firstSelected : focusParagraph;
    // Tests firstSelected, not lastSelected, because the two are set and cleared as a pair.
    LRTextParagraph *last = firstSelected != nullptr ? lastSelected : focusParagraph;
    uint32_t firstOffset = getParagraphOffset(first);
    uint32_t lastOffset = last == first ? firstOffset : getParagraphOffset(last);
    bool lastIsEnd = last->next() == shown;
    if (!focusParagraph->hasSelection() && first == last) {
        start = end = firstOffset + focusParagraph->getCaret();
        if (wholeLines) {
            start = firstOffset;
            // A whole line includes its line end, except in the last paragraph, which has none: a
            // first line of 5 characters gives 0 to 6 when another follows.
            end = firstOffset + first->getLength() + (lastIsEnd ? 0 : 1);
        }
        return true;
    }
    uint32_t s, e;
    first->getSelection(s, e);
    start = firstOffset + (wholeLines ? 0 : s);
    // The order of these two reads matters: e must hold the end within the last paragraph for the
    // tests below.
    last->getSelection(s, e);
    if (wholeLines)
        end = lastOffset + last->getLength() + (lastIsEnd ? 0 : 1);
    else
        end = lastOffset + e;
    // Whole lines have already counted the line end, so it is added only for a plain range that
    // reaches the end of its paragraph.
    if (includeNewline && !wholeLines && e == last->getLength() && !lastIsEnd)
        end++;
    return true;
}

void LRField::endDragSelection()
{
    if (getStateBit(FS_MOUSE_DOWN_TRACK))
        endSelection();
}

void LRField::clearSelection(bool deactivate, bool release)
{
    endDragSelection();
    (void)release; // the field offers nothing to the platform's selection service
    // Done before the test for an open field, so that even a closed field stops being the active
    // one. Without deactivate, a field with the keyboard focus stays active.
    if (deactivate || (LRactivefield == this && !getStateBit(CS_KFOCUSED)))
        if (LRactivefield == this)
            LRfieldstate.setActiveField(nullptr);
    if (openCount == 0 || focusParagraph == nullptr)
        return;
    // In a list the hilited lines stay hilited here; only the two pointers are dropped.
    // unhiliteAllLines is what removes the hilites.
    if (!isList())
        dropFocusSelection();
    firstSelected = lastSelected = nullptr;
    redraw(rect, true);
}

// Walks from the focus paragraph, one neighbour at a time, until a paragraph accepts the point.
// The modes in LRfieldmouse decide whether the selection is extended or replaced, so callers set
// them first.
void LRField::moveFocusToPoint(int32_t x, int32_t y)
{
    ensureLayout();
    if (openCount == 0 || shown == nullptr)
        return;
    if (focusParagraph == nullptr) {
        focusParagraph = shown;
        focusY = 0;
    }
    setState(FS_KILLING | FS_KILLED_TEXT, false);
    LRFontMetrics *font = getTextFont();
    uint32_t align = textAlign;
    int32_t tx = x - textOriginX();
    // Relative to the top of the focus paragraph. Each step below moves the same height between ty
    // and focusY, which keeps their sum fixed: stepping down past a height of 20 turns focusY 40
    // and ty 70 into 60 and 50.
    int32_t ty = y - textOriginY() - focusY;
    LRFieldMouseState &m = LRfieldmouse;
    bool multiple = getFlag(FF_MULTIPLE_HILITES);
    // A toggling click asks whether the line it lands on was hilited
    // before the paragraph takes the point.
    bool wasHilited = false;
    if (isList() && m.hiliteMode == 0) {
        int32_t top;
        uint32_t offset;
        LRTextParagraph *target = paragraphAt(y, top, offset);
        wasHilited = target != nullptr && target->isHilited();
    }
    int direction = 0;
    while (true) {
        LRTextParagraph *p = focusParagraph;
        bool isFirst = p == shown, isLast = p->next() == shown;
        // A negative answer sends the walk to the previous paragraph, a positive one to the next,
        // and 0 ends it. The last answer is passed on, so the next paragraph knows which way the
        // walk is going.
        int answer = p->selectAtPoint(tx, ty, align, fixedLineHeight, m.extendMode, m.wordMode,
                                      m.lineMode, direction, isFirst, isLast, m.hiliteMode == 1, font);
        if (answer == 0)
            break;
        direction = answer;
        if (answer < 0 && !isFirst) {
            // Leaving the first selected line upwards makes the selection grow, so that line keeps
            // its hilite when several may be hilited. Leaving any other line upwards takes it out
            // of the selection. The downward step mirrors this with the last selected line.
            if (isList() && m.hiliteMode == 1)
                p->setHilited(p == firstSelected && multiple && m.extendMode);
            LRTextParagraph *previous = p->previous();
            int32_t h = previous->getHeight(fixedLineHeight);
            if (m.extendMode) {
                // With one paragraph selected, both ends are equal: a step up then moves the first
                // end and a step down the last, so the selection grows either way.
                if (p == firstSelected) {
                    firstSelected = previous;
                    firstSelectedY -= h;
                } else {
                    lastSelected = previous;
                }
            }
            focusParagraph = previous;
            focusY -= h;
            ty += h;
        } else if (answer > 0 && !isLast) {
            if (isList() && m.hiliteMode == 1)
                p->setHilited(p == lastSelected && multiple && m.extendMode);
            int32_t h = p->getHeight(fixedLineHeight);
            if (m.extendMode) {
                if (p == lastSelected) {
                    lastSelected = p->next();
                } else {
                    firstSelectedY += h;
                    firstSelected = p->next();
                }
            }
            focusParagraph = p->next();
            focusY += h;
            ty -= h;
        } else {
            // A point above the first paragraph or below the last leaves the focus on that edge
            // paragraph.
            break;
        }
    }
    if (isList()) {
        // A toggling click on a hilited line turns it off. Clearing the tracking state ends the
        // drag here, and the modes are put back because no end of a drag will follow to do it.
        if (m.hiliteMode == 0 && !m.extendMode && wasHilited) {
            focusParagraph->setHilited(false);
            firstSelected = lastSelected = nullptr;
            setState(FS_MOUSE_DOWN_TRACK, false);
            if (getStateBit(FS_MOUSE_DOWN))
                message("selectionChanged");
            m.hiliteMode = 1;
            m.wordMode = m.lineMode = false;
        } else if (multiple && m.extendMode && firstSelected != nullptr && lastSelected != nullptr) {
            // Hilites the whole span again, so lines between the two ends are covered whichever
            // way the walk went.
            for (LRTextParagraph *p = firstSelected;; p = p->next()) {
                p->setHilited(true);
                if (p == lastSelected || p->next() == shown)
                    break;
            }
        } else {
            // Other lines lose their hilite only outside toggling mode; a toggling click adds its
            // line to those already hilited.
            if (!multiple && m.hiliteMode == 1)
                unhiliteAllLines();
            firstSelected = lastSelected = focusParagraph;
            firstSelectedY = focusY;
            focusParagraph->setHilited(true);
        }
    } else if (LRinlineinput.active && LRinlineinput.field == this) {
        uint32_t s, e;
        // Asks even if the field is inactive, since startSelection makes it active only after this
        // call. For input at 10 with length 4, a selection of 12 to 14 leaves the input running,
        // while 12 to 15 ends it.
        if (getSelectedRange(false, s, e, true, false) &&
            (s < LRinlineinput.start || e > LRinlineinput.start + LRinlineinput.length))
            endInlineInput(false, true);
    }
    redraw(rect, true);
}

// Begins a selection at a point: a shift click extends the present one, a press on selected text
// may start a text drag, and anything else starts afresh. Only the first and last of these set the
// tracking state that endDragSelection looks for.
void LRField::startSelection(int16_t x, int16_t y, bool words)
{
    ensureLayout();
    if (getFlag(FF_NO_AUTO_HILITE) || shown == nullptr)
        return;
    LRFieldMouseState &m = LRfieldmouse;
    m.wordMode = words;
    m.lineMode = LRdisplay != nullptr && LRdisplay->isTripleClick();
    if (LRactivefield != nullptr && LRactivefield != this)
        LRactivefield->clearSelection(true, true);
    if (focusParagraph == nullptr) {
        focusParagraph = shown;
        focusY = 0;
    }
    bool shift = (LRmodifiers & 1) != 0;
    if (shift && (!isList() || getFlag(FF_MULTIPLE_HILITES))) {
        m.extendMode = true;
        if (firstSelected == nullptr) {
            firstSelected = lastSelected = focusParagraph;
            firstSelectedY = focusY;
        }
        int32_t py = y - textOriginY();
        // The walk must start from the end that is to move. A click above the focus while it is at
        // the last paragraph switches to the first end, and a click below the first paragraph
        // switches to the last; the anchor is swapped along with it.
        if (focusParagraph == lastSelected && py < focusY) {
            if (firstSelected != lastSelected) {
                swapSelectionAnchor();
                focusParagraph = firstSelected;
                focusY = firstSelectedY;
            }
        } else if (focusParagraph == firstSelected &&
                   py > firstSelectedY + firstSelected->getHeight(fixedLineHeight) &&
                   firstSelected != lastSelected) {
            swapSelectionAnchor();
            focusParagraph = lastSelected;
            // No top is cached for the last paragraph, so it has to be counted from the start of
            // the text.
            focusY = getParagraphY(lastSelected);
        }
        setState(FS_MOUSE_DOWN_TRACK, true);
        moveFocusToPoint(x, y);
    } else {
        if (!isList()) {
            uint32_t s, e;
            uint32_t hitStart, hitEnd;
            // A press on selected text of the active, unlocked field offers a drag and returns,
            // leaving the selection in place. The end is exclusive: with 5 to 9 selected, a hit at
            // 9 starts a new selection instead. Triple clicks skip this and select lines.
            if (!m.lineMode && LRactivefield == this && !isLocked() &&
                getSelectedRange(false, s, e, false, false) && s != e &&
                locateTextAtPoint(false, false, true, true, hitStart, hitEnd) && s <= hitStart &&
                hitStart < e) {
                setState(FS_DRAGGING_TEXT, true);
                if (message("dragStart") != ES_NORMAL) {
                    setState(FS_MOUSE_DOWN, false);
                    LRdragstate.startDrag(this);
                    beginTextDrag();
                    mouseEnter();
                    setState(FS_DROP_TARGET, true);
                    showCaretAtMouse();
                    if (LRStack *stack = getStack())
                        stack->resetCursor(true);
                }
                return;
            }
            // This also makes the field inactive; setActiveField below makes it active again.
            clearSelection(true, true);
        } else {
            bool command = (LRmodifiers & 2) != 0;
            if ((command && getFlag(FF_NONCONTIGUOUS_HILITES)) || getFlag(FF_TOGGLE_HILITES)) {
                m.hiliteMode = 0;
            } else {
                unhiliteAllLines();
                redraw(rect, true);
            }
        }
        // Set before the walk, because moveFocusToPoint may clear it, as it does when a toggling
        // click turns a line off.
        setState(FS_MOUSE_DOWN_TRACK, true);
        moveFocusToPoint(x, y);
        if (getStateBit(FS_MOUSE_DOWN_TRACK) && !isList()) {
            // Both ends start on the clicked paragraph, so that a later extension has two ends to
            // move. endSelection drops them again if nothing was selected.
            firstSelected = lastSelected = focusParagraph;
            firstSelectedY = focusY;
        }
    }
    LRfieldstate.setActiveField(this);
    // A locked text field shows no caret and returns before the timer is added; a locked list goes
    // on, but leaves goalX alone.
    if (!isLocked())
        showCaret(true, true);
    else if (isList())
        showCaret(true, false);
    else
        return;
    if (LRdisplay != nullptr && LRnoui == 0)
        LRpendingmessages.addTimer(this, "internal2", int32_t(LRsyncrate));
}

void LRField::extendSelection(int16_t x, int16_t y)
{
    ensureLayout();
    if (getFlag(FF_NO_AUTO_HILITE))
        return;
    // A list that allows one hilited line does not extend: dragging moves the hilite from line to
    // line.
    LRfieldmouse.extendMode = !isList() || getFlag(FF_MULTIPLE_HILITES);
    moveFocusToPoint(x, y);
    if (openCount != 0)
        showCaret(true, true);
}

void LRField::endSelection()
{
    if (openCount == 0 || getFlag(FF_NO_AUTO_HILITE))
        return;
    setState(FS_MOUSE_DOWN_TRACK, false);
    LRfieldmouse.endModes();
    // A click without a drag leaves both ends on a paragraph with nothing selected; nulling them
    // returns to the plain caret form.
    if (firstSelected != nullptr && firstSelected == lastSelected && !isList() &&
        !firstSelected->hasSelection())
        firstSelected = lastSelected = nullptr;
    uint32_t s, e;
    if (getSelectedRange(false, s, e, true, false) && s != e)
        LRfieldstate.setActiveField(this);
    if (!isLocked() && pointInRect(rect, LRmousex, LRmousey)) {
        if (LRStack *stack = getStack()) {
            uint32_t hs, he;
            bool over = getSelectedRange(false, s, e, false, false) && s != e &&
                        locateTextAtPoint(false, false, false, true, hs, he) && s <= hs && hs < e;
            stack->setCursor(over ? 1 : 9, false);
        }
    }
}

void LRField::swapSelectionAnchor()
{
    if (firstSelected != nullptr)
        firstSelected->swapAnchor();
}

// Also forgets both ends of the selection but keeps the focus paragraph. It does not redraw; its
// callers do.
void LRField::unhiliteAllLines()
{
    if (shown == nullptr)
        return;
    LRTextParagraph *p = shown;
    do {
        p->setHilited(false);
        p = p->next();
    } while (p != shown);
    firstSelected = lastSelected = nullptr;
}

std::string LRField::getSelectedText()
{
    std::string out;
    if (openCount == 0 || shown == nullptr)
        return out;
    // Joins every hilited line, including those after a gap, which getSelectedRange does not
    // report.
    if (isList()) {
        bool any = false;
        LRTextParagraph *p = shown;
        do {
            if (p->isHilited()) {
                // A flag rather than a test for empty text, so that a hilited empty line counts:
                // an empty line and "b" give a line end followed by "b".
                if (any)
                    out += '\n';
                out.append(p->getText());
                any = true;
            }
            p = p->next();
        } while (p != shown);
        return out;
    }
    uint32_t s, e;
    if (getSelectedRange(false, s, e, false, false))
        getTextOfRange(out, s, e);
    return out;
}

// Needs a shown paragraph, as it falls back to shown without testing it; showCaret checks this
// before calling.
LRRect LRField::caretInWindow()
{
    LRTextParagraph *p = focusParagraph != nullptr ? focusParagraph : shown;
    LRRect r = p->getCaretRect(LR_NO_OFFSET, textAlign, fixedLineHeight, getTextFont());
    r.x = int16_t(r.x + textOriginX());
    r.y = int16_t(r.y + textOriginY() + (focusParagraph != nullptr ? focusY : 0));
    return r;
}

void LRField::showCaret(bool scroll, bool remember)
{
    ensureLayout();
    if (openCount == 0 || shown == nullptr)
        return;
    LRRect caret = caretInWindow();
    // Kept relative to the text, so that later sideways scrolling does not change it.
    if (remember)
        goalX = caret.x - textOriginX();
    if (scroll) {
        LRRect area = getTextRect();
        int32_t h = hscroll, v = vscroll;
        // The caret's top in full: far in a long text it is past 16 bits.
        LRTextParagraph *p = focusParagraph != nullptr ? focusParagraph : shown;
        LRRect inParagraph = p->getCaretRect(LR_NO_OFFSET, textAlign, fixedLineHeight, getTextFont());
        int32_t caretTop = inParagraph.y + textOriginY() + (focusParagraph != nullptr ? focusY : 0);
        // One pixel is kept free above and below the caret. With the area from 100 to 150 and a
        // caret 12 high at 145, bottom is 158 and the text scrolls down by 8.
        int32_t top = caretTop - 1, bottom = caretTop + caret.height + 1;
        if (top < area.y) {
            v -= area.y - top;
            // On the first line the text shows from its top, margin and all.
            if (inParagraph.y - 1 + (focusParagraph != nullptr ? focusY : 0) <= 0)
                v = 0;
        } else if (bottom > area.y + area.height)
            v += bottom - (area.y + area.height);
        if (!isList() && !getFlag(FF_DONT_WRAP)) {
            // Wrapped text needs no sideways scroll.
        } else if (caret.x < area.x) {
            h -= area.x - caret.x;
        } else if (caret.x >= area.x + area.width) {
            // The right edge is outside the area, hence the extra 1: a caret exactly on it scrolls
            // by 1 and lands on the last column inside.
            h += caret.x - (area.x + area.width) + 1;
        }
        if (!isList() && getFlag(FF_DONT_WRAP)) {
            if (caret.x < area.x + leftMargin)
                h = std::max(int32_t(0), h - (area.x + leftMargin - caret.x));
        }
        if (h != hscroll || v != vscroll)
            scrollTo(h, v, false);
    }
    LRfieldstate.setCaretDrawn(true);
    redraw(rect, true);
}

void LRField::relayoutFocusParagraph()
{
    ensureLayout();
    if (openCount == 0 || focusParagraph == nullptr)
        return;
    // Only this paragraph is laid out again. When it is the only one, next() is the paragraph
    // itself, which extentsOf handles by counting before it tests.
    relayoutTyped(focusParagraph, focusParagraph->next());
    focusParagraph->clearDirty();
    redraw(rect, true);
}

// Measures the paragraphs from the first up to but not including stop, or to the end of the text
// if that comes sooner. It reads the layout they already have, and at least one paragraph is
// counted.
LRLineExtents LRField::extentsOf(LRTextParagraph *from, LRTextParagraph *stop, int32_t &height)
{
    LRLineExtents extents;
    height = 0;
    LRTextParagraph *p = from;
    do {
        extents.addLaidOut(p);
        height += p->getLaidOutHeight(fixedLineHeight);
        p = p->next();
    } while (p != stop && p != shown);
    return extents;
}

void LRField::relayoutTyped(LRTextParagraph *from, LRTextParagraph *stop)
{
    int32_t height = 0;
    // Measured before relayoutEdited runs, which is given the old extents and height of the
    // stretch along with its bounds.
    LRLineExtents replaced = extentsOf(from, stop, height);
    relayoutEdited(from, stop, replaced, height);
}

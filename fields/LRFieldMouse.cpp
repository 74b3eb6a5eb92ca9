// How a field answers the mouse: clicks that place the caret, double and
// triple clicks and drags that select words and lines, Shift to extend,
// hilited lines of lists, links of locked text ("linkClicked"), selected
// text dragged and dropped inside the field, the middle-button paste, and
// the messages sent on the way.
#include <algorithm>

#include "controls/LRScrollbar.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "fields/LRField.h"
#include "fields/LRFieldEditState.h"
#include "fields/LRFieldUndo.h"
#include "fields/LRTextParagraph.h"
#include "fields/LRTextRun.h"
#include "objects/LRClipboardData.h"
#include "objects/LRDispatch.h"
#include "objects/LRGlobalProperties.h"
#include "objects/LRPendingMessages.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"

// Turns presses, moves and releases into carets, selections, link clicks, drops and script
// messages. A press sets FS_MOUSE_DOWN and branches by tool; while FS_MOUSE_DOWN_TRACK is set,
// moves extend the selection until the release ends it. A pressed link is kept in LRfieldmouse,
// which fields share, until a release, a new press or the loss of the mouse forgets it. Dragged
// text works through FS_DROP_TARGET and dropOffset instead. The press, release, move and
// double-click handlers call ensureLayout first, because they compare the pointer with laid-out
// paragraphs.
int16_t LRField::clickPointX = 0;
int16_t LRField::clickPointY = 0;

namespace {

// The drag-scroll timer's message.
const char kDragScrollMessage[] = "internal2";
// The display's transfer selection (the clipboard is 1, drag and drop 2),
// and its plain-text format.
const int kTransferSelection = 0;
const int kTransferText = 4;

bool commandDown()
{
    // Held down, this lets unlocked text answer link presses and send mouseUp as locked text does.
    return (LRmodifiers & 2) != 0;
}

} // namespace

bool LRField::copyModifierDown()
{
    // Outside the Macintosh look this is the same bit that commandDown tests. dropDraggedText
    // reads it at the drop, so the state at release decides between move and copy.
    return (LRmodifiers & (LRlookandfeel == LF_MACINTOSH ? 4 : 2)) != 0;
}

// Adds up heights from the first paragraph. A point above the text gives the first paragraph and
// one below gives the last, so a caller that needs a true hit must test the height itself.
// `offset` counts one extra for each paragraph end: after paragraphs of 5 and 7 characters, both
// 20 high, the third has top 40 and offset 14.
LRTextParagraph *LRField::paragraphAt(int32_t y, int32_t &top, uint32_t &offset)
{
    top = 0;
    offset = 0;
    if (shown == nullptr)
        return nullptr;
    int32_t ty = y - textOriginY();
    LRTextParagraph *p = shown;
    while (p->next() != shown && ty >= top + p->getHeight(fixedLineHeight)) {
        top += p->getHeight(fixedLineHeight);
        offset += p->getLength() + 1;
        p = p->next();
    }
    return p;
}

bool LRField::linkAtPoint(int16_t x, int16_t y, LRTextParagraph *&paragraph, uint32_t &start,
                          uint32_t &end)
{
    int32_t top;
    uint32_t offset;
    paragraph = paragraphAt(y, top, offset);
    // paragraphAt also returns the last paragraph for a point under the text, and that must not
    // count as a hit on its link.
    if (paragraph == nullptr || y - textOriginY() - top >= paragraph->getHeight(fixedLineHeight))
        return false;
    return paragraph->getOffsetAtPoint(x - textOriginX(), y - textOriginY() - top, textAlign,
                                       fixedLineHeight, start, end, getTextFont(), true, true) &&
           start < end;
}

void LRField::markLinkPressed(bool on)
{
    LRFieldMouseState &m = LRfieldmouse;
    if (m.linkParagraph == nullptr)
        return;
    LRTextRun *runs = m.linkParagraph->getRuns();
    LRTextRun *r = runs;
    do {
        // A link can span several runs, so each run that overlaps its range is marked. Runs that
        // merely touch it are not: a run from 0 to 5 stays as it was for a link from 5 to 9.
        if (r->getStart() < m.linkEnd && r->getEnd() > m.linkStart)
            r->setLinkHilite(on);
        r = r->next();
    } while (r != runs);
    m.linkPressed = on;
    redraw(rect, true);
}

bool LRField::mouseDown(uint16_t button)
{
    ensureLayout();
    // A second button pressed while one is held is not taken.
    if (getStateBit(FS_MOUSE_DOWN))
        return false;
    if (getStateBit(CS_MENU_OPEN))
        return LRObject::mouseDown(button);
    // Set before the branches that expect a release, since mouseUp ignores one when neither this
    // bit nor FS_DROP_TARGET is set. The default branch clears it again because it does not take
    // the press.
    setState(FS_MOUSE_DOWN, true);
    int tool = currentTool();
    if (tool == T_BROWSE && scrollbarMouseDown(button, hScrollbar, vScrollbar))
        return true;
    if (button == 2 || button == 3) {
        LRfieldstate.setClickField(this);
        clickPointX = mousex;
        clickPointY = mousey;
        // The middle button on unlocked text sends nothing when pressed; the paste happens in
        // mouseUp.
        if (button == 2 && !isLocked() && tool == T_BROWSE)
            return true;
        messageWithNumber("mouseDown", button);
        return true;
    }
    switch (tool) {
    case T_FIELD:
    case T_POINTER:
        if (LRactivefield != nullptr)
            LRactivefield->clearSelection(true, true);
        if (isList() && LRactivefield != this)
            unhiliteAllLines();
        pointerMouseDown(true);
        return true;
    case T_HELP:
        return true;
    case T_BROWSE:
        mouseDownBrowse();
        return true;
    default:
        setState(FS_MOUSE_DOWN, false);
        return false;
    }
}

void LRField::mouseDownBrowse()
{
    LRfieldstate.setClickField(this);
    clickPointX = mousex;
    clickPointY = mousey;
    LRFieldMouseState &m = LRfieldmouse;
    // A link left from an earlier press would otherwise be taken for this one on release.
    m.forgetLink();
    if (isLocked() || commandDown()) {
        LRTextParagraph *p;
        uint32_t start, end;
        // A press on a link returns before the focus and selection steps, so it places no caret.
        // The range is stored before markLinkPressed, which works from it.
        if (linkAtPoint(mousex, mousey, p, start, end)) {
            m.linkField = this;
            m.linkParagraph = p;
            m.linkStart = start;
            m.linkEnd = end;
            markLinkPressed(true);
            messageWithText("mouseDown", LRStringRef("1"));
            return;
        }
    }
    // Without traversal, just a list that is locked or clicked with the command key goes on to
    // choose a line. Other fields report the press and stop.
    if (!getFlag(F_TRAVERSAL_ON) && !(isList() && (isLocked() || commandDown()))) {
        messageWithText("mouseDown", LRStringRef("1"));
        return;
    }
    if (getFlag(F_TRAVERSAL_ON) && !getStateBit(CS_KFOCUSED) && !getFlag(FF_NO_AUTO_HILITE)) {
        if (LRStack *stack = getStack())
            stack->setFocus(this);
        // The focus may not have arrived. The press is then dropped, and clearing FS_MOUSE_DOWN
        // makes mouseUp ignore its release.
        if (!getStateBit(CS_KFOCUSED)) {
            setState(FS_MOUSE_DOWN, false);
            return;
        }
    }
    bool empty = shown == nullptr || (shown->next() == shown && shown->getLength() == 0);
    int32_t clickY = mousey - textOriginY();
    // A click under the last line of a list chooses no line, while in other fields such a click
    // still starts a selection.
    bool below = isList() && clickY > textHeight;
    if (!empty && !below) {
        startSelection(mousex, mousey, false);
        // Unlocked text that is not a list sends no mouseDown for a click that starts a selection.
        if (isLocked() || isList())
            messageWithText("mouseDown", LRStringRef("1"));
        return;
    }
    if (isLocked() || commandDown())
        messageWithText("mouseDown", LRStringRef("1"));
}

bool LRField::mouseUp(uint16_t button)
{
    ensureLayout();
    // enterAsDropTarget clears FS_MOUSE_DOWN, so a release that ends a drag is recognized by
    // FS_DROP_TARGET.
    if (!getStateBit(FS_MOUSE_DOWN) && !getStateBit(FS_DROP_TARGET))
        return false;
    if (getStateBit(CS_MENU_OPEN))
        return LRObject::mouseUp(button);
    setState(FS_MOUSE_DOWN, false);
    if (state & CS_GRABBED) {
        endGrab(button);
        return true;
    }
    int tool = currentTool();
    if (tool == T_BROWSE && scrollbarMouseUp(button, hScrollbar, vScrollbar))
        return true;
    bool inside = pointInRect(rect, mousex, mousey);
    if (button == 2 || button == 3) {
        if (button == 2 && !isLocked() && tool == T_BROWSE) {
            char *data = nullptr;
            uint32_t length = 0;
            if (LRdisplay != nullptr)
                LRdisplay->getTransferData(data, length, nullptr, kTransferSelection, kTransferText);
            // Missing data becomes an empty string. The text is copied, so the buffer can be freed
            // at once.
            std::string text(data != nullptr ? data : "", data != nullptr ? length : 0);
            delete[] data;
            // With both modes off, the next call places a plain caret instead of extending a
            // selection left from before.
            LRfieldmouse.extendMode = LRfieldmouse.wordMode = false;
            moveFocusToPoint(mousex, mousey);
            if (!text.empty())
                insertTransferText(std::move(text));
            return true;
        }
        messageWithNumber(inside ? "mouseUp" : "mouseRelease", button);
        return true;
    }
    switch (tool) {
    case T_FIELD:
    case T_POINTER:
        pointerMouseUp();
        return true;
    case T_HELP:
        message("help");
        return true;
    case T_BROWSE:
        return mouseUpBrowse();
    default:
        return false;
    }
}

bool LRField::mouseUpBrowse()
{
    // There is no return here: after ending its selection, locked text goes on to the link and
    // mouseUp steps.
    if (getStateBit(FS_MOUSE_DOWN_TRACK)) {
        endSelection();
        clearTextUndo();
        message("selectionChanged");
    }
    if (getStateBit(FS_DROP_TARGET)) {
        dropDraggedText();
        return true;
    }
    if (!isLocked() && !commandDown())
        return true;
    bool inside = pointInRect(rect, mousex, mousey);
    LRFieldMouseState &m = LRfieldmouse;
    if (!inside) {
        m.forgetLink();
        messageWithText("mouseRelease", LRStringRef("1"));
        return true;
    }
    bool empty = shown == nullptr || (shown->next() == shown && shown->getLength() == 0);
    // The release counterpart of the test in mouseDownBrowse: below a list's lines there is
    // nothing to click, so mouseRelease is sent instead of mouseUp.
    if (isList() && (empty || mousey - textOriginY() > textHeight)) {
        messageWithText("mouseRelease", LRStringRef("1"));
        return true;
    }
    // linkPressed is false if the pointer had left the link at the last move, so sliding off
    // before the release cancels the click.
    if (m.linkField == this && m.linkPressed) {
        LRTextParagraph *p = m.linkParagraph;
        markLinkPressed(false);
        p->setVisited(m.linkStart, m.linkEnd, true);
        const std::string *link = p->getLinkTextAt(m.linkStart);
        // The run's link text if it has one, otherwise the characters of the link themselves. It
        // is copied before forgetLink clears the range and before a script can change the text.
        std::string text = link != nullptr && !link->empty()
                               ? *link
                               : std::string(p->getText().substr(m.linkStart, m.linkEnd - m.linkStart));
        m.forgetLink();
        redraw(rect, true);
        // A handler that takes linkClicked ends the click here. With any other result mouseUp is
        // sent as well.
        if (messageWithText("linkClicked", LRStringRef(text)) == ES_NORMAL)
            return true;
    }
    m.forgetLink();
    messageWithText("mouseUp", LRStringRef("1"));
    return true;
}

// The field's own dragged text dropped on it: moved there, or copied with
// the copy modifier; dropped inside the selection, only the caret moves.
void LRField::dropDraggedText()
{
    // Sets dropOffset from the release point, which may differ from the last move. It is read
    // before the drag state is cleared.
    showCaretAtMouse();
    uint32_t at = dropOffset;
    setState(FS_DROP_TARGET | FS_DRAGGING_TEXT, false);
    LRdragstate.sourceLeft(this);
    uint32_t s, e;
    if (!getSelectedRange(false, s, e, true, false))
        return;
    // Both ends count as inside, because text moved to its own edge would land where it already
    // is.
    if (at >= s && at <= e) {
        clearSelection(false, false);
        LRfieldmouse.extendMode = false;
        moveFocusToPoint(mousex, mousey);
        showCaret(true, true);
        return;
    }
    LRTextParagraph *copied = copySelectedParagraphs();
    if (copied == nullptr)
        return;
    // A field that cannot take the text (locked while the drag went on)
    // keeps it where it was: a move never loses it.
    if (!takesPaste()) {
        // The copied paragraphs belong to this method until they are pasted, so giving up has to
        // free them.
        deleteParagraphs(copied);
        redraw(rect, true);
        return;
    }
    // A move gives up the selected text only once all of it is in at the
    // drop point: a copy or a paste that takes less leaves the source as
    // it was.
    bool moving = !copyModifierDown();
    // Both sizes are taken before the paste, so that the check below can tell whether the whole
    // text arrived.
    uint32_t length = getTextSize(copied);
    uint32_t before = getTextSize(shown);
    selectRange(at, at, true);
    pasteParagraphs(copied, true);
    if (moving && length >= e - s && getTextSize(shown) == before + length) {
        // A paste ahead of the source pushes it along. Moving 10 to 15 to offset 4 puts the source
        // at 15 to 20, which is what gets removed. Moving it to 30 leaves the source in place, but
        // its removal brings the drop point back to 25.
        uint32_t shift = at < s ? length : 0;
        replaceRange(0, s + shift, e + shift, LRStringRef(""));
        if (at > e)
            at -= e - s;
    }
    selectRange(at, at + length, true);
    setState(FS_TEXT_CHANGED, true);
}

bool LRField::doubleDown(uint16_t button)
{
    ensureLayout();
    if (button != 1 || currentTool() != T_BROWSE)
        return LRControl::doubleDown(button);
    if (scrollbarDoubleDown(button, hScrollbar, vScrollbar))
        return true;
    LRfieldstate.setClickField(this);
    clickPointX = mousex;
    clickPointY = mousey;
    // Double pressing unlocked text starts a selection with the last argument true, where a single
    // press passes false. Lists that toggle their lines are left out, since there the second press
    // should toggle again.
    if (!isLocked() && !commandDown() && !(isList() && getFlag(FF_TOGGLE_HILITES))) {
        setState(FS_MOUSE_DOWN, true);
        startSelection(mousex, mousey, true);
        return true;
    }
    // The second press is handled as an ordinary one, so two quick clicks toggle twice. doubleUp
    // matches it with a mouseUp.
    if (isList() && getFlag(FF_TOGGLE_HILITES))
        mouseDown(button);
    return LRControl::doubleDown(button);
}

bool LRField::doubleUp(uint16_t button)
{
    ensureLayout();
    if (button != 1 || currentTool() != T_BROWSE)
        return LRControl::doubleUp(button);
    // Ends the selection that doubleDown started and returns, so the base class does not see this
    // release.
    if (getStateBit(FS_MOUSE_DOWN_TRACK)) {
        setState(FS_MOUSE_DOWN, false);
        endSelection();
        clearTextUndo();
        message("selectionChanged");
        return true;
    }
    if (getStateBit(FS_DROP_TARGET)) {
        setState(FS_DROP_TARGET | FS_MOUSE_DOWN, false);
        if (LRStack *stack = getStack())
            stack->resetCursor(true);
    }
    if (scrollbarDoubleUp(button, hScrollbar, vScrollbar))
        return true;
    // FS_MOUSE_DOWN is still set on purpose: mouseUp clears it itself and would return early
    // without it.
    if (isList() && getFlag(FF_TOGGLE_HILITES))
        return mouseUp(button);
    setState(FS_MOUSE_DOWN, false);
    return LRControl::doubleUp(button);
}

bool LRField::mouseMove(int16_t x, int16_t y)
{
    ensureLayout();
    if ((!isShown() && !LRshowinvisibles) || getStateBit(FS_CONVERTING) ||
        (getFlag(F_DISABLED) && currentTool() == T_BROWSE))
        return false;
    // A bar that takes the move comes before the text, and the I-beam must not linger over it.
    if (scrollbarMouseMove(x, y, hScrollbar, vScrollbar)) {
        if (getStateBit(FS_IBEAM)) {
            setState(FS_IBEAM, false);
            if (LRStack *stack = getStack())
                stack->endIBeam();
        }
        return true;
    }
    // The hilite follows the pointer without a press. Only a real movement inside the text
    // rectangle counts, and a line already hilited is left alone, which avoids needless redraws.
    if (isList() && isLocked() && getFlag(FF_AUTO_ARM) && (x != mousex || y != mousey) &&
        pointInRect(getTextRect(), x, y)) {
        int32_t top;
        uint32_t offset;
        LRTextParagraph *p = paragraphAt(y, top, offset);
        if (p != nullptr && !p->isHilited()) {
            unhiliteAllLines();
            p->setHilited(true);
            focusParagraph = p;
            focusY = top;
            redraw(rect, true);
        }
    }
    if (getStateBit(FS_MOUSE_DOWN_TRACK)) {
        // A pointer that has not moved extends nothing here; dragScrollTimer covers one held still
        // outside the text.
        if (x != mousex || y != mousey) {
            mousex = x;
            mousey = y;
            extendSelection(x, y);
        }
        // Locked text continues, because the link under the pointer still has to be followed.
        if (!isLocked())
            return true;
    }
    bool over = LRControl::mouseMove(x, y);
    // With both bars present, the corner between them counts as outside the field.
    if (currentTool() == T_BROWSE && vScrollbar != nullptr && hScrollbar != nullptr) {
        LRRect v = vScrollbar->getRect(), h = hScrollbar->getRect();
        if (x >= v.x && y >= h.y)
            over = false;
    }
    LRFieldMouseState &m = LRfieldmouse;
    if (isLocked()) {
        if (m.linkField == this && getStateBit(FS_MOUSE_DOWN)) {
            LRTextParagraph *p;
            uint32_t start, end;
            // Matching the paragraph and the start tells the pressed link from another one. Moving
            // off it clears the hilite, and coming back while the button is down restores it.
            bool on = linkAtPoint(x, y, p, start, end) && p == m.linkParagraph && start == m.linkStart;
            if (on != m.linkPressed)
                markLinkPressed(on);
        }
        return over;
    }
    LRStack *stack = getStack();
    bool browse = currentTool() == T_BROWSE;
    // FS_IBEAM remembers that beginIBeam was called, so repeated moves do not call it again and
    // endIBeam is called once for it.
    if (over && browse && !getStateBit(FS_IBEAM)) {
        setState(FS_IBEAM, true);
        if (stack != nullptr)
            stack->beginIBeam();
    } else if ((!over || !browse) && getStateBit(FS_IBEAM)) {
        setState(FS_IBEAM, false);
        if (stack != nullptr)
            stack->endIBeam();
    }
    if (getStateBit(FS_DROP_TARGET))
        showCaretAtMouse();
    if (over && LRactivefield == this)
        updateCursor();
    return over;
}

void LRField::loseMouse()
{
    // Tested before the bits are cleared below, or the stack would not be told that the I-beam
    // ended.
    if (getStateBit(FS_IBEAM)) {
        if (LRStack *stack = getStack())
            stack->endIBeam();
    }
    setState(FS_MOUSE_DOWN_TRACK | 0x4000 | 0x8000 | FS_IBEAM, false);
    LRfieldmouse.extendMode = LRfieldmouse.wordMode = false;
    // LRfieldmouse is shared, so a link pressed in another field is left to that field.
    if (LRfieldmouse.linkField == this)
        LRfieldmouse.forgetLink();
    // While a drag is pending, the field gives up the mouse and sends dragLeave, and the base
    // class is not called.
    if (LRdisplay != nullptr && LRdisplay->dragPending) {
        // The drop caret goes with the drag: what stays is the selection.
        bool showedDropCaret = getStateBit(FS_DROP_TARGET);
        setState(FS_DROP_TARGET | FS_MOUSE_DOWN, false);
        if (showedDropCaret)
            redraw(rect, true);
        if (LRmousecontrol == this)
            LRcontrolstate.setMouseControl(nullptr);
        message("dragLeave");
        return;
    }
    LRControl::loseMouse();
}

void LRField::showCaretAtMouse()
{
    // The selection being dragged stays; a caret of its own shows where the
    // drop would land.
    int32_t top;
    uint32_t offset;
    LRTextParagraph *p = paragraphAt(mousey, top, offset);
    if (p == nullptr)
        return;
    uint32_t start, end;
    p->getOffsetAtPoint(mousex - textOriginX(), mousey - textOriginY() - top, textAlign,
                        fixedLineHeight, start, end, getTextFont(), false, false);
    // Under the last line the drop lands at the end of the last paragraph, whatever the horizontal
    // position.
    if (mousey - textOriginY() >= top + p->getHeight(fixedLineHeight))
        start = p->getLength();
    // A position in the whole text: 3 characters into a paragraph that starts at 14 gives 17.
    dropOffset = offset + start;
    redraw(rect, true);
}

void LRField::enterAsDropTarget()
{
    // Locked text, or a drag that carries something other than text, is not accepted.
    if (isLocked() || LRdragdata == nullptr || LRdragdata->getType() != TF_TEXT || LRdisplay == nullptr)
        return;
    setState(FS_DROP_TARGET, true);
    setState(FS_MOUSE_DOWN, false);
    LRdisplay->dropAccepted = true;
    showCaretAtMouse();
    // Starts the repeating timer; dragScrollTimer adds the next one itself while the drag lasts.
    LRpendingmessages.addTimer(this, kDragScrollMessage, int32_t(LRsyncrate));
}

void LRField::updateCursor()
{
    LRStack *stack = getStack();
    if (stack == nullptr)
        return;
    // The character under the pointer must start inside the selection, whose end is excluded: a
    // selection from 3 to 7 covers hits 3 to 6.
    uint32_t s, e, hs, he;
    bool over = getSelectedRange(false, s, e, false, false) && s != e &&
                locateTextAtPoint(false, false, false, true, hs, he) && s <= hs && hs < e;
    stack->setCursor(over ? 1 : 9, false);
}

void LRField::insertTransferText(std::string text)
{
    if (LRactivefield != nullptr)
        LRactivefield->clearSelection(false, false);
    // Text shorter than 32 bytes is sent byte by byte as if typed. A byte whose keyDown a script
    // takes gets no insertion but does get a keyUp: if "b" of "abc" is taken, "ac" goes in. Longer
    // text sends no key messages.
    if (text.size() < 32) {
        std::string kept;
        for (char c : text) {
            LRStringRef one(&c, 1);
            if (messageWithText("keyDown", one) != ES_NORMAL)
                kept += c;
            messageWithText("keyUp", one);
        }
        text = std::move(kept);
    }
    setState(FS_TEXT_CHANGED, true);
    // The scripts may have taken every byte, or the field may have no focus paragraph. There is
    // then nothing to insert.
    if (text.empty() || focusParagraph == nullptr) {
        relayoutFocusParagraph();
        return;
    }
    // Read before the insertion, so that s is the offset at which the new text starts.
    uint32_t s, e;
    getSelectedRange(false, s, e, true, false);
    focusParagraph->insertText(text.data(), uint32_t(text.size()));
    textChanged();
    relayout();
    // The caret goes after the new text: 5 bytes put in at 10 give 15. findParagraph is then asked
    // which paragraph holds that offset, and rs becomes the position inside it.
    uint32_t at = s + uint32_t(text.size());
    uint32_t rs = at, re = at;
    focusParagraph = findParagraph(shown, rs, re);
    focusParagraph->setSelection(rs, rs, false, false);
    focusY = getParagraphY(focusParagraph);
    redraw(rect, true);
}

void LRField::dragScrollTimer()
{
    if (openCount == 0)
        return;
    bool outside = !pointInRect(getTextRect(), mousex, mousey);
    // A pointer held still outside the text sends no new moves, so the timer repeats the last
    // position to keep the selection or the drop point following.
    if (getStateBit(FS_MOUSE_DOWN_TRACK)) {
        if (outside)
            extendSelection(mousex, mousey);
    } else if (getStateBit(FS_DROP_TARGET)) {
        if (outside)
            showCaretAtMouse();
    } else {
        // Neither a selection nor a drop is going on, so no new timer is added and the repetition
        // ends.
        return;
    }
    if (LRdisplay != nullptr)
        LRpendingmessages.addTimer(this, kDragScrollMessage, int32_t(LRsyncrate));
}

// The keyboard focus of a field: taking and losing it with their messages
// ("openField" or "focusIn", "closeField", "exitField" or "focusOut"), the
// caret that marks the insertion point while the field has it, and the
// timer that blinks the caret.
#include <cstring>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "fields/LRField.h"
#include "fields/LRTextParagraph.h"
#include "objects/LRGlobalProperties.h"
#include "objects/LRPendingMessages.h"

// The caret blink timer's message.
static const char kBlinkMessage[] = "internal";

void LRField::focusIn()
{
    ensureLayout();
    if (openCount == 0 || !getFlag(F_TRAVERSAL_ON) || getStateBit(CS_KFOCUSED))
        return;
    state |= CS_KFOCUSED;
    // The rectangle grows round its focus border.
    if (hasFocusBorder()) {
        rectInset(rect, rect, -LRfocusborderwidth);
        layoutScrollbars();
    }
    if (!isList()) {
        // A field of this stack still showing a selection gives it up; one
        // in another window keeps it.
        if (LRactivefield != nullptr && LRactivefield != this && LRactivefield->getStack() == getStack())
            LRactivefield->clearSelection(true, true);
        LRfieldstate.setActiveField(this);
        if (LRfoundfield == this)
            clearFound();
        LRfieldstate.setCaretDrawn(true);
        redraw(rect, true);
        // Without an interface the caret does not blink (and its timer
        // would keep a script's engine from ending).
        if (LRdisplay != nullptr && LRnoui == 0)
            LRpendingmessages.addTimer(this, kBlinkMessage, int32_t(LRblinkrate));
        message(getFlag(FF_LOCK_TEXT) ? "focusIn" : "openField");
    } else {
        redraw(rect, true);
        message("focusIn");
    }
}

bool LRField::focusNext(bool restart)
{
    return LRControl::focusNext(restart);
}

bool LRField::focusPrevious(bool restart)
{
    return LRControl::focusPrevious(restart);
}

void LRField::focusOut()
{
    if (!getStateBit(CS_KFOCUSED))
        return;
    bool grown = hasFocusBorder();
    state &= ~CS_KFOCUSED;
    LRRect old = rect;
    if (grown) {
        rectInset(rect, rect, LRfocusborderwidth);
        layoutScrollbars();
    }
    LRfieldstate.setCaretDrawn(false);
    if (isList()) {
        redraw(old, true);
        message("focusOut");
        return;
    }
    if (LRdisplay != nullptr)
        LRpendingmessages.cancelMessages(this, kBlinkMessage);
    redraw(old, true);
    if (getFlag(FF_LOCK_TEXT)) {
        message("focusOut");
    } else if (getStateBit(FS_TEXT_CHANGED)) {
        message("closeField");
        if (!getStateBit(CS_KFOCUSED))
            setState(FS_TEXT_CHANGED, false);
    } else {
        message("exitField");
    }
    // A selection keeps the field active until another field takes it.
    if (!getStateBit(CS_KFOCUSED) && LRactivefield == this && !showsSelection())
        LRfieldstate.setActiveField(nullptr);
}

bool LRField::showsSelection() const
{
    return (focusParagraph != nullptr && focusParagraph->hasSelection()) ||
           (firstSelected != nullptr && firstSelected != lastSelected);
}

void LRField::timer(LRStringRef msg, LRParameter *params)
{
    ensureLayout();
    if (msg.view() == "internal2") {
        dragScrollTimer();
        return;
    }
    if (msg.view() != kBlinkMessage) {
        LRControl::timer(msg, params);
        return;
    }
    // A closed field, or one that lost the focus, blinks no more.
    if (openCount == 0 || !getStateBit(CS_KFOCUSED))
        return;
    LRfieldstate.setCaretDrawn(!LRcaretdrawn);
    LRRect caret = getCaretRect();
    if (caret.width != 0)
        redraw(caret, true);
    if (LRdisplay != nullptr)
        LRpendingmessages.addTimer(this, kBlinkMessage, int32_t(LRblinkrate));
}

LRRect LRField::getCaretRect()
{
    ensureLayout();
    LRRect none{0, 0, 0, 0};
    if (shown == nullptr || isList())
        return none;
    LRRect text = getTextRect();
    // Two pixels taller, one higher.
    LRRect caret = caretInWindow();
    caret.y = int16_t(caret.y - 1);
    caret.width = 1;
    caret.height = uint16_t(caret.height + 2);
    rectIntersect(caret, caret, text);
    return caret;
}

void LRField::drawCaret(LRDisplay *display)
{
    // The caret is the screen's editing state, not part of the card.
    if (display->isPrinter())
        return;
    ensureLayout();
    if (getStateBit(FS_DROP_TARGET) && shown != nullptr) {
        uint32_t at = dropOffset, end = dropOffset;
        LRTextParagraph *p = findParagraph(shown, at, end);
        LRRect r = p->getCaretRect(at, textAlign, fixedLineHeight, getTextFont());
        r.x = int16_t(r.x + textOriginX());
        r.y = int16_t(r.y + textOriginY() + getParagraphY(p) - 1);
        r.height = uint16_t(r.height + 2);
        rectIntersect(r, r, getTextRect());
        setTextColor(display, SLOT_FORE);
        if (r.width != 0 && r.height != 0)
            display->fillRect(r);
        return;
    }
    // Under the Macintosh look a selection shows no caret.
    if (!getStateBit(CS_KFOCUSED) || !LRcaretdrawn || focusParagraph == nullptr ||
        focusParagraph->hasSelection() || firstSelected != lastSelected)
        return;
    if (getFlag(FF_LOCK_TEXT) && !isList())
        return;
    LRRect caret = getCaretRect();
    if (caret.width == 0 || caret.height == 0)
        return;
    setTextColor(display, SLOT_FORE);
    display->fillRect(caret);
}

// Drawing a card: its background, then its controls in layer order, each
// clipped to where the area meets it.
#include "controls/LRControl.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "stacks/LRCard.h"
#include "stacks/LRCardRefWalk.h"
#include "stacks/LRControlRef.h"
#include "stacks/LRStack.h"

void LRCard::redraw(const LRRect &area, bool whole)
{
    if (LRStack *stack = getStack())
        stack->redraw(area, whole);
}

void LRCard::drawBackground(LRDisplay *display, const LRRect &area)
{
    // The background slot up the card's stack. With none set, Macintosh
    // cards are white; Motif and Windows 95 cards show the display's
    // background, as those looks' windows do, so that the white light
    // edges of their bevels stand out.
    if (LRlookandfeel == LF_MACINTOSH && !slotSetInChain(SLOT_BACK)) {
        display->setFillStyle(FS_SOLID, nullptr, 0, 0);
        display->setForeground(*display->getWhite());
    } else {
        LRStack *stack = getStack();
        int mode = stack != nullptr ? stack->getMode() : WM_CLOSED;
        bool listMenu = LRlookandfeel == LF_WINDOWS_95 && (mode == WM_OPTION || mode == WM_COMBO);
        setForeground(display, SLOT_BACK, false, listMenu);
    }
    display->fillRect(area);
    display->setFillStyle(FS_SOLID, nullptr, 0, 0);
}

void LRCard::render(LRDisplay *display, const LRRect &area)
{
    if (display == nullptr)
        return;
    display->setClip(area);
    drawBackground(display, area);
    LRCardRefWalk walk(this);
    for (LRControlRef *ref : cardRefList(refs)) {
        LRControl *control = ref->getControl();
        if (control == nullptr)
            continue;
        LRRect meet;
        rectIntersect(meet, area, control->getRect());
        if (meet.width != 0 && meet.height != 0)
            control->drawClipped(display, meet);
    }
    if (state & CS_MARQUEE) {
        // The marquee last: black dashes on white, 4 on and 4 off.
        static const uint8_t dashes[] = {4, 4};
        display->setLineAttributes(0, LINE_DOUBLE_DASH, 0, 0);
        display->setDashes(0, dashes, 2);
        display->setForeground(*display->getBlack());
        display->setBackground(*display->getWhite());
        display->drawRect(marquee);
        display->setLineAttributes(0, LINE_SOLID, 0, 0);
        display->setBackground(*display->getWhite());
    }
    display->clearClip();
}

// Drawing a card: its background, then its controls in layer order, each
// clipped to where the area meets it.
#include "controls/LRControl.h"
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

void LRCard::render(LRDisplay *display, const LRRect &area)
{
    if (display == nullptr)
        return;
    uint16_t index;
    display->setClip(area);
    display->setFillStyle(FS_SOLID, nullptr, 0, 0);
    display->setForeground(getColorIndex(SLOT_BACK, index) ? colors[index] : *display->getWhite());
    display->fillRect(area);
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

// What a stack does when its window is moved, resized, collapsed or
// entered by the mouse, and the deferred destruction of a closed stack.
// The window code reports the platform's side; these send the messages.
#include "core/LRGlobals.h"
#include "objects/LRDispatch.h"
#include "stacks/LRCard.h"
#include "stacks/LROpenStackList.h"
#include "stacks/LRStack.h"
#include "stacks/LRStackRings.h"

// Takes over the position and size reported for the window. Reports are ignored while the screen
// is locked or the stack is closed.
void LRStack::takeWindowGeometry(const LRRect &reported, bool send)
{
    if (LRlockscreen > 0 || openCount == 0)
        return;
    // Both coordinates at -1 mean that no position was reported; a single -1 is an ordinary
    // coordinate.
    bool hasPosition = !(reported.x == -1 && reported.y == -1);
    if (hasPosition && (reported.x != rect.x || reported.y != rect.y)) {
        rect.x = reported.x;
        rect.y = reported.y;
        if (send) {
            setState(CS_POSITION_SET, true);
            if (currentCard != nullptr)
                currentCard->messageWithTwoNumbers("moveStack", rect.x, rect.y);
        }
    }
    // A width or height of zero means that no size was reported, and the old size stays.
    if (reported.width != 0 && reported.height != 0 &&
        (reported.width != rect.width || reported.height != rect.height)) {
        uint16_t oldWidth = rect.width, oldHeight = rect.height;
        rect.width = reported.width;
        rect.height = reported.height;
        // The stack was open on entry, but the moveStack message sent above may have led to its
        // closing.
        if (openCount != 0)
            applyWindowResize(oldWidth, oldHeight);
    }
}

void LRStack::applyWindowResize(uint16_t oldWidth, uint16_t oldHeight)
{
    createBuffer();
    // Redrawing is held back while the card changes size and handles resizeStack, so that it is
    // drawn once at the end. If a caller had already deferred it, the flag stays set and the
    // redraw is left to that caller.
    bool wasDeferred = getStateBit(CS_DEFER_REDRAW);
    setState(CS_DEFER_REDRAW, true);
    if (currentCard != nullptr) {
        // The card is as high as the window plus the rows of the menu
        // bar group hidden above it.
        const LRRect &cardRect = currentCard->getRect();
        // With a window height of 400 and 22 rows hidden the card is 422 high. The old height in
        // the message gets the same 22 added, so both heights are measured alike.
        uint16_t full = uint16_t(rect.height + menubarScroll);
        // A card that already has this size is not resized and gets no message.
        if (cardRect.width != rect.width || cardRect.height != full) {
            currentCard->setSize(rect.width, full);
            currentCard->messageWithFourNumbers("resizeStack", rect.width, full, oldWidth,
                                                uint16_t(oldHeight + menubarScroll));
        }
    }
    if (!wasDeferred) {
        setState(CS_DEFER_REDRAW, false);
        if (currentCard != nullptr)
            currentCard->redraw(currentCard->getRect(), true);
    }
}

void LRStack::iconify()
{
    // A repeated report must not notify the main loop or send the message twice.
    if (getStateBit(CS_ICONIFIED))
        return;
    LRmainloop.stackIconified();
    setState(CS_ICONIFIED, true);
    if (currentCard != nullptr)
        currentCard->message("iconifyStack");
}

void LRStack::uniconify()
{
    if (!getStateBit(CS_ICONIFIED))
        return;
    if (LRiconicstacks > 0)
        LRmainloop.stackRestored();
    // The state changes before the message goes out, so a handler already finds the stack
    // restored.
    setState(CS_ICONIFIED, false);
    if (currentCard != nullptr) {
        currentCard->message("uniconifyStack");
        currentCard->redraw(currentCard->getRect(), true);
    }
    resetCursor(true);
}

void LRStack::enterWindow()
{
    resetCursor(false);
    if (currentCard != nullptr)
        currentCard->message("mouseEnter");
}

// Puts the main stack this stack belongs to on the list of stacks to destroy, if nothing of it is
// open any more. Nothing is deleted here.
void LRStack::scheduleDestroy()
{
    if (LRdispatcher == nullptr)
        return;
    LRStack *main = this;
    // Climbs from a substack through its owners to the main stack. If an owner is missing or is
    // not a stack, nothing is scheduled.
    while (!LRdispatcher->isMainStack(main)) {
        LRObject *up = main->getOwner();
        if (up == nullptr || up->getType() != CT_STACK)
            return;
        main = static_cast<LRStack *>(up);
    }
    // The home stack is exempt, and so is a stack without its destroy flag set.
    if (main->openCount != 0 || main == LRdispatcher->getHomeStack() ||
        !main->getFlag(F_DESTROY_STACK) || LRstackstodestroy == nullptr)
        return;
    bool substackOpen = false;
    // One open substack is enough to keep the whole main stack.
    forEachInRing(main->substacks, [&](LRStack *s) { substackOpen |= s->openCount != 0; });
    if (!substackOpen)
        LRstackstodestroy->add(main);
}

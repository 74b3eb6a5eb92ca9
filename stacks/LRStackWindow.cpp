// Opening and closing stacks. Stack windows are not built: an open stack
// counts its opens, keeps its mode and gets the open and close messages,
// but nothing is shown.
#include "stacks/LRStack.h"

#include "core/LRGlobals.h"
#include "stacks/LRCard.h"
#include "stacks/LRRecentCards.h"

bool LRStack::openWindow(int requestedMode)
{
    if (isBeingDestroyed() || getStateBit(CS_CLOSING) || getStateBit(CS_OPENING))
        return true;
    // A stack opened before it had a mode (the script's own stack) takes
    // the mode of its style.
    if (openCount > 0 && mode == 0)
        mode = getStyle() != 0 ? getStyle() + 2 : 1;
    int m = requestedMode;
    if (m == 16)
        m = openCount > 0 ? mode : getStyle() != 0 ? getStyle() + 2 : 1;
    if (m == 1 && isCantModify())
        m = 2;
    if (openCount > 0 && m == mode) {
        bringToFront();
        if (getFlag(F_DYNAMIC_PATHS))
            LRdynamiccard = currentCard;
        return true;
    }
    uint8_t lockMessages = LRlockmessages;
    if (openCount > 0) {
        LRlockmessages = 1;
        close();
    }
    mode = m;
    if (currentCard == nullptr)
        currentCard = cards;
    if (currentCard == nullptr) {
        LRlockmessages = lockMessages;
        return true;
    }
    open();
    LRCard *k = currentCard;
    k->open();
    k->setSize(rect.width, rect.height);
    setState(CS_OPENING, true);
    if (getFlag(F_DYNAMIC_PATHS))
        LRdynamiccard = k;
    // A handler that went to another card does not stop the open.
    bool ok = k->message("preOpenStack") != ES_ERROR || currentCard != k;
    if (ok && currentCard == k)
        ok = (k->sendBackgroundMessage("preOpenBackground", nullptr) &&
              (currentCard != k || k->message("preOpenCard") != ES_ERROR)) ||
             currentCard != k;
    if (ok && currentCard == k && (mode == 1 || mode == 2) && LRrecentcards != nullptr)
        LRrecentcards->addCard(k);
    if (ok)
        ok = k->message("openStack") != ES_ERROR || currentCard != k;
    if (ok && currentCard == k)
        ok = (k->sendBackgroundMessage("openBackground", nullptr) &&
              (currentCard != k || k->message("openCard") != ES_ERROR)) ||
             currentCard != k;
    setState(CS_OPENING, false);
    LRlockmessages = lockMessages;
    return ok;
}

void LRStack::close()
{
    if (openCount == 0)
        return;
    if (getStateBit(CS_CLOSING)) {
        setState(CS_CLOSING, false);
        return;
    }
    if (isEditingBackground())
        stopEditingBackground();
    setState(CS_CLOSING, true);
    LRCard *k = currentCard;
    if (k != nullptr && !isBeingDestroyed()) {
        k->message("closeCard");
        k->sendBackgroundMessage("closeBackground", nullptr);
        k->message("closeStack");
    }
    if (k != nullptr)
        k->close();
    if (LRmousestack == this)
        LRmousestack = nullptr;
    setState(CS_ICONIFIED, false);
    LRObject::close();
    leaveOpenStacks();
    setState(CS_CLOSING, false);
}

bool LRStack::takeWindowFrom(LRStack *other)
{
    if (other == nullptr || other == this)
        return true;
    int otherMode = other->getMode();
    uint8_t lockMessages = LRlockmessages;
    LRlockmessages = 1;
    other->close();
    LRlockmessages = lockMessages;
    if (other->getOpenCount() != 0)
        return false;
    // The window keeps its place and size: the stack takes them over.
    rect.x = other->getRect().x;
    rect.y = other->getRect().y;
    mode = otherMode;
    return true;
}

// The window events a stack handles: the keyboard focus of its window
// (suspend and resume), the navigation and editing keys its current card
// leaves, the mouse passed on to the card, and the stack's "idle" timer.
#include <cctype>

#include "controls/LRButton.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "objects/LRDispatch.h"
#include "objects/LRGlobalProperties.h"
#include "objects/LRPendingMessages.h"
#include "stacks/LRCard.h"
#include "stacks/LRRecentCards.h"
#include "stacks/LRStack.h"

namespace {

enum : uint8_t { MOD_SHIFT = 1, MOD_COMMAND = 2, MOD_OPTION = 4 };
enum : uint32_t {
    KEY_LEFT = 0xFF51,
    KEY_UP = 0xFF52,
    KEY_RIGHT = 0xFF53,
    KEY_DOWN = 0xFF54,
    KEY_RETURN = 0xFF0D,
    KEY_ENTER = 0xFF8D,
};

} // namespace

bool LRStack::takesEvents() const
{
    return openCount != 0 && !getStateBit(CS_CLOSING);
}

void LRStack::focusIn()
{
    if (!takesEvents())
        return;
    LRstackstate.focusStack(this);
    if ((getMode() == 1 || getMode() == 2) && currentCard != nullptr && LRrecentcards != nullptr)
        LRrecentcards->addCard(currentCard);
    if (getStateBit(CS_SUSPENDED)) {
        setState(CS_SUSPENDED, false);
        if (currentCard != nullptr)
            currentCard->message("resumeStack");
    }
    if (getStateBit(CS_KFOCUSED))
        return;
    setState(CS_KFOCUSED, true);
    if (currentCard != nullptr && getTool(this) == T_BROWSE)
        currentCard->focusIn();
    updateMenubar();
    if (LRdisplay != nullptr) {
        if (scriptInfo & SI_IDLE)
            LRpendingmessages.addTimer(this, LRidlemessage, int32_t(LRidlerate));
        if (currentCard != nullptr && (currentCard->getScriptInfo() & SI_IDLE))
            LRpendingmessages.addTimer(currentCard, LRidlemessage, int32_t(LRidlerate));
    }
}

void LRStack::focusOut()
{
    if (!getStateBit(CS_KFOCUSED))
        return;
    LRstackstate.unfocusStack(this);
    setState(CS_KFOCUSED, false);
    if (openCount != 0 && currentCard != nullptr) {
        currentCard->message("suspendStack");
        setState(CS_SUSPENDED, true);
        currentCard->focusOut();
    }
}

bool LRStack::focusNext(bool restart)
{
    if (!takesEvents() || getFlag(F_CANT_MODIFY) || getTool(this) != T_BROWSE ||
        currentCard == nullptr)
        return false;
    return currentCard->focusNext(restart);
}

bool LRStack::focusPrevious(bool restart)
{
    if (!takesEvents() || getFlag(F_CANT_MODIFY) || getTool(this) != T_BROWSE ||
        currentCard == nullptr)
        return false;
    return currentCard->focusPrevious(restart);
}

// A key typed that is a mnemonic of the stack: the first entry whose
// button is shown and enabled is activated.
bool LRStack::activateMnemonic(LRStringRef text)
{
    if (text.empty())
        return false;
    uint8_t key = uint8_t(std::tolower(uint8_t(text.ptr[0])));
    for (const auto &[letter, button] : mnemonics)
        if (letter == key && button->isShown() && !button->getFlag(F_DISABLED)) {
            button->activate(true, key);
            return true;
        }
    return false;
}

// The arrow keys go from card to card in windows of modes 1 to 6.
bool LRStack::navigate(uint32_t key)
{
    if (!LRnavigationarrows || getMode() > 6)
        return false;
    bool command = (LRmodifiers & MOD_COMMAND) != 0;
    if (key == KEY_UP || key == KEY_DOWN) {
        if (LRrecentcards == nullptr)
            return false;
        if (command)
            LRrecentcards->goEnd(key == KEY_UP);
        else
            LRrecentcards->goRelative(key == KEY_UP ? -1 : 1);
        return true;
    }
    int selector = key == KEY_LEFT ? (command ? CT_FIRST : CT_PREV)
                                   : (command ? CT_LAST : CT_NEXT);
    LRCard *card = findCard(selector, LRStringRef(), CT_CARD);
    if (card != nullptr)
        setCurrentCard(card, true, false);
    return true;
}

bool LRStack::keyDown(LRStringRef text, uint32_t key)
{
    // An open menu takes every key.
    if (LRmenuobject != nullptr)
        return LRmenuobject->keyDown(text, key);
    if (!takesEvents() || currentCard == nullptr)
        return false;
    if (currentCard->keyDown(text, key))
        return true;
    if (key >= KEY_LEFT && key <= KEY_DOWN)
        return navigate(key);
    if ((key == KEY_RETURN || key == KEY_ENTER) && !(LRmodifiers & (MOD_COMMAND | MOD_OPTION))) {
        LRButton *button = currentCard->getActiveDefaultButton();
        if (button == nullptr)
            button = currentCard->getDefaultButton();
        if (button != nullptr) {
            button->activate(false, 0);
            return true;
        }
    }
    // The editing keys act on the selection, which is not kept yet.
    return activateMnemonic(text);
}

bool LRStack::keyUp(LRStringRef text, uint32_t key)
{
    if (!takesEvents() || currentCard == nullptr)
        return false;
    return currentCard->keyUp(text, key);
}

bool LRStack::mouseMove(int16_t x, int16_t y)
{
    if (!takesEvents() || currentCard == nullptr)
        return false;
    resetCursor(false);
    return currentCard->mouseMove(x, y);
}

bool LRStack::mouseDown(uint16_t button)
{
    return takesEvents() && currentCard != nullptr && currentCard->mouseDown(button);
}

bool LRStack::mouseUp(uint16_t button)
{
    if (!takesEvents() || currentCard == nullptr)
        return false;
    bool taken = currentCard->mouseUp(button);
    // The control under the mouse is found again.
    if (openCount != 0 && currentCard != nullptr && getMode() <= 6)
        currentCard->mouseMove(LRmousex, LRmousey);
    return taken;
}

bool LRStack::doubleDown(uint16_t button)
{
    return takesEvents() && currentCard != nullptr && currentCard->doubleDown(button);
}

bool LRStack::doubleUp(uint16_t button)
{
    return takesEvents() && currentCard != nullptr && currentCard->doubleUp(button);
}

bool LRStack::setFocus(LRControl *control)
{
    if (!takesEvents() || currentCard == nullptr || !currentCard->setKeyboardFocus(control))
        return false;
    LRstackstate.focusStackIfNone(this);
    return true;
}

void LRStack::loseMouse()
{
    if (LRmousestack == this)
        LRmainloop.setMouseStack(nullptr);
    if (currentCard != nullptr && getTool(this) != T_SELECT)
        currentCard->loseMouse();
}

void LRStack::timer(LRStringRef msg, LRParameter *params)
{
    if (msg.ptr != LRidlemessage) {
        LRObject::timer(msg, params);
        return;
    }
    // Only an open stack with the focus, an "idle" handler and the browse
    // tool hears "idle"; any other drops the timer until its next focus.
    if (!takesEvents() || !(scriptInfo & SI_IDLE) || !getStateBit(CS_KFOCUSED) ||
        getTool(this) != T_BROWSE)
        return;
    callExternalIdle();
    if (message(msg, params, true, true) == ES_ERROR) {
        reportError();
        return;
    }
    LRpendingmessages.addTimer(this, LRidlemessage, int32_t(LRidlerate));
}

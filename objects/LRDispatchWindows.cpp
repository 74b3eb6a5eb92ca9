// The dispatcher's routing of window events to the stack of the window:
// close requests, focus, keys, the mouse coming and going, double clicks,
// moves and resizes, collapsing.
#include <algorithm>
#include <cctype>

#include "controls/LRButton.h"
#include "core/LRGlobals.h"
#include "fields/LRField.h"
#include "fields/LRFieldEditState.h"
#include "images/LRImage.h"
#include "media/LRRecording.h"
#include "objects/LRDispatch.h"
#include "objects/LRPendingMessages.h"
#include "objects/LRGlobalProperties.h"
#include "stacks/LRCard.h"
#include "stacks/LROpenStackList.h"
#include "stacks/LRStack.h"

namespace {

constexpr uint8_t kOptionKey = 4;

} // namespace

void LRDispatch::windowCloseRequest(LRStack *stack)
{
    // A window that belongs to no stack arrives here as null, and the event is then dropped.
    if (stack == nullptr)
        return;
    LRCard *card = stack->getCurrentCard();
    // A stack without a current card has nobody to ask, which counts as not handled, so its window
    // still closes.
    LRExecStatus stat = card != nullptr ? card->message("closeStackRequest") : ES_NOT_HANDLED;
    // Any other status keeps the stack open. That covers a handler that ran to its end and also
    // one that stopped with an error.
    if (stat != ES_NOT_HANDLED && stat != ES_PASS)
        return;
    // The focus goes while the stack is still open, then the stack closes, and its destruction is
    // only scheduled, not done inside this event.
    stack->focusOut();
    stack->close();
    stack->scheduleDestroy();
}

void LRDispatch::windowFocusIn(LRStack *stack)
{
    if (stack != nullptr)
        stack->focusIn();
}

void LRDispatch::windowFocusOut(LRStack *stack)
{
    if (stack != nullptr)
        stack->focusOut();
}

bool LRDispatch::windowKeyDown(LRStack *stack, LRStringRef text, uint32_t keyCode)
{
    // While a menu is tracked its owner gets the key whatever the stack is, and its answer is
    // final: no mnemonic is tried.
    if (LRmenuobject != nullptr)
        return LRmenuobject->keyDown(text, keyCode);
    if (stack == nullptr)
        return false;
    // The stack has the first go at the key. The mnemonic search below sees only what it declined.
    if (stack->keyDown(text, keyCode))
        return true;
    if (!(LRmodifiers & kOptionKey) || text.empty() || LRstacks == nullptr)
        return false;
    // Only the first byte counts, in lower case, so "F" looks for the mnemonic "f". The inner cast
    // matters because tolower is undefined for a negative char.
    uint8_t key = uint8_t(std::tolower(uint8_t(text.ptr[0])));
    LRButton *button = LRstacks->findMnemonic(key);
    if (button == nullptr)
        return false;
    button->activate(false, keyCode);
    return true;
}

void LRDispatch::windowKeyUp(LRStack *stack, LRStringRef text, uint32_t keyCode)
{
    if (LRmenuobject != nullptr)
        LRmenuobject->keyUp(text, keyCode);
    else if (stack != nullptr)
        stack->keyUp(text, keyCode);
}

void LRDispatch::windowMouseEnter(LRStack *stack)
{
    if (stack != nullptr)
        stack->enterWindow();
}

void LRDispatch::windowMouseLeave(LRStack *stack)
{
    // This is the same call that windowMouseMove makes on the stack the mouse leaves. Unlike moves
    // and presses, it reaches the stack even while a menu is tracked.
    if (stack != nullptr)
        stack->loseMouse();
}

void LRDispatch::windowDoubleDown(LRStack *stack, uint16_t button)
{
    if (LRmenuobject != nullptr)
        LRmenuobject->doubleDown(button);
    else if (stack != nullptr)
        stack->doubleDown(button);
}

void LRDispatch::windowDoubleUp(LRStack *stack, uint16_t button)
{
    if (LRmenuobject != nullptr)
        LRmenuobject->doubleUp(button);
    else if (stack != nullptr)
        stack->doubleUp(button);
}

void LRDispatch::windowConfigured(LRStack *stack, const LRRect &reported)
{
    if (stack != nullptr)
        stack->takeWindowGeometry(reported, true);
}

void LRDispatch::windowIconified(LRStack *stack, bool iconified)
{
    if (stack == nullptr)
        return;
    if (iconified)
        stack->iconify();
    else
        stack->uniconify();
}

LRStack *LRDispatch::findStackByWindow(const LRDrawable *window)
{
    if (window == nullptr)
        return nullptr;
    // The main stacks form a ring, so the walk ends on coming back to the first one. An empty ring
    // is a null pointer and skips the loop.
    if (LRStack *s = mainStacks) {
        do {
            if (LRStack *found = s->findByWindow(window))
                return found;
            s = static_cast<LRStack *>(s->getNext());
        } while (s != mainStacks);
    }
    // Stacks shown as menus are looked up in their own list, after the ring.
    for (LRStack *menu : menuStacks)
        if (LRStack *found = menu->findByWindow(window))
            return found;
    return nullptr;
}

void LRDispatch::addMenuStack(LRStack *stack)
{
    // The list holds plain pointers and does not own them, so a stack has to be taken out with
    // removeMenuStack before it is deleted.
    menuStacks.push_back(stack);
}

void LRDispatch::removeMenuStack(LRStack *stack)
{
    // Takes out every entry for the stack. One that was never added changes nothing.
    menuStacks.erase(std::remove(menuStacks.begin(), menuStacks.end(), stack), menuStacks.end());
}

void LRDispatch::windowRedraw(LRStack *stack, const LRRect &area)
{
    if (stack != nullptr)
        stack->redrawRect(area);
}

LRDrawable *LRDispatch::windowOfStack(LRStack *stack)
{
    return stack != nullptr ? stack->getWindow() : nullptr;
}

LRDrawable *LRDispatch::windowForSheet()
{
    // The default stack is preferred only when it has a window. Otherwise the top stack is used,
    // and the answer is null if that has none either.
    LRStack *s = LRdefaultstack != nullptr && LRdefaultstack->getWindow() != nullptr ? LRdefaultstack : LRtopstack;
    return s != nullptr ? s->getWindow() : nullptr;
}

void LRDispatch::windowShowCursor(LRStack *stack)
{
    if (stack != nullptr)
        stack->resetCursor(false);
}

bool LRDispatch::windowBrowsing(LRStack *stack)
{
    return LRmenuobject == nullptr && stack != nullptr && stack->getTool(stack) == T_BROWSE;
}

bool LRDispatch::windowTextInput(LRStack *stack, const std::string &utf8, bool commit, uint32_t caret)
{
    return deliverTextInput(stack, utf8, commit, caret);
}

LRInputCaret LRDispatch::windowInputCaret(const LRDrawable *window, int32_t offset, LRRect &caret)
{
    LRField *field = LRactivefield;
    LRStack *stack = field != nullptr ? field->getStack() : nullptr;
    // The active field counts only when its own stack is the one shown in the asking window.
    if (window == nullptr || stack == nullptr || stack->getWindow() != window)
        return IC_NO_FIELD;
    if (field->getInlineInputPoint(offset, caret))
        return IC_PLACED;
    // Before a composition begins the input method places itself at the
    // caret.
    caret = field->getCaretRect();
    // A caret rectangle of height 0 means that the field shows no caret.
    return caret.height != 0 ? IC_PLACED : IC_NO_CARET;
}

void LRDispatch::windowsIdle() { idleRecording(); }

bool LRDispatch::sendDueMessages(double &now, double &nextDue, bool dispatch)
{
    return LRpendingmessages.sendDueMessages(now, nextDue, dispatch);
}

void *LRDispatch::imageCursor(uint16_t id)
{
    // A null search result stays null through dynamic_cast, so an unknown id answers null.
    auto *image = dynamic_cast<LRImage *>(findObjectById(CT_IMAGE, id));
    return image != nullptr ? image->makeCursor() : nullptr;
}

void LRDispatch::windowSizeLimits(LRStack *stack, uint16_t limits[4])
{
    stack->getSizeLimits(limits);
}

void LRDispatch::applicationSuspended(bool suspended)
{
    // Palettes are hidden or shown before the card hears "suspend" or "resume". On the way back
    // the windows are raised last, after the handler has run.
    if (LRstacks != nullptr)
        LRstacks->hidePalettes(suspended);
    if (LRCard *card = LRdefaultstack != nullptr ? LRdefaultstack->getCurrentCard() : nullptr)
        card->message(suspended ? "suspend" : "resume");
    if (!suspended && LRstacks != nullptr)
        LRstacks->raiseWindows();
}

void LRDispatch::backdropClick(bool down, uint16_t button)
{
    if (LRCard *card = LRdefaultstack != nullptr ? LRdefaultstack->getCurrentCard() : nullptr)
        card->messageWithNumber(down ? "mouseDownInBackdrop" : "mouseUpInBackdrop", button);
}

void LRDispatch::redrawWindows()
{
    if (LRstacks != nullptr)
        LRstacks->redrawAll(false);
}

void LRDispatch::raisePalettes()
{
    if (LRstacks != nullptr)
        LRstacks->keepPalettesOnTop();
}

bool LRDispatch::scriptMayAbort()
{
    // Both must agree: the global setting, and the default stack not having F_CANT_ABORT. Without
    // a default stack the global setting decides alone.
    return LRallowinterrupts && !(LRdefaultstack != nullptr && LRdefaultstack->getFlag(F_CANT_ABORT));
}

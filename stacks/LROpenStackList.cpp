/*
 * Keeps the open stacks front to back in one vector, whose order decides window numbers, redraws
 * and which stack gets a key first. For the list that is LRstacks, setTop() and remove() also
 * choose LRtopstack anew. The raising flag holds that order still while windows are raised.
 * Accelerators and mnemonics sit in lists of their own and are matched against the open stacks
 * when a key is looked up.
 */
#include "stacks/LROpenStackList.h"

#include <algorithm>
#include <cctype>

#include "controls/LRButton.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "objects/LRDispatch.h"
#include "objects/LRGlobalProperties.h"
#include "objects/LRPendingMessages.h"
#include "script/LRExecContext.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"
#include "stacks/LRTooltip.h"

namespace {

// Modifier bits of LRmodifiers that accelerators ignore.
enum : uint8_t { MOD_SHIFT = 1, MOD_CAPS_LOCK = 0x80 };
constexpr uint8_t kIgnoredModifiers = MOD_SHIFT | MOD_CAPS_LOCK;
constexpr int kLastMode = 15;
// The window class of stacks shown as system (utility) windows.
constexpr int kSystemWindowClass = 8;

// A stack that shows a button's menu, or the tooltip: open, but no window
// scripts list.
bool isHiddenFromScripts(const LRStack *stack)
{
    if (stack == LRtooltip)
        return true;
    const LRObject *owner = stack->getOwner();
    return owner != nullptr && owner->getType() == CT_BUTTON;
}

uint8_t foldKey(uint8_t key)
{
    return uint8_t(std::tolower(key));
}

} // namespace

LROpenStackList::~LROpenStackList()
{
    if (this == LRstacks)
        LRstackstate.setTopStack(nullptr);
}

void LROpenStackList::add(LRStack *stack)
{
    if (stack == nullptr)
        return;
    // A stack is listed at most once; adding it again to LRstacks only moves it to the front.
    if (!contains(stack))
        stacks.push_back(stack);
    if (this == LRstacks)
        setTop(stack);
}

void LROpenStackList::remove(LRStack *stack)
{
    std::erase(stacks, stack);
    chooseTopStack();
}

bool LROpenStackList::contains(const LRStack *stack) const
{
    return std::find(stacks.begin(), stacks.end(), stack) != stacks.end();
}

void LROpenStackList::setTop(LRStack *stack)
{
    // While raiseWindows() or keepPalettesOnTop() walks the vector, a call that comes back here
    // must not shift its elements.
    if (stacks.empty() || raising)
        return;
    auto at = std::find(stacks.begin(), stacks.end(), stack);
    // Moves one stack to the front and keeps the order of the rest: A B C with C raised becomes C
    // A B.
    if (at != stacks.end())
        std::rotate(stacks.begin(), at, at + 1);
    chooseTopStack();
}

void LROpenStackList::chooseTopStack()
{
    if (this != LRstacks)
        return;
    LRstackstate.setTopStack(nullptr);
    // The mode outranks the position: a stack of mode 1 at the back wins over one of mode 3 at the
    // front, and position decides only within a mode. The loop condition reads LRtopstack, so it
    // has to be cleared first; it stays null when no stack has a mode from 1 to 15.
    for (int mode = 1; mode <= kLastMode && LRtopstack == nullptr; mode++)
        for (LRStack *s : stacks)
            if (s->getMode() == mode) {
                LRstackstate.setTopStack(s);
                break;
            }
}

LRStack *LROpenStackList::getStackAt(uint32_t n) const
{
    // Numbers start at 1. A hidden stack still takes up its number and answers null, whereas
    // listProperty() leaves it out, so line n of that list need not be stack n here.
    if (n == 0 || n > stacks.size())
        return nullptr;
    LRStack *s = stacks[n - 1];
    return isHiddenFromScripts(s) ? nullptr : s;
}

bool LROpenStackList::holdsWindows() const
{
    return std::any_of(stacks.begin(), stacks.end(),
                       [](const LRStack *s) { return s->isShownInWindow(); });
}

void LROpenStackList::listProperty(LRExecContext &ctxt, int which) const
{
    ctxt.clear();
    bool first = true;
    // A property read may run a getProp handler that opens or closes
    // stacks: the walk goes over a copy.
    for (LRStack *stack : std::vector<LRStack *>(stacks)) {
        // The order of the tests matters: contains() compares addresses only, while
        // isHiddenFromScripts() reads the stack, which an earlier getProp handler may have
        // deleted.
        if (!contains(stack) || isHiddenFromScripts(stack))
            continue;
        LRExecContext value(ctxt);
        if (stack->getProperty(0, which, value, LRStringRef(), true) != ES_NORMAL)
            continue;
        if (value.format == VF_NUMBER)
            value.numberToText();
        ctxt.appendText(value.text, SEP_LINE, first);
        first = false;
    }
}

void LROpenStackList::closeAll()
{
    // The front is fetched anew on each pass because close() may change the list. remove() only
    // compares addresses, so it does no harm when the stack has already left.
    while (!stacks.empty()) {
        LRStack *front = stacks.front();
        // A stack open without a window (a script run without an
        // interface) hears no close messages at close-down.
        if (front->isShownInWindow())
            front->close();
        // A stack whose close left it open still leaves the list.
        remove(front);
    }
}

void LROpenStackList::destroyAll()
{
    uint8_t lockMessages = LRlockmessages;
    LRlockstate.lockMessages();
    while (!stacks.empty()) {
        LRStack *s = stacks.front();
        // The stack leaves the list before it is deleted, so the loop always advances. Main stacks
        // go through the dispatcher, which also unlinks them from its ring and replaces them as
        // default stack.
        stacks.erase(stacks.begin());
        if (LRdispatcher != nullptr && LRdispatcher->isMainStack(s))
            LRdispatcher->destroyStack(s, true);
        else
            delete s;
    }
    LRlockstate.lockMessages(lockMessages);
}

void LROpenStackList::redrawAll(bool everything)
{
    for (LRStack *s : std::vector<LRStack *>(stacks))
        s->redrawDirty(everything);
}

void LROpenStackList::raiseWindows()
{
    if (LRdisplay == nullptr)
        return;
    raising = true;
    // Raising from back to front leaves the first stack of the list on top.
    for (auto it = stacks.rbegin(); it != stacks.rend(); ++it)
        if ((*it)->getMode() != WM_ICONIFIED && (*it)->getWindow() != nullptr)
            LRdisplay->raiseWindow((*it)->getWindow());
    raising = false;
}

void LROpenStackList::keepPalettesOnTop()
{
    if (LRdisplay == nullptr || !LRraisepalettes || raising)
        return;
    raising = true;
    for (auto it = stacks.rbegin(); it != stacks.rend(); ++it)
        if ((*it)->getMode() > WM_MODELESS && (*it)->getMode() != WM_ICONIFIED && (*it)->getWindow() != nullptr &&
            (*it)->getFlag(F_VISIBLE))
            LRdisplay->raiseWindow((*it)->getWindow());
    raising = false;
}

void LROpenStackList::hidePalettes(bool suspend)
{
    if (LRdisplay == nullptr || !LRhidepalettes)
        return;
    // Only the window is hidden and F_VISIBLE is left alone, so the later call with suspend false
    // finds the same palettes and shows them again.
    for (LRStack *s : std::vector<LRStack *>(stacks)) {
        uint32_t attributes = 0;
        int windowClass = 0;
        s->getWindowClass(attributes, windowClass);
        if (s->getMode() != WM_PALETTE || !s->getFlag(F_VISIBLE) || s->getWindow() == nullptr ||
            windowClass == kSystemWindowClass)
            continue;
        if (suspend)
            LRdisplay->hideWindow(s->getWindow());
        else
            LRdisplay->showWindow(s->getWindow(), true);
    }
}

void LROpenStackList::changeScreenLock(bool lock)
{
    if (lock) {
        LRlockstate.lockScreen();
        return;
    }
    // Goes on to draw only when unlockScreen() answers true.
    if (!LRlockstate.unlockScreen())
        return;
    if (LRdefaultstack != nullptr)
        LRdefaultstack->advanceCards(0);
    if (LRstacks != nullptr)
        LRstacks->redrawAll(false);
}

void LROpenStackList::restartIdleMessages()
{
    if (LRdisplay == nullptr)
        return;
    for (LRStack *s : stacks) {
        for (LRObject *o : {static_cast<LRObject *>(s), static_cast<LRObject *>(s->getCurrentCard())}) {
            if (o == nullptr)
                continue;
            // The pending timer is cancelled first, so an object never has two of them. One whose
            // script has no idle handler ends up with none.
            LRpendingmessages.cancelMessages(o, LRidlemessage);
            if (o->getScriptInfo() & SI_IDLE)
                LRpendingmessages.addTimer(o, LRidlemessage, int32_t(LRidlerate));
        }
    }
}

void LROpenStackList::addAccelerator(LRButton *button, LRStack *stack, uint16_t key, uint8_t modifiers)
{
    accelerators.push_back(LRAccelerator{key, modifiers, button, stack});
}

void LROpenStackList::removeAccelerators(LRButton *button, LRStack *stack)
{
    // Without a stack, all accelerators of the button go. With one, a single matching entry is
    // taken, so a pair added twice has to be removed twice.
    if (stack == nullptr) {
        std::erase_if(accelerators, [button](const LRAccelerator &a) { return a.button == button; });
        return;
    }
    auto at = std::find_if(accelerators.begin(), accelerators.end(), [&](const LRAccelerator &a) {
        return a.button == button && a.stack == stack;
    });
    if (at != accelerators.end())
        accelerators.erase(at);
}

void LROpenStackList::changeAccelerator(LRButton *button, uint16_t key, uint8_t modifiers)
{
    // Changes the first entry of the button, whatever its stack; a button without one gets an
    // entry for its own stack.
    for (LRAccelerator &a : accelerators)
        if (a.button == button) {
            a.key = key;
            a.modifiers = modifiers;
            return;
        }
    addAccelerator(button, button->getStack(), key, modifiers);
}

LRButton *LROpenStackList::findAccelerator(LRStack *stack, uint16_t key, uint8_t modifiers) const
{
    // Modifiers must match exactly here, Shift and Caps Lock included, unlike in
    // handleAccelerator().
    for (const LRAccelerator &a : accelerators)
        if (a.stack == stack && a.key == key && a.modifiers == modifiers)
            return a.button;
    return nullptr;
}

bool LROpenStackList::handleAccelerator(uint32_t key)
{
    if (stacks.empty())
        return false;
    // std::isupper() is defined only for values of an unsigned char, hence the bound. Only the
    // typed key is folded: 83 (S) becomes 115 (s), so a letter's accelerator has to be stored in
    // lower case to match.
    if (key < 256 && std::isupper(int(key)))
        key = uint32_t(std::tolower(int(key)));
    // The mask 0x7E drops Shift and Caps Lock, so modifiers of 0x83 count as 0x02. The stored
    // modifiers go through the same mask below.
    uint8_t typed = LRmodifiers & uint8_t(~kIgnoredModifiers);
    for (LRStack *s : stacks) {
        if (!s->getStateBit(CS_KFOCUSED))
            continue;
        for (const LRAccelerator &a : accelerators)
            if (a.stack == s && a.key == key &&
                (a.modifiers & uint8_t(~kIgnoredModifiers)) == typed) {
                a.button->activate(true, key);
                // Leaves both loops at once, since activating the button may change the lists
                // being walked.
                return true;
            }
    }
    return false;
}

void LROpenStackList::addMnemonic(LRButton *button, uint8_t key)
{
    // The key is folded here and again in findMnemonic(), so the case of neither matters.
    mnemonics.push_back(LRMnemonic{foldKey(key), button});
}

void LROpenStackList::removeMnemonic(LRButton *button)
{
    auto at = std::find_if(mnemonics.begin(), mnemonics.end(),
                           [button](const LRMnemonic &m) { return m.button == button; });
    if (at != mnemonics.end())
        mnemonics.erase(at);
}

LRButton *LROpenStackList::findMnemonic(uint8_t key) const
{
    uint8_t folded = foldKey(key);
    // The stack order comes first: when two open stacks use the same key, the one nearer the front
    // gets it. The button is asked for its stack at each lookup, so no stack is stored with the
    // mnemonic.
    for (LRStack *s : stacks)
        for (const LRMnemonic &m : mnemonics)
            if (m.key == folded && m.button->getStack() == s)
                return m.button;
    return nullptr;
}

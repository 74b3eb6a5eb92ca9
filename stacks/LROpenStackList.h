// A list of stacks, front to back. The engine keeps two: LRstacks, the open
// stacks (which decides the top stack, LRtopstack, and holds the
// accelerator and mnemonic tables of buttons), and LRstackstodestroy, the
// stacks the main loop destroys after the current event.
#pragma once

#include <cstdint>
#include <vector>

#include "core/LRTypes.h"
#include "stacks/LRStackState.h"

class LRButton;
class LRExecContext;
class LRStack;

// An accelerator key of a button, for the stack it works in.
struct LRAccelerator {
    uint16_t key;
    uint8_t modifiers;
    LRButton *button;
    LRStack *stack;
};

// A mnemonic letter (lower case) and the button it activates.
struct LRMnemonic {
    uint8_t key;
    LRButton *button;
};

class LROpenStackList {
public:
    ~LROpenStackList();

    bool isEmpty() const { return stacks.empty(); }
    // Appends the stack at the back (nothing when it is listed already);
    // the open-stack list then brings it to the front.
    void add(LRStack *stack);
    // Takes the stack out (nothing when absent) and chooses the top stack
    // again.
    void remove(LRStack *stack);
    bool contains(const LRStack *stack) const;
    // Moves the stack (when given and listed) to the front, unless windows
    // are being raised; then chooses LRtopstack.
    void setTop(LRStack *stack);
    // The front stack, or none.
    LRStack *getTop() const { return stacks.empty() ? nullptr : stacks.front(); }
    // The n-th stack from the front (1-based); none beyond the end and for
    // a menu stack or the tooltip.
    LRStack *getStackAt(uint32_t n) const;
    // Whether a listed stack is shown in a window of its own (the engine
    // keeps running while one is).
    bool holdsWindows() const;
    // The property (effective) of every listed stack from the front, one
    // per line, leaving out menu stacks and the tooltip.
    void listProperty(LRExecContext &ctxt, int which) const;
    // Closes the front stack until none is left (close-down).
    void closeAll();
    // Destroys every listed stack, front first, with messages locked;
    // main stacks leave the dispatcher's ring first.
    void destroyAll();
    // Shows the areas the open stacks collected while the screen was
    // locked (the whole card of each with everything).
    void redrawAll(bool everything);
    // The lockScreen setting: locking counts up; the unlock that brings
    // the count to 0 shows the default stack's card with its queued
    // effects and the areas every open stack collected.
    static void changeScreenLock(bool lock);
    // Brings every window but an iconified one to the front, from the back
    // of the list to its front, so that the front stack ends on top.
    void raiseWindows();
    // With raisePalettes set, the shown windows of palettes, modal stacks
    // and the like (modes above 3) are raised again, so that a window
    // brought to the front stays behind them.
    void keepPalettesOnTop();
    // With hidePalettes set, the shown palettes' windows (other than those
    // of the system window kind) are hidden while the application is in
    // the background and shown again when it comes back.
    void hidePalettes(bool suspend);
    // Cancels the pending "idle" messages of every open stack and its card
    // and queues one again after the idle rate.
    void restartIdleMessages();

    // The accelerator table.
    void addAccelerator(LRButton *button, LRStack *stack, uint16_t key, uint8_t modifiers);
    // The button's records; with a stack only its first record for it.
    void removeAccelerators(LRButton *button, LRStack *stack);
    // The button's first record takes the new key and modifiers (one is
    // added for the button's stack when it has none).
    void changeAccelerator(LRButton *button, uint16_t key, uint8_t modifiers);
    // A key typed with the modifiers of LRmodifiers: the first record of
    // the key and modifiers (Shift and Caps Lock ignored) whose stack is
    // open and holds the keyboard focus, searched from the front stack,
    // activates its button. False when none matches.
    bool handleAccelerator(uint32_t key);
    // The button of the first record of the key and modifiers for the stack.
    LRButton *findAccelerator(LRStack *stack, uint16_t key, uint8_t modifiers) const;
    const std::vector<LRAccelerator> &getAccelerators() const { return accelerators; }

    // The mnemonic table of buttons with menus; the key is folded to lower
    // case.
    void addMnemonic(LRButton *button, uint8_t key);
    // The first record naming the button goes, the later ones move down.
    void removeMnemonic(LRButton *button);
    // The button of the first record of the key whose button belongs to
    // the front-most listed stack that has one.
    LRButton *findMnemonic(uint8_t key) const;

private:
    void chooseTopStack();

    std::vector<LRStack *> stacks; // front first
    std::vector<LRAccelerator> accelerators;
    std::vector<LRMnemonic> mnemonics;
    bool raising = false;
};

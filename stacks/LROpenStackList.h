// The open stacks, front to back. Only what the main loop needs is here.
#pragma once

#include <cstdint>
#include <vector>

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
    bool isEmpty() const { return stacks.empty(); }
    // Closes every open stack (close-down).
    void closeAll();
    // Deletes every stack in the list (the stacks waiting for destruction);
    // main stacks leave the dispatcher's ring first.
    void destroyAll();
    // Puts the stack at the end of the list, once.
    void addLast(LRStack *stack);
    void redrawAll(bool everything);
    // The property of each open stack (164 short name, 249 file name...),
    // one per line. The list does not hold the open stacks in window order
    // yet: they come in the order of the main stacks, each followed by its
    // open substacks.
    void listProperty(LRExecContext &ctxt, int which) const;

    // The accelerator table.
    void addAccelerator(LRButton *button, LRStack *stack, uint16_t key, uint8_t modifiers);
    // The button's entries for the stack, or for every stack without one.
    void removeAccelerators(LRButton *button, LRStack *stack);
    // The button's entries take the new key and modifiers.
    void changeAccelerator(LRButton *button, uint16_t key, uint8_t modifiers);
    // The button of the first entry of the key and modifiers for the stack.
    LRButton *findAccelerator(LRStack *stack, uint16_t key, uint8_t modifiers) const;
    const std::vector<LRAccelerator> &getAccelerators() const { return accelerators; }

    // The engine-wide mnemonic table of buttons with menus; the key is
    // folded to lower case.
    void addMnemonic(LRButton *button, uint8_t key);
    // The first entry naming the button goes, the later ones move down.
    void removeMnemonic(LRButton *button);
    LRButton *findMnemonic(uint8_t key) const;

private:
    std::vector<LRStack *> stacks;
    std::vector<LRAccelerator> accelerators;
    std::vector<LRMnemonic> mnemonics;
};

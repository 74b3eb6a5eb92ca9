// The engine's clipboard (kind 1) or drag data (kind 2): copies of the
// controls and cards that copy and cut put there, kept in a holding stack
// of their own (outside the stack lists), so that they keep their fonts
// and backgrounds and paste into any stack: controls onto the current card
// of the default stack where they were copied (centred when their centre
// lies outside the card), cards after its current card. A control pasted
// into the stack it came from takes back its old id when no control there
// has it (as after a cut).
#pragma once

#include <cstdint>
#include <vector>

class LRControl;
class LRObject;
class LRStack;

// A copy of the control in the target (a card, a group, or a stack's
// current card) at the same place, under new ids of the target's stack, its
// fonts entered in that stack's table; null when it cannot be copied.
LRControl *copyControlInto(LRControl *control, LRObject *target);

class LRClipboardData {
public:
    explicit LRClipboardData(int dataKind) : kind(dataKind) {}
    LRClipboardData(const LRClipboardData &) = delete;
    LRClipboardData &operator=(const LRClipboardData &) = delete;
    ~LRClipboardData();
    int getKind() const { return kind; }

    void clear();
    bool isEmpty() const { return held.empty(); }
    // Keeps a copy of the control or card; false for another kind or when
    // it cannot be copied.
    bool add(LRObject *object);
    // Pastes a copy of each held object into the default stack; the last
    // one pasted, or null when there is nothing to paste or the stack may
    // not be changed.
    LRObject *paste();

private:
    LRStack *holdingStack();

    struct Held {
        LRObject *copy;     // in the holding stack
        const LRStack *from; // compared, never followed: it may be gone
        uint32_t id;         // the original's id
    };
    LRControl *pasteControl(const Held &item, LRStack *stack);

    int kind;
    LRStack *holder = nullptr;
    std::vector<Held> held; // in the order added
};

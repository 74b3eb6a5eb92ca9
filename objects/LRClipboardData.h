// The engine's clipboard (kind 1) or drag data (kind 2): copies of the
// controls and cards that copy and cut put there, kept in a holding stack
// of their own (outside the stack lists), so that they keep their fonts
// and backgrounds and paste into any stack: controls onto the current card
// of the default stack, offset from where they were copied, cards after its
// current card.
#pragma once

#include <vector>

class LRControl;
class LRObject;
class LRStack;

// A copy of the control in the target (a card, a group, or a stack's
// current card), placed by the placement (0 where it is, PLACE_OFFSET
// offset), under new ids of the target's stack, its fonts entered in that
// stack's table; null when it cannot be copied.
LRControl *copyControlInto(LRControl *control, LRObject *target, int placement);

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

    int kind;
    LRStack *holder = nullptr;
    std::vector<LRObject *> held; // in the holding stack, in the order added
};

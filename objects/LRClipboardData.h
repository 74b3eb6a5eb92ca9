// The engine's clipboard (kind 1) or drag data (kind 2): copies of the
// controls that copy and cut put there, pasted onto the current card of
// the default stack.
#pragma once

#include <vector>

class LRControl;

class LRClipboardData {
public:
    explicit LRClipboardData(int dataKind) : kind(dataKind) {}
    LRClipboardData(const LRClipboardData &) = delete;
    LRClipboardData &operator=(const LRClipboardData &) = delete;
    ~LRClipboardData();
    int getKind() const { return kind; }

    void clear();
    bool isEmpty() const { return controls.empty(); }
    // Keeps a detached copy of the control; false when it cannot be copied.
    bool add(LRControl *control);
    // Pastes a copy of each control onto the current card of the default
    // stack, offset from where it was copied; the last one pasted, or null
    // when there is nothing to paste or the stack may not be changed.
    LRControl *paste();

private:
    int kind;
    std::vector<LRControl *> controls;
};

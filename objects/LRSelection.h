// The selected objects. Empty until selection exists.
#pragma once

class LRSelection {
public:
    LRSelection() = default;
    void clear(bool notify) { (void)notify; }
    void redraw() {}
};

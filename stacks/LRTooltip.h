// The single tooltip window object.
#pragma once

#include "stacks/LRStack.h"

class LRTooltip : public LRStack {
public:
    LRTooltip() = default;
    // Shows a tip, or closes the tooltip for an empty text.
    void setTip(const char *) {}
};

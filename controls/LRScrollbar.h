// The scrollbar object. Only what start-up needs is here so far.
#pragma once

#include "controls/LRControl.h"

class LRScrollbar : public LRControl {
public:
    LRScrollbar() = default;
    LRScrollbar(const LRScrollbar &other) = default;
    LRChunkType getType() const override { return CT_SCROLLBAR; }
    const char *getTypeName() const override { return "scrollbar"; }
};

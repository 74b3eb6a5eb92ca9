// The button object. Only what start-up needs is here so far.
#pragma once

#include "controls/LRControl.h"

class LRButton : public LRControl {
public:
    LRButton() = default;
    LRButton(const LRButton &other) = default;
    LRChunkType getType() const override { return CT_BUTTON; }
    const char *getTypeName() const override { return "button"; }
};

// The player object. Only what start-up needs is here so far.
#pragma once

#include "controls/LRControl.h"

class LRPlayer : public LRControl {
public:
    LRPlayer() = default;
    LRPlayer(const LRPlayer &other) = default;
    LRChunkType getType() const override { return CT_PLAYER; }
    const char *getTypeName() const override { return "player"; }
};

// The card object. Only what start-up needs is here so far.
#pragma once

#include "objects/LRObject.h"

class LRCard : public LRObject {
public:
    LRCard() = default;
    LRCard(const LRCard &other) = default;
    LRChunkType getType() const override { return CT_CARD; }
    const char *getTypeName() const override { return "card"; }
};

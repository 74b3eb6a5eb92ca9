// The field object. Only what start-up needs is here so far.
#pragma once

#include "controls/LRControl.h"

class LRField : public LRControl {
public:
    LRField() = default;
    LRField(const LRField &other) = default;
    LRChunkType getType() const override { return CT_FIELD; }
    const char *getTypeName() const override { return "field"; }
};

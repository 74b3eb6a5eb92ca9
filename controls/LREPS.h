// The EPS object. Only what start-up needs is here so far.
#pragma once

#include "controls/LRControl.h"

class LREPS : public LRControl {
public:
    LREPS() = default;
    LREPS(const LREPS &other) = default;
    LRChunkType getType() const override { return CT_EPS; }
    const char *getTypeName() const override { return "EPS"; }
};

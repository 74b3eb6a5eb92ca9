// The group object. Only what start-up needs is here so far.
#pragma once

#include "controls/LRControl.h"

class LRGroup : public LRControl {
public:
    LRGroup() = default;
    LRGroup(const LRGroup &other) = default;
    LRChunkType getType() const override { return CT_GROUP; }
    const char *getTypeName() const override { return "group"; }
};

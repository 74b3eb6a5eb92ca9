// The base class of every control. Only what start-up needs is here so far.
#pragma once

#include "objects/LRObject.h"

class LRControl : public LRObject {
public:
    LRControl() = default;
    LRControl(const LRControl &other) = default;
};

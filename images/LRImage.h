// The image object. Only what start-up needs is here so far.
#pragma once

#include "controls/LRControl.h"

class LRImage : public LRControl {
public:
    LRImage() = default;
    LRImage(const LRImage &other) = default;
    LRChunkType getType() const override { return CT_IMAGE; }
    const char *getTypeName() const override { return "image"; }
};

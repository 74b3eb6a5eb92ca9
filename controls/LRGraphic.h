// The graphic object. Only what start-up needs is here so far.
#pragma once

#include "controls/LRControl.h"

class LRGraphic : public LRControl {
public:
    LRGraphic() = default;
    LRGraphic(const LRGraphic &other) = default;
    LRChunkType getType() const override { return CT_GRAPHIC; }
    const char *getTypeName() const override { return "graphic"; }
};

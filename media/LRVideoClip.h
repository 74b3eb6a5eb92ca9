// The videoClip object. Only what start-up needs is here so far.
#pragma once

#include "objects/LRObject.h"

class LRVideoClip : public LRObject {
public:
    LRVideoClip() = default;
    LRVideoClip(const LRVideoClip &other) = default;
    LRChunkType getType() const override { return CT_VIDEO_CLIP; }
    const char *getTypeName() const override { return "videoClip"; }
    // Clips are never drawn.
    void redraw(const LRRect &, bool) override {}
};

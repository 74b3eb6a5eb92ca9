// The media's engine-wide state: the audio clip playing and its stack, whether
// sound can play, looping, and the visual effects waiting to run.
#pragma once

#include <cstdint>

#include "core/LRStateList.h"

class LRAudioClip;
class LRStack;
struct LRVisualEffect;

#define LR_MEDIA_STATE_LIST(X)                                                                     \
    X(LRAudioClip *, LRplayingclip, nullptr)                                                       \
    X(LRStack *, LRplayingstack, nullptr)                                                          \
    X(uint8_t, LRsoundavailable, 0)                                                                \
    X(uint8_t, LRplaylooping, 0)                                                                   \
    X(LRVisualEffect *, LRpendingeffects, nullptr)

// LRpendingeffects: The effects waiting for the next card change, show or
// hide, in order.
// Reset forgets the clip, the stack and the effects without freeing them.
LR_STATE_STRUCT(LRMediaState, LR_MEDIA_STATE_LIST)
extern LRMediaState &LRmediastate; // a part of the engine state (engine/LREngineState.h)
#define LR_STATE_INSTANCE LRmediastate
LR_MEDIA_STATE_LIST(LR_STATE_NAME)
#undef LR_STATE_INSTANCE

// The media's engine-wide state: the audio clip playing and its stack, whether
// sound can play, looping, and the visual effects waiting to run.
#pragma once

#include <cstdint>

#include "core/LRStateList.h"

class LRAudioClip;
class LRStack;
class LRVisualEffect;

#define LR_MEDIA_STATE_LIST(X)                                                                     \
    X(LRAudioClip *, LRplayingclip, nullptr)                                                       \
    X(LRStack *, LRplayingstack, nullptr)                                                          \
    X(uint8_t, LRsoundavailable, 0)                                                                \
    X(uint8_t, LRplaylooping, 0)                                                                   \
    X(LRVisualEffect *, LRpendingeffects, nullptr)

// LRpendingeffects: The effects waiting for the next card change, show or
// hide, in order.
// Reset forgets the clip, the stack and the effects without freeing them.
struct LRMediaState {
    LR_MEDIA_STATE_LIST(LR_STATE_MEMBER)
    LR_STATE_RESET_FROM(LR_MEDIA_STATE_LIST)
};
inline LRMediaState LRmediastate;
#define LR_MEDIA_STATE_NAME(type, name, value) LR_STATE_NAME(LRmediastate, type, name)
LR_MEDIA_STATE_LIST(LR_MEDIA_STATE_NAME)
#undef LR_MEDIA_STATE_NAME

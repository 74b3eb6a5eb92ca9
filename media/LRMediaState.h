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
LR_STATE_STRUCT(LRMediaValues, LR_MEDIA_STATE_LIST)

class LRMediaState : public LRStatePart<LRMediaValues> {
public:
    void setPlayingClip(LRAudioClip *clip) { held.LRplayingclip = clip; }
    // The stack told when the sound stops (null: none).
    void setPlayingStack(LRStack *stack) { held.LRplayingstack = stack; }
    void forgetPlayingStack(const LRStack *stack)
    {
        if (held.LRplayingstack == stack)
            held.LRplayingstack = nullptr;
    }
    void setSoundAvailable(uint8_t available) { held.LRsoundavailable = available; }
    void setPlayLooping(bool on) { held.LRplaylooping = on; }

    // The waiting effects handed over (the list left empty), or put back.
    LRVisualEffect *takePendingEffects()
    {
        LRVisualEffect *effects = held.LRpendingeffects;
        held.LRpendingeffects = nullptr;
        return effects;
    }
    void setPendingEffects(LRVisualEffect *effects) { held.LRpendingeffects = effects; }
};

extern LRMediaState &LRmediastate; // a part of the engine state (engine/LREngineState.h)
#define LR_STATE_INSTANCE LRmediastate
LR_MEDIA_STATE_LIST(LR_STATE_READ_NAME)
#undef LR_STATE_INSTANCE

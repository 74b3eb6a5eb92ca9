// The built-in visual effects, one stepper each: called with the elapsed
// time and the duration in milliseconds, a stepper draws onto the screen
// what changed since its last call, taking the new picture from the
// buffer, and answers whether it drew. A call with elapsed 0 starts the
// effect again.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/LRRect.h"

namespace platform {
class Surface;
}

// What a stepper works on: the window's pixels (the old picture first),
// the new picture (the same size and coordinates), a copy of the old
// picture where the effect needs one, and the effect's rectangle.
struct LREffectFrame {
    platform::Surface *screen = nullptr;
    const platform::Surface *picture = nullptr;
    const platform::Surface *old = nullptr;
    LRRect area{};
    uint16_t direction = 0;
    int16_t mouseX = 0, mouseY = 0; // where the zoom heads for, in the same coordinates
};

// What a stepper keeps from one call to the next.
struct LREffectProgress {
    int32_t previous = 0;
    std::unique_ptr<platform::Surface> work; // dissolve, shrink, stretch, zoom
    std::vector<LRRect> outlines;            // zoom
    ~LREffectProgress();
};

using LREffectStepper = bool (*)(LREffectFrame &frame, LREffectProgress &progress, uint32_t elapsed,
                                 uint32_t duration);

bool stepBarnDoor(LREffectFrame &f, LREffectProgress &p, uint32_t t, uint32_t d);
bool stepCheckerboard(LREffectFrame &f, LREffectProgress &p, uint32_t t, uint32_t d);
bool stepDissolve(LREffectFrame &f, LREffectProgress &p, uint32_t t, uint32_t d);
bool stepIris(LREffectFrame &f, LREffectProgress &p, uint32_t t, uint32_t d);
bool stepPush(LREffectFrame &f, LREffectProgress &p, uint32_t t, uint32_t d);
bool stepReveal(LREffectFrame &f, LREffectProgress &p, uint32_t t, uint32_t d);
bool stepScroll(LREffectFrame &f, LREffectProgress &p, uint32_t t, uint32_t d);
bool stepShrink(LREffectFrame &f, LREffectProgress &p, uint32_t t, uint32_t d);
bool stepStretch(LREffectFrame &f, LREffectProgress &p, uint32_t t, uint32_t d);
bool stepVenetianBlinds(LREffectFrame &f, LREffectProgress &p, uint32_t t, uint32_t d);
bool stepWipe(LREffectFrame &f, LREffectProgress &p, uint32_t t, uint32_t d);
bool stepZoom(LREffectFrame &f, LREffectProgress &p, uint32_t t, uint32_t d);

// The stepper of an effect kind (an effect word); null for the kinds that
// show the new picture at once (plain, door or blinds alone, named ones).
LREffectStepper stepperFor(uint16_t kind);

// Copies the area of one surface to the same place of another, clipped to
// both (32-bit surfaces, or any depth pixel by pixel).
void copySurfaceRect(const platform::Surface &from, platform::Surface &to, const LRRect &area);

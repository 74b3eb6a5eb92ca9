// Visual effects: the queue the visual command fills, and the driver that a
// card change, show or hide plays them with, from the picture the window
// shows to the new one rendered into an offscreen buffer.
#pragma once

#include <cstdint>
#include <string>

#include "core/LRRect.h"
#include "media/LRMediaState.h"
#include "script/LRKeywordLists.h"

class LRStack;


// One queued effect.
struct LRVisualEffect {
    LRVisualEffect *next = nullptr;
    std::string name;  // the effect name as evaluated
    std::string sound; // an audio clip name or a sound file path
    bool hasSound = false;
    uint16_t kind = EW_NONE;
    uint16_t direction = EW_NONE;
    uint16_t speed = EW_NORMAL;
    uint16_t image = EW_CARD;
};

// Appends an effect to the queue, which takes it over.
void queueVisualEffect(LRVisualEffect *effect);
void freeVisualEffect(LRVisualEffect *effect);
// Drops every queued effect unplayed.
void freeVisualEffects();

// How long one effect lasts, in milliseconds: effectRate divided by the
// speed's step above "very" (very slow 1, slow 2, normal 3, fast 4, very
// fast 5), at least 1; a dissolve takes twice as long.
uint32_t effectDuration(uint16_t kind, uint16_t speed);

// Plays the queue over the area of the stack's card: the window shows the
// old picture, the card is rendered anew into a buffer and the effects
// step from one to the other. Without a window the queue is dropped.
// aborted is set when the user stopped the effect (the abort key).
void playVisualEffects(LRStack *stack, const LRRect &area, bool &aborted);

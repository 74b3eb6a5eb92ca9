// Visual effects: the queue the visual command fills, and the driver that a
// card change, show or hide plays them with, from the picture the window
// shows to the new one rendered into an offscreen buffer.
#pragma once

#include <cstdint>
#include <string>

#include "core/LRRect.h"
#include "media/LRMediaState.h"

class LRStack;

// The visual-effect words, numbered as their keyword table numbers them.
enum LREffectWord : uint16_t {
    EW_NONE = 0,
    EW_EFFECT = 1,
    EW_CLOSE = 3,
    EW_OPEN = 4,
    EW_IN = 5,
    EW_OUT = 6,
    EW_DOWN = 7,
    EW_LEFT = 8,
    EW_RIGHT = 9,
    EW_UP = 10,
    EW_BOTTOM = 11,
    EW_CENTER = 12,
    EW_TOP = 13,
    EW_BARN = 14,
    EW_DOOR = 15,
    EW_CHECKERBOARD = 16,
    EW_DISSOLVE = 17,
    EW_IRIS = 18,
    EW_PLAIN = 19,
    EW_PUSH = 20,
    EW_REVEAL = 21,
    EW_SCROLL = 22,
    EW_SHRINK = 23,
    EW_STRETCH = 24,
    EW_VENETIAN = 25,
    EW_BLINDS = 26,
    EW_WIPE = 27,
    EW_ZOOM = 28,
    EW_VERY = 29,
    EW_VERY_SLOW = 30,
    EW_SLOW = 31,
    EW_NORMAL = 32,
    EW_FAST = 33,
    EW_VERY_FAST = 34,
    EW_TO = 35,
    EW_FROM = 36,
    EW_BLACK = 37,
    EW_CARD = 38,
    EW_GRAY = 39,
    EW_INVERSE = 40,
    EW_WHITE = 41,
    EW_WITH = 42,
    EW_SOUND = 43,
    EW_OPTION = 45,
};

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

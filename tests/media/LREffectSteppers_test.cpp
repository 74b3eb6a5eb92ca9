// The steppers draw the same frames as they always have, in every direction,
// on an area inside a larger window: the pixels of each frame are summed up
// in one hash per effect and direction (a direction not listed draws what
// no direction draws). LR_PRINT_EFFECT_HASHES=1 prints the table anew.
#include "media/LREffectSteppers.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "media/LRVisualEffect.h"
#include "platform/Raster.h"
#include "script/LRKeywordLists.h"

namespace {

// The area at 7,5 of 71 x 53 ends at 78,58, which leaves a margin on all four sides, so a hash of
// the whole surface also catches drawing outside the area.
constexpr uint16_t kWidth = 90, kHeight = 70;

// The unsigned multiplications wrap and give the same scattered colours on every run. Seeds that
// differ in their low 24 bits give surfaces that differ at every pixel, so a pixel taken from old
// instead of picture changes the hash.
void paint(platform::Surface &s, uint32_t seed)
{
    for (int y = 0; y < kHeight; y++)
        for (int x = 0; x < kWidth; x++)
            s.setColor(x, y, (uint32_t(x * 2654435761u + y * 40503u) ^ seed) & 0xFFFFFF);
}

// The multiplication after each xor makes the result depend on the order of the pixels as well as
// on their colours. The caller passes in the hash so far, which chains the frames into one value.
uint64_t hashOf(const platform::Surface &s, uint64_t h)
{
    for (int y = 0; y < kHeight; y++)
        for (int x = 0; x < kWidth; x++)
            h = (h ^ s.getColor(x, y)) * 1099511628211ull;
    return h;
}

// The hash of every frame of an effect at the elapsed times below.
uint64_t framesHash(LREffectStepper step, uint16_t direction)
{
    platform::Surface screen(kWidth, kHeight, 32), picture(kWidth, kHeight, 32), old(kWidth, kHeight, 32);
    // The screen starts with the same pixels as old, as when an effect begins.
    paint(screen, 0x123456);
    paint(old, 0x123456);
    paint(picture, 0xA5C3E1);
    LREffectFrame frame;
    frame.screen = &screen;
    frame.picture = &picture;
    frame.old = &old;
    frame.area = LRRect{7, 5, 71, 53};
    frame.direction = direction;
    frame.mouseX = 30;
    frame.mouseY = 20;
    LREffectProgress progress;
    uint64_t h = 14695981039346656037ull;
    // One progress object and one screen go through all nine calls, so a frame may build on those
    // before it and the times must keep rising. They include both ends, 0 and 1000.
    for (uint32_t t : {0u, 1u, 90u, 333u, 334u, 500u, 777u, 999u, 1000u}) {
        // The step's return value is hashed too, so a change in it shows even when the pixels stay
        // the same.
        h = h * 31 + uint64_t(step(frame, progress, t, 1000));
        h = hashOf(screen, h);
    }
    return h;
}

struct Case {
    uint16_t kind;
    uint16_t direction;
    uint64_t hash;
};

// EW_BARN with EW_OPEN, for example, has no row and must match the EW_NONE row of EW_BARN.
const Case kCases[] = {
    {EW_BARN, EW_NONE, 0xd3ec6c8ea3ca5d3full},
    {EW_BARN, EW_CLOSE, 0xa15d3f78d24ab66bull},
    {EW_CHECKERBOARD, EW_NONE, 0x44e00eba5c444842ull},
    {EW_DISSOLVE, EW_NONE, 0x214a98cfe6aca0c9ull},
    {EW_IRIS, EW_NONE, 0x68a69db92747aae5ull},
    {EW_IRIS, EW_OPEN, 0x319897370da74cedull},
    {EW_PUSH, EW_NONE, 0xe8f3d2c975de9459ull},
    {EW_PUSH, EW_LEFT, 0x633ba5a110a553daull},
    {EW_PUSH, EW_RIGHT, 0x4db0de387c1ee376ull},
    {EW_PUSH, EW_UP, 0x07275e68b0156a89ull},
    {EW_REVEAL, EW_NONE, 0x4fcbc124bc7ddb8bull},
    {EW_REVEAL, EW_LEFT, 0xbe0e0f105b098306ull},
    {EW_REVEAL, EW_RIGHT, 0x395d3d074a651662ull},
    {EW_REVEAL, EW_UP, 0xa2f899b1617a26f3ull},
    {EW_SCROLL, EW_NONE, 0x047f21af4fc6e373ull},
    {EW_SCROLL, EW_LEFT, 0x081da2f93436eb12ull},
    {EW_SCROLL, EW_RIGHT, 0x7b8450416f5288ceull},
    {EW_SCROLL, EW_UP, 0x1b61821854d8f347ull},
    {EW_SHRINK, EW_NONE, 0x82d76374dcae6601ull},
    {EW_SHRINK, EW_BOTTOM, 0x2d933492acc4652full},
    {EW_SHRINK, EW_CENTER, 0xc5ed0edc5c5f0b9aull},
    {EW_STRETCH, EW_NONE, 0x2a6a3a4f2ac4171cull},
    {EW_STRETCH, EW_BOTTOM, 0x2d9a7abd6d095c32ull},
    {EW_STRETCH, EW_CENTER, 0x3714c5336c2eb660ull},
    {EW_VENETIAN, EW_NONE, 0x99ca45c9595e484full},
    {EW_WIPE, EW_NONE, 0xa42ad82381e35c95ull},
    {EW_WIPE, EW_DOWN, 0xd43ec52e7e3a0929ull},
    {EW_WIPE, EW_LEFT, 0xb5e039d5ee54e762ull},
    {EW_WIPE, EW_RIGHT, 0xe43492899be03066ull},
    {EW_ZOOM, EW_NONE, 0xd03192e0bc51fe69ull},
    {EW_ZOOM, EW_OPEN, 0xa34c8bba91f5c9f9ull},
    {EW_ZOOM, EW_OUT, 0xa34c8bba91f5c9f9ull},
};

// The hash listed for an effect and direction, else the one for no direction.
uint64_t expectedHash(uint16_t kind, uint16_t direction)
{
    uint64_t none = 0;
    // An exact match wins wherever it stands in the table; a kind without any row gives 0.
    for (const Case &c : kCases) {
        if (c.kind == kind && c.direction == direction)
            return c.hash;
        if (c.kind == kind && c.direction == EW_NONE)
            none = c.hash;
    }
    return none;
}

} // namespace

TEST(EffectSteppers, FramesInEveryDirection)
{
    // Any value of the variable, even an empty one, turns printing on, and then nothing is
    // compared.
    bool print = getenv("LR_PRINT_EFFECT_HASHES") != nullptr;
    for (uint16_t kind : {EW_BARN, EW_CHECKERBOARD, EW_DISSOLVE, EW_IRIS, EW_PUSH, EW_REVEAL, EW_SCROLL, EW_SHRINK,
                          EW_STRETCH, EW_VENETIAN, EW_WIPE, EW_ZOOM}) {
        uint64_t none = framesHash(stepperFor(kind), EW_NONE);
        for (uint16_t direction : {EW_NONE, EW_CLOSE, EW_OPEN, EW_IN, EW_OUT, EW_DOWN, EW_LEFT, EW_RIGHT, EW_UP,
                                   EW_BOTTOM, EW_CENTER, EW_TOP}) {
            // Each call paints fresh surfaces, so the order of kinds and directions does not
            // affect the hashes.
            uint64_t hash = framesHash(stepperFor(kind), direction);
            if (!print) {
                EXPECT_EQ(hash, expectedHash(kind, direction)) << "kind " << kind << " direction " << direction;
            } else if (direction == EW_NONE || hash != none) {
                printf("    {%u, %u, 0x%016llxull},\n", kind, direction, (unsigned long long)hash);
            }
        }
    }
}

#include <gtest/gtest.h>

#include <chrono>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "script/LRAbortCheck.h"

namespace {

// A display that counts how often it is asked for the abort key.
class CountingDisplay : public LRDisplay {
public:
    bool checkAbortKey() override
    {
        asked++;
        return pressed;
    }
    int asked = 0;
    bool pressed = false;
};

} // namespace

// The interrupt flag stops a script at the next check and a terminate
// request reaches the display at once; otherwise the display is asked at
// most once per poll interval, however often scripts check.
TEST(LRAbortCheck, TheFlagAtOnceTheDisplayOnATimer)
{
    CountingDisplay display;
    LRDisplay *saved = LRdisplay;
    LRdisplay = &display;
    LRabortcheck.reset();
    for (int i = 0; i < 100000; i++)
        EXPECT_FALSE(abortRequested());
    EXPECT_GE(display.asked, 1);
    EXPECT_LE(display.asked, 10);
    LRinputstate.setInterrupt(1);
    EXPECT_TRUE(abortRequested());
    LRinputstate.setInterrupt(0);
    // A terminate request reaches the display at the next check.
    int asked = display.asked;
    LRinputstate.setShutdownRequest(1);
    EXPECT_FALSE(abortRequested());
    EXPECT_EQ(display.asked, asked + 1);
    LRinputstate.setShutdownRequest(0);
    display.pressed = true;
    int before = display.asked;
    // Checks go on until the key is polled, which a poll interval after the
    // last one it must be (however fast the checks run), or two seconds.
    bool stopped = false;
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!stopped && std::chrono::steady_clock::now() < giveUp)
        stopped = abortRequested();
    EXPECT_TRUE(stopped);
    EXPECT_EQ(display.asked, before + 1);
    LRdisplay = saved;
}

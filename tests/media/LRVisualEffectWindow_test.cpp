// Visual effects in a stack window: the window's own pixels at the middle
// of a dissolve and a wipe (the stepper called at half the duration) and
// at the end of an effect played by a card change, against reviewed
// pictures. Runs on the offscreen plugin, and on X11 under Xvfb.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/LRGlobals.h"
#include "media/LREffectSteppers.h"
#include "media/LRVisualEffect.h"
#include "objects/LRGlobalProperties.h"
#include "script/LRPropertyList.h"
#include "platform/Raster.h"
#include "tests/support/PictureCompare.h"
#include "tests/support/WindowFixture.h"

namespace {

// A control that fills its rectangle with one colour.
class Box : public LRControl {
public:
    void draw(LRDisplay *display, const LRRect &) override
    {
        LRColor c;
        c.red = uint16_t(((rgb >> 16) & 0xFF) * 257);
        c.green = uint16_t(((rgb >> 8) & 0xFF) * 257);
        c.blue = uint16_t((rgb & 0xFF) * 257);
        c.flags = 7;
        display->allocColor(c, false);
        display->setForeground(c);
        display->setFillStyle(FS_SOLID, nullptr, 0, 0);
        display->fillRect(rect);
    }
    uint32_t rgb = 0;
};

class VisualEffectWindowTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        if (IsSkipped())
            return;
        stack->setRect(LRRect{100, 100, 96, 64});
        Box *one = place<Box>(card, "one");
        one->setRect(LRRect{0, 0, 96, 64});
        one->rgb = 0xE02020;
        two = addCard();
        Box *back = place<Box>(two, "back");
        back->setRect(LRRect{0, 0, 96, 64});
        back->rgb = 0x2040C0;
        Box *inner = place<Box>(two, "inner");
        inner->setRect(LRRect{24, 16, 48, 32});
        inner->rgb = 0x30C040;
    }
    void TearDown() override
    {
        freeVisualEffects();
        WindowFixture::TearDown();
    }

    // The window's pixels with card 2 (the new picture) copied out, card 1
    // shown again, and the stepper run to half its time.
    void stepToMiddle(LREffectStepper step, uint16_t direction)
    {
        ASSERT_NE(openAndShow(), nullptr);
        platform::Surface &screen = *stack->getWindow()->surface;
        LRRect all{0, 0, screen.getWidth(), screen.getHeight()};
        platform::Surface old(screen.getWidth(), screen.getHeight(), 32);
        copySurfaceRect(screen, old, all);
        stack->setCurrentCard(two, false, false);
        fresh = std::make_unique<platform::Surface>(screen.getWidth(), screen.getHeight(), 32);
        copySurfaceRect(screen, *fresh, all);
        copySurfaceRect(old, screen, all);
        LREffectFrame frame;
        frame.screen = &screen;
        frame.picture = fresh.get();
        frame.old = &old;
        frame.area = all;
        frame.direction = direction;
        LREffectProgress progress;
        step(frame, progress, 0, 1000);
        step(frame, progress, 500, 1000);
    }
    // Plays an effect the way a script does: queued, then a card change.
    void playFromCardOne(const char *effect)
    {
        ASSERT_NE(openAndShow(), nullptr);
        LReffectrate = 60;
        card->setScript(std::string("on fx\n visual effect ") + effect + "\n go next card\nend fx\n");
        card->message("fx");
        EXPECT_EQ(stack->getCurrentCard(), two);
        EXPECT_EQ(LRpendingeffects, nullptr);
    }

    LRCard *two = nullptr;
    std::unique_ptr<platform::Surface> fresh;
};

} // namespace

TEST_F(VisualEffectWindowTest, DissolveHalfway)
{
    stepToMiddle(stepDissolve, 0);
    EXPECT_EQ(compareWithReference(*stack->getWindow()->surface, "media", "dissolve_middle"), "");
}

TEST_F(VisualEffectWindowTest, WipeRightHalfway)
{
    stepToMiddle(stepWipe, EW_RIGHT);
    EXPECT_EQ(compareWithReference(*stack->getWindow()->surface, "media", "wipe_right_middle"), "");
}

TEST_F(VisualEffectWindowTest, DissolveEndsOnTheNewCard)
{
    playFromCardOne("dissolve fast");
    EXPECT_EQ(compareWithReference(*stack->getWindow()->surface, "media", "effect_end"), "");
}

TEST_F(VisualEffectWindowTest, WipeEndsOnTheNewCard)
{
    playFromCardOne("wipe right very fast");
    EXPECT_EQ(compareWithReference(*stack->getWindow()->surface, "media", "effect_end"), "");
}

TEST_F(VisualEffectWindowTest, AnEffectToBlackEndsOnTheCard)
{
    playFromCardOne("iris open to black");
    EXPECT_EQ(compareWithReference(*stack->getWindow()->surface, "media", "effect_end"), "");
}

// hide and show with an effect end with the control gone and back; a
// stack window hides and shows.
TEST_F(VisualEffectWindowTest, HideAndShowWithAnEffectAndStackWindows)
{
    stack->setCurrentCard(two, false, false);
    ASSERT_NE(openAndShow(), nullptr);
    LReffectrate = 40;
    platform::Surface &screen = *stack->getWindow()->surface;
    two->setScript("on fx\n hide control \"inner\" with visual effect wipe down fast\nend fx\n"
                   "on fx2\n show control \"inner\" with visual effect iris open fast\nend fx2\n"
                   "on fx3\n hide this stack\nend fx3\non fx4\n show this stack\nend fx4\n");
    two->message("fx");
    EXPECT_EQ(screen.getColor(48, 32), 0x2040C0u); // the background where the box was
    two->message("fx2");
    EXPECT_EQ(compareWithReference(screen, "media", "effect_end"), "");
    auto *w = static_cast<platform::Window *>(stack->getWindow()->handle);
    two->message("fx3");
    EXPECT_TRUE(until([w] { return !w->isVisible(); }));
    two->message("fx4");
    EXPECT_TRUE(until([w] { return w->isVisible(); }));
}

// Every stepper ends on the new picture, from any start, in every direction.
TEST_F(VisualEffectWindowTest, EveryStepperEndsOnTheNewPicture)
{
    stepToMiddle(stepWipe, 0);
    platform::Surface &screen = *stack->getWindow()->surface;
    LRRect all{0, 0, screen.getWidth(), screen.getHeight()};
    for (uint16_t kind : {EW_BARN, EW_CHECKERBOARD, EW_DISSOLVE, EW_IRIS, EW_PUSH, EW_REVEAL, EW_SCROLL,
                          EW_SHRINK, EW_STRETCH, EW_VENETIAN, EW_WIPE})
        for (uint16_t direction : {0, 3, 4, 7, 8, 9, 10, 11, 12}) {
            platform::Surface old(screen.getWidth(), screen.getHeight(), 32);
            LREffectFrame frame;
            frame.screen = &old;
            frame.picture = fresh.get();
            frame.old = &old;
            frame.area = all;
            frame.direction = direction;
            LREffectProgress progress;
            uint32_t t = 0;
            for (; t < 1000; t += 37)
                stepperFor(kind)(frame, progress, t, 1000);
            stepperFor(kind)(frame, progress, 1000, 1000);
            int wrong = 0;
            for (int y = 0; y < screen.getHeight(); y++)
                for (int x = 0; x < screen.getWidth(); x++)
                    wrong += old.getColor(x, y) != fresh->getColor(x, y);
            EXPECT_EQ(wrong, 0) << "kind " << kind << " direction " << direction;
        }
}

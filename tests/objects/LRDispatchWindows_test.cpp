// The window events as the window code hands them to the dispatcher: the
// messages the card hears and their order.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/LRGlobals.h"
#include "objects/LRDispatch.h"
#include "objects/LRGlobalProperties.h"
#include "stacks/LROpenStackList.h"
#include "tests/stacks/OpenStackFixture.h"

namespace {

// Every handler prints its message and parameters.
const char kCardScript[] =
    "on moveStack x, y\n put \"moveStack\" && x & \",\" & y\nend moveStack\n"
    "on resizeStack a, b, c, d\n put \"resizeStack\" && a & \",\" & b & \",\" & c & \",\" & d\n"
    "end resizeStack\n"
    "on closeCard\n put \"closeCard\"\nend closeCard\n"
    "on closeStack\n put \"closeStack\"\nend closeStack\n"
    "on suspendStack\n put \"suspendStack\"\nend suspendStack\n"
    "on resumeStack\n put \"resumeStack\"\nend resumeStack\n"
    "on iconifyStack\n put \"iconifyStack\"\nend iconifyStack\n"
    "on uniconifyStack\n put \"uniconifyStack\"\nend uniconifyStack\n"
    "on mouseEnter\n put \"mouseEnter\"\nend mouseEnter\n"
    "on mouseLeave\n put \"mouseLeave\"\nend mouseLeave\n"
    "on mouseMove x, y\n put \"mouseMove\" && x & \",\" & y\nend mouseMove\n"
    "on keyDown k\n put \"keyDown\" && k\nend keyDown\n";

class DispatchWindowsTest : public OpenStackFixture {
protected:
    void SetUp() override
    {
        OpenStackFixture::SetUp();
        LRstackstodestroy = new LROpenStackList;
        stack->setRect(LRRect{10, 20, 300, 200});
        card->setSize(300, 200);
        keep(false);
    }
    void TearDown() override
    {
        delete LRstackstodestroy;
        LRstackstodestroy = nullptr;
        OpenStackFixture::TearDown();
    }
    // The close request handled, or passed on.
    void keep(bool on)
    {
        card->setScript(std::string(kCardScript) + "on closeStackRequest\n put \"closeStackRequest\"\n" +
                        (on ? "" : " pass closeStackRequest\n") + "end closeStackRequest\n");
    }
    std::string printed(const std::function<void()> &event)
    {
        testing::internal::CaptureStdout();
        event();
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(DispatchWindowsTest, MovesAndResizesSendTheirMessages)
{
    struct Case {
        LRRect reported;
        const char *want;
    } cases[] = {
        {{40, 60, 300, 200}, "moveStack 40,60\n"},
        {{40, 60, 300, 200}, ""}, // no change
        {{40, 60, 320, 240}, "resizeStack 320,240,300,200\n"},
        {{5, 6, 400, 250}, "moveStack 5,6\nresizeStack 400,250,320,240\n"},
        {{-1, -1, 410, 250}, "resizeStack 410,250,400,250\n"}, // no position given
        {{5, 6, 0, 0}, ""},                                    // no size given
    };
    for (const Case &c : cases) {
        EXPECT_EQ(printed([&] { LRdispatcher->windowConfigured(stack, c.reported); }), c.want);
    }
    EXPECT_EQ(stack->getRect().x, 5);
    EXPECT_EQ(stack->getRect().width, 410);
    EXPECT_EQ(card->getRect().width, 410);
    EXPECT_TRUE(stack->getStateBit(CS_POSITION_SET));
    // Nothing while the screen is locked.
    LRlockstate.lockScreen();
    EXPECT_EQ(printed([&] { LRdispatcher->windowConfigured(stack, LRRect{0, 0, 100, 100}); }), "");
    EXPECT_EQ(stack->getRect().width, 410);
}

TEST_F(DispatchWindowsTest, ACloseRequestAHandlerKeepsLeavesTheStackOpen)
{
    stack->focusIn();
    keep(true);
    EXPECT_EQ(printed([&] { LRdispatcher->windowCloseRequest(stack); }), "closeStackRequest\n");
    EXPECT_NE(stack->getOpenCount(), 0);
    // Passed on, the stack loses the focus and closes.
    keep(false);
    EXPECT_EQ(printed([&] { LRdispatcher->windowCloseRequest(stack); }),
              "closeStackRequest\nsuspendStack\ncloseCard\ncloseStack\n");
    EXPECT_EQ(stack->getOpenCount(), 0);
    // The home stack (the first main stack) is never queued for destruction.
    EXPECT_TRUE(LRstackstodestroy->isEmpty());
}

TEST_F(DispatchWindowsTest, AClosedStackWithDestroyStackIsQueuedOnce)
{
    LRStack *other = new LRStack;
    other->setName("other");
    other->setOwner(stack);
    LRdispatcher->appendStack(other);
    other->setFlag(F_DESTROY_STACK, true);
    other->scheduleDestroy();
    other->scheduleDestroy();
    EXPECT_FALSE(LRstackstodestroy->isEmpty());
    LRstackstodestroy->destroyAll(); // leaves the ring first
    EXPECT_FALSE(LRdispatcher->isMainStack(other));
    EXPECT_TRUE(LRstackstodestroy->isEmpty());
    EXPECT_EQ(LRdispatcher->getMainStacks(), stack);
}

TEST_F(DispatchWindowsTest, FocusMouseAndCollapseInOrder)
{
    std::string all = printed([&] {
        LRdispatcher->windowKeyDown(nullptr, LRStringRef("a"), 'a'); // a window of no stack
        LRdispatcher->windowFocusIn(stack);
        LRdispatcher->windowMouseEnter(stack);
        LRdispatcher->windowMouseMove(stack, 12, 34);
        LRdispatcher->windowKeyDown(stack, LRStringRef("a"), 'a');
        LRdispatcher->windowMouseLeave(stack);
        LRdispatcher->windowFocusOut(stack);
        LRdispatcher->windowIconified(stack, true);
        LRdispatcher->windowIconified(stack, true); // already collapsed
        LRdispatcher->windowIconified(stack, false);
        LRdispatcher->windowFocusIn(stack);
    });
    EXPECT_EQ(all, "mouseEnter\nmouseMove 12,34\nkeyDown a\nmouseLeave\nsuspendStack\n"
                   "iconifyStack\nuniconifyStack\nresumeStack\n");
    EXPECT_EQ(LRmousex, 12);
    EXPECT_EQ(LRmousestack, nullptr); // the mouse left the window
    EXPECT_EQ(LRiconicstacks, 0);
}

// The window code reaches the engine through the dispatcher's interface:
// another dispatcher (a test's) takes it while it lives and gives it back
// to the engine's when it goes, so no event goes to a deleted one.
TEST_F(DispatchWindowsTest, TheWindowEventsGoToTheLivingDispatcher)
{
    ASSERT_EQ(LRwindowevents, LRdispatcher);
    {
        LRDispatch other;
        EXPECT_EQ(LRwindowevents, &other);
    }
    EXPECT_EQ(LRwindowevents, LRdispatcher);
    EXPECT_EQ(printed([&] { LRwindowevents->windowMouseEnter(stack); }), "mouseEnter\n");
    EXPECT_EQ(LRwindowevents->windowOfStack(nullptr), nullptr);
}

} // namespace

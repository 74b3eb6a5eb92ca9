#include <gtest/gtest.h>

#include <string>

#include "core/LRGlobals.h"
#include "objects/LRGlobalProperties.h"
#include "tests/stacks/OpenStackFixture.h"

namespace {

const char kCardScript[] =
    "on suspendStack\n put \"suspend\" && the short name of the target\nend suspendStack\n"
    "on resumeStack\n put \"resume\" && the short name of the target\nend resumeStack\n"
    "on openCard\n put \"open\" && the short name of the target\nend openCard\n";

class StackEventsTest : public OpenStackFixture {
protected:
    void SetUp() override
    {
        OpenStackFixture::SetUp();
        card->setName("one");
        second = addCard();
        second->setName("two");
        stack->setScript(kCardScript);
    }
    void TearDown() override
    {
        LRnavigationarrows = 1;
        LRmodifiers = 0;
        OpenStackFixture::TearDown();
    }
    std::string printed(void (*event)(LRStack *), LRStack *s)
    {
        testing::internal::CaptureStdout();
        event(s);
        return testing::internal::GetCapturedStdout();
    }
    LRCard *second = nullptr;
};

TEST_F(StackEventsTest, LosingTheFocusSuspendsAndTheNextFocusResumes)
{
    auto in = [](LRStack *s) { s->focusIn(); };
    auto out = [](LRStack *s) { s->focusOut(); };
    EXPECT_EQ(printed(in, stack), "");
    EXPECT_EQ(LRfocusedstack, stack);
    EXPECT_EQ(printed(in, stack), "");
    EXPECT_EQ(printed(out, stack), "suspend one\n");
    EXPECT_EQ(LRfocusedstack, nullptr);
    EXPECT_EQ(printed(out, stack), "");
    EXPECT_EQ(printed(in, stack), "resume one\n");
    // A closed stack takes no focus.
    stack->close();
    EXPECT_EQ(printed(out, stack), "");
    EXPECT_EQ(printed(in, stack), "");
}

TEST_F(StackEventsTest, ArrowKeysGoFromCardToCardUnlessNavigationIsOff)
{
    auto right = [](LRStack *s) { EXPECT_TRUE(s->keyDown(LRStringRef(), 0xFF53)); };
    EXPECT_EQ(printed(right, stack), "open two\n");
    EXPECT_EQ(stack->getCurrentCard(), second);
    LRmodifiers = 2; // with Command: the first card
    auto left = [](LRStack *s) { EXPECT_TRUE(s->keyDown(LRStringRef(), 0xFF51)); };
    EXPECT_EQ(printed(left, stack), "open one\n");
    LRmodifiers = 0;
    LRnavigationarrows = 0;
    EXPECT_FALSE(stack->keyDown(LRStringRef(), 0xFF53));
    EXPECT_EQ(stack->getCurrentCard(), card);
}

TEST_F(StackEventsTest, AHandledArrowKeyStaysOnTheCard)
{
    card->setScript("on arrowKey d\n put \"arrow\" && d\nend arrowKey\n");
    auto right = [](LRStack *s) { EXPECT_TRUE(s->keyDown(LRStringRef(), 0xFF53)); };
    EXPECT_EQ(printed(right, stack), "arrow right\n");
    EXPECT_EQ(stack->getCurrentCard(), card);
}

} // namespace

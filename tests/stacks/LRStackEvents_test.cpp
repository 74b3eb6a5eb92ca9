/*
 * Drives an open stack of two cards through focus changes and key presses, and checks which
 * messages reach its script. The stack script prints a word and the short name of the target, so
 * captured standard output tells which message was sent and to which card. Setup names the cards
 * "one" and "two" in that order, and the expected texts depend on it. The tests also share globals
 * for the focused stack, the modifier keys and arrow navigation.
 */
#include <gtest/gtest.h>

#include <string>

#include "controls/LRButton.h"
#include "core/LRGlobals.h"
#include "objects/LRGlobalProperties.h"
#include "tests/stacks/OpenStackFixture.h"

namespace {

// The handlers sit in the stack script while the target stays the card the message was sent to:
// openCard for the second card prints "open two".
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
    // Output is captured around the one call, so text printed earlier is not in the result. The
    // event is a plain function pointer, so a lambda passed here must capture nothing.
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
    LRinputstate.setModifiers(2); // with Command: the first card
    auto left = [](LRStack *s) { EXPECT_TRUE(s->keyDown(LRStringRef(), 0xFF51)); };
    EXPECT_EQ(printed(left, stack), "open one\n");
    // The modifiers are global and would otherwise make the next arrow key count as pressed with
    // Command.
    LRinputstate.setModifiers(0);
    LRnavigationarrows = 0;
    EXPECT_FALSE(stack->keyDown(LRStringRef(), 0xFF53));
    EXPECT_EQ(stack->getCurrentCard(), card);
}

TEST_F(StackEventsTest, AHandledArrowKeyStaysOnTheCard)
{
    // The handler does not pass the message on, so the key counts as taken but the card does not
    // change.
    card->setScript("on arrowKey d\n put \"arrow\" && d\nend arrowKey\n");
    auto right = [](LRStack *s) { EXPECT_TRUE(s->keyDown(LRStringRef(), 0xFF53)); };
    EXPECT_EQ(printed(right, stack), "arrow right\n");
    EXPECT_EQ(stack->getCurrentCard(), card);
}

} // namespace

namespace {

// Return without a handler activates the card's default button; a typed
// mnemonic letter the first shown, enabled button that has it.
TEST_F(StackEventsTest, ReturnActivatesTheDefaultButtonAndLettersTheirMnemonics)
{
    auto buttonNamed = [this](const char *name) {
        LRButton *b = place<LRButton>(card, name);
        b->setOwner(card);
        b->setScript("on mouseUp\n put \"up\" && the short name of me\nend mouseUp\n");
        b->setFlag(BF_AUTO_HILITE, false); // no flash of the hilite to wait for
        b->open();
        return b;
    };
    LRButton *ok = buttonNamed("ok");
    LRButton *hidden = buttonNamed("hidden");
    LRButton *shown = buttonNamed("shown");
    // Joins both outcomes in one string: "left " alone means that the key was refused and that no
    // handler printed.
    auto key = [this](const char *text, uint32_t code) {
        testing::internal::CaptureStdout();
        bool taken = stack->keyDown(LRStringRef(text), code);
        return std::string(taken ? "taken " : "left ") + testing::internal::GetCapturedStdout();
    };
    EXPECT_EQ(key("\r", 0xFF0D), "left ");
    card->setDefaultButton(ok);
    EXPECT_EQ(key("\r", 0xFF0D), "taken up ok\n");
    EXPECT_EQ(key("", 0xFF8D), "taken up ok\n");
    LRinputstate.setModifiers(2); // with Command it is no default-button key
    EXPECT_EQ(key("\r", 0xFF0D), "left ");
    LRinputstate.setModifiers(0);
    // The hidden button is registered first for the same letter, so a search that ignored
    // visibility would print "up hidden".
    hidden->setFlag(F_VISIBLE, false);
    stack->addMnemonic(hidden, 'm');
    stack->addMnemonic(shown, 'm');
    EXPECT_EQ(key("M", 'M'), "taken up shown\n");
    EXPECT_EQ(key("q", 'q'), "left ");
    stack->removeMnemonic(hidden);
    stack->removeMnemonic(shown);
}

} // namespace

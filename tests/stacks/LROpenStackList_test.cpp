#include "stacks/LROpenStackList.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "controls/LRButton.h"
#include "core/LRGlobals.h"
#include "objects/LRDispatch.h"
#include "objects/LRGlobalProperties.h"
#include "script/LRPropertyList.h"
#include "stacks/LRTooltip.h"
#include "tests/stacks/OpenStackFixture.h"

namespace {

const char kLogger[] =
    "on mouseUp n\n put \"up\" && the short name of the target\nend mouseUp\n"
    "on commandKeyDown k\n pass commandKeyDown\nend commandKeyDown\n";

enum : uint8_t { MOD_SHIFT = 1, MOD_COMMAND = 2, MOD_OPTION = 4, MOD_CAPS_LOCK = 0x80 };

class OpenStackListTest : public OpenStackFixture {
protected:
    void SetUp() override
    {
        LRstacks = new LROpenStackList;
        OpenStackFixture::SetUp();
        stack->setScript(kLogger);
        card->setSize(300, 200);
    }
    void TearDown() override
    {
        delete LRtooltip;
        LRtooltip = nullptr;
        OpenStackFixture::TearDown();
        delete LRstacks;
        LRstacks = nullptr;
    }
    LRStack *openStack(const char *stackName, int mode)
    {
        LRStack *s = newMainStack(stackName);
        s->openWindow(mode);
        return s;
    }
    LRStack *newMainStack(const char *stackName)
    {
        LRStack *s = new LRStack;
        s->setName(stackName);
        s->setOwner(stack);
        s->appendCard(new LRCard);
        LRdispatcher->appendStack(s);
        return s;
    }
    LRButton *button(const char *buttonName, int16_t x)
    {
        LRButton *b = place<LRButton>(card, buttonName);
        b->setRect(LRRect{x, 10, 40, 20});
        b->open();
        return b;
    }
    std::string openStacks()
    {
        LRExecContext names;
        LRstacks->listProperty(names, P_SHORT_NAME);
        return std::string(names.text.view());
    }
    // What a key through the engine's key entry printed, and whether it
    // was taken.
    std::string key(const char *text, uint32_t code, uint8_t modifiers, bool &taken)
    {
        LRinputstate.setModifiers(modifiers);
        testing::internal::CaptureStdout();
        taken = LRdispatcher->windowKeyDown(stack, LRStringRef(text), code);
        LRinputstate.setModifiers(0);
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(OpenStackListTest, OpeningPutsAStackInFrontAndTheDocumentWinsTheTop)
{
    // The fixture's stack opened first.
    EXPECT_EQ(openStacks(), "test");
    LRStack *palette = openStack("Palette", 4);
    LRStack *document = openStack("Document", 1);
    EXPECT_EQ(openStacks(), "Document\nPalette\ntest");
    EXPECT_EQ(LRtopstack, document);
    // A palette in front is not the top stack: mode 1 comes before mode 4.
    palette->openWindow(16);
    EXPECT_EQ(openStacks(), "Palette\nDocument\ntest");
    EXPECT_EQ(LRtopstack, document);
    EXPECT_EQ(LRstacks->getStackAt(1), palette);
    EXPECT_EQ(LRstacks->getStackAt(3), stack);
    EXPECT_EQ(LRstacks->getStackAt(4), nullptr);
    EXPECT_EQ(LRstacks->getStackAt(0), nullptr);
    // Closing leaves the list; the next document becomes the top.
    document->close();
    EXPECT_EQ(openStacks(), "Palette\ntest");
    EXPECT_EQ(LRtopstack, palette);
    // A deleted stack leaves it too.
    LRdispatcher->destroyStack(palette, true);
    EXPECT_EQ(openStacks(), "test");
    EXPECT_FALSE(LRstacks->holdsWindows());
}

TEST_F(OpenStackListTest, TheListLeavesOutMenuStacksAndTheTooltip)
{
    LRtooltip = new LRTooltip;
    LRButton *owner = button("menu owner", 10);
    LRStack *menu = new LRStack;
    menu->setName("menu");
    menu->appendCard(new LRCard);
    menu->setOwner(owner);
    menu->openWindow(8);
    EXPECT_EQ(LRstacks->getStackAt(1), nullptr);
    LRtooltip->openWindow(14);
    EXPECT_EQ(openStacks(), "test");
    EXPECT_EQ(LRstacks->getStackAt(1), nullptr);
    LRtooltip->close();
    delete menu;
    EXPECT_EQ(openStacks(), "test");
}

TEST_F(OpenStackListTest, AcceleratorsIgnoreShiftAndCapsLockButNotOtherModifiers)
{
    LRButton *save = button("Save", 10);
    LRstacks->addAccelerator(save, stack, 's', MOD_COMMAND);
    stack->focusIn();
    bool taken;
    EXPECT_EQ(key("s", 's', MOD_COMMAND, taken), "up Save\n");
    EXPECT_TRUE(taken);
    EXPECT_EQ(key("S", 'S', MOD_COMMAND | MOD_SHIFT, taken), "up Save\n");
    EXPECT_EQ(key("s", 's', MOD_COMMAND | MOD_CAPS_LOCK, taken), "up Save\n");
    EXPECT_EQ(key("s", 's', MOD_COMMAND | MOD_OPTION, taken), "");
    EXPECT_FALSE(taken);
    // One stored with Command-Option does not answer Command alone.
    LRButton *other = button("Other", 60);
    LRstacks->addAccelerator(other, stack, 'o', MOD_COMMAND | MOD_OPTION);
    EXPECT_EQ(key("o", 'o', MOD_COMMAND, taken), "");
    EXPECT_EQ(key("o", 'o', MOD_COMMAND | MOD_OPTION, taken), "up Other\n");
    // Only a stack with the keyboard focus takes its accelerators.
    stack->focusOut();
    EXPECT_EQ(key("s", 's', MOD_COMMAND, taken), "");
    stack->focusIn();
    // Without a stack every record of the button goes.
    LRstacks->addAccelerator(save, stack, 'd', MOD_COMMAND);
    LRstacks->removeAccelerators(save, nullptr);
    EXPECT_EQ(key("s", 's', MOD_COMMAND, taken), "");
    EXPECT_EQ(key("d", 'd', MOD_COMMAND, taken), "");
    LRstacks->removeAccelerators(other, nullptr);
}

TEST_F(OpenStackListTest, MnemonicsFireFromTheStackAndWithOptionFromTheOpenStacks)
{
    LRButton *hidden = button("Hidden", 10);
    LRButton *shown = button("Shown", 60);
    stack->addMnemonic(hidden, 'h');
    stack->addMnemonic(shown, 'h');
    hidden->setFlag(F_VISIBLE, false);
    bool taken;
    // The hidden button's entry is skipped for the next one.
    EXPECT_EQ(key("H", 'H', 0, taken), "up Shown\n");
    EXPECT_TRUE(taken);
    shown->setFlag(F_DISABLED, true);
    EXPECT_EQ(key("h", 'h', 0, taken), "");
    EXPECT_FALSE(taken);
    stack->removeMnemonic(hidden);
    stack->removeMnemonic(shown);
    shown->setFlag(F_DISABLED, false);

    // The open stacks' table of menu buttons answers only with Option.
    LRstacks->addMnemonic(shown, 'M');
    EXPECT_EQ(LRstacks->findMnemonic('m'), shown);
    EXPECT_EQ(key("m", 'm', 0, taken), "");
    EXPECT_EQ(key("m", 'm', MOD_OPTION, taken), "up Shown\n");
    EXPECT_TRUE(taken);
    // A button of a stack that is not open is not found.
    stack->close();
    EXPECT_EQ(LRstacks->findMnemonic('m'), nullptr);
    LRstacks->removeMnemonic(shown);
}

// The tooltip, driven through the engine's mouse entry and its pending
// messages with generous bounds on the timing.
class TooltipTest : public OpenStackListTest {
protected:
    void SetUp() override
    {
        OpenStackListTest::SetUp();
        LRtooltip = new LRTooltip;
        tipped = button("tipped", 10);
        EXPECT_EQ(setProperty(tipped, P_TOOLTIP, "Saves the file"), "");
        stack->focusIn();
    }
    // Runs the event loop until the tooltip is open (or closed), at most
    // the seconds given; the seconds it took.
    double waitFor(bool open, double seconds)
    {
        auto start = std::chrono::steady_clock::now();
        auto elapsed = [&] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        while ((LRtooltip->getOpenCount() != 0) != open && elapsed() < seconds)
            LRdisplay->wait(0.02, true, false);
        return elapsed();
    }
    bool isOpen() const { return LRtooltip->getOpenCount() != 0; }
    LRButton *tipped = nullptr;
};

TEST_F(TooltipTest, ATipOpensAfterTheDelayAndClosesOnAClick)
{
    LRtooltipdelay = 100;
    LRdispatcher->windowMouseMove(stack, 20, 15);
    EXPECT_FALSE(isOpen());
    double took = waitFor(true, 3.0);
    ASSERT_TRUE(isOpen());
    EXPECT_GE(took, 0.09);
    EXPECT_EQ(LRtooltip->getTipText(), "Saves the file");
    // Below the mouse, in the stack's coordinates moved by its window.
    EXPECT_EQ(LRtooltip->getRect().x, stack->getRect().x + 20);
    EXPECT_EQ(LRtooltip->getRect().y, stack->getRect().y + 15 + 16);
    // Moving inside the control keeps it open; a click closes it at once.
    LRdispatcher->windowMouseMove(stack, 22, 16);
    EXPECT_TRUE(isOpen());
    LRinputstate.setMouseButtons(1);
    LRdispatcher->windowMouseDown(stack, 1);
    EXPECT_FALSE(isOpen());
    LRinputstate.setMouseButtons(0);
    testing::internal::CaptureStdout();
    LRdispatcher->windowMouseUp(stack, 1);
    testing::internal::GetCapturedStdout();
    // The same tip does not come back while the mouse stays on it.
    LRdispatcher->windowMouseMove(stack, 23, 16);
    waitFor(true, 0.4);
    EXPECT_FALSE(isOpen());
}

TEST_F(TooltipTest, LeavingTheControlOrAZeroDelayShowsNoTip)
{
    LRtooltipdelay = 100;
    LRdispatcher->windowMouseMove(stack, 20, 15);
    LRdispatcher->windowMouseMove(stack, 200, 150);
    waitFor(true, 0.4);
    EXPECT_FALSE(isOpen());
    LRtooltipdelay = 0;
    LRdispatcher->windowMouseMove(stack, 20, 15);
    waitFor(true, 0.4);
    EXPECT_FALSE(isOpen());
}

TEST_F(TooltipTest, AWindowInTheBackgroundShowsNoTip)
{
    LRtooltipdelay = 50;
    stack->focusOut();
    testing::internal::CaptureStdout();
    LRdispatcher->windowMouseMove(stack, 20, 15);
    waitFor(true, 0.4);
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(isOpen());
}

TEST_F(TooltipTest, AShownTipClosesByItselfAndAChangedTipShowsAgain)
{
    LRtooltipdelay = 50;
    LRdispatcher->windowMouseMove(stack, 20, 15);
    ASSERT_LT(waitFor(true, 3.0), 3.0);
    double took = waitFor(false, 12.0);
    EXPECT_FALSE(isOpen());
    EXPECT_GE(took, 4.5);
    EXPECT_TRUE(LRtooltip->wasShown());
    // A new text is a new tip: it is shown at once again after the delay.
    EXPECT_EQ(setProperty(tipped, P_TOOLTIP, "Saves the file as"), "");
    EXPECT_FALSE(LRtooltip->wasShown());
    EXPECT_LT(waitFor(true, 3.0), 3.0);
    EXPECT_EQ(LRtooltip->getTipText(), "Saves the file as");
}

} // namespace

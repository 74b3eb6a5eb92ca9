#include <gtest/gtest.h>

#include <string>

#include "controls/LRButton.h"
#include "core/LRGlobals.h"
#include "script/LRPropertyList.h"
#include "stacks/LRGroup.h"
#include "stacks/LROpenStackList.h"
#include "tests/stacks/OpenStackFixture.h"

namespace {

// Adds the list of open stacks to the open-stack fixture and renames the stack to Notes, the name
// the expected titles start with.
class StackUpkeepTest : public OpenStackFixture {
protected:
    // The list is made before the base opens the stack and is deleted only after the base has
    // destroyed it, so it exists for the stack's whole life.
    void SetUp() override
    {
        LRstacks = new LROpenStackList;
        OpenStackFixture::SetUp();
        stack->setName("Notes");
    }
    void TearDown() override
    {
        OpenStackFixture::TearDown();
        delete LRstacks;
        LRstacks = nullptr;
    }
    // The title after the stack was opened in the mode on card n of count.
    std::string titleOn(int mode, int count, int n)
    {
        // Cards are only added, never removed: asking for fewer than the stack has leaves the
        // number as it is.
        while (countCards() < count)
            addCard();
        stack->close();
        stack->openWindow(mode);
        // Ordinals follow CT_FIRST one by one, so n = 3 gives CT_FIRST + 2, the third card.
        LRCard *c = stack->findCard(CT_FIRST + n - 1, LRStringRef(), CT_CARD);
        // The capture is thrown away; it only keeps output from the card change out of the test
        // log.
        testing::internal::CaptureStdout();
        stack->setCurrentCard(c, false, false);
        testing::internal::GetCapturedStdout();
        stack->updateTitle();
        return stack->getShownTitle();
    }
    int countCards()
    {
        uint32_t n = 0;
        stack->countObjects(CT_CARD, 0, nullptr, n);
        return n;
    }
};

// The card number of the title past 65,535 cards (it wrapped at 16 bits:
// card 70,000 showed as 4,464).
TEST_F(StackUpkeepTest, TheTitleCountsCardsPastSixteenBits)
{
    titleOn(1, 2, 1);
    // Two cards exist already and the loop adds 69,998, making 70,000. Calling addCard directly
    // avoids the recount titleOn makes before each new card.
    for (int i = 2; i < 70000; i++)
        addCard();
    LRCard *last = stack->findCard(CT_LAST, LRStringRef(), CT_CARD);
    testing::internal::CaptureStdout();
    stack->setCurrentCard(last, false, false);
    testing::internal::GetCapturedStdout();
    stack->updateTitle();
    EXPECT_EQ(stack->getShownTitle(), "Notes (70000) *");
}

TEST_F(StackUpkeepTest, TheTitleShowsTheCardNumberAndTheMarkOfAnEditableStack)
{
    // A stack with a single card shows no number; with five cards the number appears in brackets
    // before the mark.
    EXPECT_EQ(titleOn(1, 1, 1), "Notes *");
    EXPECT_EQ(titleOn(1, 5, 3), "Notes (3) *");
    // A locked toplevel has no mark; cantModify turns toplevel into it.
    EXPECT_EQ(titleOn(2, 5, 3), "Notes (3)");
    EXPECT_EQ(setProperty(stack, P_CANT_MODIFY, "true"), "");
    EXPECT_EQ(titleOn(16, 5, 4), "Notes (4)");
    EXPECT_EQ(setProperty(stack, P_CANT_MODIFY, "false"), "");
    // A palette shows the name alone; a title shows alone in any mode.
    EXPECT_EQ(titleOn(4, 5, 2), "Notes");
    EXPECT_EQ(setProperty(stack, P_LABEL, "My Notes"), "");
    // Mode 1 on card 2 would otherwise give "Notes (2) *"; the label replaces name, number and
    // mark together.
    EXPECT_EQ(titleOn(1, 5, 2), "My Notes");
}

TEST_F(StackUpkeepTest, TheTitleWaitsWhileTheScreenIsLocked)
{
    EXPECT_EQ(titleOn(1, 1, 1), "Notes *");
    LRlockstate.lockScreen();
    EXPECT_EQ(setProperty(stack, P_NAME, "Renamed"), "");
    // The rename empties the shown title instead of leaving the old one, and the state bit
    // remembers that an update is owed until updateTitle runs unlocked.
    EXPECT_EQ(stack->getShownTitle(), "");
    EXPECT_TRUE(stack->getStateBit(CS_TITLE_DUE));
    LRlockstate.clearScreenLock();
    stack->updateTitle();
    EXPECT_EQ(stack->getShownTitle(), "Renamed *");
    EXPECT_FALSE(stack->getStateBit(CS_TITLE_DUE));
}

TEST_F(StackUpkeepTest, EditingABackgroundShowsOnlyItsControlsAndGivesThemBackInLayerOrder)
{
    LRGroup *group = place<LRGroup>(card, "bg");
    group->setId(stack->newId());
    group->setFlag(GF_NOT_BACKGROUND, false);
    LRControl *cardButton = place<LRButton>(card, "on card");
    cardButton->setId(stack->newId());
    auto *a = new LRButton, *b = new LRButton;
    a->setName("a");
    b->setName("b");
    a->setId(stack->newId());
    b->setId(stack->newId());
    group->appendControl(a);
    group->appendControl(b);
    // Kept because editing swaps in another card object that answers to the same id.
    uint32_t cardId = card->getId();
    EXPECT_EQ(titleOn(1, 1, 1), "Notes *");
    EXPECT_EQ(setProperty(stack, P_EDIT_BACKGROUND, "true"), "");
    EXPECT_TRUE(stack->isEditingBackground());
    EXPECT_EQ(stack->getShownTitle(), "Notes (background \"bg\")");
    LRCard *edited = stack->getCurrentCard();
    EXPECT_NE(edited, card);
    EXPECT_EQ(edited->getId(), cardId);
    // The edited card carries the group's own buttons, so the button placed directly on the
    // original card is not found there.
    EXPECT_EQ(edited->findControl(CT_BUTTON, CT_EXPRESSION, LRStringRef("on card"), 0), nullptr);
    EXPECT_EQ(edited->findControl(CT_BUTTON, CT_FIRST, LRStringRef(), 0), a);
    EXPECT_EQ(propertyText(stack, P_BACKGROUND_NAMES), "bg");
    // b is brought below a on the edited card: the group keeps that order.
    edited->removeControl(b, false, true);
    edited->addControl(b, false);
    // Adding puts a control last. Moving b leaves the order a, b; moving a after it gives b, a,
    // which the group takes over when editing ends.
    edited->removeControl(a, false, true);
    edited->addControl(a, false);
    EXPECT_EQ(setProperty(stack, P_EDIT_BACKGROUND, "false"), "");
    EXPECT_FALSE(stack->isEditingBackground());
    EXPECT_EQ(stack->getCurrentCard(), card);
    EXPECT_EQ(stack->getShownTitle(), "Notes *");
    EXPECT_EQ(group->getControls(), b);
    EXPECT_EQ(group->getControls()->getNext(), a);
    EXPECT_EQ(edited, LRdeletedobjects);
    LRObject *gone = LRdeletedobjects;
    // The temporary card waits in the list of deleted objects; it is taken off first so that the
    // list does not keep a pointer to freed memory.
    LRmainloop.forgetDeleted(gone);
    delete gone;
}

TEST_F(StackUpkeepTest, StackFilesSkipLinesWithoutACommaAndResolveBesideTheStack)
{
    stack->setStackFiles(LRStringRef("Lib,lib/one.lr\nno comma\n\nAbs,/x/abs.lr\nDrive,c:two.lr"));
    EXPECT_EQ(stack->getStackFiles(), "Lib,lib/one.lr\nAbs,/x/abs.lr\nDrive,c:two.lr\n");
    // Without a file name the stack has no folder to resolve against, so the relative path comes
    // back unchanged. The entry is Lib, so names match whatever their case.
    EXPECT_EQ(stack->findStackFile(LRStringRef("lib")), "lib/one.lr");
    stack->setFileName("/home/me/notes.lr");
    // The stack's folder, /home/me/, goes in front of the relative path. Paths starting with a
    // slash or a drive letter are returned as written.
    EXPECT_EQ(stack->findStackFile(LRStringRef("LIB")), "/home/me/lib/one.lr");
    EXPECT_EQ(stack->findStackFile(LRStringRef("abs")), "/x/abs.lr");
    EXPECT_EQ(stack->findStackFile(LRStringRef("drive")), "c:two.lr");
    EXPECT_EQ(stack->findStackFile(LRStringRef("none")), "");
    EXPECT_TRUE(stack->getFlag(F_STACK_FILES));
    // An empty text drops the list, and the flag that marks its presence goes with it.
    stack->setStackFiles(LRStringRef());
    EXPECT_FALSE(stack->getFlag(F_STACK_FILES));
}

TEST_F(StackUpkeepTest, ACloneLandsRightOfAndBelowTheDefaultStackAndHearsNewStack)
{
    stack->setRect(LRRect{100, 100, 200, 100});
    LRStack *copy = stack->cloneStack();
    EXPECT_TRUE(LRdispatcher->isMainStack(copy));
    // The cloned stack is also the default stack here, so it serves as both owner and reference
    // for the position: 100 + 32 = 132 on each axis, with the size unchanged.
    EXPECT_EQ(copy->getOwner(), stack);
    EXPECT_EQ(copy->getRect(), (LRRect{132, 132, 200, 100}));
}

} // namespace

/*
 * Checks the dispatcher at the root of the object tree: how stack files get their names, how main
 * stacks are kept in order and removed, how stacks and objects are looked up, and what the
 * dispatcher answers when a property or message reaches it. Most tests start from the fixture's
 * tree of stack, card and button, and add more main stacks with newMainStack. The default stacks,
 * recursion limit, mouse and click are engine-wide, so the tests of the last three put them back
 * before they end.
 */
#include "objects/LRDispatch.h"

#include <gtest/gtest.h>

#include <string>

#include "stacks/LRGroup.h"
#include "tests/objects/LRObjectTree.h"

namespace {

TEST(LRDispatch, StackFileNamesAreLowerCasedWithUnsafeCharactersReplaced)
{
    struct Case {
        const char *name, *extension, *file;
    } cases[] = {
        {"Two Words", ".lr", "two_words.lr"},
        {"Two Words", ".hlv", "two_words.hlv"},
        {"a*b?c<d>e/f\\g(h)[i]{j}|k'l`m\"n", ".lr", "a_b_c_d_e_f_g_h__i__j__k_l_m_n.lr"},
        {"tab\tcr\rlf\n", ".lr", "tab_cr_lf_.lr"},
        {"Keep-these.chars_", ".lr", "keep-these.chars_.lr"},
    };
    // Each replaced character gives its own underscore and neighbours are not merged, so "(h)[i]"
    // becomes "_h__i_". The extension follows the converted name.
    for (const Case &c : cases)
        EXPECT_EQ(stackFileNameFor(LRStringRef(c.name), c.extension), c.file) << c.name;
}

using LRDispatchTree = LRObjectTreeTest;

TEST_F(LRDispatchTree, TheRingOfMainStacks)
{
    LRStack *other = newMainStack("Other");
    EXPECT_EQ(dispatcher->getHomeStack(), stack);
    EXPECT_TRUE(dispatcher->isMainStack(other));
    // Constructing a stack does not make it a main stack, so this one must not be found in the
    // ring.
    LRStack loose;
    EXPECT_FALSE(dispatcher->isMainStack(&loose));

    LRExecContext names;
    // The names come in the order the stacks were added, with a line feed between them and none at
    // the end.
    dispatcher->listMainStacks(names);
    EXPECT_EQ(names.text.view(), "Tree\nOther");
}

TEST_F(LRDispatchTree, DestroyingAStackMovesTheDefaultStacksAndOwnersOffIt)
{
    LRStack *other = newMainStack("Other");
    LRStack *third = newMainStack("Third");
    // The stack about to go is made the default, so that destroying it has to move both default
    // pointers. With a third stack present, the expected result shows that they fall back to the
    // first main stack, not to the one that followed.
    LRmainloop.setDefaultStacks(other);
    dispatcher->destroyStack(other, true);
    EXPECT_EQ(LRbasedefaultstack, stack);
    EXPECT_EQ(LRdefaultstack, stack);

    // The first main stack goes: the next one becomes first and owns none
    // but the dispatcher's place.
    dispatcher->destroyStack(stack, true);
    // The fixture's pointer would otherwise still name the destroyed stack.
    stack = nullptr;
    EXPECT_EQ(dispatcher->getHomeStack(), third);
    EXPECT_EQ(third->getOwner(), dispatcher);
    EXPECT_EQ(LRdefaultstack, third);
}

TEST_F(LRDispatchTree, FindsStacksByNameAndAltId)
{
    LRStack *other = newMainStack("Other Stack");
    other->setAltId(7);
    // Names match without regard to case, and the next line shows that the chunk form with a
    // quoted name works too. An empty name finds nothing.
    EXPECT_EQ(dispatcher->findStackByName(LRStringRef("tree")), stack);
    EXPECT_EQ(dispatcher->findStackByName(LRStringRef("stack \"Other Stack\"")), other);
    EXPECT_EQ(dispatcher->findStackByName(LRStringRef("")), nullptr);
    EXPECT_EQ(dispatcher->findStackByName(LRStringRef("No Such Stack Here")), nullptr);
    EXPECT_EQ(dispatcher->findStackByAltId(7), other);
    EXPECT_EQ(dispatcher->findStackByAltId(0), nullptr);
    // A file name, spaces included, serves as a further key for the same search.
    stack->setFileName("/data/tree file.lr");
    EXPECT_EQ(dispatcher->findStackByName(LRStringRef("/data/tree file.lr")), stack);
}

TEST_F(LRDispatchTree, FindsObjectsByIdAndName)
{
    LRGroup *group = new LRGroup;
    // The owner is set by hand because the group belongs to the card while the stack holds it in
    // its list of controls.
    group->setOwner(card);
    stack->appendControl(group);
    group->open();
    LRButton *inGroup = new LRButton;
    inGroup->setName("Inner");
    group->appendControl(inGroup);
    inGroup->open();
    EXPECT_EQ(dispatcher->findObjectById(CT_BUTTON, 1003), button);
    // CT_LAYER accepts a control whatever its own type, here a button, while CT_FIELD with the
    // same id finds nothing because the type has to match.
    EXPECT_EQ(dispatcher->findObjectById(CT_LAYER, 1003), button);
    EXPECT_EQ(dispatcher->findObjectById(CT_FIELD, 1003), nullptr);
    EXPECT_EQ(dispatcher->findObjectById(CT_CARD, 1002), card);
    EXPECT_EQ(dispatcher->findObjectById(CT_BUTTON, inGroup->getId()), inGroup);
    EXPECT_EQ(dispatcher->findObjectById(CT_BUTTON, 0), nullptr);
    EXPECT_EQ(dispatcher->findImage(CT_BUTTON, LRStringRef("button \"inner\"")), inGroup);
    // The name exists but belongs to a button, so asking for an image of that name fails.
    EXPECT_EQ(dispatcher->findImage(CT_IMAGE, LRStringRef("Inner")), nullptr);
}

TEST_F(LRDispatchTree, PropertiesEndEveryInheritanceChain)
{
    struct Case {
        int which;
        const char *value;
    } cases[] = {
        {244, "helvetica"}, {246, "14"}, {245, "18"}, {247, "plain"}, {243, "left"},
        {189, "black"},     {185, "black"}, {186, "white"}, {187, "white"},
        {178, "14474460"},  {181, "16777215"}, {177, "0"}, {194, ""}, {201, ""},
        {193, "<error>"},   {163, "<error>"},
    };
    // Nothing is set on the dispatcher beforehand, so these are its built-in answers. The colours
    // are plain decimal numbers: 14474460 is 0xDCDCDC and 16777215 is 0xFFFFFF.
    for (const Case &c : cases)
        EXPECT_EQ(propertyText(dispatcher, c.which), c.value) << c.which;
    EXPECT_NE(errorText().find("348,0,0"), std::string::npos);
    LRExecContext value;
    EXPECT_EQ(dispatcher->setProperty(0, 244, value, LRStringRef(), LRStringRef(), false), ES_NORMAL);
}

TEST_F(LRDispatchTree, RecursionAtTheEndOfThePathBlamesTheFirstMainStack)
{
    char base = 0;
    // With the stack base in this frame and a limit of zero, any deeper call counts as too deep,
    // so handle fails without real recursion.
    LRscriptstate.setStackBase(&base);
    uint32_t savedLimit = LRrecursionlimit;
    LRscriptstate.setRecursionLimit(0);
    EXPECT_EQ(dispatcher->handle(HK_MESSAGE, LRStringRef("x"), nullptr, true, false), ES_ERROR);
    // The limit is engine-wide, so it is restored before the results are checked.
    LRscriptstate.setRecursionLimit(savedLimit);
    EXPECT_EQ(errorText(), "2,0,0");
    EXPECT_EQ(LRerrorobject, stack);
}

TEST_F(LRDispatchTree, TheMouseEntryFollowsTheStackUnderTheMouse)
{
    LRStack *other = newMainStack("Other");
    LRCard *otherCard = new LRCard;
    other->appendCard(otherCard);
    stack->open();
    other->open();
    otherCard->open();
    dispatcher->windowMouseMove(stack, 5, 6);
    EXPECT_EQ(LRmousestack, stack);
    dispatcher->windowMouseMove(other, 7, 8);
    EXPECT_EQ(LRmousestack, other);
    EXPECT_EQ(LRmousex, 7);
    // The press and release carry no position. The click point is where the last move left the
    // mouse, 7,8.
    dispatcher->windowMouseDown(other, 1);
    dispatcher->windowMouseUp(other, 1);
    EXPECT_EQ(LRclickstack, other);
    EXPECT_EQ(LRclickx, 7);
    EXPECT_EQ(LRclicky, 8);
    // A stack that goes leaves neither the mouse nor the click on it.
    dispatcher->destroyStack(other, true);
    EXPECT_EQ(LRmousestack, nullptr);
    EXPECT_EQ(LRclickstack, nullptr);
    LRdisplaystate.setClickPoint(0, 0);
    LRdisplaystate.moveMouse(0, 0);
}

} // namespace

/*
 * Exercises the behaviour that stacks, cards, groups and buttons share: default values, ids and
 * names, visibility, the path of a message, and error reports. The first tests use lone buttons;
 * the rest start from the fixture's open tree, where a button lies on a card of the stack "Tree".
 * Message tests give objects scripts that print, send through sendPrinting, and compare the output
 * and the status, so the order of the printed lines shows the path taken. Later steps in a test
 * build on the scripts, flags and errors left by earlier ones, so their order matters.
 */
#include "objects/LRObject.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/objects/LRObjectTree.h"
#include "stacks/LRGroup.h"

namespace {

// The button has no owner and is never opened, so the values checked come from construction alone.
TEST(LRObject, NewObjectsHaveTheDefaultProperties)
{
    LRButton b;
    // A button adds its own defaults to the object's.
    EXPECT_EQ(b.getFlags(), uint32_t(F_SHOW_BORDER | F_OPAQUE | F_3D | F_VISIBLE) | BF_NEW_BUTTON);
    EXPECT_EQ(b.getBorderWidth(), 2);
    EXPECT_EQ(b.getShadowOffset(), 4);
    EXPECT_STREQ(LRinknames[b.getInk()], "srcCopy");
    EXPECT_EQ(b.getRect(), (LRRect{-1, -1, 128, 32}));
    EXPECT_EQ(b.getLeftMargin(), 4);
    EXPECT_EQ(b.getBottomMargin(), 4);
    // The last entry pins the length of the name table: a name added or dropped before it would
    // shift it off index LR_INK_COUNT - 1.
    EXPECT_STREQ(LRinknames[LR_INK_COUNT - 1], "adMin");
}

// The low numbers gain 136: 1 is stored as 137 and 135 as 271, and reporting takes the 136 off
// again. 1000 is kept both ways, and 300, being past 271, is reported as it is.
TEST(LRObject, PatternIdsOfScriptsAreShiftedPastTheBuiltInNumbers)
{
    EXPECT_EQ(storedPatternId(1), 137u);
    EXPECT_EQ(reportedPatternId(137), 1u);
    EXPECT_EQ(storedPatternId(135), 271u);
    EXPECT_EQ(storedPatternId(1000), 1000u);
    EXPECT_EQ(reportedPatternId(1000), 1000u);
    EXPECT_EQ(reportedPatternId(300), 300u);
}

TEST(LRObject, SetSlotsAreFoundByCountingThePresenceBitsBelowThem)
{
    // The subclass sets the presence bits directly, so no colour or pattern has to be stored
    // first. The low byte of 0x0A05 holds bits 0 and 2 for colours, the high byte bits 1 and 3 for
    // patterns.
    struct SlotObject : LRObject {
        explicit SlotObject(uint16_t bits) { presence = bits; }
    } object(0x0A05); // colours 0 and 2, patterns 1 and 3
    // 99 is no valid answer here, so the check for index 0 fails if the call answers true without
    // writing.
    uint16_t index = 99;
    EXPECT_TRUE(object.getColorIndex(SLOT_FORE, index));
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(object.getColorIndex(SLOT_HILITE, index));
    // Only colour 0 is set below colour 2, which makes the index 1.
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(object.getColorIndex(SLOT_BACK, index));
    EXPECT_FALSE(object.getPatternIndex(SLOT_FORE, index));
    EXPECT_TRUE(object.getPatternIndex(SLOT_BORDER, index));
    // Pattern 3 has pattern 1 below it. The two colour bits are not counted, or the index would be
    // 3.
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(object.getColorIndex(SLOT_COUNT, index));
}

// A 30 by 10 button is placed against a 50 by 20 rectangle at 100,100. Left of it gives x = 100 -
// 30 = 70, centred gives 100 + (50 - 30) / 2 = 110, and the right edges meet at 100 + 50 - 30 =
// 120. Modes 1 to 5 set x, 6 to 10 set y.
TEST(LRObject, PositionRelativeToPlacesAgainstTheOtherRectangle)
{
    struct Case {
        int horizontal, vertical;
        int16_t x, y;
    } cases[] = {
        {1, 6, 70, 90},   // left of and above
        {2, 7, 100, 100}, // left and top edges
        {3, 8, 110, 105}, // centred
        {4, 9, 120, 110}, // right and bottom edges
        {5, 10, 150, 120}, // right of and below
        {0, 0, 1, 2},     // other modes leave the point
    };
    for (const Case &c : cases) {
        // Each case needs a fresh button, since the last one expects the starting point 1,2 to be
        // left alone.
        LRButton b;
        b.setRect(LRRect{1, 2, 30, 10});
        b.positionRelativeTo(LRRect{100, 100, 50, 20}, c.horizontal, c.vertical);
        EXPECT_EQ(b.getRect().x, c.x) << c.horizontal;
        EXPECT_EQ(b.getRect().y, c.y) << c.vertical;
    }
}

using LRObjectTree = LRObjectTreeTest;

TEST_F(LRObjectTree, OpeningGivesIdsFromTheStackCounterOnce)
{
    EXPECT_EQ(stack->getId(), 1003u); // the last id handed out
    EXPECT_EQ(card->getId(), 1002u);
    EXPECT_EQ(button->getId(), 1003u);
    // The fixture has already opened the button once, so this second open raises the count to 2,
    // and two closes are needed to reach 0.
    button->open();
    EXPECT_EQ(button->getOpenCount(), 2);
    button->close();
    EXPECT_EQ(button->getOpenCount(), 1);
    button->close();
    button->close(); // closing a closed object does nothing
    EXPECT_EQ(button->getOpenCount(), 0);
    button->open();
    // Opening again after a full close keeps the id; only an object without one draws from the
    // counter.
    EXPECT_EQ(button->getId(), 1003u);
}

TEST_F(LRObjectTree, NameAndIdForms)
{
    EXPECT_EQ(propertyText(button, P_LONG_ID), "button id 1003 of card id 1002 of stack \"Tree\"");
    // Without a name the name form falls back to the id. Once a name is set below, the name forms
    // use it while the id forms stay the same.
    EXPECT_EQ(propertyText(button, P_NAME), "button id 1003");
    EXPECT_EQ(propertyText(button, P_LONG_NAME), propertyText(button, P_LONG_ID));
    EXPECT_EQ(propertyText(button, P_ID), "1003");
    button->setName("OK");
    EXPECT_EQ(propertyText(button, P_NAME), "button \"OK\"");
    EXPECT_EQ(propertyText(button, P_SHORT_NAME), "OK");
    EXPECT_EQ(propertyText(button, P_ABBREVIATED_ID), "button id 1003");
    EXPECT_EQ(propertyText(button, P_LONG_NAME), "button \"OK\" of card id 1002 of stack \"Tree\"");
    EXPECT_EQ(propertyText(button, P_OWNER), "card id 1002");
    EXPECT_EQ(button->getLongId(), "button id 1003 of card id 1002 of stack \"Tree\"");
    // With a file name set, the long id identifies the stack by its file instead of by its name.
    stack->setFileName("/data/tree.lr");
    EXPECT_EQ(propertyText(button, P_LONG_ID),
              "button id 1003 of card id 1002 of stack \"/data/tree.lr\"");

    // This button has no owner, and its long id is then a fixed phrase with no id or owner chain.
    LRButton templateButton;
    EXPECT_EQ(propertyText(&templateButton, P_LONG_ID), "the templateButton");
    EXPECT_EQ(propertyText(dispatcher, P_NAME), "<error>"); // the dispatcher has no names
}

TEST_F(LRObjectTree, HyperCardAddressingNamesCardAndBackgroundControls)
{
    button->setName("OK");
    // The flag is set on the stack, yet it changes how the controls below it are named: "card" for
    // one on a card, "bkgnd" for one in a group that the stack owns.
    stack->setFlag(F_HC_ADDRESSING, true);
    EXPECT_EQ(propertyText(button, P_NAME), "card button \"OK\"");
    LRGroup *group = new LRGroup;
    group->setOwner(stack);
    // The group is not opened in this test, so it is given an id by hand for the texts below.
    group->setId(1010);
    stack->appendControl(group);
    LRButton *inGroup = new LRButton;
    inGroup->setName("OK");
    group->appendControl(inGroup);
    EXPECT_EQ(propertyText(inGroup, P_NAME), "bkgnd button \"OK\"");
    // A group lying on the stack is a background in the long forms.
    EXPECT_EQ(propertyText(group, P_LONG_ID), "bkgnd id 1010 of stack \"Tree\"");
    EXPECT_EQ(propertyText(group, P_NAME), "group id 1010");
}

// Both stacks here are owned by "Tree", as newMainStack makes the first main stack the owner of
// later ones. The long id must still tell them apart and add "of stack" for the substack only.
TEST_F(LRObjectTree, SubstacksAndLaterMainStacksNameThemselves)
{
    LRStack *other = newMainStack("Other");
    EXPECT_EQ(propertyText(other, P_LONG_ID), "stack \"Other\"");
    LRStack sub;
    sub.setName("Sub");
    sub.setOwner(stack);
    EXPECT_EQ(propertyText(&sub, P_LONG_ID), "stack \"Sub\" of stack \"Tree\"");
}

TEST_F(LRObjectTree, ShownOnlyWhenEveryGroupAboveIsVisible)
{
    LRGroup *group = new LRGroup;
    group->setOwner(card);
    stack->appendControl(group);
    LRButton *inGroup = new LRButton;
    group->appendControl(inGroup);
    EXPECT_TRUE(inGroup->isShown());
    // Only the group's flag changes. The button keeps its own F_VISIBLE, so the answer has to come
    // from looking at its owners.
    group->setFlag(F_VISIBLE, false);
    EXPECT_FALSE(inGroup->isShown());
    EXPECT_EQ(stack->findControlById(CT_BUTTON, inGroup->getId()), inGroup);
}

// The button has no script, so the message climbs to the stack at first, and stops at the card
// once that has a handler too. A message without a handler prints nothing and answers
// ES_NOT_HANDLED.
TEST_F(LRObjectTree, MessagesGoUpTheOwnersUntilAHandlerTakesThem)
{
    stack->setScript("on mouseUp\n put \"stack\"\nend mouseUp\n");
    LRExecStatus stat;
    EXPECT_EQ(sendPrinting(button, "mouseUp", stat), "stack\n");
    EXPECT_EQ(stat, ES_NORMAL);
    card->setScript("on mouseUp\n put \"card\"\nend mouseUp\n");
    EXPECT_EQ(sendPrinting(button, "mouseUp", stat), "card\n");
    EXPECT_EQ(sendPrinting(button, "mouseDown", stat), "");
    EXPECT_EQ(stat, ES_NOT_HANDLED);
}

// Runs once the pass statement is built (it is being written now).
TEST_F(LRObjectTree, PassedMessagesGoOnAndAPassNobodyTakesAnswersPassed)
{
    button->setScript("on mouseUp\n put \"button\"\n pass mouseUp\nend mouseUp\n");
    card->setScript("on mouseUp\n put \"card\"\n pass mouseUp\nend mouseUp\n");
    stack->setScript("on mouseUp\n put \"stack\"\nend mouseUp\n");
    LRExecStatus stat;
    EXPECT_EQ(sendPrinting(button, "mouseUp", stat), "button\ncard\nstack\n");
    EXPECT_EQ(stat, ES_NORMAL);
    // Now the last handler passes as well. The same three lines are printed, but the status is
    // ES_PASS, which tells this case from one where no handler ran.
    stack->setScript("on mouseUp\n put \"stack\"\n pass mouseUp\nend mouseUp\n");
    EXPECT_EQ(sendPrinting(button, "mouseUp", stat), "button\ncard\nstack\n");
    EXPECT_EQ(stat, ES_PASS);
}

TEST_F(LRObjectTree, FrontScriptsSeeMessagesFirstAndBackScriptsLast)
{
    LRButton front1, front2, back;
    front1.setOwner(card);
    front2.setOwner(card);
    back.setOwner(card);
    front1.setScript("on mouseUp\n put \"front 1\"\nend mouseUp\n");
    front2.setScript("on mouseUp\n put \"front 2\"\nend mouseUp\n");
    back.setScript("on mouseUp\n put \"back\"\nend mouseUp\non mouseDown\n put \"back\"\nend mouseDown\n");
    button->setScript("on mouseUp\n put \"target\"\nend mouseUp\n");
    // scriptList(true) is the front list and scriptList(false) the back list. A new front entry
    // goes ahead of the older ones, so front2 is asked before front1.
    insertScriptListEntry(&front1, LRmessagestate.scriptList(true));
    insertScriptListEntry(&front2, LRmessagestate.scriptList(true));
    insertScriptListEntry(&back, LRmessagestate.scriptList(false));
    LRExecStatus stat;
    // The later front script sees the message first and keeps it.
    EXPECT_EQ(sendPrinting(button, "mouseUp", stat), "front 2\n");
    EXPECT_EQ(stat, ES_NORMAL);
    // Removed entries are skipped until they are pruned.
    markScriptListEntryRemoved(&front2, LRfrontscripts);
    EXPECT_EQ(sendPrinting(button, "mouseUp", stat), "front 1\n");
    markScriptListEntryRemoved(&front1, LRfrontscripts);
    EXPECT_EQ(sendPrinting(button, "mouseUp", stat), "target\n");
    // What nobody on the path handles reaches the back scripts.
    EXPECT_EQ(sendPrinting(button, "mouseDown", stat), "back\n");
    // Two front entries were marked as removed, and each of the two calls reports that it pruned
    // something; after them the list is empty.
    EXPECT_TRUE(pruneScriptList(LRmessagestate.scriptList(true)));
    EXPECT_TRUE(pruneScriptList(LRmessagestate.scriptList(true)));
    EXPECT_EQ(LRfrontscripts, nullptr);
}

TEST_F(LRObjectTree, NothingIsDeliveredWithMessagesLockedOrSwitchedOff)
{
    button->setScript("on mouseUp\n put \"button\"\nend mouseUp\n");
    // The text serves as a marker: a send that is held back must leave the result untouched, while
    // a delivered engine send empties it.
    result.setText(LRStringRef("kept"));
    LRExecStatus stat;
    LRlockstate.lockMessages();
    EXPECT_EQ(sendPrinting(button, "mouseUp", stat), "");
    EXPECT_EQ(stat, ES_NOT_HANDLED);
    EXPECT_EQ(result.getText().view(), "kept");
    LRlockstate.unlockMessages();
    // This switch belongs to the one object, unlike the message lock released just before.
    button->setMessagesEnabled(false);
    EXPECT_EQ(sendPrinting(button, "mouseUp", stat), "");
    button->setMessagesEnabled(true);
    EXPECT_EQ(sendPrinting(button, "mouseUp", stat), "button\n");
    EXPECT_TRUE(result.getText().view().empty()); // an engine send empties the result
}

TEST_F(LRObjectTree, DisabledObjectsHearOnlyScriptSends)
{
    button->setScript("on mouseUp\n put \"button\"\nend mouseUp\n");
    button->setFlag(F_DISABLED, true);
    LRExecStatus stat;
    EXPECT_EQ(sendPrinting(button, "mouseUp", stat), "");
    EXPECT_EQ(stat, ES_NOT_HANDLED);
    // The last argument marks the send as coming from a script, which gets through to a disabled
    // object.
    EXPECT_EQ(sendPrinting(button, "mouseUp", stat, true), "button\n");
    EXPECT_EQ(stat, ES_NORMAL);
}

// The button's handler calls "failing", which climbs to the stack and fails there on an unknown
// command. The stack's line is therefore added first and the button's after it, and LRerrorobject
// stays at the stack, where the error began.
TEST_F(LRObjectTree, FailingHandlersAddOneLinePerLevel)
{
    stack->setScript("on failing\n noSuchCommand\nend failing\n");
    button->setScript("on mouseUp\n failing\nend mouseUp\n");
    LRmessagestate.enterTry(); // keep the errors in the list
    LRExecStatus stat;
    EXPECT_EQ(sendPrinting(button, "mouseUp", stat), "");
    EXPECT_EQ(stat, ES_ERROR);
    std::string text = errorText();
    size_t stackLine = text.find("353,0,0,stack \"Tree\"\n");
    size_t buttonLine = text.find("353,0,0,button id 1003 of card id 1002 of stack \"Tree\"");
    ASSERT_NE(stackLine, std::string::npos) << text;
    ASSERT_NE(buttonLine, std::string::npos) << text;
    EXPECT_LT(stackLine, buttonLine); // innermost first
    EXPECT_EQ(LRerrorobject, stack);
}

TEST_F(LRObjectTree, RunawayRecursionFailsWithErrorTwoAndTheEngineGoesOn)
{
    char base = 0;
    // The address of a local marks where the stack starts for this test; the fixture sets the base
    // back to null in TearDown.
    LRscriptstate.setStackBase(&base);
    button->setScript("on mouseUp\n again\nend mouseUp\non again\n again\nend again\n");
    card->setScript("on mouseDown\n put \"still here\"\nend mouseDown\n");
    LRmessagestate.enterTry();
    LRExecStatus stat;
    EXPECT_EQ(sendPrinting(button, "mouseUp", stat), "");
    EXPECT_EQ(stat, ES_ERROR);
    std::string text = errorText();
    // rfind with position 0 matches only at the start, so error 2 must be the first line, ahead of
    // the lines added as the levels unwind.
    EXPECT_EQ(text.rfind("2,0,0\n", 0), 0u) << text.substr(0, 80);
    EXPECT_NE(text.find("353,0,0,button id 1003"), std::string::npos);
    // Each level must take back its nesting count on the error path too, or the button would still
    // look busy after the failure.
    EXPECT_EQ(button->getNesting(), 0);
    LRmessagestate.leaveTry();
    execErrors.clear();
    EXPECT_EQ(sendPrinting(card, "mouseDown", stat), "still here\n");
    EXPECT_EQ(stat, ES_NORMAL);
}

TEST_F(LRObjectTree, AScriptThatDoesNotCompileIsReportedOnce)
{
    // The card handles both the report and the message itself. The first send prints both lines,
    // as the button's broken script is reported and then passed over on the way up.
    card->setScript("on scriptParsingError\n put \"parse error\"\nend scriptParsingError\n"
                    "on mouseUp\n put \"card\"\nend mouseUp\n");
    button->setScript("on mouseUp\n put \"unterminated\nend mouseUp\n");
    LRExecStatus stat;
    EXPECT_EQ(sendPrinting(button, "mouseUp", stat), "parse error\ncard\n");
    EXPECT_EQ(sendPrinting(button, "mouseUp", stat), "card\n");
    EXPECT_TRUE(button->getScriptInfo() & SI_FAILED);
    EXPECT_TRUE(parseErrors.isEmpty());
    // A new script clears the way for another compile, so the button takes the message again and
    // the card no longer sees it.
    button->setScript("on mouseUp\n put \"fixed\"\nend mouseUp\n");
    EXPECT_EQ(sendPrinting(button, "mouseUp", stat), "fixed\n");
}

TEST_F(LRObjectTree, RunScriptTextRunsStatementsOrAnswersFalse)
{
    testing::internal::CaptureStdout();
    EXPECT_TRUE(card->runScriptText(LRStringRef("put \"ran\"")));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ran\n");
    // Text that does not compile answers false and leaves both error lists empty, so a caller
    // learns of the failure from the return value alone.
    EXPECT_FALSE(card->runScriptText(LRStringRef("put \"unterminated")));
    EXPECT_TRUE(parseErrors.isEmpty());
    EXPECT_TRUE(execErrors.isEmpty());
}

// The first main stack owns the later one, yet it stays out of that stack's message path until
// F_HOME_LOADED is set on the dispatcher.
TEST_F(LRObjectTree, LaterMainStacksSkipTheFirstUntilAHomeStackIsLoaded)
{
    LRStack *other = newMainStack("Other");
    LRCard *otherCard = new LRCard;
    other->appendCard(otherCard);
    stack->setScript("on hello\n put \"first stack\"\nend hello\n");
    LRExecStatus stat;
    EXPECT_EQ(sendPrinting(otherCard, "hello", stat), "");
    EXPECT_EQ(stat, ES_NOT_HANDLED);
    dispatcher->setFlag(F_HOME_LOADED, true);
    EXPECT_EQ(sendPrinting(otherCard, "hello", stat), "first stack\n");

    // A substack passes to its main stack.
    LRStack sub;
    sub.setOwner(other);
    // The first stack still has its own handler for "hello", so this output shows that the
    // substack's owner is asked before it.
    other->setScript("on hello\n put \"main stack\"\nend hello\n");
    EXPECT_EQ(sendPrinting(&sub, "hello", stat), "main stack\n");
}

// The original is open, selected and has id 1003, so a copy that took over any of these would fail
// the checks. The owner is carried over.
TEST_F(LRObjectTree, CopiesGetNoIdAndKeepTheScript)
{
    button->setName("OK");
    button->setScript("on mouseUp\nend mouseUp\n");
    button->select();
    LRButton copy(*button);
    EXPECT_EQ(copy.getId(), 0u);
    EXPECT_EQ(copy.getName(), "OK");
    EXPECT_EQ(copy.getScript(), button->getScript());
    EXPECT_EQ(copy.getOwner(), card);
    EXPECT_FALSE(copy.getStateBit(CS_SELECTED));
    EXPECT_EQ(copy.getOpenCount(), 0);
}

} // namespace

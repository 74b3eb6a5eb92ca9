/*
 * Checks a stack's own bookkeeping without opening its window: compiling its script when memory
 * runs out, default values, ids, card order, filtered counts and copying. The ids tie these
 * together: a new stack starts at 1001, and cards, controls and clips draw the next numbers from
 * one counter. Expected ids therefore depend on the exact order in which a test creates and opens
 * objects.
 */
#include "stacks/LRStack.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

#include "controls/LRButton.h"
#include "fields/LRField.h"
#include "media/LRAudioClip.h"
#include "stacks/LRCard.h"
#include "stacks/LRGroup.h"
#include "tests/stacks/StackFixture.h"
#include "tests/support/FailingAllocations.h"

namespace {

using LRStackTest = StackFixture;

// A script file's text that cannot get the memory to compile, at each of
// its allocations in turn: loading fails and says so, nothing of the
// failed compile stays, and the text compiles once the memory is there.
TEST_F(LRStackTest, AScriptThatCannotGetItsMemoryToCompileFailsToLoad)
{
    if (!failing_allocations::available())
        GTEST_SKIP() << "the sanitizer's allocator cannot be made to fail";
    const char *name = LRcommandname;
    LRcommandname = "lr";
    const std::string text = "on a\n  put 1 into x\nend a\nfunction b y\n  return y & y\nend b\n";
    // Each round lets n allocations succeed before one fails. The loop has no bound of its own: it
    // ends in the first round where compiling needs no more than n, and that round must load the
    // script.
    for (uint64_t n = 0;; n++) {
        bool loaded = false;
        // The text is moved into the call, so each round needs its own copy, made before failures
        // are armed.
        std::string given = text;
        testing::internal::CaptureStderr();
        failing_allocations::failAfter(n);
        EXPECT_NO_THROW(loaded = stack->setScriptFromText(std::move(given)));
        // Failures are switched off before the captured text is fetched, since that allocates too.
        failing_allocations::disarm();
        std::string said = testing::internal::GetCapturedStderr();
        if (!failing_allocations::fired()) {
            EXPECT_TRUE(loaded);
            break;
        }
        EXPECT_FALSE(loaded) << "allocation " << n;
        EXPECT_EQ(said, "lr: Script parsing error: out of memory\n") << "allocation " << n;
        // Clearing the script gives the next round the same empty starting point.
        stack->setScript(std::string());
    }
    LRExecStatus stat = ES_ERROR;
    // The card has no handler for a, so the message travels on to the stack. A normal status shows
    // that the script loaded in the last round really runs.
    sendPrinting(card, "a", stat);
    EXPECT_EQ(stat, ES_NORMAL);
    LRcommandname = name;
}

// No fixture is used, so these values come from the constructor alone. Flags and state are
// compared whole, which makes a change to a single default bit show up.
TEST(LRStackNew, ANewStackIsClosedVisibleResizableAndInTheBrowseTool)
{
    LRStack s;
    EXPECT_EQ(s.getId(), 1001u);
    EXPECT_EQ(s.getFlags(), 0x1000800u);
    EXPECT_EQ(s.getState(), 0x100000u);
    EXPECT_EQ(s.getRect(), (LRRect{0, 0, 256, 256}));
    EXPECT_EQ(s.getMode(), 0);
    EXPECT_EQ(s.getTool(&s), T_BROWSE);
    EXPECT_EQ(s.chooseCursor(&s), 8);
    EXPECT_EQ(s.getCurrentCard(), nullptr);
}

TEST_F(LRStackTest, IdsAreHandedOutOnceAndNeverReused)
{
    // The fixture's card has no id yet: it takes one when it opens.
    card->open();
    EXPECT_EQ(card->getId(), 1002u);
    EXPECT_EQ(stack->getId(), 1002u); // the stack's id reads the last one

    // The card is open, so the field gets its id on being placed: 1003, right after the card's
    // 1002.
    LRField *field = place<LRField>(card);
    EXPECT_EQ(field->getId(), 1003u);
    card->open(); // opening again hands out nothing
    LRCard *second = addCard();
    EXPECT_EQ(second->getId(), 1004u);

    // Deleting objects frees no id for later ones.
    card->removeControl(field, false, true);
    // The field has left the card and now leaves the stack, so neither refers to it when it is
    // freed.
    stack->removeControl(field);
    delete field;
    delete second; // not the head: deleting unlinks it from the ring
    EXPECT_EQ(stack->findCardById(1004), nullptr);
    LRButton *button = place<LRButton>(card);
    EXPECT_EQ(button->getId(), 1005u);
    LRAudioClip *clip = new LRAudioClip;
    stack->addAudioClip(clip);
    EXPECT_EQ(clip->getId(), 1006u);
    EXPECT_EQ(stack->findObjectByIdInFamily(CT_AUDIO_CLIP, 1006), clip);
}

TEST_F(LRStackTest, CardsKeepTheirOrderAndMoveToAPosition)
{
    // The fixture's card has no id yet; giving it 1002 first makes the ids follow the card order.
    card->setId(stack->newId());
    LRCard *b = addCard();
    LRCard *c = addCard();
    EXPECT_EQ(stack->getCurrentCard(), card); // the first card appended
    auto order = [this] {
        std::string text;
        LRCard *head = stack->getCards();
        LRCard *x = head;
        // The cards form a ring without a null end, so the walk stops on returning to the head. It
        // needs at least one card.
        do {
            text += propertyText(x, P_SHORT_ID) + " ";
            x = static_cast<LRCard *>(x->getNext());
        } while (x != head);
        return text;
    };
    EXPECT_EQ(order(), "1002 1003 1004 ");
    // The cases build on each other: each order results from the move applied to the row before.
    // Moving b to 99 turns 1003 1002 1004 into 1002 1004 1003.
    struct Case {
        LRCard *card;
        int32_t position;
        const char *order;
    } cases[] = {
        {card, 2, "1003 1002 1004 "},
        {b, 99, "1002 1004 1003 "}, // past the end: last
        {b, 0, "1003 1002 1004 "},  // below 1: first
        {c, 1, "1004 1003 1002 "},
    };
    for (const Case &k : cases) {
        stack->moveCardTo(k.card, k.position);
        EXPECT_EQ(order(), k.order) << k.position;
    }
    EXPECT_EQ(stack->getCurrentCard(), card);
}

TEST_F(LRStackTest, CardCountsHonourTheMarkedAndBackgroundFilters)
{
    LRCard *b = addCard();
    LRCard *c = addCard();
    LRGroup *group = place<LRGroup>(b);
    c->addControl(group, false);
    c->setMarked(true);
    uint32_t count = 0;
    stack->countObjects(CT_CARD, 0, nullptr, count);
    EXPECT_EQ(count, 3);
    // Given a card, the count stops at it and so yields its position: b is 2 of 3. The result
    // replaces the old value of count instead of adding to it.
    stack->countObjects(CT_CARD, 0, b, count);
    EXPECT_EQ(count, 2);
    stack->setMarkedOnly(true);
    stack->countObjects(CT_CARD, 0, nullptr, count);
    EXPECT_EQ(count, 1);
    stack->setMarkedOnly(false);
    stack->setBackgroundFilter(group->getId());
    // Only b and c carry the group, so c counts as 2 here although it is the third card.
    stack->countObjects(CT_CARD, 0, c, count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(propertyText(c, 172), "2"); // the number counts only cards that pass
    // The group is on two cards but is counted once.
    stack->countObjects(CT_BACKGROUND, 0, nullptr, count);
    EXPECT_EQ(count, 1);
}

TEST_F(LRStackTest, ACopyKeepsTheIdsOfItsCardsAndItsCounter)
{
    card->setId(stack->newId());
    LRCard *b = addCard();
    b->setName("second");
    // An empty name makes the copy find one of its own: "Stack " followed by something more, hence
    // a size above 6.
    stack->setName("");
    LRStack *copy = new LRStack(*stack);
    // The stack's id reads the last one handed out, so equal ids mean the copy goes on numbering
    // after the cards it received.
    EXPECT_EQ(copy->getId(), stack->getId());
    EXPECT_EQ(copy->getName().rfind("Stack ", 0), 0u);
    EXPECT_GT(copy->getName().size(), 6u);
    ASSERT_NE(copy->getCurrentCard(), nullptr);
    // Same id but a different owner: the copy has card objects of its own and does not share the
    // source's.
    EXPECT_EQ(copy->getCurrentCard()->getId(), card->getId());
    EXPECT_EQ(copy->getCurrentCard()->getOwner(), copy);
    LRCard *copiedSecond = copy->findCardById(b->getId());
    ASSERT_NE(copiedSecond, nullptr);
    EXPECT_EQ(copiedSecond->getName(), "second");
    EXPECT_TRUE(copy->getFileName().empty());
    // The copy was not handed to the dispatcher, so the test frees it.
    delete copy;
}

} // namespace

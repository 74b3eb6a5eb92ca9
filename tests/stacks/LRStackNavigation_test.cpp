/*
 * Exercises how an open stack moves between its cards: the messages a change sends, how selectors
 * and filters pick a card or background, what deletion leaves, and how visits are recorded and
 * replayed. The fixture builds the ring a, b, c, d with a current; each test then drives the stack
 * directly or through script text and compares card names or printed output. Steps inside a test
 * build on the current card, filters and visited list left by earlier steps, so their order
 * matters. The last test saves a stack to disk, frees it and reaches it again from script.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "stacks/LRGroup.h"
#include "stacks/LRRecentCards.h"
#include "stacks/LRStack.h"
#include "tests/stacks/OpenStackFixture.h"

namespace {

// An open stack of cards named a, b, c and d, with the recent-card lists.
class LRStackNavigationTest : public OpenStackFixture {
protected:
    // The base fixture has already opened one card, which becomes a. The others are appended
    // behind it, so the ring runs a, b, c, d while a stays current.
    void SetUp() override
    {
        OpenStackFixture::SetUp();
        card->setName("a");
        for (const char *n : {"b", "c", "d"})
            addCard()->setName(n);
    }

    // The lookup obeys the stack's card filters: while only cards with bg pass, asking for c gives
    // null. Clear a filter before fetching a card it would hide.
    LRCard *cardNamed(const char *n) { return stack->findCard(CT_EXPRESSION, LRStringRef(n), CT_CARD); }
    std::string nameOf(LRCard *c) { return c == nullptr ? "none" : c->getName(); }

    // A background group referenced by the named cards.
    LRGroup *background(std::initializer_list<const char *> on)
    {
        LRGroup *group = new LRGroup;
        group->setName("bg");
        // The id is set before the group goes on a card, because cards refer to their controls by
        // id.
        group->setId(stack->newId());
        group->setOwner(stack);
        group->setFlag(GF_NOT_BACKGROUND, false);
        // The stack's list takes the group once and the cards only refer to it, so several cards
        // can share the same background.
        stack->appendControl(group);
        for (const char *n : on)
            cardNamed(n)->addControl(group, false);
        return group;
    }

    // What the handlers of the stack print while the expression runs.
    std::string run(const char *statements)
    {
        testing::internal::CaptureStdout();
        stack->runScriptText(LRStringRef(statements));
        return testing::internal::GetCapturedStdout();
    }
};

// The group sits on b and c only. Going from a to b therefore opens the background, b to c sends
// card messages alone, and c to a closes it. Closing messages come before the opening ones, and
// both preOpen messages come before openBackground and openCard.
TEST_F(LRStackNavigationTest, ACardChangeSendsItsMessagesInOrderAroundSharedBackgrounds)
{
    background({"b", "c"});
    stack->setScript(
        "on closeCard\n put \"closeCard\" && the short name of the target\nend closeCard\n"
        "on closeBackground g\n put \"closeBackground\"\nend closeBackground\n"
        "on preOpenBackground g\n put \"preOpenBackground\"\nend preOpenBackground\n"
        "on preOpenCard\n put \"preOpenCard\"\nend preOpenCard\n"
        "on openBackground g\n put \"openBackground\"\nend openBackground\n"
        "on openCard\n put \"openCard\" && the short name of the target\nend openCard\n");
    struct Step {
        const char *to;
        const char *printed;
    } steps[] = {
        {"b", "closeCard a\npreOpenBackground\npreOpenCard\nopenBackground\nopenCard b\n"},
        {"c", "closeCard b\npreOpenCard\nopenCard c\n"},
        {"c", ""},
        {"a", "closeCard c\ncloseBackground\npreOpenCard\nopenCard a\n"},
    };
    for (const Step &s : steps) {
        testing::internal::CaptureStdout();
        // The third step names the card that is already current: the call still succeeds but
        // nothing is sent.
        EXPECT_TRUE(stack->setCurrentCard(cardNamed(s.to), true, false));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), s.printed) << s.to;
        EXPECT_EQ(stack->getCurrentCard(), cardNamed(s.to));
    }
    // With lockMessages set the change goes through silently.
    LRlockstate.lockMessages();
    testing::internal::CaptureStdout();
    EXPECT_TRUE(stack->setCurrentCard(cardNamed("d"), true, false));
    LRlockstate.unlockMessages();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(LRStackNavigationTest, SelectorsHonourTheCardFilters)
{
    LRGroup *bg = background({"b", "d"});
    EXPECT_EQ(nameOf(stack->findCard(CT_MIDDLE, LRStringRef(), CT_CARD)), "c"); // third of four
    // No card is called WINDOW; the word leads to a, the card that is open, and its capitals do
    // not matter.
    EXPECT_EQ(nameOf(stack->findCard(CT_EXPRESSION, LRStringRef("WINDOW"), CT_CARD)), "a");
    stack->setBackgroundFilter(bg->getId());
    // Only b and d pass the filter now. From a, the next passing card is b, and going backwards
    // wraps round the ring to d.
    EXPECT_EQ(nameOf(stack->findCard(CT_NEXT, LRStringRef(), CT_CARD)), "b");
    EXPECT_EQ(nameOf(stack->findCard(CT_PREV, LRStringRef(), CT_CARD)), "d");
    // Numbers count the passing cards alone: 2 is d, the fourth card of the stack, and 3 finds
    // nothing. The name c fails as well, since that card lacks the background.
    EXPECT_EQ(nameOf(stack->findCard(CT_EXPRESSION, LRStringRef("2"), CT_CARD)), "d");
    EXPECT_EQ(nameOf(stack->findCard(CT_EXPRESSION, LRStringRef("3"), CT_CARD)), "none");
    EXPECT_EQ(nameOf(stack->findCard(CT_EXPRESSION, LRStringRef("c"), CT_CARD)), "none");
    // The current card by id is found whatever the filters.
    std::string current = std::to_string(card->getId());
    EXPECT_EQ(nameOf(stack->findCard(CT_ID, LRStringRef(current), CT_CARD)), "a");
    stack->clearBackgroundFilter();
    cardNamed("c")->setMarked(true);
    stack->setMarkedOnly(true);
    EXPECT_EQ(nameOf(stack->findCard(CT_LAST, LRStringRef(), CT_CARD)), "c");
    stack->clearMarkedOnly();
    EXPECT_EQ(nameOf(stack->findCard(CT_THIS, LRStringRef(), CT_GROUP)), "none");
    EXPECT_EQ(stack->findBackground(CT_FIRST, LRStringRef(), CT_GROUP), bg);
    EXPECT_EQ(stack->findBackground(CT_EXPRESSION, LRStringRef("bg"), CT_GROUP), bg);
    EXPECT_EQ(stack->findBackground(CT_THIS, LRStringRef(), CT_GROUP), nullptr); // none on card a
}

TEST_F(LRStackNavigationTest, DeletingTheLastCardLeavesAFreshOne)
{
    for (const char *n : {"b", "c", "d"}) {
        LRCard *c = cardNamed(n);
        // deleteCard takes the card out of the stack but leaves the object allocated, so the test
        // frees it afterwards.
        stack->deleteCard(c);
        delete c;
    }
    EXPECT_EQ(nameOf(stack->getCurrentCard()), "a");
    stack->deleteCard(card);
    LRCard *fresh = stack->getCurrentCard();
    ASSERT_NE(fresh, nullptr);
    // The old card is still allocated while its replacement is made, so differing addresses prove
    // that a new object took its place.
    EXPECT_NE(fresh, card);
    EXPECT_TRUE(fresh->isAlone());
    EXPECT_EQ(fresh->getOpenCount(), 1);
    delete card;
    // The fixture's member would otherwise keep pointing at the freed card.
    card = nullptr;
}

// The four cards form a ring, so five steps from a amount to one full round plus one step.
TEST_F(LRStackNavigationTest, GoingForwardPassesTheFirstCardAgain)
{
    stack->advanceCards(5); // a, then b c d a b
    EXPECT_EQ(nameOf(stack->getCurrentCard()), "b");
}

TEST_F(LRStackNavigationTest, TheVisitedListKeepsThirtyTwoEntriesNewestFirst)
{
    LRRecentCards &recent = *LRrecentcards;
    recent.goRelative(-1); // an empty history goes nowhere
    EXPECT_EQ(nameOf(stack->getCurrentCard()), "a");
    // Even turns add c and odd turns add b, so neighbours differ and none of the 40 is dropped as
    // a repeat. The last turn, 39, adds b, which makes b the newest entry.
    for (int i = 0; i < 40; i++)
        recent.addCard(cardNamed(i % 2 ? "b" : "c"));
    recent.addCard(cardNamed("b")); // the same card again is not recorded
    LRExecContext names(stack);
    recent.getRecentNames(nullptr, names);
    std::string expected;
    for (int i = 0; i < 32; i++)
        expected += std::string(i ? "\n" : "") + (i % 2 ? "c" : "b");
    EXPECT_EQ(std::string(names.text.view()), expected);
    // Removal takes out each entry of the card, not just the newest: of 32 alternating entries the
    // 16 for c remain.
    recent.removeCard(cardNamed("b"));
    EXPECT_EQ(recent.getCount(), 16);
    // While recording is locked, adding d changes nothing and the newest entry is still c.
    LRlockstate.lockRecent();
    recent.addCard(cardNamed("d"));
    EXPECT_EQ(recent.cardAt(0), cardNamed("c"));
}

TEST_F(LRStackNavigationTest, GoingBackThenVisitingKeepsTheSkippedEntries)
{
    for (const char *n : {"a", "b", "c", "d"})
        stack->setCurrentCard(cardNamed(n), true, false);
    // The visits left b, c and d in the list, so two steps back from d lead to b.
    LRrecentcards->goRelative(-2);
    EXPECT_EQ(nameOf(stack->getCurrentCard()), "b");
    LRCard *fresh = addCard();
    fresh->setName("e");
    stack->setCurrentCard(fresh, true, false);
    // Visiting e from the middle of the history did not discard c: one step forward still reaches
    // it.
    LRrecentcards->goRelative(1);
    EXPECT_EQ(nameOf(stack->getCurrentCard()), "c");
    LRrecentcards->goEnd(true); // the first entry: a was current, not visited
    EXPECT_EQ(nameOf(stack->getCurrentCard()), "b");
    // pop card on an empty list answers the home stack's current card.
    EXPECT_EQ(LRpushedcards->pop(), stack->getCurrentCard());
}

// A stack of three cards written to a file and loaded back is reached by
// chunks from another stack, across stacks.
TEST_F(LRStackNavigationTest, ALoadedStackFileIsReachedByChunks)
{
    // mkdtemp writes the final name into its argument, which must therefore be a writable array
    // and not a string literal.
    char pattern[] = "/tmp/lrnavXXXXXX";
    std::string folder = mkdtemp(pattern);
    std::string path = folder + "/nav.lr";
    LRStack *made = new LRStack;
    made->setName("Nav");
    made->setOwner(LRdispatcher);
    for (const char *n : {"one", "two", "three"}) {
        LRCard *c = new LRCard;
        c->setName(n);
        c->setId(made->newId());
        made->appendCard(c);
    }
    ASSERT_EQ(LRdispatcher->saveStack(made, LRStringRef(path.c_str())), 0);
    // With the original freed, the answers below can come only from the saved file.
    delete made;
    // The first statement names the stack by its path, which loads it; the later ones can then use
    // the name Nav. After the go, "this card" and "this stack" mean the loaded stack's.
    std::string out = run(("put the short name of card 2 of stack \"" + path + "\"\n"
                           "put the number of cards of stack \"Nav\"\n"
                           "put the short name of last card of stack \"Nav\"\n"
                           "put the number of card \"three\" of stack \"Nav\"\n"
                           "go to card \"two\" of stack \"Nav\"\n"
                           "put the short name of this card\n"
                           "put the short name of this stack\n").c_str());
    EXPECT_EQ(out, "two\n3\nthree\n3\ntwo\nNav\n");
    std::string cmd = "rm -rf '" + folder + "'";
    EXPECT_EQ(system(cmd.c_str()), 0);
}

} // namespace

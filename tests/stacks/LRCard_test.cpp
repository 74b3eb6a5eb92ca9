#include "stacks/LRCard.h"

#include <gtest/gtest.h>

#include "controls/LRButton.h"
#include "fields/LRField.h"
#include "fields/LRTextParagraph.h"
#include "stacks/LRCardContent.h"
#include "stacks/LRControlRef.h"
#include "stacks/LRGroup.h"
#include "tests/stacks/StackFixture.h"

namespace {

std::string textOf(LRField *field, uint32_t cardId)
{
    LRExecContext ctxt;
    field->getText(cardId, ctxt);
    return std::string(ctxt.text.view());
}

// A card with a background group holding a button, and a second card
// sharing the group; the first card is open.
class LRCardTest : public StackFixture {
protected:
    void SetUp() override
    {
        StackFixture::SetUp();
        card->setId(stack->newId());
        group = place<LRGroup>(card, "bg");
        group->setFlag(GF_NOT_BACKGROUND, false); // new groups are not backgrounds
        inGroup = new LRButton;
        inGroup->setId(stack->newId());
        group->appendControl(inGroup);
        other = addCard();
        other->addControl(group, false);
        card->open();
    }

    LRGroup *group = nullptr;
    LRButton *inGroup = nullptr;
    LRCard *other = nullptr;
};

TEST_F(LRCardTest, ASharedFieldKeepsItsTextPerCard)
{
    LRField *field = new LRField;
    field->setId(stack->newId());
    group->appendControl(field);
    field->setText(card->getId(), LRStringRef("one"));
    field->setText(other->getId(), LRStringRef("two\n\nlines\n"));
    EXPECT_EQ(textOf(field, card->getId()), "one");
    EXPECT_EQ(textOf(field, 0), "one"); // 0 is the current card
    EXPECT_EQ(textOf(field, other->getId()), "two\n\nlines\n");
    EXPECT_EQ(textOf(field, 9999), "");

    // Shared text is one record whatever the card.
    field->setFlag(FF_SHARED_TEXT, true);
    field->setText(other->getId(), LRStringRef("all"));
    EXPECT_EQ(textOf(field, card->getId()), "all");
    field->setFlag(FF_SHARED_TEXT, false);
    EXPECT_EQ(textOf(field, other->getId()), "two\n\nlines\n");

    // Handing out a card's record takes it from the field; a copy leaves it.
    LRCardContent *copy = field->getCardData(card->getId(), true);
    EXPECT_EQ(textOf(field, card->getId()), "one");
    LRCardContent *taken = field->getCardData(card->getId(), false);
    EXPECT_EQ(textOf(field, card->getId()), "");
    delete taken;
    field->setCardData(copy, other->getId()); // replaces the other card's text
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(textOf(field, other->getId()), "one");
}

TEST_F(LRCardTest, PendingContentsGoBackToTheControlsInLayerOrder)
{
    LRField *bottom = place<LRField>(card, "bottom");
    LRField *top = place<LRField>(card, "top");
    bottom->setText(card->getId(), LRStringRef("low"));
    top->setText(card->getId(), LRStringRef("high"));
    LRCard *copy = new LRCard(*card);
    stack->appendCard(copy);
    copy->setId(stack->newId());
    copy->copyCardContents(card);
    ASSERT_NE(copy->getPendingContents(), nullptr);
    copy->restoreCardContents(nullptr);
    EXPECT_EQ(copy->getPendingContents(), nullptr);
    EXPECT_EQ(textOf(bottom, copy->getId()), "low");
    EXPECT_EQ(textOf(top, copy->getId()), "high");
    EXPECT_TRUE(copy->hasControlId(group->getId()));
}

TEST(LRCardContent, FlatTextSplitsIntoParagraphsOnFirstUse)
{
    struct Case {
        const char *flat;
        std::vector<std::string> paragraphs;
    } cases[] = {
        {"a\n\nb", {"a", "b"}}, // a run of breaks is one break
        {"\na\n", {"a"}},
        {"", {""}},
        {"one", {"one"}},
    };
    for (const Case &c : cases) {
        LRCardContent content(7);
        content.setFlatText(c.flat);
        content.setCardId(9);
        EXPECT_TRUE(content.isFlat()); // a new id keeps the flat form
        EXPECT_EQ(content.getCardId(), 9u);
        std::vector<std::string> got;
        LRTextParagraph *head = content.getParagraphs();
        LRTextParagraph *p = head;
        do {
            got.emplace_back(p->getText());
            p = p->next();
        } while (p != head);
        EXPECT_EQ(got, c.paragraphs) << c.flat;
        EXPECT_FALSE(content.isFlat());
    }
    LRCardContent lit(3);
    lit.setHilite(true);
    LRCardContent copy(lit);
    EXPECT_TRUE(copy.getHilite());
    EXPECT_EQ(copy.getCardId(), 3u);
}

TEST_F(LRCardTest, CardMessagesGoToTheBackgroundGroupsButNotFromInsideAGroup)
{
    group->setScript("on hello\n put \"group\"\nend hello\n");
    stack->setScript("on hello\n put \"stack\"\nend hello\n");
    LRButton *onCard = place<LRButton>(card, "b");
    LRExecStatus stat;
    EXPECT_EQ(sendPrinting(card, "hello", stat), "group\n");
    EXPECT_EQ(stat, ES_NORMAL);
    // A card-level control's message reaches the card and its backgrounds.
    EXPECT_EQ(sendPrinting(onCard, "hello", stat), "group\n");
    // From a control in the group, the group hears it once, as the owner.
    EXPECT_EQ(sendPrinting(inGroup, "hello", stat), "group\n");
    // A closed card resolves its references for the walk.
    EXPECT_EQ(sendPrinting(other, "hello", stat), "group\n");
    // A card that handles it keeps it from the groups.
    card->setScript("on hello\n put \"card\"\nend hello\n");
    EXPECT_EQ(sendPrinting(card, "hello", stat), "card\n");
    card->setScript("");
    // A group without background behaviour is not asked.
    group->setFlag(0x1000000, true);
    EXPECT_EQ(sendPrinting(card, "hello", stat), "stack\n");
    EXPECT_EQ(sendPrinting(inGroup, "hello", stat), "group\n");
}

// A background that records how the card asks it and passes.
struct RecordingGroup : LRGroup {
    RecordingGroup() { setFlag(GF_NOT_BACKGROUND, false); }
    LRExecStatus handle(LRHandlerKind, LRStringRef, LRParameter *, bool pass, bool cardLevel) override
    {
        calls += std::string(pass ? "p" : "-") + (cardLevel ? "c" : "-") + " ";
        return ES_PASS;
    }
    std::string calls;
};

TEST_F(LRCardTest, BackgroundsAreAskedTopFirstWithoutPassingAndAPassGoesToTheStack)
{
    RecordingGroup *upper = place<RecordingGroup>(card, "upper");
    stack->setScript("on hello\n put \"stack\"\nend hello\n");
    group->setScript("on hello\n put \"lower\"\nend hello\n");
    LRExecStatus stat;
    // The upper group passes, the lower one handles: the stack is not asked.
    EXPECT_EQ(sendPrinting(card, "hello", stat), "lower\n");
    EXPECT_EQ(upper->calls, "-- ");
    group->setScript("");
    EXPECT_EQ(sendPrinting(card, "hello", stat), "stack\n");
    EXPECT_EQ(stat, ES_NORMAL);
    // The result is the last group's: a pass followed by a group that does
    // not handle it is not handled; a pass nobody takes stays a pass.
    stack->setScript("");
    sendPrinting(card, "hello", stat);
    EXPECT_EQ(stat, ES_NOT_HANDLED);
    group->setFlag(0x1000000, true);
    sendPrinting(card, "hello", stat);
    EXPECT_EQ(stat, ES_PASS);
}

TEST_F(LRCardTest, CardPropertiesAndTheirErrors)
{
    struct Case {
        int which;
        const char *value;
        const char *setResult;
        const char *afterwards;
    } cases[] = {
        {254, "true", "", "true"},        // cantDelete
        {254, "maybe", "<error 352>", "true"},
        {328, "true", "", "true"},        // mark
        {460, "false", "", "false"},      // dontSearch
        {324, "false", "", "true"},       // showPict always reads true
        {172, "top", "", "2"},            // number
        {172, "bottom", "", "1"},
        {172, "2", "", "2"},
        {376, "x1", "<error 622 354>", "2"},
        {219, "true", "<error 361>", "<error 361>"}, // visible
        {307, "tip", "<error 361>", "<error 361>"},  // toolTip
    };
    for (const Case &c : cases) {
        EXPECT_EQ(setProperty(card, c.which, c.value), c.setResult) << c.which << c.value;
        EXPECT_EQ(propertyText(card, c.which), c.afterwards) << c.which << c.value;
    }
    EXPECT_TRUE(card->getFlag(F_CARD_MARKED));
    for (int geometry : {174, 203, 210, 215, 220})
        EXPECT_EQ(setProperty(card, geometry, "1,1,2,2"), "<error 361>") << geometry;
}

TEST_F(LRCardTest, GroupListsDifferByTheGroupsWithoutBackgroundBehaviour)
{
    LRGroup *plain = place<LRGroup>(card, "plain");
    plain->setFlag(GF_NOT_BACKGROUND, true);
    std::string bg = std::to_string(group->getId());
    EXPECT_EQ(propertyText(card, 273), bg);
    EXPECT_EQ(propertyText(card, 330), bg + "\n" + std::to_string(plain->getId()));
    EXPECT_EQ(propertyText(card, 274), "bg");
    EXPECT_EQ(propertyText(card, 331), "bg\nplain");
    EXPECT_EQ(propertyText(card, 329), ""); // no default button
}

TEST_F(LRCardTest, TheFormattedRectangleHoldsTheShownControls)
{
    card->setSize(200, 100);
    LRCard *empty = addCard();
    empty->setSize(200, 100);
    EXPECT_EQ(propertyText(empty, 472), "100,50,100,50");
    group->setRect(LRRect{10, 20, 30, 40});
    LRButton *b = place<LRButton>(card);
    b->setRect(LRRect{50, 5, 10, 10});
    EXPECT_EQ(propertyText(card, 472), "10,5,60,60");
    EXPECT_EQ(propertyText(card, 470), "50");
    b->setFlag(F_VISIBLE, false);
    EXPECT_EQ(propertyText(card, 472), "10,20,40,60");
}

TEST_F(LRCardTest, HyperCardAddressingScopesFieldsToBackgroundsAndButtonsToCards)
{
    LRField *cardField = new LRField;
    cardField->setName("x");
    cardField->setId(stack->newId());
    stack->appendControl(cardField);
    card->addControl(cardField, false);
    LRField *bgField = new LRField;
    bgField->setName("x");
    bgField->setId(stack->newId());
    group->appendControl(bgField);
    inGroup->setName("y");
    LRButton *cardButton = place<LRButton>(card, "y");
    struct Case {
        bool hc;
        int type;
        const char *name;
        LRControl *found;
    } cases[] = {
        {false, CT_FIELD, "x", bgField}, // the group lies below the card field
        {false, CT_BUTTON, "y", inGroup},
        {true, CT_FIELD, "x", bgField},
        {true, CT_BUTTON, "y", cardButton},
        {true, CT_LAYER, "y", inGroup}, // any control keeps no scope
    };
    for (const Case &c : cases) {
        stack->setFlag(F_HC_ADDRESSING, c.hc);
        EXPECT_EQ(card->findControl(c.type, 27, LRStringRef(c.name), 0), c.found) << c.hc << c.name;
    }
    stack->setFlag(F_HC_ADDRESSING, false);
    EXPECT_EQ(card->findControl(CT_FIELD, 27, LRStringRef("x"), CT_CARD), cardField);
    EXPECT_EQ(card->findControl(CT_CARD, 27, LRStringRef("x"), 0), nullptr);
    uint32_t count = 0;
    card->countControls(CT_BUTTON, CT_CARD, nullptr, count, false);
    EXPECT_EQ(count, 1);
}

TEST_F(LRCardTest, EventsWithoutAControlGoToTheCard)
{
    card->setSize(100, 100);
    card->setScript("on mouseDown b\n put \"down\" && b\nend mouseDown\n"
                    "on mouseMove x, y\n put \"move\" && x && y\nend mouseMove\n"
                    "on mouseDoubleDown b\n put \"double\" && b\nend mouseDoubleDown\n"
                    "on mouseUp b\n put \"up\" && b\nend mouseUp\n");
    testing::internal::CaptureStdout();
    // Below the group and its button, which lie at the top left.
    EXPECT_FALSE(card->mouseMove(3, 60));
    EXPECT_TRUE(card->getStateBit(CS_MOUSE_INSIDE));
    EXPECT_TRUE(card->mouseDown(1));
    EXPECT_TRUE(card->mouseUp(1));
    EXPECT_FALSE(card->mouseDown(3));
    EXPECT_FALSE(card->doubleDown(1));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "move 3 60\ndown 1\nup 1\ndown 3\ndouble 1\n");
}

TEST_F(LRCardTest, TheFocusMovesToAControlThatTakesIt)
{
    LRField *field = place<LRField>(card);
    field->setFlag(F_TRAVERSAL_ON, false);
    EXPECT_TRUE(card->focusNext(true));
    EXPECT_EQ(card->getKeyboardFocusedControl(), nullptr); // traversalOn is off
    field->setFlag(F_TRAVERSAL_ON, true);
    EXPECT_TRUE(card->focusNext(true));
    EXPECT_EQ(card->getKeyboardFocusedControl(), field);
    card->focusOut();
    EXPECT_EQ(card->getKeyboardFocusedControl(), nullptr);
    card->focusIn(); // the previous focus comes back
    EXPECT_EQ(card->getKeyboardFocusedControl(), field);
    card->removeControl(field, false, false);
    EXPECT_EQ(card->getKeyboardFocusedControl(), nullptr);
    stack->removeControl(field);
    delete field;
    EXPECT_FALSE(other->focusNext(true)); // a closed card
}

} // namespace

namespace {

// Past 65,535 controls on a card every count, number and layer goes on
// (they wrapped at 16 bits: the 70,000th button was number 4,464).
TEST_F(LRCardTest, ControlsPastSixteenBitsKeepTheirNumbers)
{
    const uint32_t n = 70000;
    LRButton *last = nullptr, *middle = nullptr;
    // The group's button is the first; the card's own buttons follow.
    for (uint32_t i = 2; i <= n; i++) {
        last = place<LRButton>(card);
        if (i == n / 2 + 1)
            middle = last;
    }
    uint32_t count = 0;
    card->countControls(CT_BUTTON, 0, nullptr, count, false);
    EXPECT_EQ(count, n);
    EXPECT_EQ(card->findControl(CT_BUTTON, 27, LRStringRef("70000"), 0), last);
    EXPECT_EQ(card->findControl(CT_BUTTON, 27, LRStringRef("70001"), 0), nullptr);
    EXPECT_EQ(card->findControl(CT_BUTTON, 20, LRStringRef(), 0), last);
    EXPECT_EQ(card->findControl(CT_BUTTON, 23, LRStringRef(), 0), middle);
    for (int which : {P_NUMBER, P_LAYER}) {
        LRExecContext ctxt;
        ASSERT_EQ(last->getProperty(0, which, ctxt, LRStringRef(), false), ES_NORMAL);
        ctxt.numberToText();
        EXPECT_EQ(ctxt.text.view(), (which == P_NUMBER ? "70000" : "70001"));
    }
}

} // namespace

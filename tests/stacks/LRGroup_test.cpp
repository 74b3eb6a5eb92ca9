/*
 * Checks how a group keeps its geometry, scrolling, flags and child lookups consistent when
 * properties are set from text or children change. Each test starts with a new, empty group
 * already placed in the fixture's stack, adds buttons as needed, and reads results either through
 * numbered properties as text or straight from the object. The last test puts the group on several
 * cards by id and reads back their names.
 */
#include "stacks/LRGroup.h"

#include <gtest/gtest.h>

#include "controls/LRButton.h"
#include "script/LRExecContext.h"
#include "tests/support/EngineFixture.h"

namespace {

class LRGroupTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        group = new LRGroup;
        group->setOwner(stack);
        stack->appendControl(group);
    }
    // The button gets its rectangle before it joins the group, because tests read the group's
    // bounds straight after the append.
    LRButton *addButton(int16_t x, int16_t y, uint16_t w, uint16_t h)
    {
        auto *button = new LRButton;
        LRRect r;
        ::setRect(r, x, y, w, h);
        button->setRect(r);
        group->appendChild(button);
        return button;
    }
    std::string get(int which)
    {
        LRExecContext ctxt;
        // A failed read returns a marker text, so it can't be mistaken for a property that is
        // empty.
        if (group->getProperty(0, which, ctxt, LRStringRef(), false) != ES_NORMAL)
            return "<error>";
        // A property may leave a number in the context, where the text is not filled in until it
        // is converted.
        if (ctxt.format == VF_NUMBER)
            ctxt.numberToText();
        return std::string(ctxt.text.view());
    }
    LRExecStatus set(int which, const char *value)
    {
        return group->setPropertyText(which, LRStringRef(value));
    }
    LRGroup *group;
};

TEST_F(LRGroupTest, ANewGroupIsARadioTraversableNonBackgroundGroup)
{
    EXPECT_EQ(get(326), "false"); // backgroundBehavior
    EXPECT_EQ(get(320), "true");  // radioBehavior
    EXPECT_EQ(get(319), "false"); // tabGroupBehavior
    EXPECT_TRUE(group->getFlag(F_TRAVERSAL_ON));
    EXPECT_EQ(get(327), "");      // boundingRect, unlocked
    // radioBehavior starts out true, so it is turned off first to make the next set a real change.
    EXPECT_EQ(set(320, "false"), ES_NORMAL);
    EXPECT_EQ(set(320, "true"), ES_NORMAL);
    EXPECT_EQ(get(319), "true");  // radioBehavior turned on tabGroupBehavior
    EXPECT_EQ(set(326, "true"), ES_NORMAL);
    EXPECT_TRUE(group->isBackground());
    EXPECT_EQ(set(326, "maybe"), ES_ERROR);
}

TEST_F(LRGroupTest, TheRectangleFollowsTheVisibleChildrenWithTheMargins)
{
    addButton(10, 20, 30, 40);
    LRButton *second = addButton(50, 10, 10, 10);
    // The buttons together span 10 to 60 both ways; a margin of 4 on each side gives 6 to 64, a
    // width and height of 58. formattedRect leaves the margin out.
    EXPECT_EQ(group->getRect(), (LRRect{6, 6, 58, 58}));
    EXPECT_EQ(get(472), "10,10,60,60"); // formattedRect
    second->setFlag(F_VISIBLE, false);
    // With the second button hidden, only the first counts: x 10 - 4 = 6, y 20 - 4 = 16, size 30 +
    // 8 by 40 + 8.
    group->computeRect(false);
    EXPECT_EQ(group->getRect(), (LRRect{6, 16, 38, 48}));
}

TEST_F(LRGroupTest, TheBoundingRectangleLocksAndIsNeverNarrowerThanOnePixel)
{
    addButton(10, 10, 20, 20);
    EXPECT_EQ(set(327, "5,5,6,100"), ES_NORMAL);
    EXPECT_EQ(get(327), "5,5,6,100");
    // The text holds left, top, right, bottom, so the width is 6 - 5 = 1. Three numbers are
    // refused, and empty text removes the lock.
    EXPECT_EQ(group->getBoundingRect().width, 1);
    EXPECT_EQ(set(327, "1,2,3"), ES_ERROR);
    EXPECT_EQ(set(327, ""), ES_NORMAL);
    EXPECT_EQ(get(327), "");
}

TEST_F(LRGroupTest, ScrollingIsClampedToTheContentsAndMovesTheChildren)
{
    LRButton *button = addButton(0, 0, 200, 100);
    group->setFlag(F_LOCK_LOCATION, true);
    group->setFlag(GF_HSCROLLBAR, true);
    LRRect small{0, 0, 80, 60};
    group->setRect(small);
    // Both widths are read from the group before scrolling, so the expected limit, extent -
    // visible, does not depend on margin sizes written into the test.
    int visible = group->getContentRect().width;
    int extent = group->getBoundingRect().width;
    group->hScroll(30, false);
    EXPECT_EQ(group->getHScroll(), 30);
    EXPECT_EQ(button->getRect().x, -30);
    group->hScroll(30000, false);
    EXPECT_EQ(group->getHScroll(), extent - visible);
    group->hScroll(-32000, false);
    EXPECT_EQ(group->getHScroll(), 0);
    EXPECT_EQ(button->getRect().x, 0);
    // Moving the whole group keeps its offset.
    group->hScroll(20, false);
    LRRect moved{100, 100, 80, 60};
    group->setRect(moved);
    EXPECT_EQ(group->getHScroll(), 20);
    // The button's place is the group's new left edge less the kept offset: 100 - 20 = 80.
    EXPECT_EQ(button->getRect().x, 80);
}

TEST_F(LRGroupTest, TheLabelSetsItsFlag)
{
    EXPECT_EQ(set(412, "Choices"), ES_NORMAL);
    EXPECT_EQ(get(412), "Choices");
    EXPECT_TRUE(group->getFlag(GF_LABEL));
    EXPECT_EQ(set(412, ""), ES_NORMAL);
    EXPECT_FALSE(group->getFlag(GF_LABEL));
}

TEST_F(LRGroupTest, ChildLookupsByNumberNameAndId)
{
    LRButton *a = addButton(0, 0, 10, 10);
    LRButton *b = addButton(0, 0, 10, 10);
    a->setName("A");
    b->setName("B");
    b->setId(2001);
    EXPECT_EQ(group->findChild(10, LRStringRef(), CT_BUTTON, false), a);
    EXPECT_EQ(group->findChild(20, LRStringRef(), CT_BUTTON, false), b);
    // With 27 the text may be a number or a name: "2" finds the second button, and "a" finds the
    // one named "A", ignoring case.
    EXPECT_EQ(group->findChild(27, LRStringRef("2"), CT_BUTTON, false), b);
    EXPECT_EQ(group->findChild(27, LRStringRef("a"), CT_BUTTON, false), a);
    EXPECT_EQ(group->findChild(26, LRStringRef("2001"), CT_BUTTON, true), b);
    EXPECT_EQ(group->findChild(10, LRStringRef(), CT_FIELD, false), nullptr);
    EXPECT_EQ(group->findChild(10, LRStringRef(), CT_CARD, false), nullptr);
}

}  // namespace

TEST_F(LRGroupTest, CardNamesListTheCardsHoldingTheGroupInCardOrder)
{
    group->setId(stack->newId());
    card->setName("first");
    auto *second = new LRCard;
    stack->appendCard(second); // no name: its short name is its id form
    auto *third = new LRCard;
    third->setName("third");
    stack->appendCard(third);
    card->addControlId(group->getId());
    third->addControlId(group->getId());
    EXPECT_EQ(get(276), "first\nthird");
    // The second card gets the group last but is listed in the middle, so the order is that of the
    // cards, not of the additions.
    second->addControlId(group->getId());
    const std::string all = "first\ncard id " + std::to_string(second->getId()) + "\nthird";
    EXPECT_EQ(get(276), all);
    // A group inside it is on the same cards.
    auto *inner = new LRGroup;
    inner->setId(stack->newId());
    group->appendChild(inner);
    LRExecContext ctxt;
    // The inner group's own id was added to no card, so its answer has to come from the group that
    // holds it.
    ASSERT_EQ(inner->getProperty(0, 276, ctxt, LRStringRef(), false), ES_NORMAL);
    EXPECT_EQ(std::string(ctxt.text.view()), all);
}

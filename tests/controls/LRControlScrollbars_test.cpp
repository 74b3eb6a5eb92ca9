// The scrollbars a control embeds: made, sized and deleted by properties,
// the mouse routed to the bar under it, the owner reading the bar's value.
#include <gtest/gtest.h>

#include "controls/LRScrollbar.h"
#include "stacks/LRGroup.h"
#include "tests/controls/EditingFixture.h"

namespace {

// A control that embeds a vertical bar along its right edge and scrolls by
// the bar's value, as a field does.
class Scroller : public LRControl {
public:
    ~Scroller() override
    {
        delete hBar;
        delete vBar;
    }
    LRExecStatus setProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                             LRStringRef key, bool effective) override
    {
        bool changed;
        LRExecStatus stat = setScrollbarProperty(which, ctxt, hOffset, vOffset, barWidth, hBar,
                                                 vBar, changed);
        if (stat != ES_NOT_HANDLED)
            return stat;
        return LRControl::setProperty(cardId, which, ctxt, name, key, effective);
    }
    bool mouseMove(int16_t x, int16_t y) override
    {
        return scrollbarMouseMove(x, y, hBar, vBar) || LRControl::mouseMove(x, y);
    }
    bool mouseDown(uint16_t button) override { return scrollbarMouseDown(button, hBar, vBar); }
    bool mouseUp(uint16_t button) override { return scrollbarMouseUp(button, hBar, vBar); }
    void layoutScrollbars() override
    {
        layouts++;
        if (vBar != nullptr)
            vBar->setRect(LRRect{int16_t(rect.x + rect.width - barWidth), rect.y, barWidth, rect.height});
    }
    void readScrollbars() override
    {
        double v = 0;
        if (vBar != nullptr)
            vBar->getValue(v);
        vOffset = int32_t(v);
    }
    int vScroll(int16_t delta, bool) override
    {
        vOffset += delta;
        return 1;
    }
    void resetScrollbars(bool) override
    {
        if (vBar != nullptr)
            vBar->setValue(vOffset);
    }
    void draw(LRDisplay *, const LRRect &) override {}
    int32_t hOffset = 0, vOffset = 0;
    uint16_t barWidth = 0;
    LRScrollbar *hBar = nullptr, *vBar = nullptr;
    int layouts = 0;
};

class LRControlScrollbarsTest : public EditingFixture {};

} // namespace

TEST_F(LRControlScrollbarsTest, ABarIsMadeLaidOutAndDeletedByItsProperty)
{
    Scroller closed;
    EXPECT_EQ(setProperty(&closed, P_VSCROLLBAR, "true"), "");
    ASSERT_NE(closed.vBar, nullptr);
    EXPECT_EQ(closed.layouts, 0); // laid out when the control opens
    EXPECT_TRUE(closed.getFlag(F_VSCROLLBAR));
    EXPECT_FALSE(closed.vBar->getFlag(F_TRAVERSAL_ON));
    Scroller *s = placeAt<Scroller>("s", LRRect{10, 10, 120, 100});
    EXPECT_EQ(setProperty(s, P_VSCROLLBAR, "true"), "");
    EXPECT_EQ(s->layouts, 1);
    EXPECT_EQ(s->barWidth, 20);
    EXPECT_EQ(rectText(s->vBar->getRect()), "110,10,20x100");
    EXPECT_EQ(setProperty(s, P_SCROLLBAR_WIDTH, "16"), "");
    EXPECT_EQ(rectText(s->vBar->getRect()), "114,10,16x100");
    EXPECT_EQ(setProperty(s, P_VSCROLLBAR, "maybe"), "<error 352>");
    EXPECT_EQ(setProperty(s, P_SCROLLBAR_WIDTH, "x"), "<error 202>");
    EXPECT_EQ(setProperty(s, P_VSCROLL, "x"), "<error >");
    EXPECT_EQ(setProperty(s, P_VSCROLL, "300"), "");
    EXPECT_EQ(s->vOffset, 300);
    double v;
    s->vBar->getValue(v);
    EXPECT_EQ(v, 300);
    EXPECT_EQ(setProperty(s, P_VSCROLLBAR, "false"), "");
    EXPECT_EQ(s->vBar, nullptr);
}

TEST_F(LRControlScrollbarsTest, TheMouseGoesToTheBarAndTheOwnerReadsIt)
{
    Scroller *s = placeAt<Scroller>("s", LRRect{10, 10, 120, 100});
    setProperty(s, P_VSCROLLBAR, "true");
    s->vBar->setValues(0, 10, 5, 100);
    s->vBar->update(0, "scrollbarDrag");
    // A click on the down arrow steps the bar: no message from the bar, the
    // owner follows its value.
    std::string said = drag({{120, 105}});
    EXPECT_EQ(said, "");
    EXPECT_EQ(s->vOffset, 5);
    EXPECT_FALSE(s->getStateBit(CS_VSCROLLBAR_TRACKING));
    // A drag of the thumb is followed while it goes on.
    drag({{120, 40}, {120, 80}});
    EXPECT_GT(s->vOffset, 5);
    // Away from the bar no bar takes the press.
    s->setMousePoint(20, 20);
    EXPECT_FALSE(s->scrollbarMouseDown(1, s->hBar, s->vBar));
}

TEST_F(LRControlScrollbarsTest, AGroupScrollsItsContentsWithItsBar)
{
    LRGroup *g = placeAt<LRGroup>("grp", LRRect{0, 0, 10, 10});
    LRButton *top = new LRButton, *low = new LRButton;
    top->setRect(LRRect{10, 10, 40, 20});
    low->setRect(LRRect{10, 300, 40, 20});
    g->appendChild(top);
    g->appendChild(low);
    EXPECT_EQ(setProperty(g, P_VSCROLLBAR, "true"), "");
    EXPECT_EQ(setProperty(g, P_LOCK_LOCATION, "true"), "");
    g->setRect(LRRect{0, 0, 120, 100});
    LRScrollbar *bar = g->getVScrollbar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(rectText(bar->getRect()), "100,0,20x100");
    EXPECT_EQ(g->getVScroll(), 0);
    int16_t before = top->getRect().y;
    // The down arrow scrolls the contents up.
    drag({{110, 95}});
    EXPECT_GT(g->getVScroll(), 0);
    EXPECT_EQ(top->getRect().y, before - g->getVScroll());
    double v;
    bar->getValue(v);
    EXPECT_EQ(int(v), g->getVScroll());
    EXPECT_FALSE(g->getStateBit(CS_VSCROLLBAR_TRACKING));
    // Without the flag the bar goes.
    EXPECT_EQ(setProperty(g, P_VSCROLLBAR, "false"), "");
    EXPECT_EQ(g->getVScrollbar(), nullptr);
}

// Pointer-tool editing driven through the stack's mouse entry points:
// selecting, moving, resizing with the grid, Shift and mirroring, copies,
// deselecting, and drawing new controls with the creation tools.
#include <gtest/gtest.h>

#include "controls/LRGraphic.h"
#include "controls/LRScrollbar.h"
#include "tests/controls/EditingFixture.h"

namespace {

class LRControlEditingTest : public EditingFixture {
protected:
    void SetUp() override
    {
        EditingFixture::SetUp();
        LRtool = T_POINTER;
    }
};

} // namespace

TEST_F(LRControlEditingTest, AClickSelectsAndADragMovesTheSelection)
{
    LRButton *b = placeAt<LRButton>("b", LRRect{40, 40, 100, 40});
    EXPECT_EQ(drag({{60, 50}}), "up 1\n");
    EXPECT_TRUE(b->getStateBit(CS_SELECTED));
    EXPECT_EQ(LRselection->getObjects().size(), 1u);
    EXPECT_EQ(drag({{60, 50}, {70, 55}, {80, 70}}), "move b\nup 1\n");
    EXPECT_EQ(rectText(b->getRect()), "60,60,100x40");
    EXPECT_FALSE(b->getStateBit(CS_EDITING));
    // Shift-click away from the handles deselects without moving; the
    // release still reports the click.
    LRinputstate.setModifiers(0x1);
    EXPECT_EQ(drag({{100, 75}, {120, 90}}), "up 1\n");
    EXPECT_FALSE(b->getStateBit(CS_SELECTED));
    EXPECT_EQ(rectText(b->getRect()), "60,60,100x40");
    EXPECT_TRUE(LRselection->getObjects().empty());
}

TEST_F(LRControlEditingTest, ShiftClicksAddToTheSelectionAndEveryOneMoves)
{
    LRButton *a = placeAt<LRButton>("a", LRRect{10, 10, 40, 20});
    LRButton *b = placeAt<LRButton>("b", LRRect{100, 10, 40, 20});
    drag({{20, 15}});
    LRinputstate.setModifiers(0x1);
    drag({{110, 15}});
    EXPECT_EQ(LRselection->getObjects().size(), 2u);
    LRinputstate.setModifiers(0);
    EXPECT_EQ(drag({{110, 15}, {110, 55}}), "move b\nup 1\n");
    EXPECT_EQ(rectText(a->getRect()), "10,50,40x20");
    EXPECT_EQ(rectText(b->getRect()), "100,50,40x20");
}

TEST_F(LRControlEditingTest, TheGridSnapsTheDraggedEdge)
{
    LRgrid = 1;
    LRgridsize = 4;
    LRButton *b = placeAt<LRButton>("b", LRRect{10, 40, 60, 40});
    drag({{30, 50}});
    // The right-middle handle, grabbed one pixel inside the edge: the edge
    // follows the mouse at 37 and snaps to 36.
    EXPECT_EQ(drag({{69, 60}, {50, 60}, {36, 60}}), "resize b\nup 1\n");
    EXPECT_EQ(b->getRect().x + b->getRect().width, 36);
    drag({{30, 50}});
    drag({{35, 60}, {42, 60}});
    EXPECT_EQ(b->getRect().x + b->getRect().width, 44);
}

TEST_F(LRControlEditingTest, ResizingPastTheOppositeEdgeMirrorsAndKeepsTheMinimum)
{
    LRGraphic *g = placeAt<LRGraphic>("g", LRRect{100, 50, 60, 40});
    ASSERT_EQ(g->setPropertyText(P_STYLE, LRStringRef("line")), ES_NORMAL);
    ASSERT_EQ(g->setPropertyText(P_POINTS, LRStringRef("101,51\n158,88")), ES_NORMAL);
    LRRect before = g->getRect();
    drag({{130, 70}});
    int16_t right = int16_t(before.x + before.width - 1), mid = int16_t(before.y + before.height / 2);
    testing::internal::CaptureStdout();
    move(right, mid);
    press();
    move(int16_t(before.x + 20), mid);
    EXPECT_EQ(g->getRect().width, 20 + 1);
    // Past the left edge: the width stops at 8 and the drag goes on from
    // the left edge, with the points mirrored.
    move(int16_t(before.x - 30), mid);
    EXPECT_GE(g->getRect().width, 8);
    EXPECT_TRUE(g->getStateBit(CS_SIZE_LEFT));
    EXPECT_FALSE(g->getStateBit(CS_SIZE_RIGHT));
    move(int16_t(before.x - 60), mid);
    release();
    testing::internal::GetCapturedStdout();
    EXPECT_GE(g->getRect().width, 8);
    const auto &pts = g->getPoints();
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_GT(pts[0].x, pts[1].x); // the line now runs right to left
}

TEST_F(LRControlEditingTest, ShiftMakesTheRectangleSquareOnItsSmallerSide)
{
    LRButton *b = placeAt<LRButton>("b", LRRect{20, 20, 100, 40});
    drag({{50, 40}});
    LRinputstate.setModifiers(0x1);
    // The bottom-right handle, one step that changes nothing but Shift.
    drag({{119, 59}, {119, 59}});
    EXPECT_EQ(rectText(b->getRect()), "20,20,40x40");
}

TEST_F(LRControlEditingTest, TheCentredSettingMovesTheOppositeEdgeToo)
{
    LRcentered = 1;
    LRButton *b = placeAt<LRButton>("b", LRRect{100, 20, 40, 40});
    drag({{120, 40}});
    drag({{139, 40}, {149, 40}});
    EXPECT_EQ(rectText(b->getRect()), "90,20,60x40");
}

TEST_F(LRControlEditingTest, OptionDragMovesACopyUnderTheMacintoshLook)
{
    LRButton *b = placeAt<LRButton>("b", LRRect{20, 20, 60, 30});
    LRinputstate.setModifiers(0x4);
    std::string said = drag({{40, 30}, {40, 80}});
    EXPECT_EQ(said, "new button\nmove b\nup 1\n");
    EXPECT_EQ(rectText(b->getRect()), "20,20,60x30");
    ASSERT_EQ(LRselection->getObjects().size(), 1u);
    LRObject *copy = LRselection->getObjects()[0];
    EXPECT_NE(copy, b);
    EXPECT_EQ(rectText(copy->getRect()), "20,70,60x30");
    // With Shift also held the control itself moves.
    LRselection->clear(true);
    LRinputstate.setModifiers(0x4 | 0x1);
    drag({{40, 30}, {40, 40}});
    EXPECT_EQ(rectText(b->getRect()), "20,30,60x30");
}

TEST_F(LRControlEditingTest, AHandlerThatTakesTheMouseDownStopsTheEditing)
{
    LRButton *b = placeAt<LRButton>("b", LRRect{20, 20, 60, 30});
    b->setScript("on mouseDown\nend mouseDown\n");
    drag({{40, 30}, {60, 60}});
    EXPECT_FALSE(b->getStateBit(CS_SELECTED));
    EXPECT_EQ(rectText(b->getRect()), "20,20,60x30");
    b->setScript("on mouseDown\n exit to top\nend mouseDown\n");
    drag({{40, 30}, {60, 60}});
    EXPECT_TRUE(b->getStateBit(CS_SELECTED));
    EXPECT_EQ(rectText(b->getRect()), "40,50,60x30");
}

TEST_F(LRControlEditingTest, ACreationToolDrawsANewControl)
{
    LRgrid = 1;
    LRgridsize = 4;
    LRtool = T_BUTTON;
    // Released at once: one size unit at the snapped point, "new" on release.
    EXPECT_EQ(drag({{41, 31}}), "new button\nup 1\n");
    ASSERT_EQ(LRselection->getObjects().size(), 1u);
    LRObject *made = LRselection->getObjects()[0];
    EXPECT_EQ(made->getType(), CT_BUTTON);
    EXPECT_EQ(rectText(made->getRect()), "40,32,8x8");
    LRtool = T_SCROLLBAR;
    EXPECT_EQ(drag({{100, 20}, {117, 121}}), "new scrollbar\nup 1\n");
    LRObject *bar = LRselection->getObjects()[0];
    EXPECT_EQ(bar->getType(), CT_SCROLLBAR);
    // The edges follow the mouse one pixel beyond it, snapped.
    EXPECT_EQ(rectText(bar->getRect()), "100,20,20x104");
}

TEST_F(LRControlEditingTest, ADoubleClickEndsTheEditBeforeItsMessage)
{
    LRButton *b = placeAt<LRButton>("b", LRRect{20, 20, 60, 30});
    b->setScript("on mouseDoubleUp\n put \"double up\"\nend mouseDoubleUp\n");
    drag({{40, 30}});
    testing::internal::CaptureStdout();
    stack->doubleDown(1);
    stack->doubleUp(1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "up 1\ndouble up\n");
    EXPECT_FALSE(b->getStateBit(CS_EDITING));
}

// Scrollbars: the geometry of bar and thumb, tracking the mouse through the
// stack's entry points (arrows with their auto-repeat, pages, thumb drags,
// the middle-button jump), keys, the record's scaling, and the drawing
// compared with reviewed pictures.
#include "controls/LRScrollbar.h"

#include <gtest/gtest.h>

#include "system/LRBinary.h"
#include "tests/controls/EditingFixture.h"
#include "tests/support/PixmapFixture.h"

namespace {

class LRScrollbarTest : public EditingFixture {
protected:
    // Fixed thumbs unless a test asks for proportional ones.
    void SetUp() override
    {
        EditingFixture::SetUp();
        LRproportionalthumbs = 0;
    }
    LRScrollbar *bar(LRRect r, const char *barName = "s")
    {
        return placeAt<LRScrollbar>(barName, r);
    }
    static std::string set(LRScrollbar *s, int which, const char *value)
    {
        return setProperty(s, which, value);
    }
};

} // namespace

TEST_F(LRScrollbarTest, AVerticalBarKeepsItsThumbBetweenTheArrows)
{
    LRScrollbar *s = bar(LRRect{0, 0, 16, 200});
    LRRect thumb = s->getThumbRect(0);
    EXPECT_EQ(rectText(thumb), "1,15,14x17");
    EXPECT_EQ(s->getThumbRect(57343).y, 168);
    // The lower arrow square starts where the thumb at the end stops.
    EXPECT_EQ(s->getThumbRect(57343).y + 17, 200 - 1 - 14);
    // A 20 by 20 bar is too short for a thumb.
    LRScrollbar *square = bar(LRRect{40, 0, 20, 20}, "square");
    EXPECT_EQ(square->getThumbRect(0).height, 0);
    EXPECT_FALSE(square->isHorizontal());
}

TEST_F(LRScrollbarTest, ProportionalThumbsFillTheTrackAndStayInsideIt)
{
    LRproportionalthumbs = 1;
    LRScrollbar *s = bar(LRRect{0, 0, 16, 200});
    EXPECT_EQ(set(s, P_THUMB_SIZE, "65535"), "");
    int track = 198 - 2 * 14 + 1;
    EXPECT_EQ(s->getThumbRect(0).height, track - 1);
    EXPECT_EQ(set(s, P_THUMB_SIZE, "100"), "");
    LRRect atEnd = s->getThumbRect(65435);
    EXPECT_EQ(atEnd.height, 14);
    EXPECT_LE(atEnd.y + atEnd.height, 1 + 14 + track);
}

TEST_F(LRScrollbarTest, ArrowsStepByLinesAndKeepSendingAtTheEnd)
{
    LRScrollbar *s = bar(LRRect{10, 0, 16, 200});
    // The down arrow: one step at the press; the release ends it.
    EXPECT_EQ(drag({{18, 195}}), "lineInc 512\nup 1\n");
    EXPECT_EQ(set(s, P_THUMB_POSITION, "57343"), "");
    testing::internal::CaptureStdout();
    move(18, 195);
    press();
    // The repeat at the end still sends the line message, then the drag.
    s->timer(LRStringRef("internal2"), nullptr);
    release();
    std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(said, "lineInc 57343\nlineInc 57343\nup 1\n");
    // Shift-click on the up arrow goes to the beginning.
    LRinputstate.setModifiers(0x1);
    EXPECT_EQ(drag({{18, 5}}), "beginning 0\nup 1\n");
    LRinputstate.setModifiers(0);
    EXPECT_EQ(drag({{18, 5}}), "lineDec 0\nup 1\n");
}

TEST_F(LRScrollbarTest, TroughClicksPageUntilTheThumbReachesTheMouse)
{
    LRScrollbar *s = bar(LRRect{10, 0, 16, 200});
    testing::internal::CaptureStdout();
    move(18, 120);
    press();
    for (int i = 0; i < 10; i++)
        s->timer(LRStringRef("internal2"), nullptr);
    release();
    std::string said = testing::internal::GetCapturedStdout();
    // Steps of pageInc - lineInc until the thumb's top lies beyond y 120.
    EXPECT_EQ(said.substr(0, 27), "pageInc 7680\npageInc 15360\n");
    double v;
    s->getValue(v);
    LRRect thumb = s->getThumbRect(v);
    EXPECT_GT(thumb.y + thumb.height, 120 - 20);
    EXPECT_EQ(LRscrollbarpart, SBP_THUMB);
}

TEST_F(LRScrollbarTest, TheThumbFollowsADragAndTheMiddleButtonJumps)
{
    LRScrollbar *s = bar(LRRect{10, 0, 16, 200});
    // Fixed thumbs: 200 - 2 * 16 - 17 = 151 pixels cover 65535 - 8192.
    std::string said = drag({{18, 20}, {18, 20 + 151}, {18, 400}});
    EXPECT_EQ(said, "drag 57343\nup 1\n");
    EXPECT_EQ(drag({{18, 176}, {18, 100}}).substr(0, 5), "drag ");
    double v;
    s->getValue(v);
    EXPECT_LT(v, 57343);
    // The middle button puts the thumb under the mouse.
    said = drag({{18, 8 + 92}}, 2);
    s->getValue(v);
    EXPECT_NEAR(v, 92.0 * 65535 / 184, 1);
    // A bar too short for its thumb does not move.
    LRScrollbar *tiny = bar(LRRect{60, 0, 16, 49}, "tiny");
    EXPECT_EQ(drag({{68, 25}, {68, 45}}), "up 1\n");
    tiny->getValue(v);
    EXPECT_EQ(v, 0);
}

TEST_F(LRScrollbarTest, SlidersTrackAndProgressBarsIgnoreTheMouse)
{
    LRScrollbar *slider = bar(LRRect{10, 10, 200, 24});
    EXPECT_EQ(set(slider, P_STYLE, "scale"), "");
    std::string said = drag({{20, 20}, {60, 20}});
    EXPECT_NE(said.find("drag "), std::string::npos);
    LRScrollbar *progress = bar(LRRect{10, 60, 200, 16}, "p");
    EXPECT_EQ(set(progress, P_STYLE, "progress"), "");
    EXPECT_EQ(drag({{20, 66}, {100, 66}}), "up 1\n");
    double v;
    progress->getValue(v);
    EXPECT_EQ(v, 0);
}

TEST_F(LRScrollbarTest, KeysMoveTheValue)
{
    LRScrollbar *s = bar(LRRect{10, 0, 16, 200});
    testing::internal::CaptureStdout();
    s->keyDown(LRStringRef(), 0xFF54);
    s->keyDown(LRStringRef(), 0xFF56);
    s->keyDown(LRStringRef(), 0xFF57);
    s->keyDown(LRStringRef(), 0xFF50);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "lineInc 512\nup 1\npageInc 8704\nup 1\nend 57343\nup 1\nbeginning 0\nup 1\n");
}

TEST_F(LRScrollbarTest, TheRecordScalesTheValuesOntoTheFullRange)
{
    LRScrollbar *s = bar(LRRect{10, 0, 16, 200});
    EXPECT_EQ(set(s, P_END_VALUE, "200"), "");
    EXPECT_EQ(set(s, P_THUMB_SIZE, "20"), "");
    EXPECT_EQ(set(s, P_THUMB_POSITION, "50"), "");
    std::string bytes = savedRecord(s);
    LRScrollbar back;
    ASSERT_EQ(loadRecordBytes(bytes, back, 15), 0);
    double v;
    back.getValue(v);
    EXPECT_NEAR(v, 49.9977, 0.0001);
    EXPECT_NEAR(back.getThumbSize(), 20, 0.01);
    EXPECT_EQ(propertyText(&back, P_THUMB_POSITION), "50");
    EXPECT_EQ(propertyText(&back, P_END_VALUE), "200");
    // A record cut short is a short read, never a crash (the byte after
    // the record may stand in for its last one).
    for (size_t n = 1; n + 1 < bytes.size(); n += 5) {
        LRScrollbar broken;
        EXPECT_NE(loadRecordBytes(bytes.substr(0, n), broken, 15), 0) << n;
    }
}

namespace {

class ScrollbarPictures : public PixmapFixture {
protected:
    void SetUp() override
    {
        LRproportionalthumbs = 0;
        makePixmap(120, 210);
    }
    void check(const char *name) { checkPicture("controls", name); }
};

} // namespace

TEST_F(ScrollbarPictures, VerticalScrollBarAtTheStartAndTheEnd)
{
    LRScrollbar top, end;
    drawControl(top, {4, 4, 16, 200}, {});
    drawControl(end, {30, 4, 16, 200}, {{P_THUMB_POSITION, "65535"}});
    check("scrollbar-vertical");
}

TEST_F(ScrollbarPictures, SliderProgressBarAndDisabledBar)
{
    LRScrollbar slider, progress, full, empty, disabled;
    drawControl(slider, {4, 4, 110, 24}, {{P_STYLE, "scale"}, {P_THUMB_POSITION, "20000"}});
    drawControl(progress, {4, 40, 110, 16}, {{P_STYLE, "progress"}, {P_THUMB_POSITION, "40000"}});
    // A range of no width shows an empty bar.
    drawControl(empty, {4, 64, 110, 16},
                {{P_STYLE, "progress"}, {P_START_VALUE, "5"}, {P_END_VALUE, "5"}});
    // A vertical progress bar still fills from the left.
    drawControl(full, {4, 90, 16, 110}, {{P_STYLE, "progress"}, {P_THUMB_POSITION, "30000"}});
    // A thumb as large as the range disables a scroll bar.
    drawControl(disabled, {30, 90, 80, 16}, {{P_THUMB_SIZE, "65535"}});
    check("scrollbar-styles");
}

TEST_F(ScrollbarPictures, StepsAndSizesThatWouldDivideByZeroDrawNothingOdd)
{
    // Ticks of a slider whose page and line steps are equal, or all but
    // equal, are left out; a bar of no width has no room for its value.
    LRScrollbar equal, nearly, narrow;
    drawControl(equal, {4, 4, 110, 24}, {{P_STYLE, "scale"}, {P_PAGE_INCREMENT, "512"}});
    drawControl(nearly, {4, 40, 110, 24}, {{P_STYLE, "scale"}, {P_PAGE_INCREMENT, "512.0000001"}});
    narrow.setPropertyText(P_STYLE, LRStringRef("scale"));
    narrow.setPropertyText(P_SHOW_VALUE, LRStringRef("true"));
    narrow.setRect(LRRect{4, 80, 0, 100});
    EXPECT_EQ(narrow.getBarLength(), 0);
    narrow.draw(&display, narrow.getRect());
    // Nothing is drawn below the sliders' pointers where the ticks go.
    for (int top : {21, 57})
        for (int y = top; y < top + 7; y++)
            for (int x = 0; x < 120; x++)
                ASSERT_EQ(pixmap->surface->getColor(x, y) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
    // A slider with steps apart has its ticks there.
    LRScrollbar ticked;
    drawControl(ticked, {4, 4, 110, 24}, {{P_STYLE, "scale"}});
    int marks = 0;
    for (int x = 0; x < 120; x++)
        marks += (pixmap->surface->getColor(x, 24) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_GT(marks, 5);
}

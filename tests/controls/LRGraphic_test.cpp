// Graphics: points that follow the rectangle through resizes, drawing new
// shapes point by point through the stack's mouse entry points, the hit
// test, the record, and the drawing compared with reviewed pictures.
#include "controls/LRGraphic.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/controls/EditingFixture.h"
#include "tests/support/PixmapFixture.h"

namespace {

// Each test gets its own LRGraphic as the global template, so a style set on the template for
// drawing with the tool can't reach the next test. The former template is put back before the base
// fixture tears down.
class LRGraphicTest : public EditingFixture {
protected:
    void SetUp() override
    {
        EditingFixture::SetUp();
        savedTemplate = LRtemplategraphic;
        LRtemplategraphic = new LRGraphic;
    }
    void TearDown() override
    {
        delete LRtemplategraphic;
        LRtemplategraphic = savedTemplate;
        EditingFixture::TearDown();
    }
    // Places a graphic at 50,50 sized 100 by 60 and sets its style before its points. Points then
    // replace that rectangle with their own bounds, so tests that pass a list read getRect()
    // rather than assume the placed one.
    LRGraphic *shape(const char *style, const char *pointList = nullptr)
    {
        LRGraphic *g = placeAt<LRGraphic>("g", LRRect{50, 50, 100, 60});
        EXPECT_EQ(setProperty(g, P_STYLE, style), "");
        if (pointList != nullptr) {
            EXPECT_EQ(setProperty(g, P_POINTS, pointList), "");
        }
        return g;
    }
    // Asks about an area of one pixel, which stands for a click at that point.
    static bool hit(LRGraphic *g, int x, int y)
    {
        return g->intersectsRect(LRRect{int16_t(x), int16_t(y), 1, 1});
    }
    // The graphic being drawn with the graphic tool.
    LRGraphic *drawn() const
    {
        // The tool selects the shape it is creating, so the first selected object is the one being
        // drawn. The cast is unchecked: call this only while the selection holds a graphic. An
        // empty selection gives null, which callers assert against before going on.
        return LRselection->getObjects().empty()
                   ? nullptr
                   : static_cast<LRGraphic *>(LRselection->getObjects()[0]);
    }
    LRGraphic *savedTemplate = nullptr;
};

} // namespace

TEST_F(LRGraphicTest, PointsScaleFromTheResizeBaseAndComeBack)
{
    LRGraphic *g = shape("line", "100,100\n200,100");
    LRRect r = g->getRect();
    std::string before = propertyText(g, P_POINTS);
    // The rectangle lies one pixel outside the points on each side: 99 to 201, 102 wide. Doubled
    // to 204 it leaves 202 between the points, so the second one lands on 100 + 202 = 302.
    g->setRect(LRRect{r.x, r.y, uint16_t(r.width * 2), r.height});
    EXPECT_EQ(propertyText(g, P_POINTS), "100,100\n302,100");
    // Going back to the first size must give the very same text, so no rounding from the wider
    // size may remain in the points.
    g->setRect(r);
    EXPECT_EQ(propertyText(g, P_POINTS), before);
    // A move keeps the shape.
    g->setRect(LRRect{int16_t(r.x + 10), int16_t(r.y + 5), r.width, r.height});
    EXPECT_EQ(propertyText(g, P_POINTS), "110,105\n210,105");
    // Dragging the right edge past the left mirrors the points.
    g->flipHorizontally();
    // This is the rectangle the graphic had before the flip. The next call widens it by one pixel,
    // and only after that real change of size is the order of the points checked.
    g->setRect(LRRect{int16_t(r.x + 10), int16_t(r.y + 5), r.width, r.height});
    g->setRect(LRRect{int16_t(r.x + 10), int16_t(r.y + 5), uint16_t(r.width + 1), r.height});
    const auto &pts = g->getPoints();
    EXPECT_GT(pts[0].x, pts[1].x);
}

TEST_F(LRGraphicTest, TheHitTestFollowsTheShape)
{
    LRGraphic *oval = shape("oval");
    // The ring is hit, the middle not; a filled oval anywhere inside.
    EXPECT_TRUE(hit(oval, 50 + 1, 50 + 30));
    // The centre of the 100 by 60 oval placed at 50,50.
    EXPECT_FALSE(hit(oval, 100, 80));
    EXPECT_FALSE(hit(oval, 51, 51)); // outside the ellipse, inside the rectangle
    EXPECT_EQ(setProperty(oval, P_ARC_ANGLE, "90"), "");
    EXPECT_TRUE(hit(oval, 51, 80)); // an arc is hit on the whole ellipse
    EXPECT_EQ(setProperty(oval, P_FILLED, "true"), "");
    EXPECT_TRUE(hit(oval, 100, 80));
    // A line as wide as the oval leaves no inside to miss.
    EXPECT_EQ(setProperty(oval, P_FILLED, "false"), "");
    // The centre is 30 pixels from the top and bottom of the oval, so a line of 40 reaches it.
    EXPECT_EQ(setProperty(oval, P_LINE_SIZE, "40"), "");
    EXPECT_TRUE(hit(oval, 100, 80));
    // A single point makes no segment to measure a distance from, yet it must still be possible to
    // hit it.
    LRGraphic *one = shape("polygon", "60,60");
    EXPECT_TRUE(hit(one, one->getRect().x + 2, one->getRect().y + 2));
    LRGraphic *line = shape("line", "0,0\n100,100");
    EXPECT_TRUE(hit(line, 50, 50));
    // Inside the line's rectangle, but about 42 pixels away from the diagonal itself.
    EXPECT_FALSE(hit(line, 80, 20));
    LRGraphic *box = shape("rectangle");
    EXPECT_TRUE(hit(box, 50, 70));
    EXPECT_FALSE(hit(box, 100, 80));
    // Wider areas hit whatever lies in them.
    EXPECT_TRUE(box->intersectsRect(LRRect{90, 70, 20, 20}));
}

TEST_F(LRGraphicTest, APolygonIsDrawnPointByPointAndClosedOnItsFirstPoint)
{
    LRtool = T_GRAPHIC;
    // The style goes on the template because the graphic doesn't exist until the first press,
    // which creates it from the template.
    ASSERT_EQ(LRtemplategraphic->setPropertyText(P_STYLE, LRStringRef("polygon")), ES_NORMAL);
    testing::internal::CaptureStdout();
    move(20, 20);
    press();
    LRGraphic *g = drawn();
    ASSERT_NE(g, nullptr);
    move(80, 22);
    release(); // a release between clicks does not end it
    EXPECT_TRUE(g->getStateBit(GST_DRAWING_POINTS));
    press();
    release();
    move(60, 70);
    press();
    release();
    // Pressing on the first point again ends the drawing without a double click. The closing point
    // stays in the list, so three corners are stored as four points.
    move(20, 20);
    press();
    release();
    std::string said = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(g->getStateBit(GST_DRAWING_POINTS));
    EXPECT_EQ(propertyText(g, P_POINTS), "20,20\n80,22\n60,70\n20,20");
    EXPECT_NE(said.find("new graphic"), std::string::npos);
    // One pixel is added around the points: x runs from 20 to 80 and y from 20 to 70, which gives
    // 60 + 2 by 50 + 2 starting at 19,19.
    EXPECT_EQ(rectText(g->getRect()), "19,19,62x52");
}

TEST_F(LRGraphicTest, ADoubleClickEndsAPolygonWithoutTheFollowingPoint)
{
    LRtool = T_GRAPHIC;
    LRtemplategraphic->setPropertyText(P_STYLE, LRStringRef("polygon"));
    testing::internal::CaptureStdout();
    move(20, 20);
    press();
    LRGraphic *g = drawn();
    ASSERT_NE(g, nullptr);
    move(40, 60);
    release();
    // This press fixes 40,60. The move after it only drags the following point to 90,30, and the
    // double click must drop that point instead of storing it.
    press();
    move(90, 30);
    stack->doubleUp(1);
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(g->getStateBit(GST_DRAWING_POINTS));
    EXPECT_EQ(propertyText(g, P_POINTS), "20,20\n40,60");
}

TEST_F(LRGraphicTest, ShiftConstrainsALineToTheSlices)
{
    LRtool = T_GRAPHIC;
    LRtemplategraphic->setPropertyText(P_STYLE, LRStringRef("line"));
    // Sixteen slices of the circle are 22.5 degrees each. The drag below runs at about 19.8
    // degrees, so the end point has to be moved to meet the nearest slice.
    LRslices = 16;
    LRinputstate.setModifiers(0x1);
    drag({{100, 100}, {150, 118}});
    LRGraphic *g = drawn();
    ASSERT_NE(g, nullptr);
    const auto &pts = g->getPoints();
    ASSERT_EQ(pts.size(), 2u);
    double a = std::atan2(pts[1].y - 100.0, pts[1].x - 100.0) * 180 / M_PI;
    // Adding 360 keeps the remainder positive. An angle just under a slice leaves a large
    // remainder, hence the smaller of the two distances: 22 degrees gives min(22, 0.5) = 0.5. The
    // 1.5 allows for whole pixels, while the unconstrained 19.8 would be 2.7 off and fail.
    double off = std::fmod(a + 360, 22.5);
    EXPECT_LT(std::min(off, 22.5 - off), 1.5) << pts[1].x << "," << pts[1].y;
    EXPECT_FALSE(g->getStateBit(GST_DRAWING_POINTS));
}

TEST_F(LRGraphicTest, ACurveTakesEveryMousePointUntilTheRelease)
{
    LRtool = T_GRAPHIC;
    LRtemplategraphic->setPropertyText(P_STYLE, LRStringRef("curve"));
    drag({{10, 10}, {12, 14}, {15, 20}, {30, 22}});
    LRGraphic *g = drawn();
    ASSERT_NE(g, nullptr);
    // Unlike a polygon, a curve needs no press for each point: four mouse positions give four
    // points, and the release adds none.
    EXPECT_EQ(propertyText(g, P_POINTS), "10,10\n12,14\n15,20\n30,22");
    EXPECT_FALSE(g->getStateBit(GST_DRAWING_POINTS));
}

TEST_F(LRGraphicTest, TheRecordKeepsEveryStyle)
{
    // The empty line splits the points into separate runs and must survive the record too.
    LRGraphic *g = shape("polygon", "1,2\n3,4\n\n5,6");
    setProperty(g, P_MARKER_POINTS, "-1,-1\n1,1");
    setProperty(g, P_DASHES, "3,1");
    setProperty(g, P_LABEL, "hi");
    std::string bytes = savedRecord(g);
    LRGraphic back;
    ASSERT_EQ(loadRecordBytes(bytes, back, 18), 0);
    EXPECT_EQ(propertyText(&back, P_POINTS), "1,2\n3,4\n\n5,6");
    EXPECT_EQ(propertyText(&back, P_MARKER_POINTS), "-1,-1\n1,1");
    EXPECT_EQ(propertyText(&back, P_DASHES), "3,1");
    EXPECT_EQ(propertyText(&back, P_LABEL), "hi");
    // Saving the loaded graphic again and comparing bytes also covers fields that the properties
    // above don't show.
    EXPECT_EQ(savedRecord(&back), bytes);
    // A point count beyond the data is a short read, never a crash.
    for (size_t n = 1; n + 1 < bytes.size(); n += 3) {
        // A new graphic for each length, so nothing left by one failed load can affect the next.
        // The loop stops before the cut that would lose just the last byte.
        LRGraphic broken;
        EXPECT_NE(loadRecordBytes(bytes.substr(0, n), broken, 18), 0) << n;
    }
}

namespace {

class GraphicPictures : public PixmapFixture {
protected:
    void SetUp() override { makePixmap(160, 120); }
    void check(const char *name) { checkPicture("controls", name); }
};

} // namespace

TEST_F(GraphicPictures, ShapesOutlinesAndFills)
{
    // All the shapes share one 160 by 120 pixmap and are compared once at the end, so each needs a
    // place of its own there.
    LRGraphic box, round, arc, star, poly, arrow, fat;
    drawControl(box, {4, 4, 40, 30}, {{P_FILLED, "true"}, {P_BACK_COLOR, "255,220,120"}, {P_SHOW_BORDER, "true"}});
    drawControl(round, {52, 4, 44, 30}, {{P_STYLE, "roundrect"}, {P_ROUND_HEIGHT, "12"}, {P_LINE_SIZE, "2"}});
    drawControl(arc, {104, 4, 50, 40}, {{P_STYLE, "oval"}, {P_START_ANGLE, "30"}, {P_ARC_ANGLE, "240"},
                                      {P_FILLED, "true"}, {P_BACK_COLOR, "120,180,255"}});
    drawControl(star, {4, 48, 44, 44}, {{P_STYLE, "regular"}, {P_POLYSIDES, "5"}, {P_ANGLE, "270"},
                                      {P_FILLED, "true"}, {P_BACK_COLOR, "160,230,160"}});
    // The 1 by 1 rectangle is only a start, as the points set the real bounds. The style comes
    // before the points in the list, as in shape(). Marker points are offsets around each vertex,
    // here a closed square of 4 by 4.
    drawControl(poly, {0, 0, 1, 1}, {{P_STYLE, "polygon"}, {P_POINTS, "60,60\n90,52\n96,86\n66,90"},
                                   {P_MARKER_POINTS, "-2,-2\n2,-2\n2,2\n-2,2\n-2,-2"},
                                   {P_MARKER_FILLED, "true"}, {P_HILITE_COLOR, "200,0,0"}});
    drawControl(arrow, {0, 0, 1, 1}, {{P_STYLE, "line"}, {P_POINTS, "108,100\n150,60"},
                                    {P_END_ARROW, "true"}, {P_START_ARROW, "true"}, {P_ARROW_SIZE, "4"}});
    drawControl(fat, {0, 0, 1, 1}, {{P_STYLE, "line"}, {P_POINTS, "10,110\n50,100"}, {P_LINE_SIZE, "5"}});
    check("graphic-shapes");
}

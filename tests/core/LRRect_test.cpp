/*
 * Checks the integer rectangle and point-list helpers against hand-worked results. R builds the
 * inputs and expectRect compares the outputs, so most tests are a call that fills a reused out
 * rectangle followed by one comparison. Point lists use SEP to mark a break between runs, and the
 * text, offset and polyline tests depend on it. The snapping test changes global grid settings and
 * has to put them back for whatever runs after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LRNumbers.h"
#include "core/LRRect.h"

namespace {

// The casts narrow silently: positions are signed and sizes unsigned, so a width of -1 would
// become 65535. Pass sizes of zero or more.
LRRect R(int x, int y, int w, int h)
{
    LRRect r;
    setRect(r, int16_t(x), int16_t(y), uint16_t(w), uint16_t(h));
    return r;
}

// Failures are reported at these lines, not at the caller's, so the printed values have to
// identify the case.
void expectRect(const LRRect &r, int x, int y, int w, int h)
{
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y);
    EXPECT_EQ(r.width, w);
    EXPECT_EQ(r.height, h);
}

const LRPoint SEP{LR_POINT_SEPARATOR, LR_POINT_SEPARATOR};

TEST(LRRect, PointInRectIncludesLeftTopOnly)
{
    LRRect r = R(10, 20, 5, 5);
    // The right and bottom edges are exclusive: x 10 with width 5 covers 10 to 14, and 15 is
    // already outside.
    struct { int x, y; bool in; } cases[] = {
        {10, 20, true}, {14, 24, true}, {15, 20, false}, {10, 25, false}, {9, 22, false},
    };
    for (auto c : cases)
        EXPECT_EQ(pointInRect(r, c.x, c.y), c.in) << c.x << "," << c.y;
    // An empty rectangle does not contain even its own origin.
    EXPECT_FALSE(pointInRect(R(0, 0, 0, 0), 0, 0));
}

TEST(LRRect, IntersectUnionInset)
{
    LRRect out;
    rectIntersect(out, R(0, 0, 10, 10), R(5, 5, 10, 10));
    expectRect(out, 5, 5, 5, 5);
    // Only the width collapses here; the 5 shared rows stay in the height. An empty result
    // therefore shows as either side being zero, not both.
    rectIntersect(out, R(0, 0, 10, 10), R(10, 0, 5, 5));   // touching
    expectRect(out, 10, 0, 0, 5);
    rectIntersect(out, R(0, 0, 10, 10), R(20, 20, 5, 5));
    EXPECT_EQ(out.width, 0);
    EXPECT_EQ(out.height, 0);
    rectUnion(out, R(0, 0, 10, 10), R(-5, 20, 5, 5));
    expectRect(out, -5, 0, 15, 25);
    // 10 - 2 * 6 would be -2, which an unsigned size cannot hold, so the size stops at 0 while the
    // origin still moves by 6.
    rectInset(out, R(0, 0, 10, 10), 6);
    expectRect(out, 6, 6, 0, 0);
    rectInset(out, R(0, 0, 10, 10), -2);
    expectRect(out, -2, -2, 14, 14);
    clipRectToBounds(out, R(-5, -5, 20, 8), 0, 0, 10, 10);
    expectRect(out, 0, 0, 10, 3);
}

TEST(LRRect, CornersCentreInsideConstrainScale)
{
    LRRect out;
    // Corners are inclusive and may come in either order: one point twice gives 1 by 1, and 10
    // back to 4 spans 7 columns.
    rectFromCorners(out, 5, 5, 5, 5);
    expectRect(out, 5, 5, 1, 1);
    rectFromCorners(out, 10, 2, 4, 8);
    expectRect(out, 4, 2, 7, 7);
    centerRect(out, R(0, 0, 11, 11), R(0, 0, 4, 4));
    expectRect(out, 3, 3, 4, 4);
    centerRect(out, R(0, 0, 4, 4), R(0, 0, 7, 7));   // -3 / 2 rounds down to -2
    expectRect(out, -2, -2, 7, 7);
    EXPECT_TRUE(rectInsideRect(R(0, 0, 10, 10), R(0, 0, 10, 10)));
    EXPECT_FALSE(rectInsideRect(R(1, 0, 10, 10), R(0, 0, 10, 10)));
    // The rectangle is moved, not cut: 95 + 10 passes 100, so x becomes 90, and y rises from -3 to
    // 0.
    constrainRectInside(out, R(95, -3, 10, 10), 0, 0, 100, 100);
    expectRect(out, 90, 0, 10, 10);
    // When it cannot fit, the left edge wins and the full width is kept.
    constrainRectInside(out, R(50, 50, 200, 10), 0, 0, 100, 100);   // wider than the bounds
    expectRect(out, 0, 50, 200, 10);
    rectScale(out, R(2, 4, 6, 8), 3);
    expectRect(out, 6, 12, 18, 24);
    // A negative factor divides by its magnitude and truncates toward zero, so -7 gives -3, unlike
    // the rounding down in centerRect.
    rectScale(out, R(-7, 4, 6, 9), -2);
    expectRect(out, -3, 2, 3, 4);
}

TEST(LRRect, SubtractRemovesWholeWidthOrHeightCuts)
{
    LRRect out;
    rectSubtract(out, R(0, 0, 100, 100), R(0, -10, 100, 30));   // from the top
    expectRect(out, 0, 20, 100, 80);
    rectSubtract(out, R(0, 0, 100, 100), R(0, 0, 100, 40));     // starting on the top
    expectRect(out, 0, 40, 100, 60);
    rectSubtract(out, R(0, 0, 100, 100), R(0, 70, 100, 50));    // from the bottom
    expectRect(out, 0, 0, 100, 70);
    // The cut leaves strips on both sides, 0 to 59 and 70 to 99. One rectangle can hold only one
    // of them, and the left is kept.
    rectSubtract(out, R(0, 0, 100, 100), R(60, 0, 10, 100));    // from the right
    expectRect(out, 0, 0, 60, 100);
    rectSubtract(out, R(0, 0, 100, 100), R(10, 10, 10, 10));    // partial: unchanged
    expectRect(out, 0, 0, 100, 100);
}

TEST(LRRect, SnapToGrid)
{
    // The checks below are EXPECT, not ASSERT, so a failure still reaches the lines that restore
    // these globals.
    uint8_t grid = LRgrid;
    int16_t size = LRgridsize;
    LRgrid = 1;
    LRgridsize = 4;
    // The results match adding half the grid and truncating toward zero: 6 gives 8 / 4 * 4 = 8,
    // while -3 gives -1 / 4 * 4 = 0.
    struct { int16_t in, out; } cases[] = {{0, 0}, {1, 0}, {2, 4}, {5, 4}, {6, 8}, {-1, 0}, {-3, 0}, {-6, -4}};
    for (auto c : cases) {
        int16_t v = c.in;
        snapToGrid(v);
        EXPECT_EQ(v, c.out) << c.in;
    }
    // A grid size of zero leaves the value alone even with the grid switched on.
    LRgridsize = 0;
    int16_t v = 7;
    snapToGrid(v);
    EXPECT_EQ(v, 7);
    LRgrid = 0;
    LRgridsize = 4;
    snapToGrid(v);
    EXPECT_EQ(v, 7);
    LRgrid = grid;
    LRgridsize = size;
}

TEST(LRRect, RoundRectPolygon)
{
    initUtilities();
    std::vector<LRPoint> pts;
    roundRectPolygon(pts, R(10, 20, 30, 40), 0);
    ASSERT_EQ(pts.size(), 41u);
    // Four corners of 10 points each, plus a closing point, make 41. With radius 0 each corner
    // collapses onto its pixel, such as 10 + 30 - 1 = 39 across.
    for (int i = 0; i < 10; i++) {
        EXPECT_EQ(pts[i], (LRPoint{39, 20}));
        EXPECT_EQ(pts[10 + i], (LRPoint{39, 59}));
        EXPECT_EQ(pts[20 + i], (LRPoint{10, 59}));
        EXPECT_EQ(pts[30 + i], (LRPoint{10, 20}));
    }
    EXPECT_EQ(pts[40], pts[0]);

    // A radius beyond half the width uses half the width (4) across and
    // the radius, up to half the height, down.
    roundRectPolygon(pts, R(0, 0, 10, 40), 100);
    ASSERT_EQ(pts.size(), 41u);
    EXPECT_EQ(pts[0], (LRPoint{5, 0}));
    EXPECT_EQ(pts[20], (LRPoint{4, 39}));
    // The table holds fractions of 32767, so the multiplication has to come before the integer
    // division.
    EXPECT_EQ(pts[9].x, 5 + 4 * LRquartercircle[9].x / 32767);
    EXPECT_EQ(pts[9].y, 19 * LRquartercircle[9].y / 32767);
    for (const LRPoint &p : pts)
        EXPECT_TRUE(pointInRect(R(0, 0, 10, 40), p.x, p.y));
}

TEST(LRRect, TextToPoints)
{
    // A bad or blank line becomes one separator and makes the result false, but reading goes on
    // with what follows. A final line feed adds nothing.
    struct Case {
        const char *text;
        std::vector<LRPoint> points;
        bool valid;
    } cases[] = {
        {"", {}, true},
        {"1,2\n3,4", {{1, 2}, {3, 4}}, true},
        {"1,2\n3,4\n", {{1, 2}, {3, 4}}, true},
        {" -5 , +6\n0x10,7", {{-5, 6}, {16, 7}}, true},
        {"1,2\n\n3,4", {{1, 2}, SEP, {3, 4}}, false},
        {"1,2\n3 word\n5,6", {{1, 2}, SEP, {5, 6}}, false},
        {"word\n1,2", {SEP, {1, 2}}, false},
        {"1,2\noops\n3,4", {{1, 2}, SEP, {3, 4}}, false},
        {"1,2\n7", {{1, 2}, SEP}, false},
        {"1,2\n2147483648,1", {{1, 2}, SEP, {8, 1}}, false},
    };
    std::vector<LRPoint> pts;
    for (const Case &c : cases) {
        // The vector is reused, so each call has to replace the points of the case before.
        EXPECT_EQ(textToPoints(pts, LRStringRef(c.text)), c.valid) << c.text;
        EXPECT_EQ(pts, c.points) << c.text;
    }
}

TEST(LRRect, PointsToTextRoundTrips)
{
    std::vector<LRPoint> pts = {{1, 2}, SEP, {-3, 4}, {32767, -32767}};
    std::string text;
    pointsToText(pts.data(), uint32_t(pts.size()), text);
    EXPECT_EQ(text, "1,2\n\n-3,4\n32767,-32767");
    std::vector<LRPoint> back;
    // False here reports the separator, not lost data: the points still come back equal.
    EXPECT_FALSE(textToPoints(back, LRStringRef(text)));
    EXPECT_EQ(back, pts);
    offsetPoints(pts.data(), uint32_t(pts.size()), 1, -1);
    EXPECT_EQ(pts[0], (LRPoint{2, 1}));
    EXPECT_EQ(pts[1], SEP);
}

TEST(LRRect, PointNearPolyline)
{
    // With a line width of 4 the squared distance must be below 20.
    std::vector<LRPoint> line = {{0, 0}, {10, 0}, {10, 10}, {20, 20}};
    // The point (20,10) fails on both nearby segments: its squared distance is 100 from the
    // vertical one and 50 from the diagonal.
    struct { int x, y; bool near; } cases[] = {
        {5, 4, true},      // 16 from the horizontal segment
        {5, 5, false},     // 25
        {-4, 1, true},     // 16 + 1 from the end point (0,0)
        {-4, 2, false},    // 20 is not below 20
        {14, 5, true},     // 16 from the vertical segment
        {15, 13, true},    // near the diagonal
        {20, 10, false},
        {24, 21, true},    // 16 + 1 beyond the diagonal's end
        {24, 22, false},
    };
    for (auto c : cases)
        EXPECT_EQ(pointNearPolyline(line.data(), uint32_t(line.size()), c.x, c.y, 4), c.near)
            << c.x << "," << c.y;
    // A separator breaks the polyline: nothing joins (0,0) and (20,0).
    std::vector<LRPoint> broken = {{0, 0}, SEP, {20, 0}};
    EXPECT_FALSE(pointNearPolyline(broken.data(), 3, 10, 0, 4));
}

TEST(LRRect, PointInPolygon)
{
    std::vector<LRPoint> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    std::vector<LRPoint> triangle = {{0, 0}, {20, 0}, {0, 20}, {0, 0}};
    // (15,15) lies within the triangle's bounding box but past its sloping side, where x + y is
    // 20.
    struct { const std::vector<LRPoint> *poly; int x, y; bool in; } cases[] = {
        {&square, 5, 5, true},   {&square, 15, 5, false}, {&square, -1, 5, false},
        {&square, 5, 11, false}, {&triangle, 4, 4, true}, {&triangle, 15, 15, false},
    };
    for (auto c : cases)
        EXPECT_EQ(pointInPolygon(c.poly->data(), uint32_t(c.poly->size()), c.x, c.y), c.in)
            << c.x << "," << c.y;
    EXPECT_FALSE(pointInPolygon(square.data(), 1, 0, 0));
}

}  // namespace

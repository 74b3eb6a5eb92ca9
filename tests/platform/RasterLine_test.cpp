// A line cut to a box steps exactly the pixels the whole line steps there,
// and lines whose ends lie far off the surface draw what stepping every
// pixel would, at the cost of what shows.
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "platform/RasterDraw.h"
#include "platform/RasterLine.h"

using namespace platform;

namespace {

using Pixels = std::vector<std::pair<int, int>>;

Pixels wholeLineIn(int x0, int y0, int x1, int y1, const LineBox &b)
{
    Pixels out;
    bresenham(x0, y0, x1, y1, [&](int x, int y) {
        if (x >= b.left && x <= b.right && y >= b.top && y <= b.bottom)
            out.emplace_back(x, y);
    });
    return out;
}

Pixels cutLine(int x0, int y0, int x1, int y1, const LineBox &b)
{
    Pixels out;
    bresenhamWithin(x0, y0, x1, y1, b, [&](int x, int y) { out.emplace_back(x, y); });
    return out;
}

// The pen rectangle painted at every pixel of the whole line, one by one.
std::vector<bool> penAtEveryPixel(int w, int h, int pw, int ph, int x0, int y0, int x1, int y1)
{
    std::vector<bool> on(size_t(w * h), false);
    bresenham(x0, y0, x1, y1, [&](int x, int y) {
        for (int yy = y; yy < y + ph; yy++)
            for (int xx = x; xx < x + pw; xx++)
                if (xx >= 0 && xx < w && yy >= 0 && yy < h)
                    on[size_t(yy * w + xx)] = true;
    });
    return on;
}

std::vector<bool> drawn(int w, int h, int pw, int ph, int x0, int y0, int x1, int y1)
{
    Surface s(uint16_t(w), uint16_t(h), 32);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            s.setColor(x, y, 0xFFFFFF);
    s.port.penWidth = int16_t(pw);
    s.port.penHeight = int16_t(ph);
    moveTo(s, x0, y0);
    lineTo(s, x1, y1);
    std::vector<bool> on(size_t(w * h), false);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            on[size_t(y * w + x)] = s.getColor(x, y) == 0;
    return on;
}

} // namespace

TEST(RasterLine, ACutLineStepsThePixelsOfTheWholeLineInTheBox)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> end(-40, 40), edge(-25, 25);
    for (int i = 0; i < 20000; i++) {
        int x0 = end(random), y0 = end(random), x1 = end(random), y1 = end(random);
        int l = edge(random), t = edge(random);
        LineBox b{l, t, l + edge(random) + 25, t + edge(random) + 25};
        ASSERT_EQ(cutLine(x0, y0, x1, y1, b), wholeLineIn(x0, y0, x1, y1, b))
            << x0 << "," << y0 << " to " << x1 << "," << y1 << " in " << b.left << "," << b.top << ","
            << b.right << "," << b.bottom;
    }
    // Long lines through a small box, steep and flat, every direction.
    const int far[][4] = {{-3000000, 17, 2999999, -5},    {5, -2000000, 9, 2000001},
                          {2000000, 2000000, -1999990, -1999999}, {-1, 1234567, 3, -7654321},
                          {1000003, 40, -1000000, 0},     {0, 0, 0, 0}};
    const LineBox box{-3, -2, 60, 45};
    for (const auto &l : far)
        EXPECT_EQ(cutLine(l[0], l[1], l[2], l[3], box), wholeLineIn(l[0], l[1], l[2], l[3], box));
}

TEST(RasterLine, LinesWithFarEndsDrawWhatEveryPixelsPenDraws)
{
    // Ends thousands of pixels off a small surface, thin and fat pens.
    const int lines[][4] = {{-5000, -3000, 4000, 2500}, {30, -9000, 10, 9000}, {-7000, 20, 7000, 22},
                            {9000, 9000, -9000, -8000}, {12, 10, 12, 10},     {-40, 5, -2, 5}};
    const int pens[][2] = {{1, 1}, {2, 3}, {7, 1}, {1, 9}, {40, 40}, {3, 70}};
    for (const auto &l : lines)
        for (const auto &p : pens)
            EXPECT_EQ(drawn(32, 24, p[0], p[1], l[0], l[1], l[2], l[3]),
                      penAtEveryPixel(32, 24, p[0], p[1], l[0], l[1], l[2], l[3]))
                << l[0] << "," << l[1] << " to " << l[2] << "," << l[3] << " pen " << p[0] << "x" << p[1];
}

TEST(RasterLine, ALineBetweenTheFarthestPointsEndsAtOnce)
{
    // Stepping every pixel of these would take billions of steps.
    Surface s(64, 48, 32);
    const int big = 2147483647, small = -2147483647 - 1;
    moveTo(s, 55982, 11004);
    lineTo(s, -20, -1220427282);
    for (int pen : {1, 5}) {
        s.port.penWidth = s.port.penHeight = int16_t(pen);
        moveTo(s, small, small);
        lineTo(s, big, big);
        moveTo(s, big, small + 7);
        lineTo(s, small, 30);
        moveTo(s, small, 20);
        lineTo(s, big, 20);
    }
    EXPECT_EQ(s.getColor(20, 20), 0u);

    // A pen far larger than the surface covers it from any line above it.
    Surface h(64, 48, 32);
    h.port.penWidth = h.port.penHeight = 1 << 30;
    moveTo(h, -1000000000, -900000000);
    lineTo(h, 5, -3);
    EXPECT_EQ(h.getColor(63, 47), 0u);
    EXPECT_EQ(h.getColor(0, 0), 0u);
}

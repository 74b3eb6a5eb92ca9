// Pixel coverage of the rasteriser's shapes, patterns, tiles and clips on
// small surfaces, as pictures of '#' (black) and '.' (white).
#include <gtest/gtest.h>

#include <string>

#include "platform/RasterDraw.h"

using namespace platform;

namespace {

// A white 32-bit surface.
struct Canvas {
    Surface s;
    // A new 32-bit surface reads as 0, which is black, as the mask test further down shows with
    // dst, so every pixel is set to white before a test draws in the port's black.
    Canvas(int w, int h) : s(uint16_t(w), uint16_t(h), 32)
    {
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                s.setColor(x, y, 0xFFFFFF);
    }
    // Turns the surface into text that EXPECT_EQ can compare whole, so a failure prints both
    // pictures.
    std::string picture() const
    {
        std::string out;
        for (int y = 0; y < s.getHeight(); y++) {
            for (int x = 0; x < s.getWidth(); x++) {
                uint32_t c = s.getColor(x, y);
                // A colour that is neither pure black nor pure white becomes '?', which no
                // expected picture contains, so a blended or wrongly coloured pixel fails the
                // comparison and does not pass as one of the two.
                out += c == 0 ? '#' : c == 0xFFFFFF ? '.' : '?';
            }
            out += '\n';
        }
        return out;
    }
};

// Ends each line with a newline, the last one too, exactly as picture() does; a missing row or a
// wrong width therefore makes the texts differ.
std::string rows(std::initializer_list<const char *> lines)
{
    std::string out;
    for (const char *l : lines)
        out += std::string(l) + "\n";
    return out;
}

} // namespace

TEST(RasterCoverage, LinesIncludeBothEndsAndThePenHangsRightAndBelow)
{
    Canvas c(6, 5);
    moveTo(c.s, 0, 0);
    lineTo(c.s, 4, 2);
    // The line falls half a row per column, and the ties go down: at x = 1 the height is 0.5 and
    // the pixel lands in row 1, at x = 3 it is 1.5 and lands in row 2.
    EXPECT_EQ(c.picture(), rows({"#.....", ".##...", "...##.", "......", "......"}));

    Canvas p(6, 5);
    // The pen's top left corner follows the line: from x = 1 to 3 a pen 2 wide covers columns 1 to
    // 4, and from y = 1 it covers rows 1 and 2. The pen position then stays at the line's end, not
    // at the edge of what was painted.
    p.s.port.penWidth = p.s.port.penHeight = 2;
    moveTo(p.s, 1, 1);
    lineTo(p.s, 3, 1);
    EXPECT_EQ(p.picture(), rows({"......", ".####.", ".####.", "......", "......"}));
    EXPECT_EQ(p.s.port.penX, 3);
    EXPECT_EQ(p.s.port.penY, 1);
}

TEST(RasterCoverage, XorLinesPaintEachPixelOnce)
{
    // A thick diagonal overlaps its own pen rectangles; xor shows a pixel
    // painted twice as white again.
    Canvas c(6, 6);
    c.s.port.penWidth = c.s.port.penHeight = 3;
    c.s.port.penMode = patXor;
    moveTo(c.s, 0, 0);
    lineTo(c.s, 2, 2);
    // The 3x3 pen stands at (0,0), (1,1) and (2,2). Pixel (1,1) lies under the first two, so
    // painting pen by pen would turn it white again; the picture is the union of the three squares
    // painted once.
    EXPECT_EQ(c.picture(), rows({"###...", "####..", "#####.", ".####.", "..###.", "......"}));
}

TEST(RasterCoverage, FramesStayInsideTheirRectangle)
{
    Canvas c(7, 6);
    // Right and bottom are exclusive: {1, 1, 6, 5} covers columns 1 to 5 and rows 1 to 4, and the
    // pen is laid inwards from those edges.
    frameRect(c.s, Rect{1, 1, 6, 5});
    EXPECT_EQ(c.picture(), rows({".......", ".#####.", ".#...#.", ".#...#.", ".#####.", "......."}));

    Canvas t(7, 6);
    // Unequal pen sides show which one goes where: the width gives the upright sides two columns,
    // the height gives top and bottom one row.
    t.s.port.penWidth = 2;
    t.s.port.penHeight = 1;
    frameRect(t.s, Rect{0, 0, 7, 4});
    EXPECT_EQ(t.picture(), rows({"#######", "##...##", "##...##", "#######", ".......", "......."}));

    // A pen as wide as half the rectangle fills it.
    Canvas f(4, 3);
    // Twice the pen is 4, the whole width, and more than the height of 3, so the bands meet or
    // overlap and no hollow may be left over.
    f.s.port.penWidth = f.s.port.penHeight = 2;
    frameRect(f.s, Rect{0, 0, 4, 3});
    EXPECT_EQ(f.picture(), rows({"####", "####", "####"}));
}

TEST(RasterCoverage, OvalsCoverThePixelsWhoseCentresAreInside)
{
    Canvas c(6, 6);
    paintOval(c.s, Rect{0, 0, 6, 6});
    // The radius is 3. The corner pixel's centre is 2.5 and 2.5 from the middle, 12.5 squared
    // against 9, so it is out; its neighbour at 1.5 and 2.5 gives 8.5 and is in.
    EXPECT_EQ(c.picture(), rows({".####.", "######", "######", "######", "######", ".####."}));

    Canvas e(8, 4);
    paintOval(e.s, Rect{0, 0, 8, 4});
    EXPECT_EQ(e.picture(), rows({".######.", "########", "########", ".######."}));

    Canvas f(8, 8);
    frameOval(f.s, Rect{0, 0, 8, 8});
    // The ring is the 8x8 oval less the 6x6 oval one pen width inside it. In row 1 the outer one
    // spans columns 1 to 6 and the inner one 2 to 5, which leaves columns 1 and 6.
    EXPECT_EQ(f.picture(), rows({"..####..", ".#....#.", "#......#", "#......#", "#......#",
                                 "#......#", ".#....#.", "..####.."}));

    Canvas one(3, 3);
    paintOval(one.s, Rect{1, 1, 2, 2});
    EXPECT_EQ(one.picture(), rows({"...", ".#.", "..."}));
}

TEST(RasterCoverage, RoundRectanglesCutTheirCorners)
{
    Canvas c(8, 6);
    // The last two arguments are the full width and height of the corner oval, so the radius is 2
    // here and just one pixel goes from each corner: its centre is 1.5 and 1.5 from the corner's
    // middle, 4.5 against 4.
    paintRoundRect(c.s, Rect{0, 0, 8, 6}, 4, 4);
    EXPECT_EQ(c.picture(), rows({".######.", "########", "########", "########", "########",
                                 ".######."}));
    Canvas f(8, 6);
    frameRoundRect(f.s, Rect{0, 0, 8, 6}, 4, 4);
    EXPECT_EQ(f.picture(), rows({".######.", "#......#", "#......#", "#......#", "#......#",
                                 ".######."}));
    // An oval size of 1 is a plain rectangle.
    Canvas r(4, 3);
    paintRoundRect(r.s, Rect{0, 0, 4, 3}, 1, 1);
    EXPECT_EQ(r.picture(), rows({"####", "####", "####"}));
}

TEST(RasterCoverage, ArcsRunClockwiseFromTwelve)
{
    Canvas q(8, 8);
    // The angles are a start and a sweep in degrees, so 0 and 90 give the upper right quarter of
    // the 8x8 oval.
    paintArc(q.s, Rect{0, 0, 8, 8}, 0, 90);
    EXPECT_EQ(q.picture(), rows({"....##..", "....###.", "....####", "....####", "........",
                                 "........", "........", "........"}));
    // The same quarter drawn anticlockwise from 3 o'clock.
    Canvas a(8, 8);
    paintArc(a.s, Rect{0, 0, 8, 8}, 90, -90);
    EXPECT_EQ(a.picture(), q.picture());

    Canvas h(8, 8);
    paintArc(h.s, Rect{0, 0, 8, 8}, 180, 180);
    // From 6 o'clock clockwise to 12: the left half.
    for (int y = 0; y < 8; y++)
        for (int x = 4; x < 8; x++)
            EXPECT_EQ(h.s.getColor(x, y), 0xFFFFFFu) << x << "," << y;
    EXPECT_EQ(h.s.getColor(0, 3), 0u);

    Canvas full(6, 6), oval(6, 6);
    // A sweep of 360 degrees or more is the whole oval, wherever it starts; 400 must not wrap
    // round to a slice of 40.
    paintArc(full.s, Rect{0, 0, 6, 6}, 30, 400);
    paintOval(oval.s, Rect{0, 0, 6, 6});
    EXPECT_EQ(full.picture(), oval.picture());
}

TEST(RasterCoverage, PolygonsFillByTheEvenOddRule)
{
    Canvas c(6, 5);
    Point tri[3] = {{0, 0}, {6, 0}, {0, 5}};
    paintPolygon(c.s, tri, 3);
    // A pixel is filled when its centre is inside. In row 0 the slanted side crosses y = 0.5 at x
    // = 5.4, which takes the centres 0.5 to 4.5, five pixels; in row 4 it crosses at 0.6, which
    // takes one.
    EXPECT_EQ(c.picture(), rows({"#####.", "####..", "###...", "##....", "#....."}));

    Canvas sq(6, 6);
    // The list does not repeat its first point: the polygon is closed from the last one. Its right
    // and bottom edges are exclusive, as a rectangle's are.
    Point box[4] = {{1, 1}, {5, 1}, {5, 5}, {1, 5}};
    paintPolygon(sq.s, box, 4);
    Canvas r(6, 6);
    paintRect(r.s, Rect{1, 1, 5, 5});
    EXPECT_EQ(sq.picture(), r.picture());

    // Two windings over the same square: the inside is outside again.
    Canvas twice(6, 6);
    Point loop[8] = {{1, 1}, {5, 1}, {5, 5}, {1, 5}, {1, 1}, {5, 1}, {5, 5}, {1, 5}};
    paintPolygon(twice.s, loop, 8);
    EXPECT_EQ(twice.picture(), Canvas(6, 6).picture());
}

TEST(RasterPatterns, PatternsAlignToTheSurfaceOrigin)
{
    Canvas c(8, 2);
    // The highest bit of a pattern byte is the leftmost column and a set bit paints the pen's
    // black: 0xAA starts black at column 0, 0x55 at column 1.
    c.s.port.penPattern = Pattern{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
    paintRect(c.s, Rect{1, 0, 8, 2});
    // Column 1 starts with white: the pattern does not restart at the
    // rectangle's left edge.
    EXPECT_EQ(c.picture(), rows({"..#.#.#.", ".#.#.#.#"}));
}

TEST(RasterPatterns, TilesRepeatAtTheirOwnSizeFromTheirOrigin)
{
    // Paints a 30-pixel row with a tile whose first pixel alone is black, so each '#' marks where
    // a repeat starts.
    auto tiled = [](int size, int origin) {
        Canvas c(30, 1);
        Tile t;
        t.width = uint16_t(size);
        t.height = 1;
        t.originX = origin;
        t.pixels.assign(size_t(size), 0xFFFFFF);
        t.pixels[0] = 0;
        c.s.port.penTile = t;
        paintRect(c.s, Rect{0, 0, 30, 1});
        return c.picture();
    };
    // With the origin at 1, column 0 lies one pixel before the tile's start and must take its last
    // pixel, so the remainder has to wrap upwards for negative offsets. With -1 and size 5 the
    // starts are at 4, 9 and so on.
    EXPECT_EQ(tiled(3, 1), ".#..#..#..#..#..#..#..#..#..#.\n");
    EXPECT_EQ(tiled(5, -1), "....#....#....#....#....#....#\n");
    // A 24-pixel tile repeats every 24 pixels (not as a 16-pixel one).
    EXPECT_EQ(tiled(24, 0), "#.......................#.....\n");
}

TEST(RasterClip, ClipRectangleAndRegion)
{
    Canvas c(6, 4);
    c.s.port.clip = Rect{1, 1, 4, 3};
    paintRect(c.s, Rect{0, 0, 6, 4});
    EXPECT_EQ(c.picture(), rows({"......", ".###..", ".###..", "......"}));

    Canvas r(6, 4);
    Region region;
    region.unite(Rect{0, 0, 2, 2});
    region.unite(Rect{1, 1, 6, 3});
    // Column 3 is cut out of the second rectangle, which splits it into columns 1 to 2 and 4 to 5.
    // The bounds checked at the end still span the gap.
    region.subtract(Rect{3, 0, 4, 4});
    EXPECT_TRUE(region.contains(1, 1));
    EXPECT_FALSE(region.contains(3, 2));
    r.s.port.clipRegion = region;
    r.s.port.hasClipRegion = true;
    r.s.port.penMode = patXor; // xor shows overlapping rectangles as white
    paintRect(r.s, Rect{0, 0, 6, 4});
    EXPECT_EQ(r.picture(), rows({"##....", "###.##", ".##.##", "......"}));
    EXPECT_EQ(region.bounds(), (Rect{0, 0, 6, 3}));
}

TEST(RasterSurfaces, OneAndEightBitPixels)
{
    Surface one(9, 1, 1);
    one.setColor(8, 0, 0x202020);
    EXPECT_EQ(one.getPixel(8, 0), 1u);
    // Bits run from the highest down, so pixel 8 is the top bit of the second byte. A set bit is
    // black and a clear one white, so an untouched 1-bit surface reads white.
    EXPECT_EQ(one.getData()[1], 0x80);
    EXPECT_EQ(one.getColor(0, 0), 0xFFFFFFu);

    Surface eight(2, 1, 8);
    eight.setColor(0, 0, 0xFF0000);
    // The lowest of equal entries: the cube's red before entry 249.
    EXPECT_EQ(eight.getPixel(0, 0), uint32_t(10 + 36 * 5));
    eight.setColor(1, 0, 0x333366);
    // The colour cube starts at entry 10 and counts 36 per red, 6 per green and 1 per blue step of
    // 0x33: 0x333366 is steps 1, 1 and 2, entry 54. Its 216 colours end at 225, so the greys begin
    // at 226.
    EXPECT_EQ(eight.getPixel(1, 0), uint32_t(10 + 36 + 6 + 2));
    EXPECT_EQ(standardPalette()[226], 0x101010u);
    EXPECT_EQ(standardPalette()[255], 0xFFFFFFu);
    // Outside the surface: white, and nothing written.
    EXPECT_EQ(eight.getColor(5, 5), 0xFFFFFFu);
    eight.setColor(-1, 0, 0);
}

TEST(RasterCopy, MasksChooseOrWeighThePixels)
{
    Surface src(2, 1, 32), dst(2, 1, 32), mask1(2, 1, 1), mask8(2, 1, 8);
    src.setColor(0, 0, 0xFF0000);
    src.setColor(1, 0, 0xFF0000);
    mask1.setPixel(1, 0, 1);
    copyBits(src, dst, Rect{0, 0, 2, 1}, Rect{0, 0, 2, 1}, srcCopy, &mask1);
    EXPECT_EQ(dst.getColor(0, 0), 0u);
    EXPECT_EQ(dst.getColor(1, 0), 0xFF0000u);

    // An 8-bit mask is a weight out of 255. Pixel 0 of dst is still black from the copy before, so
    // red at 0x80 over it gives 0x80.
    mask8.setPixel(0, 0, 0x80);
    mask8.setPixel(1, 0, 0);
    copyBits(src, dst, Rect{0, 0, 2, 1}, Rect{0, 0, 2, 1}, srcCopy, &mask8);
    EXPECT_EQ(dst.getColor(0, 0), 0x800000u);
    EXPECT_EQ(dst.getColor(1, 0), 0xFF0000u);

    // Scaled: each source pixel twice.
    Surface wide(4, 1, 32);
    src.setColor(1, 0, 0x0000FF);
    copyBits(src, wide, Rect{0, 0, 2, 1}, Rect{0, 0, 4, 1}, srcCopy);
    // Columns 1 and 2 are the two sides of the seam between the source pixels, where a wrong
    // rounding of the scale would show first.
    EXPECT_EQ(wide.getColor(1, 0), 0xFF0000u);
    EXPECT_EQ(wide.getColor(2, 0), 0x0000FFu);
}

TEST(RasterCoverage, FatPensOnLongLinesStayCheap)
{
    // A pen as large as the coordinates allow along the longest line: the
    // work is bounded by the rows, not by pen area times length.
    Canvas c(4, 4);
    // At its first position the pen covers -32768 to -2 and misses the canvas; only from -32763 on
    // does it reach column and row 3, so the black comes from the steps between the ends.
    c.s.port.penWidth = c.s.port.penHeight = 32767;
    moveTo(c.s, -32768, -32768);
    lineTo(c.s, 32767, 32767);
    EXPECT_EQ(c.picture(), rows({"####", "####", "####", "####"}));
}

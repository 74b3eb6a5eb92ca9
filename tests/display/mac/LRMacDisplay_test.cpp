// The screen display's drawing: every ink over a 2 x 2 image, the pen's
// offsets and sizes, arcs, round rectangles, fill styles and the noop ink.
#include <gtest/gtest.h>

#include <string>

#include "display/mac/LRMacDisplay.h"
#include "platform/Raster.h"
#include "tests/support/RgbColor.h"
#include "tests/support/TextRows.h"

namespace {

constexpr uint32_t B = 0x000000, W = 0xFFFFFF, R = 0xFF0000, G = 0x808080;

class MacDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        target = display.createPixmap(8, 8, 32);
        display.setDrawTarget(target, 0);
        fill(W);
    }
    void TearDown() override { display.destroyPixmap(target); }

    platform::Surface &surface() { return *target->surface; }
    void fill(uint32_t rgb)
    {
        for (int y = 0; y < surface().getHeight(); y++)
            for (int x = 0; x < surface().getWidth(); x++)
                surface().setColor(x, y, rgb);
    }
    // The target's top left w x h pixels as '#' black, '.' white.
    std::string picture(int w, int h)
    {
        std::string out;
        for (int y = 0; y < h; y++) {
            for (int x = 0; x < w; x++) {
                uint32_t c = surface().getColor(x, y);
                out += c == B ? '#' : c == W ? '.' : '?';
            }
            out += '\n';
        }
        return out;
    }
    static LRColor color(uint32_t rgb) { return rgbColor(rgb); }

    LRMacDisplay display;
    LRDrawable *target = nullptr;
};

// The transfer of each mode over the four pairs of source and destination
// (black over white, white over grey, red over black, grey over red),
// worked out from the definitions: the boolean modes take black as the set
// bit (or keeps the darker bits, xor inverts under black, bic whitens under
// black), blend weighs half and half, the pinned modes stop at half
// intensity (0x7F), the wrapping ones wrap at 256.
struct ModeCase {
    const char *mode;
    uint32_t out[4];
};
constexpr ModeCase kModes[] = {
    {"srcCopy", {B, W, R, G}},
    {"srcOr", {B, G, B, 0x800000}},
    {"srcXor", {B, G, 0x00FFFF, 0x807F7F}},
    {"srcBic", {W, G, 0x00FFFF, 0xFF7F7F}},
    {"notSrcCopy", {W, B, 0x00FFFF, 0x7F7F7F}},
    {"notSrcOr", {W, B, B, 0x7F0000}},
    {"notSrcXor", {W, 0x7F7F7F, R, 0x7F8080}},
    {"notSrcBic", {W, W, R, 0xFF8080}},
    {"blend", {G, 0xBFBFBF, 0x7F0000, 0xC04040}},
    {"addPin", {0x7F7F7F, 0x7F7F7F, 0x7F0000, 0x7F7F7F}},
    {"addOver", {W, 0x7F7F7F, R, 0x7F8080}},
    {"subPin", {W, 0x7F7F7F, 0x7F7F7F, 0x7F7F7F}},
    {"transparent", {B, G, R, G}},
    {"addMax", {W, W, R, 0xFF8080}},
    {"subOver", {W, 0x818181, 0x010000, 0x7F8080}},
    {"adMin", {B, G, B, 0x800000}},
};

// The mode of each ink into targets deeper than 1 bit.
constexpr const char *kInkMode[INK_COUNT] = {
    "srcXor",    "notSrcBic", "srcCopy",    "srcCopy",  "srcBic",      "noop",     "srcXor",
    "srcOr",     "srcCopy",   "notSrcXor",  "srcXor",   "srcOr",       "notSrcCopy", "notSrcOr",
    "srcCopy",   "notSrcXor", "srcBic",     "notSrcBic", "blend",      "addPin",   "addOver",
    "subPin",    "transparent", "addMax",   "subOver",  "adMin",
};

const uint32_t *expectedFor(const char *mode)
{
    for (const ModeCase &m : kModes)
        if (std::string(m.mode) == mode)
            return m.out;
    return nullptr;
}

} // namespace

TEST_F(MacDrawing, EveryInkOverATwoByTwoImage)
{
    LRDrawable *image = display.createPixmap(2, 2, 32);
    const uint32_t src[4] = {B, W, R, G}, dst[4] = {W, G, B, R};
    for (int i = 0; i < 4; i++)
        image->surface->setColor(i % 2, i / 2, src[i]);
    // A coloured pen must not colour the copy.
    display.setForeground(color(R));
    for (uint8_t ink = 0; ink < INK_COUNT; ink++) {
        for (int i = 0; i < 4; i++)
            surface().setColor(i % 2, i / 2, dst[i]);
        display.drawImage(nullptr, image, 0, 0, 2, 2, 0, 0, nullptr, ink);
        const uint32_t *want = ink == INK_NOOP ? dst : expectedFor(kInkMode[ink]);
        ASSERT_NE(want, nullptr);
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(surface().getColor(i % 2, i / 2), want[i])
                << "ink " << int(ink) << " pixel " << i << " (" << kInkMode[ink] << ")";
    }
    EXPECT_EQ(surface().port.foreColor, R);
    display.destroyPixmap(image);
}

TEST_F(MacDrawing, InksOfThePenOverFourColours)
{
    // The pen in red on a grey background, over the four destinations.
    display.setForeground(color(R));
    display.setBackground(color(G));
    const uint32_t dst[4] = {W, G, B, R};
    struct PenCase {
        uint8_t ink;
        uint32_t out[4];
    } cases[] = {
        {INK_SRC_COPY, {R, R, R, R}},                          // patCopy
        {INK_SRC_OR, {R, R, R, R}},                            // patOr
        {INK_CLEAR, {B, 0x7F7F7F, W, 0x00FFFF}},               // patXor inverts
        {INK_SRC_BIC, {G, G, G, G}},                           // patBic: the background
        {INK_NOT_SRC_COPY, {G, G, G, G}},                      // notPatCopy
        {INK_NOT_SRC_OR, {W, G, B, R}},                        // notPatOr: nothing
        {INK_NOOP, {W, G, B, R}},
        {INK_SET, {W, G, B, R}},                               // notPatXor: nothing
        {INK_BLEND, {0xFF8080, 0xBF4040, 0x7F0000, R}},
        {INK_AD_MIN, {R, 0x800000, B, R}},
    };
    for (const PenCase &c : cases) {
        for (int i = 0; i < 4; i++)
            surface().setColor(i % 2, i / 2, dst[i]);
        display.setInk(c.ink);
        display.fillRect(LRRect{0, 0, 2, 2});
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(surface().getColor(i % 2, i / 2), c.out[i]) << "ink " << int(c.ink) << " pixel " << i;
    }
}

TEST_F(MacDrawing, OneBitTargetsUseTheOneBitModes)
{
    LRDrawable *bits = display.createPixmap(2, 1, 1);
    LRDrawable *image = display.createPixmap(2, 1, 1);
    image->surface->setPixel(0, 0, 1);
    bits->surface->setPixel(1, 0, 1);
    display.setDrawTarget(bits, 0);
    // srcXor is subOver into 1 bit: black (0) minus anything black stays
    // black; white minus black wraps to white.
    display.drawImage(nullptr, image, 0, 0, 2, 1, 0, 0, nullptr, INK_SRC_XOR);
    EXPECT_EQ(bits->surface->getPixel(0, 0), 0u);
    EXPECT_EQ(bits->surface->getPixel(1, 0), 1u);
    display.resetDrawTarget();
    display.destroyPixmap(bits);
    display.destroyPixmap(image);
}

TEST_F(MacDrawing, LineWidthsOffsetThePenAndGrowFrames)
{
    display.setForeground(color(B));
    display.setLineAttributes(0, 0, 0, 0);
    display.drawLine(1, 1, 3, 1);
    EXPECT_EQ(picture(5, 3), rows({".....", ".###.", "....."}));

    fill(W);
    // Width 3: every end moves up and left by 1; the pen covers 3 x 3.
    display.setLineAttributes(3, 0, 0, 0);
    display.drawLine(2, 2, 2, 2);
    EXPECT_EQ(picture(5, 5), rows({".....", ".###.", ".###.", ".###.", "....."}));

    fill(W);
    display.setLineAttributes(3, 0, 0, 0);
    display.drawRect(LRRect{1, 1, 6, 6});
    // Grown by 1 on each side to 8 x 8, the pen 3 wide inside that.
    EXPECT_EQ(picture(8, 8), rows({"########", "########", "########", "###..###", "###..###",
                                   "########", "########", "########"}));
}

TEST_F(MacDrawing, ArcAnglesRunAnticlockwiseFromThree)
{
    display.setForeground(color(B));
    // A quarter from 3 to 12 o'clock: the top right.
    display.fillArc(LRRect{0, 0, 8, 8}, 0, 90);
    EXPECT_EQ(picture(8, 8), rows({"....##..", "....###.", "....####", "....####", "........",
                                   "........", "........", "........"}));
    std::string quarter = picture(8, 8);
    fill(W);
    // Start 450 is 12 o'clock; a negative arc runs clockwise, here to 3.
    display.fillArc(LRRect{0, 0, 8, 8}, 450, -90);
    EXPECT_EQ(picture(8, 8), quarter);
    fill(W);
    // From 6 o'clock anticlockwise to 3: the bottom right.
    display.fillArc(LRRect{0, 0, 8, 8}, 270, 90);
    EXPECT_EQ(picture(8, 8), rows({"........", "........", "........", "........", "....####",
                                   "....####", "....###.", "....##.."}));
}

TEST_F(MacDrawing, RoundRectsOfRadiusZeroAreRectangles)
{
    display.setForeground(color(B));
    display.fillRoundRect(LRRect{1, 1, 4, 3}, 0);
    EXPECT_EQ(picture(6, 5), rows({"......", ".####.", ".####.", ".####.", "......"}));
}

TEST_F(MacDrawing, PolygonsAreNotOffsetByThePen)
{
    display.setForeground(color(B));
    display.setLineAttributes(4, 0, 0, 0);
    LRPoint square[4] = {{1, 1}, {3, 1}, {3, 3}, {1, 3}};
    display.fillPolygon(square, 4);
    EXPECT_EQ(picture(4, 4), rows({"....", ".##.", ".##.", "...."}));
}

TEST_F(MacDrawing, NoopDrawsNothingAndLeavesTheFillSolid)
{
    display.setForeground(color(B));
    LRDrawable *tile = display.createPixmap(2, 2, 32);
    display.setFillStyle(FS_TILED, tile, 0, 0);
    EXPECT_FALSE(surface().port.penTile.empty());
    display.setInk(INK_NOOP);
    EXPECT_TRUE(surface().port.penTile.empty());
    EXPECT_EQ(surface().port.penMode, platform::notPatXor);
    display.fillRect(LRRect{0, 0, 8, 8});
    LRDrawable *image = display.createPixmap(2, 2, 32);
    display.drawImage(nullptr, image, 0, 0, 2, 2, 0, 0, nullptr, INK_NOOP);
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++)
            ASSERT_EQ(surface().getColor(x, y), W);
    display.destroyPixmap(tile);
    display.destroyPixmap(image);
}

TEST_F(MacDrawing, TiledFillsRepeatAtTheTileSizeFromTheOrigin)
{
    for (int size : {5, 24}) {
        LRDrawable *tile = display.createPixmap(uint16_t(size), uint16_t(size), 32);
        for (int y = 0; y < size; y++)
            for (int x = 0; x < size; x++)
                tile->surface->setColor(x, y, x == 0 && y == 0 ? B : W);
        LRDrawable *big = display.createPixmap(60, 60, 32);
        display.setDrawTarget(big, 0);
        display.setInk(INK_SRC_COPY);
        display.setFillStyle(FS_TILED, tile, 2, 3);
        display.fillRect(LRRect{0, 0, 60, 60});
        for (int y = 0; y < 60; y++)
            for (int x = 0; x < 60; x++) {
                bool corner = (x - 2 + 60 * size) % size == 0 && (y - 3 + 60 * size) % size == 0;
                ASSERT_EQ(big->surface->getColor(x, y), corner ? B : W) << size << ": " << x << "," << y;
            }
        display.resetDrawTarget();
        display.destroyPixmap(big);
        display.destroyPixmap(tile);
    }
}

TEST_F(MacDrawing, StipplesAndDashes)
{
    display.setForeground(color(B));
    display.setFillStyle(FS_STIPPLED, nullptr, 0, 0);
    display.fillRect(LRRect{0, 0, 8, 2});
    EXPECT_EQ(picture(8, 2), rows({"#.#.#.#.", ".#.#.#.#"}));
    fill(W);
    display.setFillStyle(FS_SOLID, nullptr, 0, 0);
    display.setLineAttributes(1, 2, 0, 0);
    display.drawLine(0, 0, 7, 0);
    EXPECT_EQ(picture(8, 1), rows({"...#...#"}));
}

TEST_F(MacDrawing, ClipsAndRegions)
{
    display.setForeground(color(B));
    display.setClip(LRRect{1, 1, 2, 2});
    display.fillRect(LRRect{0, 0, 4, 4});
    EXPECT_EQ(picture(4, 4), rows({"....", ".##.", ".##.", "...."}));
    display.clearClip();
    fill(W);
    LRRegion region = display.createRegion();
    display.unionRectWithRegion(LRRect{0, 0, 1, 1}, region, region);
    display.setClipRegionAt(region, 1, 0);
    display.setClipRegionAt(region, 2, 1); // moves by (1, 1) from the last place
    display.fillRect(LRRect{0, 0, 4, 4});
    EXPECT_EQ(picture(4, 4), rows({"....", "..#.", "....", "...."}));
    display.destroyRegion(region);
}

TEST(MacRects, PlatformRectanglesRoundTrip)
{
    LRRect r{-5, 7, 30, 40}, back;
    LRPlatformRect p;
    toPlatformRect(r, p);
    EXPECT_EQ(p.top, 7);
    EXPECT_EQ(p.left, -5);
    EXPECT_EQ(p.bottom, 47);
    EXPECT_EQ(p.right, 25);
    fromPlatformRect(p, back);
    EXPECT_EQ(back, r);
}

TEST_F(MacDrawing, ASolidLineStyleEndsTheDashes)
{
    display.setForeground(color(B));
    display.setFillStyle(FS_STIPPLED, nullptr, 0, 0);
    display.setLineAttributes(1, 2, 0, 0);
    display.setLineAttributes(1, 0, 0, 0);
    // The stipple of the fill style again, not the dashes.
    display.fillRect(LRRect{0, 0, 8, 1});
    EXPECT_EQ(picture(8, 1), rows({"#.#.#.#."}));
}

TEST_F(MacDrawing, SegmentsRectanglesAndEightBitTargets)
{
    display.setForeground(color(B));
    LRRect segments[2] = {{0, 0, 3, 0}, {0, 2, 0, 3}}; // x1, y1, x2, y2
    display.drawSegments(segments, 2);
    EXPECT_EQ(picture(4, 4), rows({"####", "....", "#...", "#..."}));
    fill(W);
    LRRect boxes[2] = {{0, 0, 1, 1}, {2, 2, 2, 1}};
    display.fillRects(boxes, 2);
    EXPECT_EQ(picture(4, 3), rows({"#...", "....", "..##"}));

    // Into 8 bits the colour becomes the nearest palette entry.
    LRDrawable *eight = display.createPixmap(2, 1, 8);
    display.setDrawTarget(eight, 0);
    display.setForeground(color(0xFE0101));
    display.fillRect(LRRect{0, 0, 2, 1});
    EXPECT_EQ(eight->surface->getColor(1, 0), R);
    display.resetDrawTarget();
    display.destroyPixmap(eight);
}

TEST_F(MacDrawing, ExtremeCoordinatesDrawOnlyInsideTheTarget)
{
    // Every primitive at the edges of the coordinates, into targets of
    // each depth; the sanitizer build catches a write outside.
    const uint16_t depths[] = {1, 8, 32};
    for (uint16_t depth : depths) {
        LRDrawable *small = display.createPixmap(5, 3, depth);
        LRDrawable *image = display.createPixmap(3, 3, 32);
        LRDrawable *mask = display.createPixmap(2, 2, 8);
        display.setDrawTarget(small, 0);
        display.setForeground(color(R));
        const LRRect huge{-32768, -32768, 65535, 65535};
        for (uint8_t ink : {INK_SRC_COPY, INK_SRC_XOR, INK_BLEND}) {
            display.setInk(ink);
            display.setLineAttributes(uint16_t(ink == INK_BLEND ? 300 : 1), 0, 0, 0);
            display.fillRect(huge);
            display.drawRect(huge);
            display.fillArc(huge, 10, 300);
            display.drawArc(huge, -32768, 32767);
            display.fillRoundRect(huge, 65535);
            display.drawRoundRect(huge, 40000);
            display.drawLine(-32768, 32767, 32767, -32768);
            LRPoint pts[4] = {{-32768, -32768}, {32767, -32768}, {2, 32767}, {-32768, 1}};
            display.fillPolygon(pts, 4);
            display.drawLines(pts, 4);
            display.drawImage(mask, image, -30000, 30000, 65535, 65535, -32768, -32768, nullptr, ink);
            display.drawImage(nullptr, image, 1, 1, 60000, 60000, 2, 1, nullptr, ink);
        }
        display.setFillStyle(FS_TILED, image, -32768, 32767);
        display.fillRect(huge);
        display.resetDrawTarget();
        display.destroyPixmap(small);
        display.destroyPixmap(image);
        display.destroyPixmap(mask);
    }
    // Outside a 3 x 3 image and a 2 x 2 mask nothing is copied.
    display.setDrawTarget(target, 0);
    LRDrawable *image = display.createPixmap(3, 3, 32);
    LRDrawable *mask = display.createPixmap(2, 2, 8);
    display.drawImage(mask, image, 0, 0, 3, 3, 0, 0, nullptr, INK_SRC_COPY);
    EXPECT_EQ(surface().getColor(2, 2), W);
    EXPECT_EQ(surface().getColor(1, 1), W); // the mask's 0: transparent
    display.drawImage(nullptr, image, 0, 0, 3, 3, 0, 0, nullptr, INK_SRC_COPY);
    EXPECT_EQ(surface().getColor(2, 2), B);
    EXPECT_EQ(surface().getColor(3, 3), W);
    display.destroyPixmap(image);
    display.destroyPixmap(mask);
}

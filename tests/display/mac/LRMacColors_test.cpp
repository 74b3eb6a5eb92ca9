// Colour allocation on direct-colour screens of 32 and 16 bits and on an
// 8-bit palette screen with counted entries.
#include <gtest/gtest.h>

#include "display/mac/LRMacDisplay.h"
#include "objects/LRGlobalProperties.h"
#include "platform/Raster.h"

namespace {

// Opens the counters of the palette to the test.
class TestDisplay : public LRMacDisplay {
public:
    int16_t refs(uint32_t pixel) const { return colorRefCounts[pixel]; }
    void setRefs(uint32_t pixel, int16_t n) { colorRefCounts[pixel] = n; }
    bool full() const { return paletteFull; }
    const LRColor &entry(uint32_t pixel) const { return colorTable[pixel]; }
};

LRColor rgb16(uint16_t r, uint16_t g, uint16_t b)
{
    LRColor c;
    c.red = r;
    c.green = g;
    c.blue = b;
    c.flags = 7;
    return c;
}

} // namespace

TEST(MacColors, DirectColourPixels)
{
    TestDisplay d;
    d.setupColorModel(32);
    LRColor c = rgb16(0x1234, 0xABCD, 0xFFFF);
    d.allocColor(c, false);
    EXPECT_EQ(c.pixel, 0x12ABFFu);
    d.allocColor(c, true);
    EXPECT_EQ(c.pixel, 0x12ABFFu);
    d.queryColor(c, false);
    EXPECT_EQ(c.red, 0x1212);
    EXPECT_EQ(c.blue, 0xFFFF);

    d.setupColorModel(16);
    LRColor red = rgb16(0xFFFF, 0, 0);
    d.allocColor(red, true);
    EXPECT_EQ(red.pixel, 0x7C00u);
    d.queryColor(red, true);
    EXPECT_EQ(red.red, 0xF8F8);
    EXPECT_EQ(red.green, 0);
    uint32_t r, g, b;
    d.getPixelMasks(r, g, b);
    EXPECT_EQ(r, 0x7C00u);
    EXPECT_EQ(b, 0x001Fu);
}

TEST(MacColors, PaletteColoursOfTheStandardPalette)
{
    TestDisplay d;
    d.setupColorModel(32);
    LRColor c;
    d.getPaletteColor(249, c);
    EXPECT_EQ(c.pixel, 0xFF0000u);
    EXPECT_EQ(c.red, 0xFF00);
    LRColor far;
    d.getPaletteColor(300, far);
    EXPECT_EQ(far.pixel, 300u);
    EXPECT_EQ(far.red, 0);
}

TEST(MacColors, AnEightBitScreenStartsWithTheWholePaletteReserved)
{
    TestDisplay d;
    LRlockcolormap = 0;
    d.setupColorModel(8);
    EXPECT_EQ(LRlockcolormap, 1);
    EXPECT_EQ(d.getVisualClass(), 3);
    EXPECT_EQ(d.refs(0), 2);
    EXPECT_EQ(d.refs(255), 2);
    EXPECT_EQ(d.refs(100), 1);
    // Unlocking takes one reference from every entry.
    LRlockcolormap = 0;
    d.applyColormapLock();
    EXPECT_EQ(d.refs(100), 0);
    EXPECT_EQ(d.refs(0), 1);
    d.applyColormapLock();
    EXPECT_EQ(d.refs(100), 0);
}

TEST(MacColors, NearestColoursCountReferencesAndFreeThem)
{
    TestDisplay d;
    d.setupColorModel(8);
    // Exact colours of the palette: a reference more.
    LRColor red = rgb16(0xFFFF, 0, 0);
    d.allocColor(red, false);
    EXPECT_EQ(red.pixel, 190u); // the cube's red comes before entry 249
    EXPECT_EQ(d.refs(190), 2);
    d.freeColor(red);
    EXPECT_EQ(d.refs(190), 1);

    // With every entry taken, a new colour gets the nearest in-use one and
    // the palette is full; an exact request then fails with pixel -1.
    LRColor odd = rgb16(0x3400, 0x3400, 0x6500);
    d.allocColor(odd, false);
    EXPECT_TRUE(d.full());
    EXPECT_EQ(odd.pixel, uint32_t(10 + 36 + 6 + 2)); // 0x333366
    LRColor exact = rgb16(0x3400, 0x3400, 0x6500);
    EXPECT_FALSE(d.allocNearestColor(exact, true));
    EXPECT_EQ(exact.pixel, 0xFFFFFFFFu);
    d.freeColor(exact); // pixel -1: nothing
    // Only an entry freed of its last reference clears the full flag.
    d.freeColor(odd);
    EXPECT_TRUE(d.full());
    EXPECT_EQ(d.refs(odd.pixel), 1);
    d.freeColor(odd);
    EXPECT_FALSE(d.full());
    EXPECT_EQ(d.refs(odd.pixel), 0);
}

TEST(MacColors, AFreeEntryTakesANewColourAndTiesGoToTheLowerIndex)
{
    TestDisplay d;
    d.setupColorModel(8);
    LRlockcolormap = 0;
    d.applyColormapLock(); // only black and white keep references
    LRColor odd = rgb16(0x1200, 0x3400, 0x5600);
    EXPECT_TRUE(d.allocNearestColor(odd, false));
    EXPECT_EQ(odd.pixel, 1u); // the first free entry
    EXPECT_EQ(d.refs(1), 1);
    EXPECT_EQ(d.entry(1).red, 0x1200);

    // Two entries at the same distance: the lower one.
    TestDisplay t;
    t.setupColorModel(8);
    LRColor between = rgb16(0x1900, 0x1900, 0x1900); // 0x19 between 0x10+... and 0x000000
    t.allocColor(between, false);
    uint32_t first = between.pixel;
    for (uint32_t i = 0; i < first; i++) {
        const LRColor &e = t.entry(i);
        auto dist = [](const LRColor &a, const LRColor &b) {
            auto sq = [](int v) { return v * v; };
            return sq(std::abs(a.red - b.red) >> 8) + sq(std::abs(a.green - b.green) >> 8) +
                   sq(std::abs(a.blue - b.blue) >> 8);
        };
        EXPECT_GT(dist(e, between), dist(t.entry(first), between)) << i;
    }
}

TEST(MacColors, PaletteColoursDrawAsTheirEntries)
{
    TestDisplay d;
    d.setupColorModel(8);
    LRDrawable *pixmap = d.createPixmap(1, 1, 32);
    d.setDrawTarget(pixmap, 0);
    LRColor c;
    c.pixel = 249;
    d.setForeground(c);
    d.fillRect(LRRect{0, 0, 1, 1});
    EXPECT_EQ(pixmap->surface->getColor(0, 0), 0xFF0000u);
    d.resetDrawTarget();
    d.destroyPixmap(pixmap);
    EXPECT_EQ(d.getAccentColors(), nullptr);
}

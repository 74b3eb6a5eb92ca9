// Writing image buffers into pixmaps and reading them back: both ways clip
// to the buffer and the pixmap, and a buffer of another depth is converted
// through its colours.
#include <gtest/gtest.h>

#include "display/LRDisplay.h"
#include "platform/Raster.h"

namespace {

struct Rig {
    LRDisplay display;
    LRDrawable *pixmap = nullptr;
    explicit Rig(uint16_t depth) { pixmap = display.createPixmap(8, 6, depth); }
    ~Rig()
    {
        display.resetDrawTarget();
        display.destroyPixmap(pixmap);
    }
};

} // namespace

TEST(PutImage, CopiesClippedToTheBufferAndTheTarget)
{
    Rig rig(32);
    LRImageBuffer *image = rig.display.createImage(32, 4, 4, true, 0, false);
    for (uint16_t y = 0; y < 4; y++)
        for (uint16_t x = 0; x < 4; x++)
            LRDisplay::setPixel(image, x, y, 0x010000u * (x + 1) + y);
    rig.display.setDrawTarget(rig.pixmap, 0);
    // Hanging out right, below, and from before the buffer's origin: only
    // the overlap moves, nothing is written outside either.
    rig.display.putImage(image, 2, 2, 6, 4, 10, 10);
    rig.display.putImage(image, -1, -1, -3, -3, 5, 5);
    platform::Surface &s = *rig.pixmap->surface;
    EXPECT_EQ(s.getPixel(6, 4), 0x030002u);
    EXPECT_EQ(s.getPixel(7, 5), 0x040003u);
    EXPECT_EQ(s.getPixel(5, 4), 0u);
    EXPECT_EQ(s.getPixel(0, 0), 0x030002u); // buffer (2, 2) lands at (0, 0)
    EXPECT_EQ(s.getPixel(1, 1), 0x040003u);
    EXPECT_EQ(s.getPixel(2, 2), 0u);
    // Reading back past the pixmap's edge gives zeros there.
    LRImageBuffer *back = rig.display.getImage(rig.pixmap, 6, 4, 4, 4, false);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->depth, 32);
    EXPECT_EQ(LRDisplay::getPixel(back, 0, 0), 0x030002u);
    EXPECT_EQ(LRDisplay::getPixel(back, 3, 3), 0u);
    rig.display.destroyImage(back);
    rig.display.destroyImage(image);
}

TEST(PutImage, ABufferOfAnotherDepthIsConvertedOrRefused)
{
    Rig rig(8);
    LRImageBuffer *image = rig.display.createImage(32, 2, 1, true, 0, false);
    LRDisplay::setPixel(image, 0, 0, 0xFF0000);
    LRDisplay::setPixel(image, 1, 0, 0xFFFFFF);
    rig.display.setDrawTarget(rig.pixmap, 0);
    rig.display.putImage(image, 0, 0, 1, 1, 2, 1);
    platform::Surface &s = *rig.pixmap->surface;
    EXPECT_EQ(s.getColor(1, 1), 0xFF0000u);
    EXPECT_EQ(s.getColor(2, 1), 0xFFFFFFu);
    // A one-bit buffer: set bits are black.
    LRImageBuffer *bits = rig.display.createImage(1, 8, 1, true, 0x80, false);
    rig.display.putImage(bits, 0, 0, 0, 3, 2, 1);
    EXPECT_EQ(s.getColor(0, 3), 0x000000u);
    EXPECT_EQ(s.getColor(1, 3), 0xFFFFFFu);
    // Sixteen bits have no colour model here: nothing is written.
    LRImageBuffer *sixteen = rig.display.createImage(16, 2, 1, true, 0xFF, false);
    uint32_t before = s.getPixel(0, 5);
    rig.display.putImage(sixteen, 0, 0, 0, 5, 2, 1);
    EXPECT_EQ(s.getPixel(0, 5), before);
    rig.display.destroyImage(image);
    rig.display.destroyImage(bits);
    rig.display.destroyImage(sixteen);
}

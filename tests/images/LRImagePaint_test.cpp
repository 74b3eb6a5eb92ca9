// The paint tools dragged over small images in a window as a user does:
// Qt mouse events sent to the stack's window, the engine's wait
// dispatching them, the image's pixels and mask checked after each drag,
// and undo restoring them. Runs on the offscreen plugin, and on X11 under
// Xvfb (windows.xvfb). The seed fill has its own cases without a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LRGlobals.h"
#include "core/LRNumbers.h"
#include "display/LRDisplay.h"
#include "images/LRImage.h"
#include "images/LRToolShapes.h"
#include "script/LRPropertyList.h"
#include "objects/LRGlobalProperties.h"
#include "objects/LRSystemSettings.h"
#include "objects/LRUndoList.h"
#include "platform/Raster.h"
#include "tests/support/PictureCompare.h"
#include "tests/images/PaintWindowFixture.h"

namespace {

class PaintWindowTest : public PaintWindowFixture {};

TEST_F(PaintWindowTest, PencilDrawsPenColourAndUndoRestores)
{
    choose(T_PENCIL);
    drag({{2, 2}, {6, 2}, {10, 2}});
    EXPECT_EQ(row(2), "..rrrrrrrrr.....");
    EXPECT_EQ(row(3), "................");
    EXPECT_TRUE(image->getStateBit(IS_EDITED));
    ASSERT_TRUE(LRundolist->undo());
    EXPECT_EQ(row(2), "................");
    // Undoing again redoes.
    ASSERT_TRUE(LRundolist->undo());
    EXPECT_EQ(row(2), "..rrrrrrrrr.....");
}

TEST_F(PaintWindowTest, PencilWithTheRightButtonErases)
{
    choose(T_PENCIL);
    drag({{0, 5}, {15, 5}});
    drag({{4, 5}, {8, 5}}, Qt::RightButton);
    EXPECT_EQ(row(5), "rrrr.....rrrrrrr");
}

TEST_F(PaintWindowTest, RectangleOutlinedInPenFilledWithBrush)
{
    choose(T_RECTANGLE);
    // Frames take in the far edges, as window-system rectangles do.
    drag({{2, 2}, {5, 5}, {8, 6}});
    EXPECT_EQ(row(2, 0, 9), "..rrrrrrr.");
    EXPECT_EQ(row(3, 0, 9), "..r.....r.");
    EXPECT_EQ(row(6, 0, 9), "..rrrrrrr.");
    EXPECT_EQ(row(7, 0, 9), "..........");
    LRfilled = 1;
    drag({{2, 8}, {8, 12}});
    EXPECT_EQ(row(9, 0, 9), "..rbbbbbr.");
    // Undo takes back only the last rectangle.
    LRundolist->undo();
    EXPECT_EQ(row(9, 0, 9), "..........");
    EXPECT_EQ(row(2, 0, 9), "..rrrrrrr.");
}

TEST_F(PaintWindowTest, ShiftDrawsSquaresAndSnapsLines)
{
    choose(T_RECTANGLE);
    drag({{1, 1}, {11, 5}}, Qt::LeftButton, Qt::ShiftModifier);
    // 10 x 4 with the shift key: a 4 x 4 square at the start point.
    EXPECT_EQ(row(1, 0, 7), ".rrrrr..");
    EXPECT_EQ(row(5, 0, 7), ".rrrrr..");
    EXPECT_EQ(row(6, 0, 7), "........");
    LRundolist->undo();
    choose(T_LINE);
    LRslices = 8;
    drag({{1, 8}, {11, 11}}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(row(8, 0, 12), ".rrrrrrrrrrr.");
    EXPECT_EQ(row(11, 0, 12), ".............");
}

TEST_F(PaintWindowTest, RubberBandLeavesOnlyTheLastShape)
{
    choose(T_LINE);
    drag({{0, 0}, {15, 15}, {15, 3}, {8, 3}});
    EXPECT_EQ(row(15), "................");
    EXPECT_EQ(at(0, 0), "r");
    EXPECT_EQ(at(8, 3), "r");
    EXPECT_EQ(at(12, 3), ".");
}

TEST_F(PaintWindowTest, BrushStampsItsTipAlongTheDrag)
{
    choose(T_BRUSH);
    drag({{8, 8}});
    // The 8 x 8 disc with its hot spot 4,4: columns 5 to 12 on its middle row.
    EXPECT_EQ(row(8), ".....bbbbbbbb...");
    EXPECT_EQ(row(5), ".......bbbb.....");
    EXPECT_EQ(row(4), "................");
    drag({{0, 14}, {15, 14}});
    EXPECT_EQ(row(14), "bbbbbbbbbbbbbbbb");
}

TEST_F(PaintWindowTest, EraserAndRightButtonBrushMakeTransparent)
{
    choose(T_RECTANGLE);
    LRfilled = 1;
    drag({{0, 0}, {15, 15}});
    EXPECT_EQ(countOpaque(), 256);
    choose(T_BRUSH);
    drag({{8, 8}}, Qt::RightButton);
    EXPECT_EQ(row(8), "rbbbb........bbr");
    choose(T_ERASER);
    drag({{3, 3}});
    // The 16 x 16 eraser with its hot spot 8,8 covers columns -4 to 11.
    EXPECT_EQ(row(3), "............bbbr");
    LRundolist->undo();
    EXPECT_EQ(row(3), "rbbbbbbbbbbbbbbr");
}

TEST_F(PaintWindowTest, SprayPaintsInsideItsTip)
{
    choose(T_SPRAY);
    drag({{8, 8}});
    int painted = countOpaque();
    EXPECT_GT(painted, 10);
    EXPECT_LT(painted, 256 / 4);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            if (at(x, y) != ".") {
                EXPECT_EQ(at(x, y), "b");
            }
}

TEST_F(PaintWindowTest, BucketFillsTheEnclosedRegion)
{
    choose(T_RECTANGLE);
    drag({{2, 2}, {10, 10}});
    choose(T_BUCKET);
    drag({{5, 5}});
    EXPECT_EQ(row(5, 0, 11), "..rbbbbbbbr.");
    EXPECT_EQ(row(1, 0, 11), "............");
    // On a transparent pixel the connected transparent area fills,
    // whatever colour hides under it.
    drag({{0, 0}});
    EXPECT_EQ(row(5, 0, 11), "bbrbbbbbbbrb");
    EXPECT_EQ(countOpaque(), 256);
    LRundolist->undo();
    EXPECT_EQ(row(5, 0, 11), "..rbbbbbbbr.");
}

TEST_F(PaintWindowTest, OvalRegularPolygonAndCurve)
{
    choose(T_OVAL);
    drag({{0, 0}, {8, 8}});
    EXPECT_EQ(at(4, 0), "r");
    EXPECT_EQ(at(0, 0), ".");
    EXPECT_EQ(at(4, 4), ".");
    choose(T_REGULAR);
    LRpolysides = 4;
    drag({{12, 12}, {15, 12}});
    EXPECT_EQ(at(15, 12), "r");
    EXPECT_EQ(at(12, 15), "r");
    EXPECT_EQ(at(12, 12), ".");
    choose(T_CURVE);
    drag({{0, 14}, {3, 14}, {6, 14}});
    EXPECT_EQ(row(14, 0, 7), "rrrrrrr.");
}

TEST_F(PaintWindowTest, PolygonVertexByVertexEndsOnTheFirstPoint)
{
    choose(T_POLYGON);
    LRfilled = 1;
    for (QPoint p : {QPoint(2, 2), QPoint(12, 2), QPoint(12, 12), QPoint(2, 12), QPoint(2, 2)}) {
        send(QEvent::MouseMove, p + QPoint(kLeft, kTop), Qt::NoButton, Qt::NoModifier);
        send(QEvent::MouseButtonPress, p + QPoint(kLeft, kTop), Qt::LeftButton, Qt::NoModifier);
        send(QEvent::MouseButtonRelease, p + QPoint(kLeft, kTop), Qt::LeftButton, Qt::NoModifier);
        time += 1000;
    }
    settle();
    EXPECT_FALSE(image->getStateBit(IS_POLYGON));
    EXPECT_EQ(row(2, 0, 14), "..rrrrrrrrrrr..");
    EXPECT_EQ(row(7, 0, 14), "..rbbbbbbbbbr..");
    EXPECT_EQ(row(13, 0, 14), "...............");
}

TEST_F(PaintWindowTest, ReferencePictureOfPaintedShapes)
{
    image->setRect(LRRect{kLeft, kTop, 64, 48});
    choose(T_OVAL);
    LRfilled = 1;
    drag({{2, 2}, {30, 20}});
    choose(T_ROUND_RECT);
    LRroundradius = 8;
    drag({{34, 2}, {62, 20}});
    choose(T_REGULAR);
    LRpolysides = 5;
    drag({{16, 34}, {16, 24}});
    LRfilled = 0;
    choose(T_LINE);
    LRlinesize = 3;
    drag({{34, 26}, {62, 44}});
    choose(T_BRUSH);
    drag({{36, 44}, {48, 30}});
    LRlinesize = 1;
    // The picture as shown on white: transparent pixels white.
    platform::Surface shown(64, 48, 32);
    for (int y = 0; y < 48; y++)
        for (int x = 0; x < 64; x++)
            shown.setColor(x, y, image->getMaskPixmap()->surface->getPixel(x, y) != 0
                                     ? image->getImagePixmap()->surface->getColor(x, y)
                                     : 0xFFFFFF);
    EXPECT_EQ(compareWithReference(shown, "images", "painted-shapes"), "");
}

// A serpentine of one-pixel corridors whose every row holds many separate
// runs: far more than 4,096 spans, all reached.
TEST(FloodFillTest, MazeOfManySpansFillsCompletely)
{
    constexpr uint16_t w = 401, h = 101;
    LRImageBuffer source;
    std::vector<uint8_t> pixels(size_t(w) * h, 1), bits(size_t((w + 31) / 32 * 4) * h, 0);
    source.width = w, source.height = h, source.bitsPerPixel = 8, source.depth = 8;
    source.bytesPerRow = w;
    source.data = pixels.data();
    uint64_t open = 0;
    for (int x = 0; x < w; x += 2) {
        for (int y = 1; y < h - 1; y++)
            pixels[size_t(y) * w + x] = 0;
        // Corridors join at the top and bottom in turn.
        if (x + 2 < w)
            pixels[size_t((x / 2) % 2 == 0 ? h - 2 : 1) * w + x + 1] = 0;
    }
    for (uint8_t p : pixels)
        open += p == 0;
    LRImageBuffer fill = source;
    fill.bitsPerPixel = 1, fill.depth = 1, fill.bytesPerRow = (w + 31) / 32 * 4;
    fill.data = bits.data();
    EXPECT_EQ(floodFillMask(&source, 0, &fill, 0, 1), open);
    EXPECT_GT(open, 4096u * 4);
    // The walls stay unmarked.
    EXPECT_EQ(bits[0], 0);
    EXPECT_EQ(floodFillMask(&source, 0, &fill, 1, 1), 0u);
}

TEST(FloodFillTest, SeedOfAnotherValueOrOutsideFillsNothing)
{
    uint32_t pixels[4] = {5, 5, 7, 5};
    uint8_t bits[8] = {};
    LRImageBuffer source;
    source.width = 2, source.height = 2, source.bitsPerPixel = 32, source.depth = 32;
    source.bytesPerRow = 8;
    source.data = reinterpret_cast<uint8_t *>(pixels);
    LRImageBuffer fill = source;
    fill.bitsPerPixel = 1, fill.depth = 1, fill.bytesPerRow = 4, fill.data = bits;
    EXPECT_EQ(floodFillMask(&source, 7, &fill, 0, 0), 0u);
    EXPECT_EQ(floodFillMask(&source, 5, &fill, 5, 0), 0u);
    EXPECT_EQ(floodFillMask(&source, 5, &fill, 0, 0), 3u);
    EXPECT_EQ(bits[0], 0xC0);
    EXPECT_EQ(bits[4], 0x40);
}

} // namespace

namespace {

// An image's mask as the brush tip: its stored size and hot spot.
TEST_F(PaintWindowTest, ImageMaskBecomesTheBrushTip)
{
    LRImage *tip = place<LRImage>(card, "tip");
    tip->setRect(LRRect{150, 10, 3, 2});
    // 3 x 2 opaque pixels, the hot spot at the top left.
    std::string data(3 * 2 * 4, '\0');
    ASSERT_EQ(tip->setPropertyText(P_IMAGE_DATA, LRStringRef(data.data(), uint32_t(data.size()))), ES_NORMAL);
    ASSERT_EQ(setProperty(tip, P_HOTSPOT, "1,1"), "");
    tip->setToolShape(P_BRUSH);
    const LRToolShape &shape = toolShape(T_BRUSH);
    EXPECT_EQ(shape.width, 3);
    EXPECT_EQ(shape.height, 2);
    EXPECT_EQ(shape.bytesPerRow, 4);
    ASSERT_EQ(shape.bits.size(), 8u);
    EXPECT_EQ(shape.bits[0], 0xE0);
    EXPECT_EQ(shape.bits[4], 0xE0);
    EXPECT_EQ(shape.hotX, 1);
    choose(T_BRUSH);
    drag({{4, 4}});
    EXPECT_EQ(row(4, 0, 8), "....bbb..");
    EXPECT_EQ(row(5, 0, 8), "....bbb..");
    EXPECT_EQ(row(6, 0, 8), ".........");
    EXPECT_NE(LRpaintimage, tip);
    resetToolShapes();
}

} // namespace

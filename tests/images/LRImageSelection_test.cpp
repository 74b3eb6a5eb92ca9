// The paint selection in a window: the select tool dragged over a 16 x 16
// image, moving (lifting) the selected pixels, command-drags and
// command-clicks leaving copies, flip and rotate of the selection and of the
// whole picture, copy and paste through the clipboard, select all with undo,
// and the marquee as drawn in the window.
#include <gtest/gtest.h>

#include <string>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "images/LRImage.h"
#include "images/LRImageSelection.h"
#include "objects/LRClipboardData.h"
#include "platform/Raster.h"
#include "tests/images/PaintWindowFixture.h"
#include "tests/support/PictureCompare.h"

namespace {

class SelectionWindowTest : public PaintWindowFixture {
protected:
    void SetUp() override
    {
        PaintWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (LRclipboarddata == nullptr) {
            LRclipboarddata = new LRClipboardData(1);
            ownClipboard = true;
        }
        // The ants stand still while a test looks at them.
        LRdisplaystate.setMoveSpeed(60000);
        fill(0, 0, 16, 16, kBlue);
        fill(1, 1, 3, 3, kRed);
        choose(T_SELECT);
    }
    void TearDown() override
    {
        if (LRselectimage != nullptr)
            LRselectimage->endSelection();
        if (ownClipboard) {
            delete LRclipboarddata;
            LRclipboarddata = nullptr;
        }
        PaintWindowFixture::TearDown();
    }
    // Opaque pixels of a colour (the pixmaps made first).
    void fill(int x0, int y0, int width, int height, uint32_t rgb)
    {
        if (image->getImagePixmap() == nullptr) {
            LRRect whole = image->getRect();
            image->crop(&whole);
        }
        for (int y = y0; y < y0 + height; y++)
            for (int x = x0; x < x0 + width; x++) {
                image->getImagePixmap()->surface->setColor(x, y, rgb);
                image->getMaskPixmap()->surface->setPixel(x, y, 1);
            }
        image->redraw(image->getRect(), true);
    }
    std::string selection() const
    {
        const LRRect &r = LRselectionrect;
        if (LRselectimage == nullptr)
            return "none";
        return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "x" +
               std::to_string(r.height) + (image->getStateBit(IS_LIFTED) ? " lifted" : "");
    }
    std::string run(const std::string &lines) { return runForOutput(lines); }

    bool ownClipboard = false;
};

TEST_F(SelectionWindowTest, MovingLiftsThePixelsAndLeavesATransparentHole)
{
    drag({{1, 1}, {2, 2}, {3, 3}});
    EXPECT_EQ(selection(), "1,1,3x3");
    EXPECT_EQ(run("put the selectedImage into $OUT"), "image 1");
    drag({{2, 2}, {4, 3}, {5, 4}});
    EXPECT_EQ(selection(), "4,3,3x3 lifted");
    // Dragged against the far edges, it stays inside the image.
    drag({{5, 4}, {30, 30}});
    EXPECT_EQ(selection(), "13,13,3x3 lifted");
    drag({{14, 14}, {6, 5}});
    EXPECT_EQ(selection(), "5,4,3x3 lifted");
    // A new tool ends the selection: the pixels land where it is.
    run("choose browse tool");
    EXPECT_EQ(selection(), "none");
    EXPECT_EQ(run("put the selectedImage into $OUT"), "");
    EXPECT_EQ(row(1, 0, 9), "b...bbbbbb");
    EXPECT_EQ(row(3, 0, 9), "b...bbbbbb");
    EXPECT_EQ(row(4, 0, 9), "bbbbbrrrbb");
    EXPECT_EQ(row(6, 0, 9), "bbbbbrrrbb");
    EXPECT_EQ(row(7, 0, 9), "bbbbbbbbbb");
}

TEST_F(SelectionWindowTest, UndoOfAMoveDropsItAndBringsBackThePixelsBefore)
{
    drag({{1, 1}, {3, 3}});
    drag({{2, 2}, {10, 2}});
    EXPECT_EQ(selection(), "9,1,3x3 lifted");
    LRundolist->undo();
    EXPECT_EQ(selection(), "none");
    EXPECT_EQ(row(1, 0, 12), "brrrbbbbbbbbb");
    // Undoing again redoes the move.
    LRundolist->undo();
    EXPECT_EQ(row(1, 0, 12), "b...bbbbbrrrb");
}

TEST_F(SelectionWindowTest, CommandDragLeavesACopyAndCommandClicksStamp)
{
    drag({{1, 1}, {3, 3}});
    drag({{2, 2}, {5, 2}}, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(selection(), "4,1,3x3 lifted");
    // Each command-click stamps the selection where it is.
    drag({{5, 2}}, Qt::LeftButton, Qt::ControlModifier);
    drag({{5, 2}, {8, 2}});
    EXPECT_EQ(selection(), "7,1,3x3 lifted");
    run("choose pencil tool");
    EXPECT_EQ(row(2, 0, 11), "brrrrrrrrrbb");
    EXPECT_EQ(row(4, 0, 11), "bbbbbbbbbbbb");
}

TEST_F(SelectionWindowTest, SmallSelectionsEndOnReleaseAndAClickOutsideEnds)
{
    drag({{1, 1}, {2, 11}});
    EXPECT_EQ(selection(), "none");
    drag({{1, 1}, {11, 2}});
    EXPECT_EQ(selection(), "none");
    // The corners are taken in.
    drag({{1, 1}, {10, 10}});
    EXPECT_EQ(selection(), "1,1,10x10");
    // Outside it a click starts anew; shift makes a square of the smaller
    // side.
    drag({{12, 12}, {14, 14}});
    EXPECT_EQ(selection(), "12,12,3x3");
    drag({{0, 0}, {9, 4}}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(selection(), "0,0,5x5");
}

TEST_F(SelectionWindowTest, FlipAndRotateTheSelection)
{
    fill(1, 1, 3, 3, kBlue);
    fill(1, 1, 1, 1, kRed);
    drag({{1, 1}, {3, 3}});
    run("flip horizontal");
    EXPECT_EQ(row(1, 0, 4), "bbbrb");
    run("flip vertical");
    EXPECT_EQ(row(1, 0, 4), "bbbbb");
    EXPECT_EQ(row(3, 0, 4), "bbbrb");
    // A quarter turn counter-clockwise takes the bottom right corner to the
    // top right.
    run("rotate by 90");
    EXPECT_EQ(row(1, 0, 4), "bbbrb");
    EXPECT_EQ(row(3, 0, 4), "bbbbb");
    EXPECT_EQ(selection(), "1,1,3x3");
    // A lifted selection turns in its pixmaps; the canvas keeps its size.
    drag({{2, 2}, {3, 2}});
    run("rotate by 180");
    EXPECT_EQ(selection(), "2,1,3x3 lifted");
    run("choose browse tool");
    EXPECT_EQ(row(1, 0, 5), "b.bbbb");
    EXPECT_EQ(row(3, 0, 5), "b.rbbb");
    EXPECT_EQ(image->getRect().width, 16);
}

TEST_F(SelectionWindowTest, RotatingTheWholePictureGrowsAnUnlockedCanvasAboutItsCentre)
{
    image->cropWhole(LRRect{kLeft, kTop, 16, 4});
    fill(0, 0, 16, 4, kBlue);
    fill(0, 0, 1, 1, kRed);
    run("rotate image \"canvas\" by 90");
    // 16 x 4 turned is 4 x 16: the canvas grows to 16 x 16, its centre kept,
    // with the turned picture centred across.
    LRRect r = image->getRect();
    EXPECT_EQ(r.x, kLeft);
    EXPECT_EQ(r.y, kTop - 6);
    EXPECT_EQ(r.width, 16);
    EXPECT_EQ(r.height, 16);
    EXPECT_EQ(selection(), "6,0,4x16");
    EXPECT_EQ(row(15, 4, 11), "..rbbb..");
    EXPECT_EQ(row(0, 4, 11), "..bbbb..");
    EXPECT_EQ(run("put the tool into $OUT"), "select tool");
    run("choose browse tool");
    // Locked, the canvas keeps its size and the turned picture is cut.
    image->cropWhole(LRRect{kLeft, kTop, 16, 4});
    fill(0, 0, 16, 4, kBlue);
    fill(0, 0, 1, 4, kRed);
    image->setFlag(F_LOCK_LOCATION, true);
    run("rotate image \"canvas\" by 90");
    r = image->getRect();
    EXPECT_EQ(r.width, 16);
    EXPECT_EQ(r.height, 4);
    EXPECT_EQ(selection(), "6,0,4x4");
    EXPECT_EQ(row(0, 4, 11), "..bbbb..");
}

TEST_F(SelectionWindowTest, CopyAndPasteFloatInTheCentre)
{
    drag({{1, 1}, {3, 3}});
    run("copy");
    EXPECT_EQ(selection(), "none");
    ASSERT_EQ(LRclipboarddata->getType(), TF_IMAGE);
    run("paste");
    EXPECT_EQ(selection(), "6,6,3x3 lifted");
    EXPECT_EQ(run("put the tool into $OUT"), "select tool");
    // A click outside a pasted selection brings the tool before back.
    choose(T_SELECT);
    drag({{0, 15}});
    EXPECT_EQ(selection(), "none");
    EXPECT_EQ(row(7, 0, 9), "bbbbbbrrrb");
    // Cut takes the pixels away, delete the same without the clipboard.
    drag({{6, 6}, {8, 8}});
    run("cut");
    EXPECT_EQ(row(7, 0, 9), "bbbbbb...b");
    drag({{1, 1}, {3, 3}});
    run("delete");
    EXPECT_EQ(row(2, 0, 9), "b...bbbbbb");
    EXPECT_EQ(selection(), "none");
}

TEST_F(SelectionWindowTest, TheEditKeysActOnTheSelection)
{
    drag({{1, 1}, {3, 3}});
    key(window, QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, "c");
    settle();
    ASSERT_EQ(LRclipboarddata->getType(), TF_IMAGE);
    key(window, QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, "v");
    settle();
    EXPECT_EQ(selection(), "6,6,3x3 lifted");
    key(window, QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, "");
    settle();
    EXPECT_EQ(selection(), "none");
    EXPECT_EQ(row(7, 0, 9), "bbbbbbbbbb");
}

TEST_F(SelectionWindowTest, SelectAllThenUndoRestoresThePixels)
{
    run("flip image \"canvas\" horizontal");
    EXPECT_EQ(selection(), "0,0,16x16");
    EXPECT_EQ(row(1), "bbbbbbbbbbbbrrrb");
    LRundolist->undo();
    EXPECT_EQ(row(1), "brrrbbbbbbbbbbbb");
}

TEST_F(SelectionWindowTest, ClosingOrDeletingTheImageEndsItsSelection)
{
    drag({{1, 1}, {3, 3}});
    drag({{2, 2}, {6, 2}});
    image->close();
    EXPECT_EQ(selection(), "none");
    image->open();
    image->redraw(image->getRect(), true);
    settle();
    EXPECT_EQ(row(1, 0, 9), "b...brrrbb");
    drag({{1, 1}, {3, 3}});
    drag({{2, 2}, {6, 2}});
    run("delete image \"canvas\"");
    EXPECT_EQ(LRselectimage, nullptr);
    EXPECT_EQ(run("put the selectedImage into $OUT"), "");
    image = nullptr;
}

TEST_F(SelectionWindowTest, ReferencePictureOfTheMarquee)
{
    drag({{2, 2}, {12, 10}});
    settle();
    // The image on the card with a pixel of white around it.
    platform::Surface shown(20, 20, 32);
    const platform::Surface *screen = stack->getWindow()->surface;
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 20; x++)
            shown.setColor(x, y, screen->getColor(kLeft - 2 + x, kTop - 2 + y));
    EXPECT_EQ(compareWithReference(shown, "images", "selection-marquee"), "");
}

} // namespace

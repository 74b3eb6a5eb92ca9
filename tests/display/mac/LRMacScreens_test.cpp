// Fitting windows onto the screen without a window system (one fixed
// screen of 1280 x 1024), the pointer and the theme background tile.
#include <gtest/gtest.h>

#include "display/mac/LRMacDisplay.h"
#include "platform/Raster.h"

namespace {

struct Case {
    LRRect in;
    bool decorated;
    int mode;
    LRRect out;
};

} // namespace

TEST(MacScreens, ConstrainWindowRect)
{
    LRMacDisplay d;
    d.screenRect = LRRect{0, 0, 1280, 1000}; // the usable area: a panel below
    const Case cases[] = {
        // Off the left edge: to the area's left, below the title bar.
        {{-50, 100, 400, 300}, true, 1, {0, 100, 400, 300}},
        {{100, 0, 400, 300}, true, 1, {100, 22, 400, 300}},
        // A palette has 13 pixels of title bar.
        {{100, 0, 400, 300}, true, 4, {100, 13, 400, 300}},
        // Too wide: narrowed to the area less 20, 10 from the right.
        {{0, 100, 2000, 300}, true, 1, {10, 100, 1260, 300}},
        // Past the bottom: moved up to 10 above it.
        {{0, 900, 400, 300}, true, 1, {0, 690, 400, 300}},
        // Undecorated windows, pulldown menus and tooltips touch the edges
        // (menus and tooltips of the whole screen).
        {{1000, 900, 400, 300}, false, 1, {880, 700, 400, 300}},
        {{1000, 900, 400, 300}, true, 7, {880, 724, 400, 300}},
        {{1000, -5, 400, 300}, true, 14, {880, 0, 400, 300}},
        // Modal windows may cover the panel: the whole screen.
        {{0, 900, 400, 300}, true, 5, {0, 714, 400, 300}},
    };
    for (const Case &c : cases) {
        LRRect r = c.in;
        d.constrainWindowRect(r, c.decorated, c.mode);
        EXPECT_EQ(r, c.out) << c.in.x << "," << c.in.y << " mode " << c.mode << " -> " << r.x << ","
                            << r.y << " " << r.width << "x" << r.height;
    }
    EXPECT_EQ(d.getWidth(), 1280);
    EXPECT_EQ(d.getHeight(), 1024);
}

TEST(MacScreens, ZoomStandardState)
{
    // The main screen with a panel below, and a second screen to its right.
    const std::vector<platform::Screen> screens = {
        {{0, 0, 1280, 1024}, {0, 0, 1280, 1000}},
        {{1280, 0, 2304, 768}, {1280, 0, 2304, 768}},
    };
    const platform::Rect usable{0, 0, 1280, 1000};
    struct ZoomCase {
        platform::Rect content;
        int maxWidth, maxHeight;
        platform::Rect out;
    };
    const ZoomCase cases[] = {
        // Fits where it is: keeps its top left.
        {{100, 100, 400, 300}, 500, 350, {100, 100, 600, 450}},
        // No maximum: the usable area less 20 and less the title bar and
        // 16, near the area's corner.
        {{100, 100, 400, 300}, 65535, 65535, {10, 24, 1270, 990}},
        // Would pass 10 from the bottom: moved to the corner though it
        // is small.
        {{100, 700, 400, 900}, 300, 300, {10, 24, 310, 324}},
        // Mostly on the second screen: its whole rectangle counts.
        {{1200, 100, 1500, 300}, 65535, 65535, {1290, 24, 2294, 758}},
        // Off every screen: measured on the main screen's usable area,
        // where only the right and the bottom edges are checked.
        {{-900, 100, -600, 300}, 200, 100, {-900, 100, -700, 200}},
        {{-900, 100, -600, 300}, 65535, 65535, {10, 24, 1270, 990}},
    };
    for (const ZoomCase &c : cases) {
        platform::Rect r = zoomStandardState(c.content, 18, screens, usable, c.maxWidth, c.maxHeight);
        EXPECT_EQ(r.left, c.out.left) << c.content.left << "," << c.content.top;
        EXPECT_EQ(r.top, c.out.top) << c.content.left << "," << c.content.top;
        EXPECT_EQ(r.right, c.out.right) << c.content.left << "," << c.content.top;
        EXPECT_EQ(r.bottom, c.out.bottom) << c.content.left << "," << c.content.top;
    }
}

TEST(MacScreens, ThePointerStaysWhereItWasPut)
{
    LRMacDisplay d;
    d.setMouse(123, 45);
    int16_t x, y;
    d.queryMouse(x, y);
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, 45);
}

TEST(MacScreens, ThemeBackgroundIsFilledOncePerBrush)
{
    LRMacDisplay d;
    LRDrawable *tile = d.getThemeBackground(1, true);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->surface->getWidth(), 64);
    EXPECT_EQ(tile->surface->getColor(5, 5), 0xFFFFFFu);
    tile->surface->setColor(0, 0, 0x123456);
    EXPECT_EQ(d.getThemeBackground(2, false), tile); // the document brush either way
    EXPECT_EQ(tile->surface->getColor(0, 0), 0x123456u);
    d.getThemeBackground(3, true);
    EXPECT_NE(tile->surface->getColor(0, 0), 0x123456u);
}

TEST(MacScreens, CopyBitsBetweenPixmaps)
{
    LRMacDisplay d;
    LRDrawable *a = d.createPixmap(4, 4, 32), *b = d.createPixmap(4, 4, 8);
    a->surface->setColor(1, 1, 0xFF0000);
    d.copyBits(a, b, 1, 1, 2, 2, 0, 0, platform::notSrcCopy);
    EXPECT_EQ(b->surface->getColor(0, 0), 0x00FFFFu);
    EXPECT_EQ(b->surface->getColor(1, 1), 0xFFFFFFu);
    d.destroyPixmap(a);
    d.destroyPixmap(b);
}

// Primitives of the screen display drawn into 32-bit pixmaps and compared
// with reviewed reference pictures.
#include <gtest/gtest.h>

#include "tests/support/PixmapFixture.h"

namespace {

// Draws primitives through the fixture's display into a 96 by 64 pixmap and has the finished
// picture compared with a stored one found by name. SetUp makes the pixmap before each test, and
// each test ends in check. Foreground, line attributes, fill style and ink are state of the
// display that stays in force from call to call, so the order of the setters is part of what is
// drawn.
class MacPictures : public PixmapFixture {
protected:
    void SetUp() override { makePixmap(96, 64); }
    void check(const char *name) { checkPicture("display/mac", name); }
};

} // namespace

TEST_F(MacPictures, Shapes)
{
    display.setForeground(rgbColor(0x000000));
    display.drawRect(LRRect{2, 2, 20, 14});
    display.setLineAttributes(3, 0, 0, 0);
    display.drawRect(LRRect{28, 3, 20, 12});
    // Back to width 1, or the arc and round rectangle outlines below would be drawn three wide as
    // well.
    display.setLineAttributes(1, 0, 0, 0);
    display.setForeground(rgbColor(0xCC0000));
    display.fillArc(LRRect{54, 2, 18, 14}, 0, 360);
    display.setForeground(rgbColor(0x0000CC));
    display.drawArc(LRRect{76, 2, 18, 18}, 0, 360);
    display.setForeground(rgbColor(0x008800));
    display.fillRoundRect(LRRect{2, 22, 26, 18}, 7);
    display.setForeground(rgbColor(0x000000));
    display.drawRoundRect(LRRect{32, 22, 26, 18}, 11);
    display.setForeground(rgbColor(0x884400));
    display.fillArc(LRRect{62, 22, 30, 30}, 30, 120);
    display.setForeground(rgbColor(0x000000));
    display.drawArc(LRRect{62, 22, 30, 30}, 200, 100);
    // The points go round the star by every second tip, so the outline crosses itself and the
    // picture also pins how the fill treats the middle, which the outline winds round twice.
    LRPoint star[5] = {{14, 44}, {20, 62}, {4, 50}, {24, 50}, {8, 62}};
    display.setForeground(rgbColor(0x6600AA));
    display.fillPolygon(star, 5);
    display.setForeground(rgbColor(0x000000));
    LRPoint zigzag[5] = {{30, 60}, {38, 46}, {46, 60}, {54, 46}, {60, 58}};
    display.setLineAttributes(2, 0, 0, 0);
    display.drawLines(zigzag, 5);
    check("shapes");
}

TEST_F(MacPictures, PatternsAndInks)
{
    display.setForeground(rgbColor(0x000000));
    display.setFillStyle(FS_STIPPLED, nullptr, 0, 0);
    display.fillRect(LRRect{2, 2, 28, 28});
    LRDrawable *tile = display.createPixmap(6, 6, 32);
    // The stripes have a period of 6, the same as the tile's side, so they run on unbroken from
    // one tile to the next: x 6 in row 0 would give 0, just as x 0 does.
    for (int y = 0; y < 6; y++)
        for (int x = 0; x < 6; x++)
            tile->surface->setColor(x, y, (x + y) % 6 < 2 ? 0x2255CC : 0xDDEEFF);
    display.setFillStyle(FS_TILED, tile, 1, 1);
    display.fillRoundRect(LRRect{34, 2, 28, 28}, 9);
    // Solid again for the grounds and ink shapes below, and so that the tile is no longer the fill
    // when it is destroyed.
    display.setFillStyle(FS_SOLID, nullptr, 0, 0);
    display.setLineAttributes(1, 2, 0, 0);
    display.drawRect(LRRect{66, 2, 28, 28});
    display.setLineAttributes(1, 0, 0, 0);
    // Inks over a striped ground: reverse, blend and addMax.
    for (int x = 0; x < 96; x += 8) {
        // x 0, 16, 32 and so on give the dark stripe, x 8, 24, 40 the yellow one; each ink shape
        // is wide enough to cross both.
        display.setForeground(rgbColor(x % 16 ? 0xFFCC00 : 0x003366));
        display.fillRect(LRRect{int16_t(x), 34, 8, 28});
    }
    display.setForeground(rgbColor(0x000000));
    display.setInk(INK_REVERSE);
    display.fillArc(LRRect{2, 36, 28, 24}, 0, 360);
    display.setForeground(rgbColor(0xFF0000));
    display.setInk(INK_BLEND);
    display.fillRect(LRRect{34, 36, 28, 24});
    display.setForeground(rgbColor(0x00FF00));
    display.setInk(INK_ADD_MAX);
    display.fillRoundRect(LRRect{66, 36, 28, 24}, 5);
    display.setInk(INK_SRC_COPY);
    display.destroyPixmap(tile);
    check("patterns-inks");
}

TEST_F(MacPictures, MaskedImages)
{
    LRDrawable *image = display.createPixmap(24, 24, 32);
    LRDrawable *bits = display.createPixmap(24, 24, 1);
    LRDrawable *alpha = display.createPixmap(24, 24, 8);
    for (int y = 0; y < 24; y++)
        for (int x = 0; x < 24; x++) {
            // Red grows with x and green with y, so a shifted or flipped copy changes the picture.
            // The largest value is 23 * 10 = 230, which stays within its byte.
            image->surface->setColor(x, y, uint32_t(x * 10) << 16 | uint32_t(y * 10) << 8 | 0x80);
            // A disc about (12, 12): (12, 2) gives 100 and is set, (12, 1) gives 121 and is clear.
            bits->surface->setPixel(x, y, (x - 12) * (x - 12) + (y - 12) * (y - 12) < 120 ? 1 : 0);
            // Runs from 0 in column 0 to exactly 255 in column 23; column 11 gives 2805 / 23 =
            // 121, rounded down.
            alpha->surface->setPixel(x, y, uint32_t(x * 255 / 23));
        }
    display.setForeground(rgbColor(0x000000));
    // Lines behind the images make visible where a mask lets the ground through.
    for (int y = 0; y < 64; y += 4)
        display.drawLine(0, int16_t(y), 95, int16_t(y));
    display.drawImage(nullptr, image, 0, 0, 24, 24, 4, 4, nullptr, INK_SRC_COPY);
    display.drawImage(bits, image, 0, 0, 24, 24, 36, 4, nullptr, INK_SRC_COPY);
    display.drawImage(alpha, image, 0, 0, 24, 24, 68, 4, nullptr, INK_SRC_COPY);
    display.drawImage(bits, image, 0, 0, 24, 24, 4, 36, nullptr, INK_NOT_SRC_COPY);
    // The one copy that starts inside the image, at 4, 4, and takes only 16 by 16 of it.
    display.drawImage(alpha, image, 4, 4, 16, 16, 40, 40, nullptr, INK_BLEND);
    display.destroyPixmap(image);
    display.destroyPixmap(bits);
    display.destroyPixmap(alpha);
    check("masked-images");
}

// Images drawn through the screen display into small pixmaps: the blend
// functions, every way of drawing (the display's copy with an ink and a
// 1-bit mask, the software blend with alpha), clipping, and a card picture
// compared with a reviewed reference.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/mac/LRMacDisplay.h"
#include "images/LRImage.h"
#include "images/LRImageBlend.h"
#include "platform/Raster.h"
#include "tests/stacks/StackFixture.h"
#include "tests/support/PictureCompare.h"
#include "tests/support/RgbColor.h"

namespace {

// The blend rule written the long way, one channel at a time.
uint32_t blendByChannel(unsigned level, uint32_t s, uint32_t d)
{
    // At level 0 the formula below would give the three channels of d as well, since d * 256 >> 8
    // is d. The case that needs a branch of its own is 255.
    if (level == 0)
        return d;
    // The two weights add up to 256, so at 255 the destination would still count for 1: white over
    // black would give 255 * 255 >> 8 = 254, not 255.
    if (level == 255)
        return s;
    uint32_t out = 0;
    // Each channel is masked out before it is weighted, and the weights sum to 256, so a result is
    // at most 255 and cannot spill into the channel above.
    for (int shift = 0; shift <= 16; shift += 8)
        out |= (((s >> shift & 0xFF) * level + (d >> shift & 0xFF) * (256 - level)) >> 8) << shift;
    return out;
}

TEST(LRBlendTable, EveryLevelFollowsTheRule)
{
    // The top bytes are zero here on purpose: blendByChannel returns s or d whole at levels 255
    // and 0, while the table clears the top byte, as the last case of EdgeLevels shows.
    const uint32_t samples[] = {0x000000, 0xFFFFFF, 0xFF8000, 0x0080FF, 0x123456, 0xFEDCBA, 0x7F7F7F, 0x010203};
    for (unsigned level = 0; level < 256; level++)
        for (uint32_t s : samples)
            for (uint32_t d : samples)
            {
                // The table entry and the inline function are both held to the same rule, for 256
                // levels and 64 colour pairs each. The first mismatch ends the test.
                ASSERT_EQ(LRblendtable[level](s, d), blendByChannel(level, s, d))
                    << "level " << level << " s " << std::hex << s << " d " << d;
                ASSERT_EQ(blendPixel(level, s, d), blendByChannel(level, s, d)) << "inline, level " << level;
            }
}

// Expected values worked out by hand, so that they don't lean on blendByChannel. For level 128 the
// red is (255 * 128 + 1 * 128) >> 8 = 0x80, the green 255 * 128 >> 8 = 0x7F and the blue 3 * 128
// >> 8 = 1.
TEST(LRBlendTable, EdgeLevels)
{
    struct Case {
        unsigned level;
        uint32_t s, d, expected;
    } cases[] = {
        {0, 0xFFFFFF, 0x123456, 0x123456},   // the destination
        {255, 0x123456, 0xFFFFFF, 0x123456}, // the source
        {128, 0xFF0000, 0x01FF03, 0x807F01}, // the mean rounded down
        {127, 0xFFFFFF, 0x000000, 0x7E7E7E}, // blendLevel 50, white over black
        {2, 0xFFFFFF, 0x000000, 0x010101},   // (s + 127 d) >> 7
        {1, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF},
        {0, 0xFF000000, 0xAA000001, 0x000001}, // the top byte is always 0
    };
    for (const Case &c : cases)
        EXPECT_EQ(LRblendtable[c.level](c.s, c.d), c.expected) << c.level;
}

// An image's blend level is the percentage of the destination that stays, turned into a source
// weight of 0 to 255 and rounded down: at 30, 70 * 255 / 100 = 178.5 gives 178. The pixel's alpha
// then scales that weight: 127 * 128 / 255 = 63.7 gives 63.
TEST(LRBlendTable, ImageAndPixelLevels)
{
    EXPECT_EQ(imageBlendLevel(LR_INK_BLEND, 50), 127);
    EXPECT_EQ(imageBlendLevel(LR_INK_BLEND, 0), 255);
    EXPECT_EQ(imageBlendLevel(LR_INK_BLEND, 100), 0);
    EXPECT_EQ(imageBlendLevel(LR_INK_BLEND, 30), 178);
    // With an ink other than blend the level of 30 has no effect and the source counts in full.
    EXPECT_EQ(imageBlendLevel(INK_SRC_COPY, 30), 255);
    EXPECT_EQ(pixelBlendLevel(255, 0), 0);
    EXPECT_EQ(pixelBlendLevel(255, 77), 77);
    EXPECT_EQ(pixelBlendLevel(127, 255), 127);
    EXPECT_EQ(pixelBlendLevel(127, 128), 63);
}

// Packs pixels as image data: four bytes each, a zero byte and then red, green and blue. Shifting
// the value makes the order the same on any host.
std::string bytesOf(const std::vector<uint32_t> &pixels)
{
    std::string out;
    for (uint32_t p : pixels)
        out += {'\0', char(p >> 16), char(p >> 8), char(p)};
    return out;
}

class LRImageDrawTest : public StackFixture {
protected:
    void SetUp() override
    {
        StackFixture::SetUp();
        // The display is swapped before a test places an image, so that code reaching it through
        // the global finds the same object as the display member.
        delete LRdisplay;
        display = new LRMacDisplay;
        LRdisplay = display;
    }
    void TearDown() override
    {
        // The pixmaps are destroyed through the display, so this has to come before the base class
        // takes its own things down.
        for (LRDrawable *&p : pixmaps)
            display->destroyPixmap(p);
        StackFixture::TearDown();
    }

    // An open image of one row of pixels at the card's top left corner.
    LRImage *image(const std::vector<uint32_t> &pixels, int16_t x = 0, int16_t y = 0, uint16_t height = 1)
    {
        LRImage *made = place<LRImage>(card, "pic");
        // The pixels are given row by row from the top, and their count has to be a multiple of
        // the height: 9 pixels with height 3 make a width of 3.
        uint16_t width = uint16_t(pixels.size() / height);
        made->setRect(LRRect{x, y, width, height});
        made->setFlag(IF_ALWAYS_BUFFER, true);
        set(made, P_IMAGE_DATA, bytesOf(pixels));
        made->open();
        return made;
    }
    // Sets a property from text. The failure check returns from this helper alone, so a test goes
    // on after a property was refused.
    static void set(LRImage *on, int which, const std::string &value)
    {
        LRExecContext ctxt;
        // The length is passed along because mask and alpha values contain zero bytes, which would
        // cut off a C string.
        ctxt.copyText(value.data(), uint32_t(value.size()));
        ASSERT_EQ(on->setProperty(0, which, ctxt, LRStringRef(), LRStringRef(), false), ES_NORMAL);
    }
    // A pixmap of the depth filled with a colour, made the draw target.
    LRDrawable *target(uint16_t width, uint16_t height, uint32_t fill, uint16_t depth = 32)
    {
        // The fill is written straight into the surface, so an ink, colour or clip left in the
        // display has no part in it. TearDown destroys the pixmap.
        LRDrawable *p = display->createPixmap(width, height, depth);
        pixmaps.push_back(p);
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++)
                p->surface->setColor(x, y, fill);
        display->setDrawTarget(p, 0);
        return p;
    }
    static std::vector<uint32_t> row(LRDrawable *p, int y = 0)
    {
        std::vector<uint32_t> out;
        for (int x = 0; x < p->surface->getWidth(); x++)
            out.push_back(p->surface->getColor(x, y));
        return out;
    }
    // Draws into the display's current target; the pixmap passed in gives just the size of the
    // clip. It must already be the draw target, or the picture ends up elsewhere.
    void drawCard(LRImage *pic, LRDrawable *to)
    {
        pic->drawClipped(display, LRRect{0, 0, to->surface->getWidth(), to->surface->getHeight()});
    }

    LRMacDisplay *display = nullptr;
    std::vector<LRDrawable *> pixmaps;
};

} // namespace

TEST_F(LRImageDrawTest, InksAndBlendLevelsThroughTheDisplay)
{
    // Orange over azure, one pixel; blend without alpha is the display's
    // own transfer with the blend weight, rounded to nearest.
    struct Case {
        const char *ink;
        int blendLevel; // -1: not set
        uint32_t source;
        // The display's blend at level 25 has a source weight of 191 out of 255: red 255 becomes
        // 0xBF, blue 255 of the destination becomes 64 = 0x40, and green, 0x80 on both sides,
        // stays. addMax and adMin take the larger and the smaller value of each channel.
        uint32_t expected;
    } cases[] = {
        {"srcCopy", -1, 0xFF8000, 0xFF8000},
        {"blend", 50, 0xFF8000, 0x7F8080},
        {"blend", 25, 0xFF8000, 0xBF8040},
        {"blend", 0, 0xFF8000, 0xFF8000},   // the source whole
        {"blend", 100, 0xFF8000, 0x0080FF}, // the destination
        {"addMax", -1, 0xFF8000, 0xFF80FF},
        {"adMin", -1, 0xFF8000, 0x008000},
        {"notSrcCopy", -1, 0xFF8000, 0x007FFF},
        {"transparent", -1, 0xFFFFFF, 0x0080FF},
        {"transparent", -1, 0xFF8000, 0xFF8000},
        {"noop", -1, 0xFF8000, 0x0080FF},
    };
    for (const Case &c : cases) {
        LRImage *pic = image({c.source});
        if (c.blendLevel >= 0)
            set(pic, P_BLEND_LEVEL, std::to_string(c.blendLevel));
        set(pic, P_INK, c.ink);
        // Made after the picture, since decoding a picture leaves the display without a draw
        // target.
        LRDrawable *to = target(1, 1, 0x0080FF);
        drawCard(pic, to);
        EXPECT_EQ(row(to)[0], c.expected) << c.ink << " " << c.blendLevel;
    }
}

TEST_F(LRImageDrawTest, MasksAndAlphaDecideWhichPixelsChangeAndHowMuch)
{
    struct Case {
        const char *what;
        // One byte per pixel, 1 for a pixel that is drawn. The strings are built with a length
        // because of their zero bytes.
        std::string mask;  // maskData, or empty
        std::string alpha; // alphaData, or empty
        int blendLevel;    // -1: plain ink
        // White over black tells the two ways of drawing apart. At level 50 the display gives
        // 0x7F, while the software blend with alpha 0xFF gives 255 * 127 >> 8 = 0x7E. With alpha
        // 0x80 the weight falls to 63, and 255 * 63 >> 8 = 0x3E.
        std::vector<uint32_t> expected;
    } cases[] = {
        {"1-bit mask", std::string("\x01\0\x01", 3), "", -1, {0xFFFFFF, 0x000000, 0xFF8000}},
        {"mask and blend", std::string("\0\x01\x01", 3), "", 50, {0x000000, 0x7F7F7F, 0x7F4000}},
        {"alpha", "", std::string("\xFF\x80\0", 3), -1, {0xFFFFFF, 0x7F7F7F, 0x000000}},
        {"alpha and blend", "", std::string("\xFF\x80\0", 3), 50, {0x7E7E7E, 0x3E3E3E, 0x000000}},
    };
    for (const Case &c : cases) {
        LRImage *pic = image({0xFFFFFF, 0xFFFFFF, 0xFF8000});
        if (!c.mask.empty())
            set(pic, P_MASK_DATA, c.mask);
        if (!c.alpha.empty()) {
            set(pic, P_ALPHA_DATA, c.alpha);
            ASSERT_NE(pic->getAlphaBuffer(), nullptr) << c.what;
        }
        if (c.blendLevel >= 0)
            set(pic, P_BLEND_LEVEL, std::to_string(c.blendLevel));
        LRDrawable *to = target(3, 1, 0x000000);
        drawCard(pic, to);
        EXPECT_EQ(row(to), c.expected) << c.what;
    }
}

TEST_F(LRImageDrawTest, AlphaOverAnEightBitTargetDithersThroughTheCube)
{
    // Half-strength grey 0x7F goes to 0x66 and carries its error of 25 to
    // the next pixel, which becomes 0x99; dontDither carries nothing.
    for (bool dither : {true, false}) {
        LRImage *pic = image({0xFFFFFF, 0xFFFFFF});
        set(pic, P_DONT_DITHER, dither ? "false" : "true");
        set(pic, P_ALPHA_DATA, std::string("\x80\x80", 2));
        LRDrawable *to = target(2, 1, 0x000000, 8);
        drawCard(pic, to);
        // The cube's steps are 0x33 apart. 127 is nearest to 102 = 0x66; with the error of 25
        // added the second pixel is 152, nearest to 153 = 0x99.
        std::vector<uint32_t> expected = dither ? std::vector<uint32_t>{0x666666, 0x999999}
                                                : std::vector<uint32_t>{0x666666, 0x666666};
        EXPECT_EQ(row(to), expected) << dither;
    }
}

TEST_F(LRImageDrawTest, TheSoftwareBlendStaysInsideTargetClipAndPicture)
{
    LRImage *pic = image({0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, 0, 0, 2);
    set(pic, P_ALPHA_DATA, std::string("\x80\x80\x80\x80", 4));
    LRDrawable *to = target(3, 3, 0x000000);
    // Source offsets past the picture, destinations off the target and a
    // part wider than both: only what lies in all of them is blended.
    pic->blendInto(display, 1, 1, 40, 40, 2, 2, to, 255);
    pic->blendInto(display, 9, 0, 2, 2, 0, 0, to, 255);
    pic->blendInto(display, 0, 0, 2, 2, -1, -1, to, 255);
    // The first call reaches just the picture's pixel (1, 1), which goes to (2, 2). The second
    // starts beyond the picture's width of 2 and changes nothing. The third, shifted by -1, puts
    // pixel (1, 1) at (0, 0).
    EXPECT_EQ(row(to, 0), (std::vector<uint32_t>{0x7F7F7F, 0, 0}));
    EXPECT_EQ(row(to, 1), (std::vector<uint32_t>{0, 0, 0}));
    EXPECT_EQ(row(to, 2), (std::vector<uint32_t>{0, 0, 0x7F7F7F}));
    display->setClip(LRRect{1, 0, 1, 3});
    pic->blendInto(display, 0, 0, 2, 2, 0, 0, to, 255);
    // The clip is column 1 alone. The pixel at (0, 0) keeps its 0x7F; blended a second time it
    // would be (255 * 128 + 127 * 128) >> 8 = 0xBF.
    EXPECT_EQ(row(to, 0), (std::vector<uint32_t>{0x7F7F7F, 0x7F7F7F, 0}));
    EXPECT_EQ(row(to, 1), (std::vector<uint32_t>{0, 0x7F7F7F, 0}));
    // A 1-bit target is left as it was.
    LRDrawable *bits = target(2, 2, 0xFFFFFF, 1);
    pic->blendInto(display, 0, 0, 2, 2, 0, 0, bits, 255);
    EXPECT_EQ(row(bits), (std::vector<uint32_t>{0xFFFFFF, 0xFFFFFF}));
}

TEST_F(LRImageDrawTest, EmptyImagesAndNoopDrawNothing)
{
    LRImage *empty = place<LRImage>(card, "empty");
    empty->setRect(LRRect{0, 0, 0, 0});
    empty->open();
    // Unlike the empty one, this image has a size but was given no image data.
    LRImage *unset = place<LRImage>(card, "unset");
    unset->setRect(LRRect{0, 0, 2, 1});
    unset->open();
    LRDrawable *to = target(2, 1, 0x123456);
    drawCard(empty, to);
    unset->draw(display, LRRect{0, 0, 2, 1});
    empty->drawCentered(display, 1, 0, to);
    EXPECT_EQ(row(to), (std::vector<uint32_t>{0x123456, 0x123456}));
    // Ink noop draws the selection handles only.
    LRImage *pic = image({0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000,
                          0xFF0000},
                         0, 0, 3);
    set(pic, P_INK, "noop");
    pic->select();
    LRDrawable *big = target(3, 3, 0x000000);
    pic->draw(display, LRRect{0, 0, 3, 3});
    // The handles may cover some of the pixels, so the check is that none has the picture's red,
    // not that all are still black.
    for (int y = 0; y < 3; y++)
        for (uint32_t p : row(big, y))
            EXPECT_NE(p, 0xFF0000u);
}

TEST_F(LRImageDrawTest, DrawnCentredAndIntoPorts)
{
    // The image's own place at 5, 5 lies outside the target and must not matter. Centred on x = 2
    // with a width of 2, the picture starts at x = 1.
    LRImage *pic = image({0x112233, 0x445566}, 5, 5);
    LRDrawable *to = target(4, 1, 0x000000);
    pic->drawCentered(display, 2, 0, to);
    EXPECT_EQ(row(to), (std::vector<uint32_t>{0, 0x112233, 0x445566, 0}));
    LRDrawable *imagePort = display->createPixmap(4, 1, 32);
    LRDrawable *maskPort = display->createPixmap(4, 1, 1);
    pixmaps.push_back(imagePort);
    pixmaps.push_back(maskPort);
    pic->drawIntoPorts(imagePort, maskPort, LRRect{0, 0, 4, 1});
    EXPECT_EQ(row(imagePort), (std::vector<uint32_t>{0, 0x112233, 0x445566, 0}));
    // There is nothing to compare here; the call passes by returning with both ports null.
    pic->drawIntoPorts(nullptr, nullptr, LRRect{0, 0, 4, 1});
}

TEST_F(LRImageDrawTest, TheMaskBecomesARegion)
{
    LRImage *plain = image({1, 2});
    EXPECT_EQ(plain->maskToRegion(), nullptr);
    // Three pixels wide and two high, so the mask's six bytes read as rows 1 1 0 and 0 0 1.
    LRImage *pic = image({1, 2, 3, 4, 5, 6}, 0, 0, 2);
    set(pic, P_MASK_DATA, std::string("\x01\x01\0\0\0\x01", 6));
    LRRegion region = pic->maskToRegion();
    ASSERT_NE(region, nullptr);
    display->setClipRegion(region);
    LRDrawable *to = target(3, 2, 0x000000);
    // Set once the new target is in place, so that the fill below runs under the region. The whole
    // target is filled, and what turns white is the region's shape.
    display->setClipRegion(region);
    display->setForeground(rgbColor(0xFFFFFF));
    display->fillRect(LRRect{0, 0, 3, 2});
    EXPECT_EQ(row(to, 0), (std::vector<uint32_t>{0xFFFFFF, 0xFFFFFF, 0}));
    EXPECT_EQ(row(to, 1), (std::vector<uint32_t>{0, 0, 0xFFFFFF}));
    // The region belongs to the caller of maskToRegion, who has to destroy it.
    display->destroyRegion(region);
}

TEST_F(LRImageDrawTest, ACardWithMaskedAndBlendedImages)
{
    // A card of coloured stripes; a disc-masked gradient, a picture with an
    // alpha ramp, and a blend-ink picture at level 30 with a border.
    const uint16_t width = 80, height = 40;
    LRDrawable *to = target(width, height, 0xFFFFFF);
    for (int x = 0; x < width; x += 10) {
        display->setForeground(rgbColor(x % 20 ? 0xFFCC33 : 0x2255AA));
        display->fillRect(LRRect{int16_t(x), 0, 10, height});
    }
    std::vector<uint32_t> gradient;
    std::string disc, ramp;
    for (int y = 0; y < 24; y++)
        for (int x = 0; x < 24; x++) {
            // Red grows across and green grows down, from 0 to 230, over a constant blue, so a
            // shifted or flipped picture shows in the comparison.
            gradient.push_back(uint32_t(x * 10) << 16 | uint32_t(y * 10) << 8 | 0x60);
            // A disc around (12, 12): at a distance of 11 the square is 121 and the pixel is in,
            // at 12 it is 144 and out, so row 0 and column 0 are masked away.
            disc += char((x - 12) * (x - 12) + (y - 12) * (y - 12) < 130 ? 1 : 0);
            // The alpha runs from 0 in the first column to exactly 255 in the last, x = 23.
            ramp += char(x * 255 / 23);
        }
    LRImage *masked = image(gradient, 2, 8, 24);
    set(masked, P_MASK_DATA, disc);
    LRImage *faded = image(gradient, 28, 8, 24);
    set(faded, P_ALPHA_DATA, ramp);
    LRImage *blended = image(gradient, 54, 8, 24);
    set(blended, P_BLEND_LEVEL, "30");
    set(blended, P_SHOW_BORDER, "true");
    set(blended, P_BORDER_WIDTH, "1");
    // Decoding leaves the display without a target.
    display->setDrawTarget(to, 0);
    for (LRImage *pic : {masked, faded, blended})
        drawCard(pic, to);
    // The comparison returns an empty text when the card matches, otherwise what is wrong with it.
    std::string problem = compareWithReference(*to->surface, "images", "card-images");
    EXPECT_TRUE(problem.empty()) << problem;
}

TEST_F(LRImageDrawTest, ALockedImageDrawsScaledToItsRectangle)
{
    // The pixels, mask and alpha are scaled together.
    LRImage *pic = image({0xFF0000, 0x0000FF});
    set(pic, P_ALPHA_DATA, std::string("\xFF\x80", 2));
    set(pic, P_LOCK_LOCATION, "true");
    pic->setRect(LRRect{0, 0, 4, 2});
    LRDrawable *to = target(4, 2, 0x000000);
    drawCard(pic, to);
    // Each source pixel covers a block of 2 by 2 with no mixing at the seam. The blue's alpha of
    // 0x80 travels with it: 255 * 128 >> 8 = 0x7F over black.
    for (int y = 0; y < 2; y++)
        EXPECT_EQ(row(to, y), (std::vector<uint32_t>{0xFF0000, 0xFF0000, 0x00007F, 0x00007F})) << y;
}

/*
 * Checks pixel access, geometry strings, image scaling and the exchange of scaled pixmaps, without
 * the engine fixture. Buffer lays an image header over bytes the test owns, so a result can be
 * read both as raw bytes and through getPixel. The scaling tests write source pixels, let the
 * sizes of the two buffers set the ratio, and read the target back. Lines are scaled as rows and
 * as columns, because the two directions can round differently.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "display/LRDisplay.h"

namespace {

// An image buffer over owned bytes.
struct Buffer {
    // image.data points into bytes, so a copied Buffer would still point at the storage of the one
    // it was copied from.
    LRImageBuffer image;
    std::vector<uint8_t> bytes;
    // A depth of 0 means the same as bitsPerPixel. The two differ for planar images, such as 1 bit
    // per pixel with a depth of 2.
    Buffer(uint16_t width, uint16_t height, uint8_t bitsPerPixel, uint8_t depth = 0)
    {
        image.width = width;
        image.height = height;
        image.bitsPerPixel = bitsPerPixel;
        image.depth = depth != 0 ? depth : bitsPerPixel;
        // Rounds the row up to whole 32-bit words: 10 pixels of 1 bit give (10 + 31) / 32 = 1
        // word, 4 bytes.
        image.bytesPerRow = ((uint32_t(bitsPerPixel) * width + 31) / 32) * 4;
        // Planes exist at 1 bit per pixel and follow one another, each bytesPerRow * height long.
        int planes = bitsPerPixel == 1 ? image.depth : 1;
        // Zeroed, so pixels a test does not set read as 0.
        bytes.assign(size_t(image.bytesPerRow) * height * planes, 0);
        image.data = bytes.data();
    }
    // The pixels of one row, left to right.
    std::vector<uint32_t> row(uint16_t y) const
    {
        std::vector<uint32_t> out;
        for (uint16_t x = 0; x < image.width; x++)
            out.push_back(LRDisplay::getPixel(&image, x, y));
        return out;
    }
    // pixels may be shorter than the row, which leaves the rest as it was, but must not be longer
    // than the image is wide.
    void setRow(uint16_t y, const std::vector<uint32_t> &pixels)
    {
        for (uint16_t x = 0; x < pixels.size(); x++)
            LRDisplay::setPixel(&image, x, y, pixels[x]);
    }
};

TEST(LRPixelsTest, GetPixelAtEveryDepth)
{
    Buffer planes(8, 1, 1, 2); // two planes of 4 bytes each
    planes.bytes[0] = 0x80;    // plane 0, pixel 0
    planes.bytes[4] = 0x40;    // plane 1, pixel 1
    // Plane 0 holds the high bit of the value: a pixel set there alone reads 2, and one set in
    // plane 1 alone reads 1.
    EXPECT_EQ(LRDisplay::getPixel(&planes.image, 0, 0), 2u);
    EXPECT_EQ(LRDisplay::getPixel(&planes.image, 1, 0), 1u);
    EXPECT_EQ(LRDisplay::getPixel(&planes.image, 2, 0), 0u);

    Buffer two(8, 1, 2);
    // 0xE4 is 11 10 01 00 in binary; read from the low end, the pairs are 0, 1, 2, 3.
    two.bytes[0] = 0xE4; // pixels 0-3 from the low bits: 0, 1, 2, 3
    EXPECT_EQ(two.row(0), (std::vector<uint32_t>{0, 1, 2, 3, 0, 0, 0, 0}));
    Buffer four(4, 1, 4);
    // Four-bit pixels also start at the low end, so 0x21 is pixel 1 and then pixel 2.
    four.bytes[0] = 0x21;
    EXPECT_EQ(LRDisplay::getPixel(&four.image, 0, 0), 1u);
    EXPECT_EQ(LRDisplay::getPixel(&four.image, 1, 0), 2u);

    Buffer eight(3, 2, 8);
    eight.setRow(1, {7, 200, 255});
    // Row 1 begins after the padded length of row 0: three pixels take 4 bytes, so pixel 1 of row
    // 1 is byte 5.
    EXPECT_EQ(eight.bytes[eight.image.bytesPerRow + 1], 200);
    EXPECT_EQ(eight.row(1), (std::vector<uint32_t>{7, 200, 255}));

    Buffer sixteen(2, 1, 16);
    // The second value uses the top bit, which must survive although it lies outside three 5-bit
    // channels.
    sixteen.setRow(0, {0x7C00, 0x801F});
    EXPECT_EQ(sixteen.row(0), (std::vector<uint32_t>{0x7C00, 0x801F}));
    Buffer wide(2, 2, 32);
    wide.setRow(1, {0x00FF8000, 0xFFFFFFFF});
    EXPECT_EQ(wide.row(1), (std::vector<uint32_t>{0x00FF8000, 0xFFFFFFFF}));
    EXPECT_EQ(wide.row(0), (std::vector<uint32_t>{0, 0}));

    Buffer bits(10, 1, 1);
    // One-bit pixels start at the high end, opposite to 2 and 4 bits: 1010 0000 is 0xA0, and
    // pixels 8 and 9 open the next byte as 0xC0.
    bits.setRow(0, {1, 0, 1, 0, 0, 0, 0, 0, 1, 1});
    EXPECT_EQ(bits.bytes[0], 0xA0);
    EXPECT_EQ(bits.bytes[1], 0xC0);
    // Clearing pixel 0 must leave its neighbours alone: 0xA0 without the top bit is 0x20.
    LRDisplay::setPixel(&bits.image, 0, 0, 0);
    EXPECT_EQ(bits.bytes[0], 0x20);
}

TEST(LRPixelsTest, UnsupportedDepthAnswersZero)
{
    Buffer odd(2, 1, 24);
    odd.bytes[0] = 0xFF;
    // Capturing starts before the call, so the message for the unsupported depth is compared
    // exactly and stays out of the test's output.
    testing::internal::CaptureStderr();
    EXPECT_EQ(LRDisplay::getPixel(&odd.image, 0, 0), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "LRImage: ERROR unsupported depth 24\n");
}

// A screen of known size, since negative offsets are counted from its right and bottom edges.
class ScreenDisplay : public LRDisplay {
public:
    uint16_t getWidth() override { return 1024; }
    uint16_t getHeight() override { return 768; }
};

struct GeometryCase {
    const char *text;
    bool ok;
    LRRect expected; // from a start of 1, 2, 100 x 50
};

TEST(LRPixelsTest, ParseGeometry)
{
    // Parts left out keep their starting values. A negative offset places the far edge: y is 768 -
    // 20 - 50 = 698, and x is 1024 - 10 - 100 = 914. In the oversized case the width 99999 is held
    // to 65535, the height -5 to 0, x to 32767 and y to -32768.
    const GeometryCase cases[] = {
        {"=100x200+10+20", true, {10, 20, 100, 200}},
        {"=100x200", true, {1, 2, 100, 200}},
        {"300x400+5+6", true, {5, 6, 300, 400}},
        {"+10-20", true, {10, 698, 100, 50}},
        {"-10+0", true, {914, 0, 100, 50}},
        {"x60", true, {1, 2, 100, 60}},
        {"=99999x-5+40000-70000", true, {32767, -32768, 65535, 0}}, // held to the fields' ranges
        {"=100x", false, {}},
        {"=100x200+10+20junk", false, {}},
        {"=100x200+10*", false, {}},
        {"+", false, {}},
        {"abc", false, {}},
        {"", false, {}},
    };
    ScreenDisplay display;
    for (const GeometryCase &c : cases) {
        // A new rectangle for each case, because a parse writes into it and the next case expects
        // the starting values.
        LRRect rect = {1, 2, 100, 50};
        EXPECT_EQ(display.parseGeometry(c.text, rect), c.ok) << c.text;
        // When parsing fails only the answer is checked; what the rectangle then holds is left
        // open.
        if (c.ok) {
            EXPECT_EQ(rect, c.expected) << c.text;
        }
    }
    LRRect rect = {1, 2, 100, 50};
    EXPECT_FALSE(display.parseGeometry(nullptr, rect));
}

// The lengths of the two vectors are the widths of source and target, so a case states its own
// ratio.
struct RowCase {
    std::vector<uint32_t> source;
    std::vector<uint32_t> expected;
};

// Pixels a, b, c, ... as 1, 2, 3, ...
TEST(LRPixelsTest, NearestNeighbourRows)
{
    const RowCase cases[] = {
        {{1, 2, 3, 4}, {1, 3}},
        {{1, 2}, {1, 1, 2, 2}},
        {{1, 2, 3}, {1, 1, 2, 2, 3, 3}},
        {{1, 2, 3, 4}, {1, 2, 3, 4}},          // equal sizes copy unchanged
        {{1, 2, 3, 4, 5}, {1, 1, 2, 3, 4, 5}}, // no source pixel is lost
        {{1, 2, 3}, {1, 3}},
        {{5}, {5, 5, 5}},
        {{1, 2, 3, 4, 5, 6}, {3}},
    };
    // The same cases at three pixel sizes; the values are small enough to fit the narrowest.
    for (uint8_t bpp : {8, 16, 32}) {
        for (const RowCase &c : cases) {
            Buffer from(uint16_t(c.source.size()), 1, bpp), to(uint16_t(c.expected.size()), 1, bpp);
            from.setRow(0, c.source);
            LRDisplay::scaleImage(&from.image, &to.image);
            EXPECT_EQ(to.row(0), c.expected) << int(bpp) << " bits, " << c.source.size() << " to "
                                             << c.expected.size();
        }
    }
    // Bits keep their order across bytes.
    Buffer bits(10, 1, 1), wider(20, 1, 1);
    // Ten pixels doubled to twenty cross byte borders in both source and target, which would
    // expose a wrong bit order or a lost carry between bytes.
    bits.setRow(0, {1, 0, 0, 1, 1, 0, 1, 0, 0, 1});
    LRDisplay::scaleImage(&bits.image, &wider.image);
    EXPECT_EQ(wider.row(0), (std::vector<uint32_t>{1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 1, 1, 0, 0, 0,
                                                   0, 1, 1}));
    // Four-bit rows scale in whole bytes: pixel pairs.
    Buffer nibbles(4, 1, 4), doubled(8, 1, 4);
    // The bytes 0x21 0x43 hold the pixels 1, 2, 3, 4. Doubling whole bytes gives 21 21 43 43, so
    // the pairs repeat and not the single pixels.
    nibbles.bytes[0] = 0x21;
    nibbles.bytes[1] = 0x43;
    LRDisplay::scaleImage(&nibbles.image, &doubled.image);
    EXPECT_EQ(doubled.row(0), (std::vector<uint32_t>{1, 2, 1, 2, 3, 4, 3, 4}));
}

TEST(LRPixelsTest, NearestNeighbourColumns)
{
    // A 1-pixel-wide image whose rows are 1, 2, 3.
    auto column = [](const std::vector<uint32_t> &values, uint16_t height) {
        Buffer from(1, uint16_t(values.size()), 8), to(1, height, 8);
        for (uint16_t y = 0; y < values.size(); y++)
            LRDisplay::setPixel(&from.image, 0, y, values[y]);
        LRDisplay::scaleImage(&from.image, &to.image);
        std::vector<uint32_t> out;
        for (uint16_t y = 0; y < height; y++)
            out.push_back(LRDisplay::getPixel(&to.image, 0, y));
        return out;
    };
    EXPECT_EQ(column({1, 2, 3}, 3), (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(column({1, 2, 3}, 6), (std::vector<uint32_t>{1, 1, 2, 2, 3, 3}));
    // Going from 5 to 6, a column repeats its middle pixel, while the row case above repeats its
    // first. The two directions place the extra pixel differently.
    EXPECT_EQ(column({1, 2, 3, 4, 5}, 6), (std::vector<uint32_t>{1, 2, 3, 3, 4, 5}));
    EXPECT_EQ(column({1, 2, 3, 4}, 2), (std::vector<uint32_t>{1, 3}));
}

struct FilteredCase {
    std::vector<uint32_t> source;
    std::vector<uint32_t> expected;
};

TEST(LRPixelsTest, FilteredRowsAndColumns)
{
    // The ends of a line stay on its end pixels and the rest is spaced evenly between them: 0 to
    // 255 over three pixels has 127.5 in the middle, rounded to 128, and over four it moves in
    // steps of 85. A single output pixel is the mean, (10 + 20 + 30 + 40) / 4 = 25.
    const FilteredCase cases[] = {
        {{0, 255}, {0, 128, 255}},
        {{0, 255}, {0, 85, 170, 255}},
        {{100, 100, 100}, {100, 100, 100, 100, 100, 100, 100}},
        {{100, 100, 100, 100, 100}, {100, 100}},
        {{10, 20, 30, 40}, {25}}, // one output: the mean
        {{7}, {7, 7}},
        {{0, 255, 0, 255}, {0, 255, 0, 255}},
    };
    LRDisplay display;
    for (const FilteredCase &c : cases) {
        uint16_t n = uint16_t(c.source.size()), m = uint16_t(c.expected.size());
        Buffer from(n, 1, 8), to(m, 1, 8);
        from.setRow(0, c.source);
        display.scaleImageFiltered(&from.image, &to.image);
        EXPECT_EQ(to.row(0), c.expected) << n << " to " << m;
        // The same line stood on end.
        Buffer tall(1, n, 8), tallTo(1, m, 8);
        for (uint16_t y = 0; y < n; y++)
            LRDisplay::setPixel(&tall.image, 0, y, c.source[y]);
        display.scaleImageFiltered(&tall.image, &tallTo.image);
        for (uint16_t y = 0; y < m; y++)
            EXPECT_EQ(LRDisplay::getPixel(&tallTo.image, 0, y), c.expected[y]) << n << " to " << m;
    }
    // A spline through a step overshoots; its values are held to 0-255.
    Buffer step(6, 1, 8), smooth(17, 1, 8), small(4, 1, 8);
    // The sharp step from 0 to 255 pushes a spline below 0 and above 255 beside it. Stored in a
    // byte without a limit, such a value would wrap round to the other end of the scale.
    step.setRow(0, {0, 0, 0, 255, 255, 255});
    display.scaleImageFiltered(&step.image, &smooth.image);
    std::vector<uint32_t> row = smooth.row(0);
    EXPECT_EQ(row.front(), 0u);
    EXPECT_EQ(row.back(), 255u);
    for (size_t i = 1; i < row.size(); i++)
        EXPECT_LE(row[i], 255u);
    display.scaleImageFiltered(&step.image, &small.image);
    EXPECT_EQ(small.row(0).front(), 0u);
    // Shrinking blends neighbours, so the bright end may fall a little short of 255.
    EXPECT_GE(small.row(0).back(), 250u);
}

TEST(LRPixelsTest, FilteredChannelsAndBits)
{
    LRDisplay display;
    Buffer from(2, 1, 32), to(3, 1, 32);
    // Blue fades into red. Halfway, both channels are 127.5, rounded to 0x80, which gives
    // 0x800080; the 0xFF in the sources' top bytes is not carried over.
    from.setRow(0, {0xFF000000 | 0x0000FF, 0xFF000000 | 0xFF0000});
    display.scaleImageFiltered(&from.image, &to.image);
    // Each channel on its own; the top byte stays 0.
    EXPECT_EQ(to.row(0), (std::vector<uint32_t>{0x0000FF, 0x800080, 0xFF0000}));

    Buffer bits(2, 1, 1), moreBits(4, 1, 1);
    // Between 0 and 1 the four outputs lie at 0, 1/3, 2/3 and 1, which come out as the bits 0, 0,
    // 1, 1.
    bits.setRow(0, {0, 1});
    display.scaleImageFiltered(&bits.image, &moreBits.image);
    EXPECT_EQ(moreBits.row(0), (std::vector<uint32_t>{0, 0, 1, 1}));

    // Different bits per pixel or an empty size change nothing.
    Buffer eight(2, 1, 8), untouched(2, 1, 32), empty(0, 1, 8);
    eight.setRow(0, {9, 9});
    // The fives are markers: a scaling that wrongly went ahead would overwrite them with something
    // made from the nines.
    untouched.setRow(0, {5, 5});
    display.scaleImageFiltered(&eight.image, &untouched.image);
    display.scaleImageFiltered(&eight.image, &empty.image);
    EXPECT_EQ(untouched.row(0), (std::vector<uint32_t>{5, 5}));
}

TEST(LRPixelsTest, ResizeImagePixmapsKeepsTheUnscaledOnes)
{
    LRDisplay display;
    LRDrawable *image = display.createPixmap(4, 4, 32), *mask = display.createPixmap(4, 4, 1);
    // The calls below change the pointers passed to them, so the first ones are remembered for
    // comparison.
    LRDrawable *first = image, *firstMask = mask;
    LRDrawable *unscaledImage = nullptr, *unscaledMask = nullptr;
    LRImageBuffer *maskBuffer = nullptr, *alpha = display.createImage(8, 4, 4, true, 9, false);
    LRImageBuffer *firstAlpha = alpha, *unscaledAlpha = nullptr;
    // Scales 4 x 4 to 8 x 2. The originals move into the unscaled slots, while image, mask and
    // alpha come back as the scaled versions.
    display.resizeImagePixmaps(image, mask, 8, 2, unscaledMask, unscaledImage, 4, 4, maskBuffer,
                               alpha, unscaledAlpha, false);
    EXPECT_EQ(unscaledImage, first);
    EXPECT_EQ(unscaledMask, firstMask);
    EXPECT_EQ(unscaledAlpha, firstAlpha);
    ASSERT_NE(image, nullptr);
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->width, 8);
    // The last pixel of the 8 x 2 result. The alpha was filled with 9 throughout, and an even area
    // keeps its value when scaled.
    EXPECT_EQ(LRDisplay::getPixel(alpha, 7, 1), 9u);
    ASSERT_NE(maskBuffer, nullptr);
    EXPECT_EQ(maskBuffer->bitsPerPixel, 1);
    // Back at the first size the first pixmaps are current again.
    display.resizeImagePixmaps(image, mask, 4, 4, unscaledMask, unscaledImage, 4, 4, maskBuffer,
                               alpha, unscaledAlpha, true);
    EXPECT_EQ(image, first);
    EXPECT_EQ(mask, firstMask);
    EXPECT_EQ(alpha, firstAlpha);
    // Once the originals are current again their slots are cleared, so an image is not held under
    // two names and destroyed twice.
    EXPECT_EQ(unscaledImage, nullptr);
    EXPECT_EQ(unscaledAlpha, nullptr);
    display.destroyPixmap(image);
    display.destroyPixmap(mask);
    display.destroyImage(alpha);
    display.destroyImage(maskBuffer);
}

} // namespace

/*
 * Checks how an image stores, turns, crops, saves and exports its pixels, and how a stack bounds
 * the decoded pictures it holds. Pixels go in through the imageData property and come back either
 * through it or from the live pixmap. Palette storage is reached in steps: readPixels turns the
 * open picture into indices, compressData stores them, and reopening decodes what was stored.
 * Saved records are loaded into other images and compared byte for byte. The last tests lower a
 * global bound on decoded pixels, which their fixture puts back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <random>
#include <string>
#include <vector>

#include "core/LRBinary.h"
#include "images/LRDecodedPictures.h"
#include "images/LRImage.h"
#include "images/LRRunLength.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "objects/LRPropertyValues.h"
#include "platform/Raster.h"
#include "system/LRStream.h"
#include "tests/stacks/StackFixture.h"

namespace {

// Access to the image's palette for the tests.
class TestImage : public LRImage {
public:
    // Returns the list itself and not a copy, so a test sees the palette as it stands after each
    // call on the image.
    std::vector<LRColor> &palette() { return colors; }
};

// The bytes of a 32-bit pixel list in the order imageData uses.
std::string imageDataOf(const std::vector<uint32_t> &pixels)
{
    // Each pixel gives a zero byte, then red, green and blue: 0x010203 becomes 00 01 02 03. The
    // top byte of the pixel is not carried over.
    std::string out;
    for (uint32_t p : pixels)
        out += {'\0', char(p >> 16), char(p >> 8), char(p)};
    return out;
}

// An image without a pixmap gives an empty list, so comparing with expected pixels also fails when
// nothing was decoded. The buffer belongs to this function and is destroyed before it returns.
std::vector<uint32_t> pixelsOf(LRImage *image)
{
    std::vector<uint32_t> out;
    LRDrawable *pixmap = image->getImagePixmap();
    if (pixmap == nullptr)
        return out;
    LRImageBuffer *buffer = LRdisplay->getImage(pixmap, 0, 0, pixmap->surface->getWidth(),
                                                pixmap->surface->getHeight(), false);
    for (uint16_t y = 0; y < buffer->height; y++)
        for (uint16_t x = 0; x < buffer->width; x++)
            out.push_back(LRDisplay::getPixel(buffer, x, y));
    LRdisplay->destroyImage(buffer);
    return out;
}

std::string saveBytes(LRImage *image)
{
    // The stream writes to this FILE and the bytes are read back through the same one, so the
    // stream is flushed before the rewind and closed only after the last read. The check on save
    // is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    FILE *file = tmpfile();
    LRStream *stream = openStreamOnFile(file);
    EXPECT_EQ(image->save(stream), 0);
    flushStream(stream);
    std::string bytes;
    rewind(file);
    // An int, so that a 0xFF byte in the record is not taken for EOF.
    int c;
    while ((c = fgetc(file)) != EOF)
        bytes += char(c);
    closeStream(stream);
    return bytes;
}

// Loads a record after its tag byte; the stream status.
int loadBytes(LRImage *image, const std::string &record, const char *version = "2.4")
{
    // A byte after the record stands for the next record's tag.
    std::string bytes = record.substr(1) + '\0';
    // The record must hold at least its tag byte, or the substr above throws. The stream is closed
    // while bytes still exists, so it cannot be left pointing at freed memory.
    LRStream *stream = openMemoryStream(bytes.data(), uint32_t(bytes.size()));
    int r = image->load(stream, version);
    closeStream(stream);
    return r;
}

// Supplies images on the fixture's card and a way to fill them. Tests often place several images
// in one run, all of the same name, and so work through the pointers returned and not by name.
class LRImageTest : public StackFixture {
protected:
    TestImage *image(uint16_t width, uint16_t height, int16_t x = 10, int16_t y = 10)
    {
        TestImage *made = place<TestImage>(card, "pic");
        made->setRect(LRRect{x, y, width, height});
        // Open images decode at once rather than when first drawn.
        made->setFlag(IF_ALWAYS_BUFFER, true);
        return made;
    }
    // The image's rectangle has to be set first, since the data carries no width or height of its
    // own. A failed ASSERT here ends only this helper, and the calling test goes on.
    void setData(LRImage *on, const std::vector<uint32_t> &pixels)
    {
        std::string data = imageDataOf(pixels);
        LRExecContext ctxt;
        ctxt.copyText(data.data(), uint32_t(data.size()));
        ASSERT_EQ(on->setProperty(0, P_IMAGE_DATA, ctxt, LRStringRef(), LRStringRef(), false), ES_NORMAL);
    }
};

} // namespace

TEST_F(LRImageTest, ImageDataIsStoredAndReadBackForEverySize)
{
    // A 5 x 5 picture is small but still stored.
    for (uint16_t side : {1, 5, 6}) {
        TestImage *pic = image(side, 5);
        std::vector<uint32_t> pixels;
        // The largest factor is 29, giving 29, 87 and 145 in the three channels. None carries into
        // the next, so every pixel is distinct and a shifted or swapped one shows.
        for (int i = 0; i < side * 5; i++)
            pixels.push_back(uint32_t(i * 0x010305));
        setData(pic, pixels);
        // Pixels set as imageData are stored as a single block even when they have few colours;
        // the palette test further down gets one block per colour only after compressData.
        EXPECT_EQ(pic->getStoredBlocks().size(), 1u) << side;
        EXPECT_EQ(propertyText(pic, P_IMAGE_DATA), imageDataOf(pixels)) << side;
        EXPECT_EQ(pic->getStoredWidth(), side);
        EXPECT_EQ(pic->getImagePixmap(), nullptr) << "a closed image frees what it decoded";
    }
}

TEST_F(LRImageTest, ShortImageDataFillsWhatItHasAndAZeroRectStoresNothing)
{
    TestImage *pic = image(2, 2);
    LRExecContext ctxt;
    ctxt.copyText("\0\xFF\0\0\0\0\xFF\0", 8); // two rows of one pixel each
    ASSERT_EQ(pic->setProperty(0, P_IMAGE_DATA, ctxt, LRStringRef(), LRStringRef(), false), ES_NORMAL);
    // Eight bytes over two rows are four bytes, or one pixel, per row. Red and green land in the
    // first column, and the second column stays 0.
    EXPECT_EQ(propertyText(pic, P_IMAGE_DATA), imageDataOf({0xFF0000, 0, 0x00FF00, 0}));
    TestImage *empty = image(0, 3);
    setData(empty, {1, 2, 3});
    EXPECT_TRUE(empty->getStoredBlocks().empty());
    EXPECT_EQ(propertyText(empty, P_IMAGE_DATA), "");
}

TEST_F(LRImageTest, MaskDataMakesAMaskThatIsStoredAndReadBack)
{
    TestImage *pic = image(3, 1);
    setData(pic, {0x111111, 0x222222, 0x333333});
    // An image without a mask reports every pixel as opaque.
    EXPECT_EQ(propertyText(pic, P_MASK_DATA), std::string(3, '\xFF'));
    LRExecContext ctxt;
    ctxt.copyText("\x01\0\x01", 3);
    ASSERT_EQ(pic->setProperty(0, P_MASK_DATA, ctxt, LRStringRef(), LRStringRef(), false), ES_NORMAL);
    EXPECT_FALSE(pic->getStoredMask().empty());
    // The 1 that went in comes back as 0xFF, so mask data is normalised and not echoed. The pixel
    // masked out also reads as 0 in the imageData below, its 0x222222 gone.
    EXPECT_EQ(propertyText(pic, P_MASK_DATA), std::string("\xFF\0\xFF", 3));
    EXPECT_EQ(propertyText(pic, P_IMAGE_DATA), imageDataOf({0x111111, 0, 0x333333}));
}

TEST_F(LRImageTest, ThePaletteIsTheColoursMetInOrderUpTo256)
{
    // The counts lie on both sides of two limits: up to 8 colours are stored one block per colour,
    // up to 256 as indices in one block, and 257 no longer fit a palette.
    for (uint32_t distinct : {2u, 9u, 256u, 257u}) {
        TestImage *pic = image(uint16_t(distinct), 2);
        std::vector<uint32_t> pixels;
        for (uint32_t row = 0; row < 2; row++)
            for (uint32_t i = 0; i < distinct; i++)
                pixels.push_back(((distinct - i) * 0x0103) & 0xFFFFFF);
        setData(pic, pixels);
        // Reading the pixels back into a palette, then storing them indexed.
        pic->open();
        LRImageBuffer *indices = pic->readPixels(true);
        ASSERT_NE(indices, nullptr);
        if (distinct <= 256) {
            ASSERT_EQ(pic->palette().size(), distinct);
            // An 8-bit channel is widened by 257, which takes 0xFF to 0xFFFF. With 256 colours the
            // first is 0x010300, whose red of 1 becomes 257.
            EXPECT_EQ(pic->palette()[0].red, uint16_t(((distinct * 0x0103) >> 16 & 0xFF) * 257));
            // The buffer holds palette indices, not colours: x 1 of the second row is the second
            // colour met, so index 1.
            EXPECT_EQ(LRDisplay::getPixel(indices, 1, 1), 1u);
            EXPECT_FALSE(pic->getFlag(IF_TRUE_COLOR));
        } else {
            EXPECT_TRUE(pic->palette().empty());
            EXPECT_TRUE(pic->getFlag(IF_TRUE_COLOR));
        }
        pic->compressData(indices);
        LRdisplay->destroyImage(indices);
        size_t blocks = distinct <= 8 ? distinct : 1;
        EXPECT_EQ(pic->getStoredBlocks().size(), blocks) << distinct;
        // Reopening decodes from the blocks just stored; without it the comparison would look at
        // the pixels from before compressData.
        pic->reopen(false);
        EXPECT_EQ(pixelsOf(pic), pixels) << distinct << " colours decode to the same pixels";
        pic->close();
    }
}

TEST_F(LRImageTest, NineColoursOfWidthThreeStoreTwoBytesPerRow)
{
    TestImage *pic = image(3, 3);
    std::vector<uint32_t> pixels;
    // Nine is the smallest count that is stored as packed indices. The colours are met in rising
    // order, so pixel i has index i.
    for (uint32_t i = 0; i < 9; i++)
        pixels.push_back(i * 0x111111);
    setData(pic, pixels);
    pic->open();
    LRImageBuffer *indices = pic->readPixels(true);
    ASSERT_NE(indices, nullptr);
    pic->compressData(indices);
    LRdisplay->destroyImage(indices);
    const auto &block = pic->getStoredBlocks()[0];
    std::vector<uint8_t> packed(6);
    EXPECT_EQ(rleDecode(block.data(), uint32_t(block.size()), packed.data(), 6), 6u);
    // Two indices share a byte, the first in the low half, and each row starts a new byte. The row
    // 0 1 2 packs to 0x10 0x02, 3 4 5 to 0x43 0x05 and 6 7 8 to 0x76 0x08: three rows of two
    // bytes.
    EXPECT_EQ(packed, (std::vector<uint8_t>{0x10, 0x02, 0x43, 0x05, 0x76, 0x08}));
    pic->close();
}

TEST_F(LRImageTest, TheRecordReadsBackByteForByte)
{
    TestImage *pic = image(4, 3, 20, 30);
    pic->setId(7);
    setData(pic, {1, 1, 1, 2, 3, 3, 3, 3, 4, 5, 6, 7});
    EXPECT_EQ(setProperty(pic, P_HOTSPOT, "2,3"), "");
    EXPECT_EQ(setProperty(pic, P_ANGLE, "90"), "");
    EXPECT_EQ(setProperty(pic, P_BLEND_LEVEL, "30"), "");
    std::string record = saveBytes(pic);
    ASSERT_GT(record.size(), 1u);
    EXPECT_EQ(uint8_t(record[0]), 14);
    // The ink byte carries the blend level: 0x80 | 30.
    EXPECT_NE(record.find('\x9E'), std::string::npos);
    // The target starts with another size and none of the settings, so what is compared below must
    // come from the record.
    TestImage *back = image(1, 1);
    ASSERT_EQ(loadBytes(back, record), 0);
    EXPECT_EQ(back->getInk(), LR_INK_BLEND);
    EXPECT_EQ(back->getBlendLevel(), 30);
    EXPECT_EQ(back->getAngle(), 90);
    EXPECT_EQ(back->getHotX(), 2);
    EXPECT_EQ(back->getHotY(), 3);
    EXPECT_EQ(back->getStoredBlocks(), pic->getStoredBlocks());
    // Saving the loaded image again also covers the fields that have no check of their own above.
    EXPECT_EQ(saveBytes(back), record);
}

TEST_F(LRImageTest, ARecordThatIsCutOrClaimsTooMuchFailsWithoutHarm)
{
    TestImage *pic = image(3, 2);
    setData(pic, {1, 2, 3, 4, 5, 6});
    std::string record = saveBytes(pic);
    // Starts at 1 because loadBytes takes off the tag. It stops two bytes short of the whole,
    // since loadBytes adds a zero byte at the end, and a record lacking only its last byte would
    // be brought back to full length by it.
    for (size_t cut = 1; cut + 1 < record.size(); cut++) {
        // A fresh image for each length, so that no load starts from what a failed one left
        // behind, and each half-loaded image is also destroyed.
        TestImage scratch;
        EXPECT_NE(loadBytes(&scratch, record.substr(0, cut)), 0) << cut;
    }
    // A block size of 4 GB with 20 bytes after it.
    std::string huge = record;
    // Found by counting back from the end: eight bytes that follow the block, the block itself,
    // and the four bytes of its size.
    size_t sizeAt = huge.size() - 4 - 4 - pic->getStoredBlocks()[0].size() - 4;
    huge.replace(sizeAt, 4, "\xFF\xFF\xFF\xFF");
    TestImage scratch;
    EXPECT_NE(loadBytes(&scratch, huge), 0);
}

TEST_F(LRImageTest, StoredSizesTheDataCannotFillGiveNoPixels)
{
    TestImage *pic = image(3, 2);
    setData(pic, {1, 2, 3, 4, 5, 6});
    std::string record = saveBytes(pic);
    TestImage *back = image(1, 1);
    // The rectangle claims 4000 x 4000 pixels for a few bytes of data.
    std::string big = record;
    // The rectangle is stored as four 16-bit numbers, high byte first: 10, 10, 3, 2. The length of
    // 8 is needed because the text starts with a zero byte.
    size_t rectAt = big.find(std::string("\0\x0A\0\x0A\0\x03\0\x02", 8));
    ASSERT_NE(rectAt, std::string::npos);
    // Skips x and y and overwrites width and height; 0x0FA0 is 4000. The load still succeeds, as
    // the mismatch with the data only matters once the picture is decoded.
    big.replace(rectAt + 4, 4, "\x0F\xA0\x0F\xA0");
    ASSERT_EQ(loadBytes(back, big), 0);
    back->open();
    EXPECT_EQ(back->getImagePixmap(), nullptr);
    back->close();
    // Past the pixels any picture holds, the pixels asked for are refused,
    // and the result says why.
    big.replace(rectAt + 4, 4, "\x27\x10\x27\x10");
    // 0x2710 is 10000, so this record claims 100 million pixels.
    TestImage *huge = image(1, 1);
    ASSERT_EQ(loadBytes(huge, big), 0);
    // Emptied first, so that the message found below comes from this read.
    LRresult->clear(false);
    EXPECT_TRUE(propertyText(huge, P_IMAGE_DATA).empty());
    EXPECT_EQ(std::string(LRresult->getText().view()), "out of memory");
}

TEST_F(LRImageTest, RotationStartsFromTheUnscaledPixels)
{
    TestImage *pic = image(3, 2);
    std::vector<uint32_t> pixels = {1, 2, 3, 4, 5, 6};
    setData(pic, pixels);
    pic->open();
    EXPECT_EQ(setProperty(pic, P_ANGLE, "90"), "");
    // The top-left pixel goes to the bottom-left of the 2 x 3 result.
    EXPECT_EQ(pixelsOf(pic), (std::vector<uint32_t>{3, 6, 2, 5, 1, 4}));
    // About the centre: x moves by half of 3 - 2 plus 1, y by half of 2 - 3.
    EXPECT_EQ(pic->getRect(), (LRRect{11, 9, 2, 3}));
    // Angles count from the stored picture and do not add up. Turning the 90 degree result by
    // another 180 would give 4, 1, 5, 2, 6, 3 instead.
    EXPECT_EQ(setProperty(pic, P_ANGLE, "180"), "");
    EXPECT_EQ(pixelsOf(pic), (std::vector<uint32_t>{6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(setProperty(pic, P_ANGLE, "0"), "");
    EXPECT_EQ(pixelsOf(pic), pixels);
    // The rectangle is back exactly where it began, so the rounding of the half pixels does not
    // build up over several turns.
    EXPECT_EQ(pic->getRect(), (LRRect{10, 10, 3, 2}));
    pic->close();
}

TEST_F(LRImageTest, CompressingATurnedImageStoresTheTurnedPixels)
{
    TestImage *pic = image(3, 2);
    setData(pic, {1, 2, 3, 4, 5, 6});
    pic->open();
    EXPECT_EQ(setProperty(pic, P_ANGLE, "90"), "");
    LRImageBuffer *pixels = pic->readPixels(true);
    pic->compressData(pixels);
    LRdisplay->destroyImage(pixels);
    // The stored pixels are now the turned ones, so the angle has to go back to 0; if it stayed at
    // 90 the next decode would turn them a second time.
    EXPECT_EQ(pic->getAngle(), 0);
    EXPECT_FALSE(pic->getFlag(IF_ANGLE));
    EXPECT_EQ(pic->getStoredWidth(), 2);
    // Turning again starts from the stored, turned pixels.
    EXPECT_EQ(setProperty(pic, P_ANGLE, "270"), "");
    // The 90 degrees already in the stored pixels and these 270 make a full turn, which restores
    // the first order.
    EXPECT_EQ(pixelsOf(pic), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6}));
    pic->close();
}

TEST_F(LRImageTest, TurningByOtherAnglesGrowsTheCanvasOrKeepsALockedRect)
{
    TestImage *pic = image(100, 50);
    setData(pic, std::vector<uint32_t>(5000, 0xFFFFFF));
    pic->open();
    EXPECT_EQ(setProperty(pic, P_ANGLE, "30"), "");
    const LRRect &r = pic->getRect();
    // A 100 x 50 picture at 30 degrees needs about 100 cos 30 + 50 sin 30 = 111.6 across and 50
    // cos 30 + 100 sin 30 = 93.3 down.
    EXPECT_GT(r.width, 100);
    EXPECT_GT(r.height, 50);
    // The corners the turn uncovers are transparent.
    EXPECT_EQ(LRDisplay::getPixel(pic->getMaskBuffer(), 0, 0), 0u);
    pic->close();

    TestImage *locked = image(100, 50);
    locked->setFlag(F_LOCK_LOCATION, true);
    setData(locked, std::vector<uint32_t>(5000, 0xFFFFFF));
    locked->open();
    EXPECT_EQ(setProperty(locked, P_ANGLE, "45"), "");
    // At 45 degrees the turned picture would need about 106 x 106, but the lock keeps both the
    // place and the size.
    EXPECT_EQ(locked->getRect(), (LRRect{10, 10, 100, 50}));
    locked->close();

    // A single pixel is the smallest picture there is to turn. The angles take in quarter turns,
    // angles just beside a full turn, and ones between.
    TestImage *dot = image(1, 1);
    setData(dot, {0x123456});
    dot->open();
    for (const char *angle : {"1", "45", "90", "200", "359"})
        EXPECT_EQ(setProperty(dot, P_ANGLE, angle), "") << angle;
    dot->close();
}

TEST_F(LRImageTest, AnUnlockedImageTakesItsPictureSizeAboutItsCentre)
{
    TestImage *pic = image(2, 2);
    setData(pic, {1, 2, 3, 4});
    pic->setRect(LRRect{0, 0, 100, 100});
    pic->open();
    // The stored picture is still 2 x 2 although the rectangle was set to 100 x 100 afterwards.
    // Keeping the centre puts it at (100 - 2) / 2 = 49.
    EXPECT_EQ(pic->getRect(), (LRRect{49, 49, 2, 2}));
    pic->close();
}

TEST_F(LRImageTest, CroppingShiftsPixelsAndLeavesATransparentBand)
{
    TestImage *pic = image(3, 3);
    setData(pic, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    pic->open();
    // The area is in card coordinates. The image lies at 10,10, so an area from 9,9 uncovers one
    // row above and one column to the left, while 3, 6, 7, 8 and 9 fall outside it.
    LRRect area{9, 9, 3, 3};
    pic->crop(&area);
    EXPECT_EQ(pixelsOf(pic), (std::vector<uint32_t>{0, 0, 0, 0, 1, 2, 0, 4, 5}));
    EXPECT_EQ(propertyText(pic, P_MASK_DATA), std::string("\0\0\0\0\xFF\xFF\0\xFF\xFF", 9));
    LRRect thin{9, 9, 0, 2};
    pic->crop(&thin);
    // A width of 0 is raised to 1, so a crop always leaves a picture with pixels.
    EXPECT_EQ(pic->getRect().width, 1);
    pic->close();
}

TEST_F(LRImageTest, TextChoosesTheFormatByItsFirstBytes)
{
    struct Case {
        std::string bytes;
        const char *format;
    } cases[] = {
        {"GIF89a...", "gif"},
        {"\x89PNG\r\n\x1A\n", "png"},
        {"\xFF\xD8\xFF\xE0xx", "jpeg"},
        {"GIF8", "rle"}, // four bytes or fewer are run-length data
        {"plain bytes", "rle"},
    };
    for (const Case &c : cases) {
        TestImage *pic = image(2, 2);
        LRExecContext ctxt;
        ctxt.copyText(c.bytes.data(), uint32_t(c.bytes.size()));
        ASSERT_EQ(pic->setProperty(0, P_TEXT, ctxt, LRStringRef(), LRStringRef(), false), ES_NORMAL);
        EXPECT_EQ(propertyText(pic, P_PAINT_COMPRESSION), c.format) << c.bytes;
        // The text reads back unchanged whatever the format, even where the bytes hold no picture
        // that can be decoded.
        EXPECT_EQ(propertyText(pic, P_TEXT), c.bytes);
        // Decoders that are not there give no pixels, never a crash.
        pic->open();
        pic->close();
    }
}

TEST_F(LRImageTest, TheTextOfATrueColourImageMakesTheSamePicture)
{
    TestImage *from = image(2, 1);
    setData(from, {0x010203, 0x040506});
    // The target gets the same 2 x 1 rectangle before the text is set. The text does not begin
    // like a GIF, PNG or JPEG, so it counts as run-length data.
    TestImage *to = image(2, 1);
    std::string text = propertyText(from, P_TEXT);
    LRExecContext ctxt;
    ctxt.copyText(text.data(), uint32_t(text.size()));
    ASSERT_EQ(to->setProperty(0, P_TEXT, ctxt, LRStringRef(), LRStringRef(), false), ES_NORMAL);
    EXPECT_EQ(propertyText(to, P_IMAGE_DATA), imageDataOf({0x010203, 0x040506}));
}

TEST_F(LRImageTest, ThreeShearsKeepAFlatColourAndGiveTheTurnedSize)
{
    LRImageBuffer *flat = LRdisplay->createImage(32, 40, 20, true, 0, false);
    for (uint16_t y = 0; y < 20; y++)
        for (uint16_t x = 0; x < 40; x++)
            LRDisplay::setPixel(flat, x, y, 0x336699);
    // -330 is the same turn as 30 and must give the same size, so negative angles are brought into
    // range first.
    for (int angle : {30, 100, -330}) {
        LRImageBuffer *turned = rotateBitmap(flat, angle, 0);
        ASSERT_NE(turned, nullptr);
        // 30 degrees: floor(40 cos + 20 sin) + 1 by floor(20 cos + 40 sin) + 1;
        // 100 turns by 90 and shears by 10.
        if (angle == 100) {
            // The quarter turn makes 20 x 40, and the 10 degrees left give floor(20 cos 10 + 40
            // sin 10) + 1 = 27 by floor(40 cos 10 + 20 sin 10) + 1 = 43.
            EXPECT_EQ(turned->width, 27);
            EXPECT_EQ(turned->height, 43);
        } else {
            EXPECT_EQ(turned->width, 45);
            EXPECT_EQ(turned->height, 38);
        }
        // Shearing may blend neighbouring pixels, but inside a flat area that has to give exactly
        // the same colour again. The corner checked next is one the turn uncovers.
        EXPECT_EQ(LRDisplay::getPixel(turned, turned->width / 2, turned->height / 2), 0x336699u) << angle;
        EXPECT_EQ(LRDisplay::getPixel(turned, 0, 0), 0u) << angle;
        LRdisplay->destroyImage(turned);
    }
    LRdisplay->destroyImage(flat);
}

TEST_F(LRImageTest, ThePaletteIsTheColorsAndDecodesAgainWhenSet)
{
    TestImage *pic = image(2, 1);
    setData(pic, {0xFF0000, 0x0000FF});
    pic->open();
    // Pixels set as imageData have no palette yet. Reading them as indices, storing those and
    // reopening gives the image the two colours this test works on.
    LRImageBuffer *indices = pic->readPixels(true);
    ASSERT_NE(indices, nullptr);
    pic->compressData(indices);
    LRdisplay->destroyImage(indices);
    pic->reopen(false);
    auto get = [&](int which) {
        LRExecContext ctxt;
        EXPECT_EQ(pic->getProperty(0, which, ctxt, LRStringRef(), false), ES_NORMAL);
        return std::string(propertyValueText(ctxt).view());
    };
    // Hands back the status rather than checking it, because the lists further down are expected
    // to be refused.
    auto set = [&](int which, const std::string &value) {
        LRExecContext ctxt;
        ctxt.copyText(value.data(), uint32_t(value.size()));
        return pic->setProperty(0, which, ctxt, LRStringRef(), LRStringRef(), false);
    };
    EXPECT_EQ(get(P_COLORS), "255,0,0\n0,0,255");
    EXPECT_EQ(get(P_FORE_COLOR), "255,0,0");
    ASSERT_EQ(set(P_COLORS, "0,255,0\nyellow"), ES_NORMAL);
    // A colour set by name is reported by that name, not as numbers.
    EXPECT_EQ(get(P_COLORS), "0,255,0\nyellow");
    // No reopen is needed: setting the colours decodes the stored indices again with the new
    // palette.
    EXPECT_EQ(pixelsOf(pic), (std::vector<uint32_t>{0x00FF00, 0xFFFF00}));
    // The foreground colour is the first palette entry and the background colour the second, so
    // 10,20,30 replaces the yellow and its pixel becomes 0x0A141E.
    ASSERT_EQ(set(P_BACK_COLOR, "10,20,30"), ES_NORMAL);
    EXPECT_EQ(pixelsOf(pic), (std::vector<uint32_t>{0x00FF00, 0x0A141E}));
    // Exactly as many colours as the palette has.
    for (const char *bad : {"red", "red\nblue\ngreen", "red\n\nblue", "red\nnot a colour"}) {
        LRexecerrors->clear();
        EXPECT_EQ(set(P_COLORS, bad), ES_ERROR) << bad;
    }
    // A refused list changes nothing, not even the entries before the bad one: "red" is valid in
    // the last list, yet the first colour is still 0,255,0.
    EXPECT_EQ(get(P_COLORS), "0,255,0\n10,20,30");
    pic->close();
}

TEST_F(LRImageTest, ExportOfPaletteColoursWritesAPaletteThatPngcheckReads)
{
    // Two palette colours and a mask: a palette of three entries, the last
    // one white and fully transparent.
    TestImage *pic = image(3, 1);
    // The first and third pixels have the same red, but the mask hides the third. They need
    // different indices in the export, which is what the extra entry is for.
    setData(pic, {0xFF0000, 0x0000FF, 0xFF0000});
    LRExecContext mask;
    mask.copyText("\x01\x01\x00", 3);
    ASSERT_EQ(pic->setProperty(0, P_MASK_DATA, mask, LRStringRef(), LRStringRef(), false), ES_NORMAL);
    pic->open();
    LRImageBuffer *indices = pic->readPixels(true);
    ASSERT_NE(indices, nullptr);
    pic->compressData(indices);
    LRdisplay->destroyImage(indices);
    pic->reopen(false);
    ASSERT_FALSE(pic->getFlag(IF_TRUE_COLOR));
    LRExecContext value;
    ASSERT_EQ(pic->exportImage(nullptr, nullptr, value, PC_PNG), 0);
    std::string png(value.text.view());
    size_t plte = png.find("PLTE"), trns = png.find("tRNS");
    ASSERT_NE(plte, std::string::npos);
    ASSERT_NE(trns, std::string::npos);
    // The four bytes before a chunk's name are its length, high byte first. Three entries of three
    // bytes make 9, which fits the last of them.
    EXPECT_EQ(uint8_t(png[plte - 1]), 9u); // three entries
    // Skips the four letters of the name and the first two entries of three bytes to reach the
    // third.
    EXPECT_EQ(png.substr(plte + 4 + 6, 3), "\xFF\xFF\xFF");
    // Length 3, the name, then one alpha per entry: opaque, opaque, transparent. The explicit 11
    // keeps the zero bytes in the expected text.
    EXPECT_EQ(png.substr(trns - 4, 4 + 4 + 3), std::string("\0\0\0\x03tRNS\xFF\xFF\x00", 11));
    // An array and not a pointer to a literal, since mkstemp writes the final name over the X's.
    char name[] = "/tmp/lr_palette_XXXXXX";
    int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, png.data(), png.size()), ssize_t(png.size()));
    close(fd);
    // The status is 0 only if pngcheck is installed and accepts the file. The file is removed
    // afterwards either way, as a failed EXPECT does not end the test.
    EXPECT_EQ(std::system((std::string("pngcheck -q ") + name).c_str()), 0);
    unlink(name);
    pic->close();
}

namespace {

constexpr uint16_t kSide = 20;
// 400 pixels, held as 64 bits so that the multiples used for the bound are worked out at that
// width.
constexpr uint64_t kPicture = uint64_t(kSide) * kSide;

// The imageData of a picture that differs for each seed.
std::string pictureData(uint32_t seed)
{
    std::vector<uint32_t> pixels;
    // The products wrap at 32 bits and keep their low 24. The factor is odd, so all 400 pixels of
    // a picture are distinct, too many for a palette, and the seed shifts every one of them.
    for (uint32_t i = 0; i < kPicture; i++)
        pixels.push_back((i * 2654435761u + seed * 40503u) & 0xFFFFFF);
    return imageDataOf(pixels);
}

// Stacks hold room for three of the test's pictures.
class LRDecodedPicturesTest : public LRImageTest {
protected:
    void SetUp() override
    {
        LRImageTest::SetUp();
        // The bound is a global shared with other tests, so its value is saved before it becomes 3
        // x 400 = 1200 pixels.
        kept = LRstackpicturepixels;
        LRstackpicturepixels = 3 * kPicture;
    }
    void TearDown() override
    {
        // The fixture's objects go while the test's bound still holds; only then does the old
        // value return for the tests that follow.
        LRImageTest::TearDown();
        LRstackpicturepixels = kept;
    }

    // An image on the (closed) card holding the seed's picture, undecoded.
    LRImage *picture(uint32_t seed)
    {
        // Unlike the images of the base fixture, this one is not told to keep a buffer, so it
        // stays undecoded until a test asks for its pixmaps.
        LRImage *made = place<LRImage>(card);
        made->setRect(LRRect{0, 0, kSide, kSide});
        std::string data = pictureData(seed);
        LRExecContext ctxt;
        ctxt.copyText(data.data(), uint32_t(data.size()));
        EXPECT_EQ(made->setProperty(0, P_IMAGE_DATA, ctxt, LRStringRef(), LRStringRef(), false), ES_NORMAL);
        return made;
    }

    uint64_t kept = 0;
};

} // namespace

TEST_F(LRDecodedPicturesTest, PastTheBoundTheLeastRecentlyUsedClosedPicturesGoAndDecodeAgainTheSame)
{
    std::vector<LRImage *> pictures;
    for (uint32_t seed = 0; seed < 5; seed++)
        pictures.push_back(picture(seed));
    // The first is on an open card: it is never dropped.
    pictures[0]->open();
    for (LRImage *pic : pictures)
        pic->openPixmaps(); // as the first draw does
    // Pictures 0, 1 and 2 fill the bound. Decoding 3 drops 1, the oldest that is closed, and
    // decoding 4 drops 2, which leaves 0, 3 and 4.
    EXPECT_EQ(LRDecodedPictures::heldBy(pictures[0]), 3 * kPicture);
    EXPECT_NE(pictures[0]->getImagePixmap(), nullptr);
    EXPECT_EQ(pictures[1]->getImagePixmap(), nullptr);
    EXPECT_EQ(pictures[2]->getImagePixmap(), nullptr);
    EXPECT_NE(pictures[3]->getImagePixmap(), nullptr);
    EXPECT_NE(pictures[4]->getImagePixmap(), nullptr);
    // A drawn picture is used last: decoding another drops the one before.
    LRDecodedPictures::noteUsed(pictures[3]);
    // Picture 4 was decoded after 3, but noting a use of 3 makes 4 the oldest closed one, so it
    // gives way here.
    pictures[1]->openPixmaps();
    EXPECT_NE(pictures[3]->getImagePixmap(), nullptr);
    EXPECT_EQ(pictures[4]->getImagePixmap(), nullptr);
    // Every picture, dropped or not, reads back its own pixels.
    for (uint32_t seed = 0; seed < 5; seed++)
        EXPECT_EQ(propertyText(pictures[seed], P_IMAGE_DATA), pictureData(seed)) << seed;
    // Reading five pictures in turn decodes dropped ones again, and the total still keeps to the
    // bound.
    EXPECT_LE(LRDecodedPictures::heldBy(pictures[0]), 3 * kPicture);
}

TEST_F(LRDecodedPicturesTest, APictureWithoutRoomIsRefusedWithOutOfMemoryAndDecodesOnceThereIsRoom)
{
    // Three open pictures take up the whole bound, and none of them may be dropped, so a fourth
    // finds no room even though it would fit alone.
    std::vector<LRImage *> open;
    for (uint32_t seed = 0; seed < 3; seed++) {
        open.push_back(picture(seed));
        open.back()->open();
        open.back()->openPixmaps();
    }
    LRImage *late = picture(7);
    late->openPixmaps();
    EXPECT_EQ(late->getImagePixmap(), nullptr);
    EXPECT_TRUE(late->wasDecodeRefused());
    LRresult->clear(false);
    // Reading the property tries to decode once more. The refusal shows as empty data and as the
    // message in the result.
    EXPECT_EQ(propertyText(late, P_IMAGE_DATA), "");
    EXPECT_EQ(std::string(LRresult->getText().view()), "out of memory");
    // One picture larger than the whole bound is refused the same way.
    LRstackpicturepixels = kPicture - 1;
    // The bound is now 399 pixels for a picture of 400. The others are closed before it is
    // decoded, so its own size is the only thing in the way.
    LRImage *alone = picture(8);
    for (LRImage *pic : open)
        pic->close();
    alone->openPixmaps();
    EXPECT_TRUE(alone->wasDecodeRefused());
    LRstackpicturepixels = 3 * kPicture;
    // With the bound restored and the first three closed, there is room. The refusal was not
    // final: the same image decodes on the next request, and that clears its refused state.
    EXPECT_EQ(propertyText(late, P_IMAGE_DATA), pictureData(7));
    EXPECT_FALSE(late->wasDecodeRefused());
}

TEST_F(LRDecodedPicturesTest, ARecordLoadedThenDecodedAndDroppedSavesTheSameBytes)
{
    for (uint16_t compression : {PC_PNG, PC_RLE, PC_GIF}) {
        // The global setting is changed only while the picture is made and saved, then put back
        // before the loads, so the loaded images must keep the record's own form and not follow
        // the setting.
        uint16_t keptCompression = LRpaintcompression;
        LRpaintcompression = compression;
        std::string record = saveBytes(picture(1));
        LRpaintcompression = keptCompression;
        LRImage *never = place<LRImage>(card), *dropped = place<LRImage>(card);
        ASSERT_EQ(loadBytes(never, record), 0);
        ASSERT_EQ(loadBytes(dropped, record), 0);
        dropped->openPixmaps();
        // Three newer pictures fill the bound by themselves, so the loaded one, used longest ago,
        // has to go.
        for (uint32_t seed = 2; seed < 5; seed++)
            picture(seed)->openPixmaps();
        EXPECT_EQ(dropped->getImagePixmap(), nullptr) << compression;
        EXPECT_EQ(saveBytes(never), record) << compression;
        // Decoding and dropping leave the stored data as it was loaded; packing the pixels anew on
        // the way could change the bytes.
        EXPECT_EQ(saveBytes(dropped), record) << compression;
    }
}

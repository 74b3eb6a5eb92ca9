/*
 * Gives pictures to LRImage as raw pixel data, as encoded text, as named files and as bytes passed
 * to importFile, then reads them back through properties, the mask and the rectangle. Expected
 * pixels go through imageDataOf, so they compare directly with the text of P_IMAGE_DATA. The
 * fixture places images on a card, writes scratch files and afterwards removes them and resets the
 * global LRpaintcompression. Imports by file name report failure in the shared LRresult, not as a
 * property error, so the tests look at both.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/LRGlobals.h"
#include "images/LRImage.h"
#include "images/LRImageCodecs.h"
#include "script/LRVariable.h"
#include "tests/stacks/StackFixture.h"

namespace {

// Four bytes a pixel: a zero, then red, green and blue. Appending a list of characters keeps the
// zero, which a C string would end at: 0x0A1B2C becomes 00 0A 1B 2C.
std::string imageDataOf(const std::vector<uint32_t> &pixels)
{
    std::string out;
    for (uint32_t p : pixels)
        out += {'\0', char(p >> 16), char(p >> 8), char(p)};
    return out;
}

// The colours repeat after `distinct` pixels. For the counts used here the multiples stay
// different after the remainder, so a picture with enough pixels holds exactly that many colours:
// number 0 is black, number 1 is 0x0A1B2C and number 26 wraps round to 0x06C279.
std::vector<uint32_t> someColours(size_t count, uint32_t distinct)
{
    std::vector<uint32_t> pixels;
    for (size_t i = 0; i < count; i++)
        pixels.push_back(uint32_t(i % distinct) * 0x0A1B2C % 0xFFFFFF);
    return pixels;
}

// A 24-bit bitmap file of the pixels, rows bottom up.
std::string bitmapFile(const std::vector<uint32_t> &pixels, uint32_t width, uint32_t height)
{
    // Bitmap rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes
    // 16, a width of 7 needs 21 and takes 24.
    uint32_t stride = (width * 3 + 3) / 4 * 4;
    std::string bmp(54 + size_t(stride) * height, '\0');
    // Bitmap header fields are little-endian, so the low byte goes first whatever the host's byte
    // order.
    auto put32 = [&bmp](size_t at, uint32_t v) {
        for (int i = 0; i < 4; i++)
            bmp[at + i] = char(v >> (8 * i));
    };
    // The pixels start at 54, after a 14-byte file header and a 40-byte information header. Fields
    // not set here stay 0 from the string's fill, among them the compression field, which means
    // plain rows.
    bmp[0] = 'B', bmp[1] = 'M';
    put32(2, uint32_t(bmp.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    bmp[26] = 1, bmp[28] = 24;
    for (uint32_t y = 0; y < height; y++)
        for (uint32_t x = 0; x < width; x++) {
            uint32_t p = pixels[size_t(y) * width + x];
            // Row 0 of the picture lands in the last row of the file, and the bytes of a pixel go
            // blue, green, red.
            size_t at = 54 + size_t(height - 1 - y) * stride + x * 3;
            bmp[at] = char(p), bmp[at + 1] = char(p >> 8), bmp[at + 2] = char(p >> 16);
        }
    return bmp;
}

class LRImageFilesTest : public StackFixture {
protected:
    void TearDown() override
    {
        // The setting is a global that outlives the test, and a failed assertion can leave a test
        // before it resets the setting itself.
        LRpaintcompression = PC_RLE;
        for (const std::string &name : made)
            unlink(name.c_str());
        StackFixture::TearDown();
    }
    // A test that expects the size to come from the picture passes a width and height that differ
    // from it, so the rectangle or stored size can't match by chance.
    LRImage *image(uint16_t width, uint16_t height)
    {
        LRImage *pic = place<LRImage>(card, "pic");
        pic->setRect(LRRect{10, 10, width, height});
        pic->setFlag(IF_ALWAYS_BUFFER, true);
        return pic;
    }
    // The bytes are passed with their length because encoded pictures and pixel data contain zero
    // bytes. The assertion ends only this helper on failure; the calling test goes on.
    void setBytes(LRImage *pic, int which, const std::string &bytes)
    {
        LRExecContext ctxt;
        ctxt.copyText(bytes.data(), uint32_t(bytes.size()));
        ASSERT_EQ(pic->setProperty(0, which, ctxt, LRStringRef(), LRStringRef(), false), ES_NORMAL);
    }
    std::string file(const std::vector<uint8_t> &bytes, const char *suffix)
    {
        // The process id keeps test processes running at the same time apart, and the count of
        // files made so far keeps names apart within one test.
        std::string name = "/tmp/lr_image_files_" + std::to_string(getpid()) + "_" +
                           std::to_string(made.size()) + suffix;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before its name is handed out.
        std::ofstream(name, std::ios::binary)
            .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
        made.push_back(name);
        return name;
    }
    std::vector<std::string> made;
};

} // namespace

TEST_F(LRImageFilesTest, PaintCompressionStoresEditedPixelsInItsFormat)
{
    struct Case {
        uint16_t setting;
        const char *format;
        // Set for the formats whose decoded pixels must equal the originals. For the others only
        // the format name and the stored size are checked.
        bool exact;
    } cases[] = {{PC_GIF, "gif", false}, {PC_PNG, "png", true}, {PC_JPEG, "jpeg", false}, {PC_RLE, "rle", true}};
    std::vector<uint32_t> pixels = someColours(24 * 10, 40);
    for (const Case &c : cases) {
        // Chosen before the pixels are set, since the format is expected to be settled by the time
        // the property is read below.
        LRpaintcompression = c.setting;
        LRImage *pic = image(24, 10);
        setBytes(pic, P_IMAGE_DATA, imageDataOf(pixels));
        EXPECT_EQ(propertyText(pic, P_PAINT_COMPRESSION), c.format);
        // For the first three cases the close and reopen now run under a setting that differs from
        // the stored format, so decoding can't lean on the setting.
        LRpaintcompression = PC_RLE;
        // The stored file decodes again to the same pixels when the image
        // is closed and opened.
        pic->close();
        pic->open();
        if (c.exact) {
            EXPECT_EQ(propertyText(pic, P_IMAGE_DATA), imageDataOf(pixels)) << c.format;
        }
        EXPECT_EQ(pic->getStoredWidth(), 24);
        EXPECT_EQ(pic->getStoredHeight(), 10);
    }
}

TEST_F(LRImageFilesTest, TheTextOfAPNGWithAlphaGivesAMaskAndAlphaData)
{
    std::vector<uint32_t> pixels = someColours(4, 4);
    // In row order: (0,0) is opaque, (1,0) clear, (0,1) half transparent and (1,1) opaque.
    std::vector<uint8_t> alpha = {0xFF, 0, 128, 0xFF}, png;
    LREncodeInput in;
    in.width = 2, in.height = 2, in.pixels = pixels.data(), in.alpha = alpha.data();
    ASSERT_TRUE(encodePNG(in, 1.7, png));
    LRImage *pic = image(5, 5);
    setBytes(pic, P_TEXT, std::string(png.begin(), png.end()));
    EXPECT_EQ(propertyText(pic, P_PAINT_COMPRESSION), "png");
    pic->open();
    EXPECT_EQ(pic->getStoredWidth(), 2);
    ASSERT_NE(pic->getMaskBuffer(), nullptr);
    // The mask has one bit for a pixel: alpha 0 gives 0, while the partial alpha 128 at (0,1)
    // counts as inside. The exact values survive separately in the alpha data.
    EXPECT_EQ(LRDisplay::getPixel(pic->getMaskBuffer(), 1, 0), 0u);
    EXPECT_EQ(LRDisplay::getPixel(pic->getMaskBuffer(), 0, 1), 1u);
    // The length is given because the second byte is zero and would otherwise end the string.
    EXPECT_EQ(propertyText(pic, P_ALPHA_DATA), std::string("\xFF\x00\x80\xFF", 4));
    // Decoded straight into the pixmap: the pixel outside the mask is 0.
    EXPECT_EQ(propertyText(pic, P_IMAGE_DATA), imageDataOf({pixels[0], 0, pixels[2], pixels[3]}));
    pic->close();
}

TEST_F(LRImageFilesTest, FileNameImportsPicturesAndRefusesWhatItCannotRead)
{
    std::vector<uint32_t> pixels = someColours(6 * 3, 5);
    LREncodeInput in;
    in.width = 6, in.height = 3, in.pixels = pixels.data(), in.paletted = true;
    std::vector<uint8_t> gif, png;
    ASSERT_TRUE(encodeGIF(in, gif));
    ASSERT_TRUE(encodePNG(in, 1.7, png));
    std::string ppm = "P3 6 3 255\n";
    for (uint32_t p : pixels)
        ppm += std::to_string(p >> 16) + " " + std::to_string((p >> 8) & 0xFF) + " " + std::to_string(p & 0xFF) + "\n";
    // One picture in three encodings, so a single set of expected pixels serves them all.
    std::string files[] = {file(gif, ".gif"), file(png, ".png"),
                           file(std::vector<uint8_t>(ppm.begin(), ppm.end()), ".ppm")};
    for (const std::string &name : files) {
        LRImage *pic = image(40, 40);
        // Cleared so that text left by an earlier import can't be taken for this one's outcome.
        LRresult->clear(false);
        EXPECT_EQ(setProperty(pic, P_FILENAME, name.c_str()), "");
        EXPECT_EQ(std::string(LRresult->getText().view()), "") << name;
        // The import resizes the 40 x 40 image to the picture's 6 x 3.
        EXPECT_EQ(pic->getRect().width, 6) << name;
        EXPECT_EQ(pic->getRect().height, 3) << name;
        EXPECT_EQ(propertyText(pic, P_IMAGE_DATA), imageDataOf(pixels)) << name;
        EXPECT_EQ(propertyText(pic, P_FILENAME), name);
    }
    // A missing file, a short one, a cut PNG and a GIF of another version.
    std::vector<uint8_t> cut(png.begin(), png.begin() + long(png.size() / 2)), odd(gif);
    // Byte 4 is the second digit of the version, so the signature reads GIF88a.
    odd[4] = '8';
    std::string bad[] = {"/tmp/lr_no_such_picture.png", file({'P', '6'}, ".ppm"), file(cut, ".png"),
                         file(odd, ".gif")};
    for (const std::string &name : bad) {
        LRImage *pic = image(7, 8);
        LRresult->clear(false);
        // Setting the property raises no error even for a file that can't be read; the failure
        // shows only in the result, and the rectangle keeps its width.
        EXPECT_EQ(setProperty(pic, P_FILENAME, name.c_str()), "");
        EXPECT_EQ(std::string(LRresult->getText().view()), "could not open image") << name;
        EXPECT_EQ(pic->getRect().width, 7);
    }
}

TEST_F(LRImageFilesTest, AnAnimatedGIFHasAFrameForEachImageBlock)
{
    // Four pixels: red, then blue at x = 2 over it (index 0 transparent,
    // delay 10), written by hand and kept among the GIF fuzzer's seeds.
    std::ifstream in(std::string(LR_SOURCE_DIR) + "/fuzz/corpus/gif_fuzz/animated.gif", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // Also stops the test when the file could not be opened, as the string is then empty.
    ASSERT_EQ(bytes.size(), 95u);
    LRImage *pic = image(4, 1);
    setBytes(pic, P_TEXT, bytes);
    pic->open();
    EXPECT_EQ(propertyText(pic, P_FRAME_COUNT), "2");
    EXPECT_EQ(propertyText(pic, P_REPEAT_COUNT), "-1");
    EXPECT_EQ(propertyText(pic, P_IMAGE_DATA), imageDataOf({0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000}));
    EXPECT_EQ(setProperty(pic, P_CURRENT_FRAME, "2"), "");
    EXPECT_EQ(propertyText(pic, P_CURRENT_FRAME), "2");
    // Only x = 2 turns blue: the second frame's transparent pixels let the red of the first show
    // through.
    EXPECT_EQ(propertyText(pic, P_IMAGE_DATA), imageDataOf({0xFF0000, 0xFF0000, 0x0000FF, 0xFF0000}));
    pic->close();
}

// An always-buffered image that is not open yet keeps what the import's
// decode of a PNG or GIF file made, and shows it when it opens: the
// picture is decoded once. An animated GIF keeps its frames.
TEST_F(LRImageFilesTest, ImportedPNGAndGIFAreDecodedOnce)
{
    std::vector<uint32_t> pixels = someColours(4, 4);
    std::vector<uint8_t> alpha = {0xFF, 0, 128, 0xFF}, png;
    LREncodeInput in;
    in.width = 2, in.height = 2, in.pixels = pixels.data(), in.alpha = alpha.data();
    ASSERT_TRUE(encodePNG(in, 1.7, png));
    LRImage *pic = place<LRImage>(card, "png");
    pic->setFlag(IF_ALWAYS_BUFFER, true);
    // Called before open(), so the pixmap and mask found next can only come from the import
    // itself.
    ASSERT_EQ(pic->importFile("a.png", png.data(), png.size()), 0);
    EXPECT_NE(pic->getImagePixmap(), nullptr);
    ASSERT_NE(pic->getMaskBuffer(), nullptr);
    pic->open();
    EXPECT_EQ(propertyText(pic, P_PAINT_COMPRESSION), "png");
    EXPECT_EQ(LRDisplay::getPixel(pic->getMaskBuffer(), 1, 0), 0u);
    EXPECT_EQ(propertyText(pic, P_ALPHA_DATA), std::string("\xFF\x00\x80\xFF", 4));
    // Decoded straight into the pixmap: the pixel outside the mask is 0.
    EXPECT_EQ(propertyText(pic, P_IMAGE_DATA), imageDataOf({pixels[0], 0, pixels[2], pixels[3]}));
    pic->close();

    std::ifstream gifFile(std::string(LR_SOURCE_DIR) + "/fuzz/corpus/gif_fuzz/animated.gif", std::ios::binary);
    std::string gif((std::istreambuf_iterator<char>(gifFile)), {});
    LRImage *moving = place<LRImage>(card, "gif");
    moving->setFlag(IF_ALWAYS_BUFFER, true);
    ASSERT_EQ(moving->importFile("a.gif", reinterpret_cast<const uint8_t *>(gif.data()), gif.size()), 0);
    EXPECT_NE(moving->getImagePixmap(), nullptr);
    moving->open();
    EXPECT_EQ(propertyText(moving, P_FRAME_COUNT), "2");
    // Opening must arm the animation even though the frames were decoded earlier, by the import.
    EXPECT_TRUE(moving->getStateBit(IS_ANIMATION_ARMED));
    EXPECT_EQ(propertyText(moving, P_IMAGE_DATA), imageDataOf({0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000}));
    EXPECT_EQ(setProperty(moving, P_CURRENT_FRAME, "2"), "");
    EXPECT_EQ(propertyText(moving, P_IMAGE_DATA), imageDataOf({0xFF0000, 0xFF0000, 0x0000FF, 0xFF0000}));
    moving->close();
}

// A picture whose pixels find no memory fails to import, and the engine
// goes on: a 34-byte GIF of 8192 x 8192 pixels with the address space held
// to a little more than the process uses. (The sanitizer's allocator ends
// the process instead of failing an allocation: not run there.)
TEST_F(LRImageFilesTest, APictureWithoutMemoryForItsPixelsFailsToImport)
{
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the sanitizer's allocator does not fail allocations";
#endif
#endif
    const uint8_t gif[] = {'G', 'I', 'F', '8', '9', 'a', 0x00, 0x20, 0x00, 0x20, 0xF0, 0, 0, 0, 0, 0, 0xFF,
                           0xFF, 0xFF, ',', 0, 0, 0, 0, 0x00, 0x20, 0x00, 0x20, 0, 2, 1, 0x2C, 0, ';'};
    long pages = 0;
    FILE *statm = fopen("/proc/self/statm", "r");
    // The first number in statm is the process's whole virtual size in pages, the same quantity
    // that RLIMIT_AS limits.
    ASSERT_NE(statm, nullptr);
    ASSERT_EQ(fscanf(statm, "%ld", &pages), 1);
    fclose(statm);
    rlimit before;
    ASSERT_EQ(getrlimit(RLIMIT_AS, &before), 0);
    rlimit held = before;
    // Leaves 100 MiB of room. At four bytes a pixel, 8192 x 8192 pixels need 256 MiB, so that
    // allocation can't succeed, while small ones still can. Only the soft limit is lowered, so it
    // can be raised again.
    held.rlim_cur = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(100) << 20);
    ASSERT_EQ(setrlimit(RLIMIT_AS, &held), 0);
    LRImage *pic = place<LRImage>(card, "big");
    pic->setFlag(IF_ALWAYS_BUFFER, true);
    int imported = pic->importFile("big.gif", gif, sizeof gif);
    // Lifted before the result is checked, so that reporting a failure, and the tests that follow
    // in this process, don't run short of memory.
    setrlimit(RLIMIT_AS, &before);
    EXPECT_EQ(imported, 2);
    // The image takes a picture afterwards: the same file at 8 x 8.
    uint8_t small[sizeof gif];
    memcpy(small, gif, sizeof gif);
    // Bytes 6 to 9 hold the screen's width and height and bytes 24 to 27 those of the image block,
    // low byte first; both pairs have to change together.
    small[6] = small[8] = small[24] = small[26] = 8;
    small[7] = small[9] = small[25] = small[27] = 0;
    EXPECT_EQ(pic->importFile("small.gif", small, sizeof small), 0);
    EXPECT_EQ(pic->getStoredWidth(), 8);
}

TEST_F(LRImageFilesTest, PICTFilesAreKeptWithTheirFrameSize)
{
    // A version 2 picture: size word, frame top 2, left 4, bottom 22, right
    // 34, then the version opcode 0x0011 0x02FF and an end opcode.
    std::vector<uint8_t> pict = {0, 40, 0, 2, 0, 4, 0, 22, 0, 34, 0x00, 0x11, 0x02, 0xFF, 0x0C, 0x00};
    // The zero fill and the last byte leave 0x00FF as the final word, the end opcode.
    pict.resize(42, 0);
    pict[41] = 0xFF;
    // Picture files on disk carry a 512-byte header before the picture, so both the bare and the
    // prefixed form must be recognised.
    std::vector<uint8_t> withHeader(512 + pict.size(), 0);
    for (size_t i = 0; i < pict.size(); i++)
        withHeader[512 + i] = pict[i];
    for (const std::vector<uint8_t> &bytes : {pict, withHeader}) {
        LRImage *pic = image(5, 5);
        EXPECT_EQ(setProperty(pic, P_FILENAME, file(bytes, ".pict").c_str()), "");
        EXPECT_EQ(std::string(LRresult->getText().view()), "");
        EXPECT_EQ(propertyText(pic, P_PAINT_COMPRESSION), "pict");
        // The frame gives the size: 34 - 4 = 30 wide and 22 - 2 = 20 high.
        EXPECT_EQ(pic->getRect().width, 30);
        EXPECT_EQ(pic->getRect().height, 20);
    }
    // Version 1, an empty frame and unknown bytes fail.
    std::vector<uint8_t> version1 = pict, empty = pict, other(40, 'x');
    version1[11] = 0x11, version1[12] = 0x01;
    // The right edge becomes 4, equal to the left one, so the frame has no width.
    empty[8] = 0, empty[9] = 4;
    for (const std::vector<uint8_t> &bytes : {version1, empty, other}) {
        LRImage *pic = image(5, 5);
        EXPECT_EQ(setProperty(pic, P_FILENAME, file(bytes, ".pict").c_str()), "");
        EXPECT_EQ(std::string(LRresult->getText().view()), "could not open image");
        EXPECT_EQ(pic->getRect().width, 5);
    }
}

TEST_F(LRImageFilesTest, ABitmapOfAnyColourCountImportsToItsOwnPixelsAndLetsItsFileGo)
{
    // Up to 16 colours pack into nibbles, up to 256 take a byte each (an odd
    // width pads the index rows), more are true colour.
    struct Case {
        uint32_t colours;
        // The colour counts sit on both sides of the limits, 16 and 17, then 256 and 257.
        uint16_t width;
    } cases[] = {{2, 5}, {16, 7}, {17, 7}, {200, 16}, {256, 9}, {257, 16}};
    for (const Case &c : cases) {
        // The rows needed to show all the colours, rounded up, plus one more: 17 colours at width
        // 7 give 3 + 1 = 4 rows, 28 pixels.
        uint16_t height = uint16_t((c.colours + c.width - 1) / c.width + 1);
        std::vector<uint32_t> pixels = someColours(size_t(c.width) * height, c.colours);
        std::string bytes = bitmapFile(pixels, c.width, height);
        LRImage *pic = image(1, 1);
        // The data pointer points into the string that is also passed for release, so after the
        // call neither the pointer nor the old contents may be used. The pixels compared below
        // therefore have to come from the image's own storage.
        ASSERT_EQ(pic->importFile("a.bmp", reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size(), &bytes),
                  0)
            << c.colours;
        EXPECT_TRUE(bytes.empty()) << c.colours;
        EXPECT_EQ(pic->getFlag(IF_TRUE_COLOR), c.colours > 256) << c.colours;
        EXPECT_EQ(propertyText(pic, P_IMAGE_DATA), imageDataOf(pixels)) << c.colours;
    }
}

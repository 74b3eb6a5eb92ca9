/*
 * Makes JPEG data with the cjpeg tool or with libjpeg, decodes it both through decodeJPEG directly
 * and through an LRImage, and compares pixels, sizes and result texts. The fixture gives each test
 * its own temporary directory, where the tools and the image exchange files, and removes it
 * afterwards. Decoded pixels are 0xRRGGBB words; imageDataOf turns them into the byte string that
 * P_IMAGE_DATA gives, so both routes can be checked against one reference. The tests need cjpeg
 * and djpeg on the search path.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "core/LRGlobals.h"
#include "images/LRImage.h"
#include "images/LRImageCodecs.h"
#include "script/LRVariable.h"
#include "tests/stacks/StackFixture.h"

namespace {

std::vector<uint8_t> readFile(const std::string &name)
{
    // A file that can't be opened gives an empty vector, not an error, so it shows only in the
    // checks the caller makes.
    std::ifstream in(name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string &name, const std::vector<uint8_t> &bytes)
{
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before a tool or an image reads it.
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
}

std::string imageDataOf(const std::vector<uint32_t> &pixels)
{
    std::string out;
    // Four bytes per pixel, a zero first: 0xFF0080 becomes 00 FF 00 80. The list form of += keeps
    // the zero bytes, which a C string would end at.
    for (uint32_t p : pixels)
        out += {'\0', char(p >> 16), char(p >> 8), char(p)};
    return out;
}

int channelDistance(uint32_t a, uint32_t b)
{
    // The result is the largest difference in one channel, not a sum: 0xFC0302 against 0xFF0000
    // gives 3. Bits above the low 24 are ignored.
    int worst = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return worst;
}

// A CMYK file as Adobe's programs write it (the bytes inverted: 255 is no
// ink), left half one colour and right half another, written by libjpeg.
std::vector<uint8_t> cmykJPEG(uint16_t width, uint16_t height, const uint8_t left[4], const uint8_t right[4])
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // The error handler has to be in place before jpeg_create_compress, which can already report
    // an error. The standard handler ends the process on a fatal one.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0, libjpeg allocates the memory and enlarges it as needed; the
    // caller owns it and must free it.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    // The defaults depend on in_color_space, so that is set first, and the quality comes
    // afterwards because the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    // One row serves every scanline, since the colour depends on x alone. With width 16, columns 0
    // to 7 take left and 8 to 15 take right.
    std::vector<uint8_t> row(size_t(width) * 4);
    for (uint16_t x = 0; x < width; x++)
        for (int c = 0; c < 4; c++)
            row[size_t(x) * 4 + c] = x < width / 2 ? left[c] : right[c];
    // jpeg_write_scanlines advances next_scanline itself, which is what ends this loop.
    while (info.next_scanline < height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Buffer and size are final only after jpeg_finish_compress, so the copy waits until then.
    std::vector<uint8_t> out(buffer, buffer + size);
    free(buffer);
    return out;
}

class LRJPEGTest : public StackFixture {
protected:
    void SetUp() override
    {
        StackFixture::SetUp();
        // mkdtemp writes the chosen name over the X's, so the pattern must be a writable array.
        char pattern[] = "/tmp/lr_jpeg_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        EXPECT_EQ(std::system(("rm -rf " + dir).c_str()), 0);
        StackFixture::TearDown();
    }
    bool run(const std::string &command) const
    {
        // Relative names in the command resolve inside dir, as the cd happens in the shell that
        // runs it. In a chain the redirection covers the last command only.
        return std::system(("cd " + dir + " && " + command + " 2>/dev/null").c_str()) == 0;
    }
    // A closed image that reads the file, then opens.
    LRImage *imageOfFile(const std::string &name)
    {
        LRImage *pic = place<LRImage>(card, "pic");
        // The 3 by 3 size matches none of the test pictures, so the width tells later whether the
        // file's size was taken over or the image was left alone.
        pic->setRect(LRRect{10, 10, 3, 3});
        pic->setFlag(IF_ALWAYS_BUFFER, true);
        // Emptied first, so that any text found afterwards comes from setting the file name. A
        // failed decode is reported there, while setProperty still returns an empty string.
        LRresult->clear(false);
        EXPECT_EQ(setProperty(pic, P_FILENAME, name.c_str()), "");
        return pic;
    }
    std::string dir;
};

} // namespace

TEST_F(LRJPEGTest, EveryKindOfFileDecodesIntoTheImageAsDjpegDecodesIt)
{
    std::string ppm = "P6\n40 24\n255\n";
    // x * 6 and y * 10 stay within a byte (at most 234 and 230); x * y reaches 897 and is masked.
    for (int y = 0; y < 24; y++)
        for (int x = 0; x < 40; x++)
            ppm += {char(x * 6), char(y * 10), char((x * y) & 0xFF)};
    writeFile(dir + "/in.ppm", std::vector<uint8_t>(ppm.begin(), ppm.end()));
    for (const char *options : {"-quality 90", "-progressive", "-grayscale", "-restart 1 -sample 1x1"}) {
        // djpeg's output is the reference, and the comparison below is exact although JPEG is
        // lossy, because both sides decode the same file.
        ASSERT_TRUE(run(std::string("cjpeg ") + options + " in.ppm > in.jpg && djpeg -pnm in.jpg > back.pnm"))
            << options;
        std::vector<uint8_t> back = readFile(dir + "/back.pnm"), jpeg = readFile(dir + "/in.jpg");
        LRDecodedImage tool, codec;
        ASSERT_TRUE(decodePNM(back.data(), back.size(), tool));
        ASSERT_TRUE(decodeJPEG(jpeg.data(), jpeg.size(), codec));
        EXPECT_EQ(codec.frames[0].pixels, tool.frames[0].pixels) << options;
        LRImage *pic = imageOfFile(dir + "/in.jpg");
        EXPECT_EQ(std::string(LRresult->getText().view()), "") << options;
        EXPECT_EQ(pic->getRect().width, 40);
        EXPECT_EQ(pic->getRect().height, 24);
        EXPECT_EQ(propertyText(pic, P_IMAGE_DATA), imageDataOf(tool.frames[0].pixels)) << options;
        // A closed image that is always buffered keeps the pixmap of the
        // import's decode and shows it when it opens.
        LRImage *loose = place<LRImage>(card, "loose");
        loose->setFlag(IF_ALWAYS_BUFFER, true);
        ASSERT_EQ(loose->importFile("in.jpg", jpeg.data(), jpeg.size()), 0);
        EXPECT_NE(loose->getImagePixmap(), nullptr);
        loose->open();
        EXPECT_EQ(propertyText(loose, P_IMAGE_DATA), imageDataOf(tool.frames[0].pixels)) << options;
    }
}

TEST_F(LRJPEGTest, CMYKFilesDecodeToTheirColours)
{
    // Inverted, 255 is no ink: red has full magenta and yellow and no black. darkBlue has full
    // cyan and magenta, and its black value of 128 scales blue to 255 * 128 / 255 = 128, the 0x80
    // expected below.
    const uint8_t red[4] = {255, 0, 0, 255}, darkBlue[4] = {0, 0, 255, 128};
    std::vector<uint8_t> jpeg = cmykJPEG(16, 8, red, darkBlue);
    LRDecodedImage picture;
    ASSERT_TRUE(decodeJPEG(jpeg.data(), jpeg.size(), picture));
    ASSERT_EQ(picture.width, 16);
    const std::vector<uint32_t> &pixels = picture.frames[0].pixels;
    for (uint16_t y = 0; y < 8; y++) {
        // Columns 2 and 13 lie inside the two halves, away from the edge at 8. The tolerance of 6
        // per channel allows for the lossy coding.
        EXPECT_LE(channelDistance(pixels[size_t(y) * 16 + 2], 0xFF0000), 6) << y;
        EXPECT_LE(channelDistance(pixels[size_t(y) * 16 + 13], 0x000080), 6) << y;
    }
    writeFile(dir + "/cmyk.jpg", jpeg);
    LRImage *pic = imageOfFile(dir + "/cmyk.jpg");
    EXPECT_EQ(pic->getRect().width, 16);
    EXPECT_EQ(propertyText(pic, P_IMAGE_DATA), imageDataOf(pixels));
}

TEST_F(LRJPEGTest, ACutFileKeepsWhatCameAndACutHeaderIsRefused)
{
    std::string ppm = "P6\n64 64\n255\n";
    for (int i = 0; i < 64 * 64; i++)
        ppm += {char(i * 7), char(i * 13), char(i >> 4)};
    writeFile(dir + "/in.ppm", std::vector<uint8_t>(ppm.begin(), ppm.end()));
    ASSERT_TRUE(run("cjpeg -quality 95 in.ppm > in.jpg"));
    std::vector<uint8_t> jpeg = readFile(dir + "/in.jpg");
    // The size check puts the halfway cut more than 1000 bytes in, far beyond the 100 bytes that
    // the header cut keeps.
    ASSERT_GT(jpeg.size(), 2000u);
    writeFile(dir + "/half.jpg", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + long(jpeg.size() / 2)));
    LRImage *half = imageOfFile(dir + "/half.jpg");
    EXPECT_EQ(std::string(LRresult->getText().view()), "");
    EXPECT_EQ(half->getRect().width, 64);
    // Cut inside the header: the image keeps its size and has no picture.
    writeFile(dir + "/head.jpg", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 100));
    LRImage *head = imageOfFile(dir + "/head.jpg");
    EXPECT_EQ(std::string(LRresult->getText().view()), "could not open image");
    EXPECT_EQ(head->getRect().width, 3);
    std::vector<uint8_t> cut(jpeg.begin(), jpeg.begin() + 100);
    // Importing the same 100 bytes directly returns 2, where a whole file returns 0.
    EXPECT_EQ(head->importFile("head.jpg", cut.data(), cut.size()), 2);
}

// X bitmap and X pixmap files: the readers on small texts, and files that
// netpbm's pbmtoxbm and ppmtoxpm wrote imported by fileName.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "images/LRImage.h"
#include "images/LRImageCodecs.h"
#include "script/LRVariable.h"
#include "tests/stacks/StackFixture.h"

namespace {

// The callers pass hx and hy uninitialised, so both get a value here before the decoder runs. The
// length goes along with the pointer, so the end of the text is a matter of size and not of a
// terminator.
bool readXBM(const std::string &text, LRDecodedImage &out, std::string &name, int16_t &hx, int16_t &hy)
{
    hx = hy = 1;
    return decodeXBM(reinterpret_cast<const uint8_t *>(text.data()), text.size(), out, name, hx, hy);
}

bool readXPM(const std::string &text, LRDecodedImage &out)
{
    return decodeXPM(reinterpret_cast<const uint8_t *>(text.data()), text.size(), out);
}

// Ten pixels need two bytes per row, so the two rows take four: 0x01 0x02 for the first and 0xff
// 0x03 for the second.
const char kXBM[] = "#define logo_width 10\n"
                    "#define logo_height 2\n"
                    "static unsigned char logo_bits[] = {\n"
                    "   0x01, 0x02, 0xff,\n"
                    "   0x03 };\n";

} // namespace

TEST(LRXBM, BitsNameAndHotSpot)
{
    LRDecodedImage picture;
    std::string name;
    int16_t hx, hy;
    ASSERT_TRUE(readXBM(kXBM, picture, name, hx, hy));
    EXPECT_EQ(picture.width, 10);
    EXPECT_EQ(picture.height, 2);
    EXPECT_TRUE(picture.oneBit);
    EXPECT_EQ(name, "logo");
    // Without hot spot lines the middle of the picture is taken: 10 / 2 = 5 and 2 / 2 = 1.
    EXPECT_EQ(hx, 5);
    EXPECT_EQ(hy, 1);
    // Least significant bit first: 0x01 sets x 0, 0x02 sets x 9.
    const std::vector<uint32_t> &p = picture.frames[0].pixels;
    EXPECT_EQ(p[0], 0x000000u);
    EXPECT_EQ(p[1], 0xFFFFFFu);
    EXPECT_EQ(p[9], 0x000000u);
    // Index 10 starts the second row, whose bits come from 0xff. Rows begin on a fresh byte, so
    // the six unused bits of 0x02 are skipped.
    EXPECT_EQ(p[10], 0x000000u);
    EXPECT_EQ(p[1 * 10 + 7], 0x000000u);
    EXPECT_EQ(p[1 * 10 + 9], 0x000000u) << "0x03 sets the last two";
    // The hot spot lines, a tab before the name, and digits without "0x".
    std::string hot = "#define\tcur_width 8\n#define cur_height 1\n#define cur_x_hot 3\n#define cur_y_hot -1\n"
                      "static char cur_bits[] = {80};\n";
    // The digits are hexadecimal even without "0x": 80 is 0x80, which sets x 7. Read as decimal it
    // would be 0x50, and the pixel checked last would be white.
    ASSERT_TRUE(readXBM(hot, picture, name, hx, hy));
    EXPECT_EQ(name, "cur");
    EXPECT_EQ(hx, 3);
    // The -1 in the text comes back as 0.
    EXPECT_EQ(hy, 0);
    EXPECT_EQ(picture.frames[0].pixels[7], 0x000000u);
}

TEST(LRXBM, MalformedFilesFail)
{
    LRDecodedImage picture;
    std::string name;
    int16_t hx, hy;
    // The size counts the terminating zero, and the last line has 11 characters with its newline,
    // so taking off 12 removes just that line. Three of the four bytes needed are left.
    std::string cut(kXBM, sizeof kXBM - 12);
    // The 70000 case has sides beyond 16 bits and a product of 4,900,000,000, beyond 32 bits, so
    // it must be refused before any size is worked out from it.
    const std::string bad[] = {
        cut,                                                          // too few bytes
        "static char x_bits[] = {0};\n",                              // no width first
        "#define logo_width 0\n#define logo_height 1\nstatic char logo_bits[] = {0};\n",
        "#define logo_width 70000\n#define logo_height 70000\nstatic char logo_bits[] = {0};\n",
        "#define logowidth 8\n",                                      // no underscore
        "#define logo_width eight\n#define logo_height 1\nstatic char logo_bits[] = {0};\n",
    };
    for (const std::string &text : bad)
        EXPECT_FALSE(readXBM(text, picture, name, hx, hy)) << text;
}

TEST(LRXPM, ColoursKeysAndPixels)
{
    // Entry "a" has a mono value before its colour, and "c" has a symbol and a grey; in both the
    // value after the key c has to win. The z in the last row is declared by no colour line.
    std::string text = "/* XPM */\n"
                       "static char *pic[] = {\n"
                       "/* width height colours chars */\n"
                       "\"3 2 4 1\",\n"
                       "\"a m black c #FF0000\",\n"
                       "/* a comment between colours */\n"
                       "\"b c None\",\n"
                       "\"c s sym g #101010 c #00FF00\",\n"
                       "\"d c white\",\n"
                       "/* pixels */\n"
                       "\"abc\",\n"
                       "\"dza\"};\n";
    LRDecodedImage picture;
    ASSERT_TRUE(readXPM(text, picture));
    EXPECT_EQ(picture.width, 3);
    EXPECT_EQ(picture.height, 2);
    const LRDecodedFrame &f = picture.frames[0];
    // None gives white here, with only its alpha telling it from a real white. The undeclared z
    // comes out as 0x000000.
    EXPECT_EQ(f.pixels, (std::vector<uint32_t>{0xFF0000, 0xFFFFFF, 0x00FF00, 0xFFFFFF, 0x000000, 0xFF0000}));
    ASSERT_EQ(f.alpha.size(), 6u);
    EXPECT_EQ(f.alpha[1], 0);
    EXPECT_EQ(f.alpha[0], 255);
    // Two characters per pixel, pixels running on across lines.
    std::string wide = "/* XPM */\nstatic char *w[] = {\n\"2 2 2 2\",\n\"aa c #000001\",\n\"ab c #000002\",\n"
                       "\"aaab\",\n\"ab\",\n\"aa\"};\n";
    ASSERT_TRUE(readXPM(wide, picture));
    // "aaab" fills the first row with 1 and 2; "ab" and "aa" hold half a row each and together
    // make 2 and 1.
    EXPECT_EQ(picture.frames[0].pixels, (std::vector<uint32_t>{1, 2, 2, 1}));
    // With no None among the colours there is no alpha list at all, rather than one full of 255.
    EXPECT_TRUE(picture.frames[0].alpha.empty());
}

TEST(LRXPM, MalformedFilesFail)
{
    // The same opening as in the texts that read well above, so what fails is the part added to
    // it. The first entry spells out its own opening because the missing "static" is its point.
    const std::string head = "/* XPM */\nstatic char *p[] = {\n";
    const std::string bad[] = {
        "/* XPM */\nchar *p[] = {\n\"1 1 1 1\",\n\"a c #000000\",\n\"a\"};\n", // not static char
        head + "\"1 1 1\",\n\"a c #000000\",\n\"a\"};\n",                   // three numbers
        head + "\"0 1 1 1\",\n\"a c #000000\",\n\"\"};\n",                  // no width
        head + "\"1 1 1 1\",\n\"a s only\",\n\"a\"};\n",                     // only a symbol
        head + "\"1 1 1 1\",\n\"a word c #000000\",\n\"a\"};\n",            // a word before a key
        head + "\"1 1 1 1\",\n\"a c nosuchcolour\",\n\"a\"};\n",
        head + "\"2 2 1 1\",\n\"a c #000000\",\n\"aa\",\n};\n",             // a line without pixels
        head + "\"2 2 1 1\",\n\"a c #000000\",\n\"aa\",\n",                 // cut short
        head + "\"1 1 3 1\",\n\"a c #000000\",\n",                          // colours missing
        head + "\"1 1 1 9\",\n\"aaaaaaaaa c #000000\",\n\"aaaaaaaaa\"};\n", // too many characters
    };
    LRDecodedImage picture;
    for (const std::string &text : bad)
        EXPECT_FALSE(readXPM(text, picture)) << text;
}

namespace {

class LRTextPictureFiles : public StackFixture {
protected:
    void SetUp() override
    {
        StackFixture::SetUp();
        // The process id keeps test runs going on at the same time out of each other's directory.
        dir = "/tmp/lr_text_pictures_" + std::to_string(getpid());
        ASSERT_EQ(std::system(("mkdir -p " + dir).c_str()), 0);
    }
    void TearDown() override
    {
        EXPECT_EQ(std::system(("rm -rf " + dir).c_str()), 0);
        StackFixture::TearDown();
    }
    // Commands run inside dir, so they can use bare file names. Only an exit status of 0 counts as
    // success, and the error output is dropped.
    bool run(const std::string &command)
    {
        return std::system(("cd " + dir + " && " + command + " 2>/dev/null").c_str()) == 0;
    }
    std::string dir;
};

} // namespace

TEST_F(LRTextPictureFiles, FilesOfNetpbmImportByFileName)
{
    if (!run("command -v pbmtoxbm >/dev/null && command -v ppmtoxpm >/dev/null"))
        GTEST_SKIP() << "netpbm is not installed";
    // Each stream is a temporary that closes at the end of its statement, so the file is complete
    // before the converters read it.
    std::ofstream(dir + "/in.pbm") << "P1 5 2\n1 0 1 0 0\n0 1 1 1 1\n";
    std::ofstream(dir + "/in.ppm") << "P3 3 1 255\n255 0 0  0 128 255  255 255 255\n";
    ASSERT_TRUE(run("pbmtoxbm in.pbm > mark.xbm && ppmtoxpm in.ppm > in.xpm"));
    LRImage *bitmap = place<LRImage>(card, "");
    // The rectangle starts at 1 x 1, so the width of 5 checked below can only come from the
    // imported picture.
    bitmap->setRect(LRRect{0, 0, 1, 1});
    EXPECT_EQ(setProperty(bitmap, P_FILENAME, (dir + "/mark.xbm").c_str()), "");
    EXPECT_EQ(std::string(LRresult->getText().view()), "");
    EXPECT_EQ(bitmap->getRect().width, 5);
    EXPECT_EQ(bitmap->getName(), "in") << "the name in the file, not the file's";
    std::string data = propertyText(bitmap, P_IMAGE_DATA);
    ASSERT_EQ(data.size(), 40u);
    const char expectedBits[] = {1, 0, 1, 0, 0, 0, 1, 1, 1, 1};
    // Each pixel is four bytes, 5 x 2 x 4 = 40 in all, and offset 1 is its red. A 1 in the PBM
    // text is black, hence red 0.
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(uint8_t(data[size_t(i) * 4 + 1]), expectedBits[i] ? 0 : 255) << i;
    LRImage *pixmap = place<LRImage>(card, "pix");
    pixmap->setRect(LRRect{0, 0, 1, 1});
    EXPECT_EQ(setProperty(pixmap, P_FILENAME, (dir + "/in.xpm").c_str()), "");
    // The length is given because the text holds zero bytes: three pixels of a zero, red, green
    // and blue, so 0 128 255 becomes 00 00 80 FF.
    EXPECT_EQ(propertyText(pixmap, P_IMAGE_DATA),
              std::string("\0\xFF\0\0\0\0\x80\xFF\0\xFF\xFF\xFF", 12));
}

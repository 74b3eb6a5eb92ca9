#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "images/LRImageCodecs.h"

namespace {

// A scratch folder for the files shared with the system's tools.
class LRImageCodecsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/lr_codecs_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { EXPECT_EQ(std::system(("rm -rf " + dir).c_str()), 0); }
    std::string path(const char *name) const { return dir + "/" + name; }
    // Runs a shell command in the scratch folder; whether it succeeded.
    bool run(const std::string &command) const
    {
        return std::system(("cd " + dir + " && " + command + " 2>/dev/null").c_str()) == 0;
    }
    std::string dir;
};

std::vector<uint8_t> readFile(const std::string &name)
{
    std::ifstream in(name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string &name, const std::vector<uint8_t> &bytes)
{
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
}

// A picture of many colours: a gradient with a few flat patches.
std::vector<uint32_t> gradient(uint16_t width, uint16_t height)
{
    std::vector<uint32_t> pixels;
    for (uint32_t y = 0; y < height; y++)
        for (uint32_t x = 0; x < width; x++)
            pixels.push_back((x * 255 / width) << 16 | (y * 255 / height) << 8 | ((x + y) & 0xFF));
    return pixels;
}

// A picture of few colours, where GIF keeps every pixel.
std::vector<uint32_t> stripes(uint16_t width, uint16_t height, uint32_t colours)
{
    std::vector<uint32_t> pixels;
    for (uint32_t y = 0; y < height; y++)
        for (uint32_t x = 0; x < width; x++)
            pixels.push_back(((x / 3 + y) % colours) * 0x010305);
    return pixels;
}

// A binary PPM of the pixels.
std::vector<uint8_t> ppmOf(const std::vector<uint32_t> &pixels, uint16_t width, uint16_t height)
{
    std::string header = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    std::vector<uint8_t> out(header.begin(), header.end());
    for (uint32_t p : pixels)
        out.insert(out.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
    return out;
}

LREncodeInput inputOf(const std::vector<uint32_t> &pixels, uint16_t width, uint16_t height,
                      const std::vector<uint8_t> *alpha = nullptr, bool paletted = false)
{
    LREncodeInput in;
    in.paletted = paletted;
    in.width = width;
    in.height = height;
    in.pixels = pixels.data();
    in.alpha = alpha != nullptr ? alpha->data() : nullptr;
    return in;
}

int maxChannelDifference(uint32_t a, uint32_t b)
{
    int most = 0;
    for (int shift = 0; shift < 24; shift += 8)
        most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}

// The screen gamma under which a file with gAMA 1 / 1.7 decodes unchanged.
constexpr double kScreenGamma = 1.7;

} // namespace

TEST_F(LRImageCodecsTest, PNGWrittenHereIsValidAndReadsBackExactly)
{
    const uint16_t w = 37, h = 11;
    std::vector<uint32_t> pixels = gradient(w, h);
    std::vector<uint8_t> alpha(size_t(w) * h, 0xFF);
    alpha[5] = 0, alpha[6] = 128;
    std::vector<uint8_t> png;
    ASSERT_TRUE(encodePNG(inputOf(pixels, w, h, &alpha), kScreenGamma, png));
    writeFile(path("out.png"), png);
    EXPECT_TRUE(run("pngcheck -q out.png"));
    // pngtopnm ignores the gamma; its pixels are the ones written.
    ASSERT_TRUE(run("pngtopnm out.png > out.ppm"));
    LRDecodedImage fromTool;
    std::vector<uint8_t> ppm = readFile(path("out.ppm"));
    ASSERT_TRUE(decodePNM(ppm.data(), ppm.size(), fromTool));
    EXPECT_EQ(fromTool.frames[0].pixels, pixels);

    LRDecodedImage back;
    ASSERT_TRUE(decodePNG(png.data(), png.size(), kScreenGamma, back));
    ASSERT_EQ(back.width, w);
    ASSERT_EQ(back.height, h);
    EXPECT_EQ(back.frames[0].pixels, pixels);
    EXPECT_EQ(back.frames[0].alpha, alpha);
}

TEST_F(LRImageCodecsTest, PNGFromTheToolsReadsWithTheirSizesAndPixels)
{
    const uint16_t w = 20, h = 9;
    std::vector<uint32_t> pixels = stripes(w, h, 5);
    writeFile(path("in.ppm"), ppmOf(pixels, w, h));
    // Palette, grey, RGB and interlaced files; the gamma chunk that keeps
    // the pixels as they are under the screen gamma.
    const char *commands[] = {
        "pnmtopng -gamma 0.588235 in.ppm > a.png",
        "pnmtopng -gamma 0.588235 -interlace in.ppm > a.png",
        "pnmtopng -gamma 0.588235 -force in.ppm > a.png",
    };
    for (const char *command : commands) {
        ASSERT_TRUE(run(command)) << command;
        std::vector<uint8_t> png = readFile(path("a.png"));
        LRDecodedImage got;
        ASSERT_TRUE(decodePNG(png.data(), png.size(), kScreenGamma, got)) << command;
        EXPECT_EQ(got.width, w);
        EXPECT_EQ(got.height, h);
        EXPECT_EQ(got.frames[0].pixels, pixels) << command;
        EXPECT_TRUE(got.frames[0].alpha.empty());
    }
}

TEST_F(LRImageCodecsTest, EveryCorruptPngSuiteFileIsRefusedAndTheGoodOnesRead)
{
    std::string folder = std::string(LR_SOURCE_DIR) + "/tests/data/pngsuite";
    DIR *d = opendir(folder.c_str());
    if (d == nullptr)
        GTEST_SKIP() << "no PngSuite at " << folder;
    int corrupt = 0, good = 0;
    while (dirent *entry = readdir(d)) {
        std::string name = entry->d_name;
        if (name.size() < 5 || name.substr(name.size() - 4) != ".png")
            continue;
        std::vector<uint8_t> bytes = readFile(folder + "/" + name);
        LRDecodedImage got;
        bool read = decodePNG(bytes.data(), bytes.size(), kScreenGamma, got);
        if (name[0] == 'x') {
            EXPECT_FALSE(read) << name;
            EXPECT_TRUE(got.frames.empty()) << name;
            corrupt++;
        } else if (name == "basn0g01.png" || name == "basn0g08.png") {
            // Grey files get their grey levels as the palette.
            ASSERT_TRUE(read) << name;
            EXPECT_EQ(got.palette.size(), name == "basn0g01.png" ? 2u : 256u);
            EXPECT_EQ(got.palette.back(), 0xFFFFFFu);
            good++;
        } else if (name.compare(0, 4, "basn") == 0) {
            EXPECT_TRUE(read) << name;
            EXPECT_EQ(got.width, 32) << name;
            EXPECT_EQ(got.frames.at(0).pixels.size(), 32u * 32u) << name;
            good++;
        }
    }
    closedir(d);
    EXPECT_GT(corrupt, 10);
    EXPECT_GT(good, 10);
}

TEST_F(LRImageCodecsTest, JPEGBothWaysWithTheToolsAndQuality)
{
    const uint16_t w = 64, h = 48;
    std::vector<uint32_t> pixels = gradient(w, h);
    std::vector<uint8_t> jpeg;
    ASSERT_TRUE(encodeJPEG(inputOf(pixels, w, h), 95, jpeg));
    writeFile(path("out.jpg"), jpeg);
    ASSERT_TRUE(run("djpeg -pnm out.jpg > out.ppm"));
    std::vector<uint8_t> ppm = readFile(path("out.ppm"));
    LRDecodedImage fromTool, back;
    ASSERT_TRUE(decodePNM(ppm.data(), ppm.size(), fromTool));
    ASSERT_TRUE(decodeJPEG(jpeg.data(), jpeg.size(), back));
    ASSERT_EQ(back.width, w);
    ASSERT_EQ(back.height, h);
    // The same library decodes the same file to the same pixels.
    EXPECT_EQ(back.frames[0].pixels, fromTool.frames[0].pixels);
    int worst = 0;
    for (size_t i = 0; i < pixels.size(); i++)
        worst = std::max(worst, maxChannelDifference(pixels[i], back.frames[0].pixels[i]));
    EXPECT_LT(worst, 24);
    std::vector<uint8_t> small;
    ASSERT_TRUE(encodeJPEG(inputOf(pixels, w, h), 10, small));
    EXPECT_LT(small.size(), jpeg.size());

    // A grey file from cjpeg decodes to grey RGB pixels.
    writeFile(path("in.ppm"), ppmOf(pixels, w, h));
    ASSERT_TRUE(run("cjpeg -grayscale in.ppm > grey.jpg"));
    std::vector<uint8_t> grey = readFile(path("grey.jpg"));
    LRDecodedImage g;
    ASSERT_TRUE(decodeJPEG(grey.data(), grey.size(), g));
    EXPECT_EQ(g.width, w);
    for (uint32_t p : g.frames[0].pixels)
        ASSERT_EQ(p, (p & 0xFF) * 0x010101u);
}

TEST_F(LRImageCodecsTest, ATruncatedJPEGEndsWithThePixelsItHas)
{
    const uint16_t w = 256, h = 256;
    std::vector<uint32_t> pixels = gradient(w, h);
    for (size_t i = 0; i < pixels.size(); i++)
        pixels[i] ^= uint32_t(i * 2654435761u) & 0x1F1F1F; // detail that costs bytes
    std::vector<uint8_t> jpeg;
    ASSERT_TRUE(encodeJPEG(inputOf(pixels, w, h), 90, jpeg));
    ASSERT_GT(jpeg.size(), 10000u);
    for (size_t cut : {jpeg.size() / 2, jpeg.size() - 3, size_t(2000)}) {
        LRDecodedImage got;
        ASSERT_TRUE(decodeJPEG(jpeg.data(), cut, got)) << cut;
        EXPECT_EQ(got.width, w);
        // The first rows came through before the data ran out.
        EXPECT_LT(maxChannelDifference(got.frames[0].pixels[0], pixels[0]), 24);
    }
    // Cut inside the header: no picture.
    LRDecodedImage none;
    EXPECT_FALSE(decodeJPEG(jpeg.data(), 100, none));
}

// A JPEG declaring more pixels than may be decoded is refused with its
// size; one that is no JPEG says so.
TEST_F(LRImageCodecsTest, ARefusedJPEGSaysWhy)
{
    std::vector<uint32_t> pixels = gradient(8, 8);
    std::vector<uint8_t> jpeg;
    ASSERT_TRUE(encodeJPEG(inputOf(pixels, 8, 8), 90, jpeg));
    // The frame header (FFC0): length, precision, then height and width.
    size_t sof = 2;
    while (sof + 9 < jpeg.size() && !(jpeg[sof] == 0xFF && jpeg[sof + 1] == 0xC0))
        sof++;
    ASSERT_LT(sof + 9, jpeg.size());
    jpeg[sof + 5] = 0xEA, jpeg[sof + 6] = 0x60; // 60000 rows
    jpeg[sof + 7] = 0xEA, jpeg[sof + 8] = 0x60; // of 60000
    LRDecodedImage none;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(decodeJPEG(jpeg.data(), jpeg.size(), none));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "JPEG: 60000 x 60000 pixels is too large to decode\n");
    const uint8_t junk[] = {0xFF, 0xD8, 0x00, 0x01, 0x02};
    testing::internal::CaptureStderr();
    EXPECT_FALSE(decodeJPEG(junk, sizeof junk, none));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "JPEG: not recognized as a JPEG file\n");
}

TEST_F(LRImageCodecsTest, GIFBothWaysWithTheTools)
{
    struct Case {
        uint16_t width, height;
        uint32_t colours;
    } cases[] = {{1, 1, 1}, {7, 3, 2}, {100, 40, 16}, {300, 200, 200}, {64, 64, 256}};
    for (const Case &c : cases) {
        std::vector<uint32_t> pixels = stripes(c.width, c.height, c.colours);
        std::vector<uint8_t> gif;
        ASSERT_TRUE(encodeGIF(inputOf(pixels, c.width, c.height, nullptr, true), gif));
        EXPECT_EQ(std::string(gif.begin(), gif.begin() + 6), "GIF87a");
        writeFile(path("out.gif"), gif);
        ASSERT_TRUE(run("giftopnm out.gif > out.ppm")) << c.width;
        std::vector<uint8_t> ppm = readFile(path("out.ppm"));
        LRDecodedImage fromTool, back;
        ASSERT_TRUE(decodePNM(ppm.data(), ppm.size(), fromTool));
        EXPECT_EQ(fromTool.frames[0].pixels, pixels) << c.width;
        ASSERT_TRUE(decodeGIF(gif.data(), gif.size(), back));
        EXPECT_EQ(back.frames[0].pixels, pixels) << c.width;

        // And the tool's GIF of the same picture, interlaced too.
        writeFile(path("in.ppm"), ppmOf(pixels, c.width, c.height));
        for (const char *command : {"ppmtogif in.ppm > t.gif", "ppmtogif -interlace in.ppm > t.gif"}) {
            ASSERT_TRUE(run(command));
            std::vector<uint8_t> theirs = readFile(path("t.gif"));
            LRDecodedImage got;
            ASSERT_TRUE(decodeGIF(theirs.data(), theirs.size(), got)) << command;
            EXPECT_EQ(got.width, c.width);
            EXPECT_EQ(got.height, c.height);
            EXPECT_EQ(got.frames[0].pixels, pixels) << command << " " << c.width;
        }
    }
}

TEST_F(LRImageCodecsTest, GIFMasksAndTheColourCube)
{
    // 256 palette colours and a mask: the transparent entry needs a place,
    // so the picture goes onto the standard palette and the file stays
    // valid.
    const uint16_t w = 32, h = 16;
    std::vector<uint32_t> pixels;
    for (uint32_t i = 0; i < uint32_t(w) * h; i++)
        pixels.push_back((i % 256) * 0x010101);
    std::vector<uint8_t> alpha(size_t(w) * h, 0xFF);
    alpha[0] = alpha[33] = 0;
    std::vector<uint8_t> gif;
    ASSERT_TRUE(encodeGIF(inputOf(pixels, w, h, &alpha, true), gif));
    EXPECT_EQ(std::string(gif.begin(), gif.begin() + 6), "GIF89a");
    EXPECT_EQ(gif[10], 0xE7);
    EXPECT_EQ(gif[13 + 768 + 6], 255); // the transparent index
    writeFile(path("m.gif"), gif);
    EXPECT_TRUE(run("giftopnm m.gif > m.ppm"));
    LRDecodedImage back;
    ASSERT_TRUE(decodeGIF(gif.data(), gif.size(), back));
    ASSERT_EQ(back.frames[0].alpha.size(), alpha.size());
    EXPECT_EQ(back.frames[0].alpha, alpha);
    int worst = 0;
    for (size_t i = 0; i < pixels.size(); i++)
        worst = std::max(worst, alpha[i] != 0 ? maxChannelDifference(back.frames[0].pixels[i], pixels[i]) : 0);
    EXPECT_LE(worst, 51); // within one step of the cube

    // Two colours without a mask: one bit, packed byte 0x80, code size 2.
    std::vector<uint32_t> two = stripes(8, 2, 2);
    ASSERT_TRUE(encodeGIF(inputOf(two, 8, 2, nullptr, true), gif));
    EXPECT_EQ(gif[10], 0x80);
    EXPECT_EQ(gif[13 + 6 + 10], 2);
}

TEST_F(LRImageCodecsTest, TrueColourGIFsUseTheStandardPalette)
{
    // The cube's colours come through unchanged, others within a step of
    // it; the map has 255 entries and a black (or, with a mask, a white
    // transparent) last one.
    const uint16_t w = 6, h = 2;
    std::vector<uint32_t> pixels = {0xFF0000, 0x000000, 0xFFFFFF, 0x336699, 0x0000FF, 0x00FF00,
                                    0x123456, 0x808080, 0xFEDCBA, 0x010101, 0xCC9933, 0x999999};
    std::vector<uint8_t> alpha(size_t(w) * h, 0xFF);
    alpha[5] = 0;
    for (bool masked : {false, true}) {
        std::vector<uint8_t> gif;
        ASSERT_TRUE(encodeGIF(inputOf(pixels, w, h, masked ? &alpha : nullptr), gif));
        EXPECT_EQ(std::string(gif.begin(), gif.begin() + 6), masked ? "GIF89a" : "GIF87a");
        EXPECT_EQ(gif[10], 0xE7);
        std::vector<uint8_t> last(gif.begin() + 13 + 255 * 3, gif.begin() + 13 + 256 * 3);
        EXPECT_EQ(last, masked ? (std::vector<uint8_t>{255, 255, 255}) : (std::vector<uint8_t>{0, 0, 0}));
        if (masked) {
            EXPECT_EQ(gif[13 + 768 + 6], 255);
        }
        writeFile(path("t.gif"), gif);
        ASSERT_TRUE(run("giftopnm t.gif > t.ppm"));
        LRDecodedImage back;
        ASSERT_TRUE(decodeGIF(gif.data(), gif.size(), back));
        for (size_t i = 0; i < 6; i++) {
            if (!masked || alpha[i] != 0) {
                EXPECT_EQ(back.frames[0].pixels[i], pixels[i]) << i;
            }
        }
        for (size_t i = 6; i < pixels.size(); i++)
            EXPECT_LE(maxChannelDifference(back.frames[0].pixels[i], pixels[i]), 51) << i;
    }
}

TEST_F(LRImageCodecsTest, AnimatedGIFFramesComposeAndDispose)
{
    // Two frames on a 4 x 1 screen, spliced from two files of the encoder:
    // red everywhere, then blue at x = 2 only (the rest transparent), with
    // a delay of 10.
    std::vector<uint32_t> red(4, 0xFF0000), blue(4, 0x0000FF);
    std::vector<uint8_t> onlyX2 = {0, 0, 0xFF, 0};
    std::vector<uint8_t> first, second;
    ASSERT_TRUE(encodeGIF(inputOf(red, 4, 1, nullptr, true), first));
    ASSERT_TRUE(encodeGIF(inputOf(blue, 4, 1, &onlyX2, true), second));
    // first: header..image, without its trailer; second: from its graphic
    // control block on, which carries its own palette as a local table.
    std::vector<uint8_t> file(first.begin(), first.end() - 1);
    size_t control = 13 + 3 * 2; // header and a 2-entry global table
    std::vector<uint8_t> tail(second.begin() + long(control), second.end());
    // The control block with delay 10, then the image with a local table.
    tail[4] = 10;
    std::vector<uint8_t> localTable(second.begin() + 13, second.begin() + long(control));
    std::vector<uint8_t> image(tail.begin() + 8, tail.end());
    image[9] = 0x80; // a local table of 2 entries
    image.insert(image.begin() + 10, localTable.begin(), localTable.end());
    file.insert(file.end(), tail.begin(), tail.begin() + 8);
    file.insert(file.end(), image.begin(), image.end());
    LRDecodedImage got;
    ASSERT_TRUE(decodeGIF(file.data(), file.size(), got));
    ASSERT_EQ(got.frames.size(), 2u);
    EXPECT_EQ(got.frames[0].pixels, red);
    EXPECT_EQ(got.frames[0].delay, 1);
    EXPECT_EQ(got.frames[1].pixels, (std::vector<uint32_t>{0xFF0000, 0xFF0000, 0x0000FF, 0xFF0000}));
    EXPECT_EQ(got.frames[1].delay, 10);
}

TEST_F(LRImageCodecsTest, BitmapsAndNetpbmFilesFromTheTools)
{
    const uint16_t w = 13, h = 5;
    std::vector<uint32_t> pixels = stripes(w, h, 7);
    writeFile(path("in.ppm"), ppmOf(pixels, w, h));
    struct Case {
        const char *command;
        bool bmp;
        bool grey;
    } cases[] = {
        {"ppmtobmp -windows -bpp 24 in.ppm > a", true, false},
        {"ppmtobmp -os2 -bpp 24 in.ppm > a", true, false},
        {"ppmtobmp -windows -bpp 8 in.ppm > a", true, false},
        {"ppmtobmp -windows -bpp 4 in.ppm > a", true, false},
        {"pnmtoplainpnm in.ppm > a", false, false},
        {"ppmtopgm in.ppm > a", false, true},
        {"ppmtopgm in.ppm | pnmtoplainpnm > a", false, true},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(run(c.command)) << c.command;
        std::vector<uint8_t> bytes = readFile(path("a"));
        LRDecodedImage got;
        int16_t hx = 0, hy = 0;
        bool read = c.bmp ? decodeBMP(bytes.data(), bytes.size(), got, hx, hy)
                          : decodePNM(bytes.data(), bytes.size(), got);
        ASSERT_TRUE(read) << c.command;
        EXPECT_EQ(got.width, w);
        EXPECT_EQ(got.height, h);
        for (size_t i = 0; i < pixels.size(); i++) {
            uint32_t p = pixels[i];
            uint32_t want = c.grey ? got.frames[0].pixels[i] : p;
            ASSERT_EQ(got.frames[0].pixels[i], want) << c.command << " " << i;
        }
        // Every shorter piece of the file is refused or read, never more.
        for (size_t cut = 0; cut < bytes.size(); cut++) {
            LRDecodedImage part;
            if (c.bmp)
                EXPECT_FALSE(decodeBMP(bytes.data(), cut, part, hx, hy)) << c.command << " " << cut;
            else
                decodePNM(bytes.data(), cut, part);
        }
    }
    // A bitmap: set bits are black.
    const std::string pbm = "P1\n# a comment\n3 2\n1 0 1\n0 1 0\n";
    LRDecodedImage got;
    ASSERT_TRUE(decodePNM(reinterpret_cast<const uint8_t *>(pbm.data()), pbm.size(), got));
    EXPECT_EQ(got.frames[0].pixels, (std::vector<uint32_t>{0, 0xFFFFFF, 0, 0xFFFFFF, 0, 0xFFFFFF}));
    // A maximum of 15 scales 15 to 255.
    const std::string p6 = std::string("P6 1 1 15\n") + char(15) + char(0) + char(5);
    ASSERT_TRUE(decodePNM(reinterpret_cast<const uint8_t *>(p6.data()), p6.size(), got));
    EXPECT_EQ(got.frames[0].pixels[0], 0xFF0055u);
}

TEST_F(LRImageCodecsTest, CutFilesAndHugeClaimsNeverCrashOrAllocateTheClaim)
{
    const uint16_t w = 40, h = 30;
    std::vector<uint32_t> pixels = gradient(w, h);
    std::vector<uint8_t> png, gif;
    ASSERT_TRUE(encodePNG(inputOf(pixels, w, h), kScreenGamma, png));
    ASSERT_TRUE(encodeGIF(inputOf(pixels, w, h), gif));
    for (size_t cut = 0; cut < png.size(); cut++) {
        LRDecodedImage got;
        EXPECT_FALSE(decodePNG(png.data(), cut, kScreenGamma, got)) << cut;
    }
    for (size_t cut = 0; cut < gif.size(); cut += 7) {
        LRDecodedImage got;
        if (decodeGIF(gif.data(), cut, got)) {
            EXPECT_EQ(got.frames.size(), 1u);
            EXPECT_EQ(got.frames[0].pixels.size(), size_t(w) * h);
        }
    }
    // A GIF screen of 65535 x 65535 and a BMP of 60000 x 60000.
    std::vector<uint8_t> huge(gif);
    huge[6] = huge[7] = huge[8] = huge[9] = 0xFF;
    LRDecodedImage got;
    EXPECT_FALSE(decodeGIF(huge.data(), huge.size(), got));
    std::vector<uint8_t> bmp(54, 0);
    bmp[0] = 'B', bmp[1] = 'M', bmp[10] = 54, bmp[14] = 40, bmp[26] = 1, bmp[28] = 24;
    bmp[18] = bmp[22] = 0x60, bmp[19] = bmp[23] = 0xEA;
    int16_t hx, hy;
    EXPECT_FALSE(decodeBMP(bmp.data(), bmp.size(), got, hx, hy));
    // A PNG header claiming 2^31 - 1 pixels a side.
    std::vector<uint8_t> big(png);
    big[16] = big[20] = 0x7F;
    EXPECT_FALSE(decodePNG(big.data(), big.size(), kScreenGamma, got));
}

namespace {

// The data of each chunk of a PNG file by its type, in order.
std::vector<std::pair<std::string, std::vector<uint8_t>>> pngChunks(const std::vector<uint8_t> &png)
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> chunks;
    for (size_t at = 8; at + 12 <= png.size();) {
        size_t length = size_t(png[at]) << 24 | size_t(png[at + 1]) << 16 | size_t(png[at + 2]) << 8 | png[at + 3];
        if (at + 12 + length > png.size())
            break;
        chunks.emplace_back(std::string(png.begin() + long(at + 4), png.begin() + long(at + 8)),
                            std::vector<uint8_t>(png.begin() + long(at + 8), png.begin() + long(at + 8 + length)));
        at += 12 + length;
    }
    return chunks;
}

std::vector<uint8_t> chunkData(const std::vector<uint8_t> &png, const char *type)
{
    for (auto &[name, data] : pngChunks(png))
        if (name == type)
            return data;
    return {};
}

} // namespace

TEST_F(LRImageCodecsTest, PalettedPicturesWriteAPaletteWithATransparentEntryForTheMask)
{
    // Two colours and a mask: three entries, the last white and clear.
    std::vector<uint32_t> pixels = {0x000000, 0xFFFFFF, 0x000000, 0x123456};
    std::vector<uint8_t> mask = {0xFF, 0xFF, 0xFF, 0x00};
    LREncodeInput in = inputOf(pixels, 2, 2, &mask);
    in.paletted = true;
    std::vector<uint8_t> png;
    ASSERT_TRUE(encodePNG(in, kScreenGamma, png));
    EXPECT_EQ(chunkData(png, "IHDR").at(9), 3) << "colour type palette";
    EXPECT_EQ(chunkData(png, "PLTE"), (std::vector<uint8_t>{0, 0, 0, 255, 255, 255, 255, 255, 255}));
    EXPECT_EQ(chunkData(png, "tRNS"), (std::vector<uint8_t>{255, 255, 0}));
    writeFile(path("mask.png"), png);
    EXPECT_TRUE(run("pngcheck -q mask.png"));
    LRDecodedImage back;
    ASSERT_TRUE(decodePNG(png.data(), png.size(), kScreenGamma, back));
    EXPECT_EQ(back.frames[0].alpha, mask);
    EXPECT_EQ(back.frames[0].pixels[2], 0x000000u);
    // Without a mask no transparency chunk; 256 colours and a mask would
    // need 257 entries, and partial alpha no palette can hold: RGBA.
    in.alpha = nullptr;
    ASSERT_TRUE(encodePNG(in, kScreenGamma, png));
    EXPECT_EQ(chunkData(png, "PLTE").size(), 9u);
    EXPECT_TRUE(chunkData(png, "tRNS").empty());
    std::vector<uint32_t> many(17 * 16, 0);
    for (uint32_t i = 0; i < 256; i++)
        many[i] = i * 0x010101;
    std::vector<uint8_t> someClear(many.size(), 0xFF);
    someClear[260] = 0;
    LREncodeInput full = inputOf(many, 17, 16, &someClear);
    full.paletted = true;
    ASSERT_TRUE(encodePNG(full, kScreenGamma, png));
    EXPECT_EQ(chunkData(png, "IHDR").at(9), 6) << "RGBA";
    full.alpha = nullptr;
    ASSERT_TRUE(encodePNG(full, kScreenGamma, png));
    EXPECT_EQ(chunkData(png, "PLTE").size(), 768u);
    mask[1] = 128;
    in.alpha = mask.data();
    ASSERT_TRUE(encodePNG(in, kScreenGamma, png));
    EXPECT_EQ(chunkData(png, "IHDR").at(9), 6);
}

namespace {

constexpr uint32_t kGuard = 0xDEADBEEF;

// Rows three words wider than the picture, every word a guard at first, as
// a pixmap's padded rows are.
class PaddedRows : public LRPixelRows {
public:
    uint32_t *rowsFor(uint16_t w, uint16_t h, size_t &rowWords) override
    {
        width = w, height = h, asked++;
        words.assign((size_t(w) + 3) * h, kGuard);
        rowWords = size_t(w) + 3;
        return words.data();
    }
    std::vector<uint32_t> words;
    uint16_t width = 0, height = 0;
    int asked = 0;
};

// Whether the rows hold the frame's pixels and the padding stayed as it was.
::testing::AssertionResult rowsHoldFrame(const PaddedRows &rows, const LRDecodedImage &whole)
{
    if (rows.width != whole.width || rows.height != whole.height)
        return ::testing::AssertionFailure() << "size " << rows.width << "x" << rows.height;
    size_t stride = size_t(rows.width) + 3;
    for (uint32_t y = 0; y < rows.height; y++) {
        for (uint32_t x = 0; x < rows.width; x++)
            if (rows.words[y * stride + x] != whole.frames[0].pixels[size_t(y) * rows.width + x])
                return ::testing::AssertionFailure() << "pixel " << x << "," << y;
        for (uint32_t x = rows.width; x < stride; x++)
            if (rows.words[y * stride + x] != kGuard)
                return ::testing::AssertionFailure() << "padding of row " << y;
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST_F(LRImageCodecsTest, PicturesDecodedIntoRowsAreThePicturesDecodedIntoFrames)
{
    // Every good PngSuite file: the rows get the frame's pixels, the output
    // the same size, palette and alpha.
    std::string folder = std::string(LR_SOURCE_DIR) + "/tests/data/pngsuite";
    DIR *d = opendir(folder.c_str());
    ASSERT_NE(d, nullptr);
    int compared = 0;
    while (dirent *entry = readdir(d)) {
        std::string name = entry->d_name;
        if (name.size() < 5 || name.substr(name.size() - 4) != ".png" || name[0] == 'x')
            continue;
        std::vector<uint8_t> bytes = readFile(folder + "/" + name);
        LRDecodedImage whole, rest;
        PaddedRows rows;
        ASSERT_TRUE(decodePNG(bytes.data(), bytes.size(), kScreenGamma, whole)) << name;
        ASSERT_TRUE(decodePNG(bytes.data(), bytes.size(), kScreenGamma, rest, &rows)) << name;
        EXPECT_TRUE(rowsHoldFrame(rows, whole)) << name;
        EXPECT_EQ(rest.width, whole.width) << name;
        EXPECT_EQ(rest.palette, whole.palette) << name;
        ASSERT_EQ(rest.frames.size(), 1u) << name;
        EXPECT_TRUE(rest.frames[0].pixels.empty()) << name;
        EXPECT_EQ(rest.frames[0].alpha, whole.frames[0].alpha) << name;
        compared++;
    }
    closedir(d);
    EXPECT_GT(compared, 100);

    // GIFs: the tools' plain, interlaced and transparent files, and a frame
    // smaller than the screen, placed inside it (the rest stays clear).
    std::vector<uint32_t> pixels = stripes(37, 11, 9);
    writeFile(path("in.ppm"), ppmOf(pixels, 37, 11));
    std::vector<std::vector<uint8_t>> gifs;
    for (const char *command : {"ppmtogif in.ppm > t.gif", "ppmtogif -interlace in.ppm > t.gif",
                                "pamtogif -transparent=rgb:00/00/00 in.ppm > t.gif"}) {
        ASSERT_TRUE(run(command)) << command;
        gifs.push_back(readFile(path("t.gif")));
    }
    std::vector<uint32_t> two = stripes(2, 2, 2);
    std::vector<uint8_t> placed;
    ASSERT_TRUE(encodeGIF(inputOf(two, 2, 2, nullptr, true), placed));
    size_t descriptor = 13 + 3 * 2; // a 2-entry global table, no extension
    ASSERT_EQ(placed[descriptor], 0x2C);
    placed[6] = 5, placed[8] = 4;                         // a 5 x 4 screen
    placed[descriptor + 1] = 2, placed[descriptor + 3] = 1; // the frame at 2,1
    gifs.push_back(placed);
    for (size_t k = 0; k < gifs.size(); k++) {
        LRDecodedImage whole, rest;
        PaddedRows rows;
        ASSERT_TRUE(decodeGIF(gifs[k].data(), gifs[k].size(), whole)) << k;
        ASSERT_TRUE(decodeGIF(gifs[k].data(), gifs[k].size(), rest, &rows)) << k;
        EXPECT_TRUE(rowsHoldFrame(rows, whole)) << k;
        EXPECT_EQ(rest.palette, whole.palette) << k;
        ASSERT_EQ(rest.frames.size(), 1u) << k;
        EXPECT_EQ(rest.frames[0].alpha, whole.frames[0].alpha) << k;
        EXPECT_EQ(rest.frames[0].delay, whole.frames[0].delay) << k;
    }
    LRDecodedImage check;
    ASSERT_TRUE(decodeGIF(gifs[2].data(), gifs[2].size(), check));
    EXPECT_FALSE(check.frames[0].alpha.empty()); // the transparent file has its alpha
    ASSERT_TRUE(decodeGIF(placed.data(), placed.size(), check));
    EXPECT_EQ(check.frames[0].pixels[0], 0u);
    EXPECT_EQ(check.frames[0].pixels[5 + 2], two[0]);

    // An animation is decoded into its frames: the rows are never asked.
    std::vector<uint8_t> first, second;
    ASSERT_TRUE(encodeGIF(inputOf(two, 2, 2, nullptr, true), first));
    ASSERT_TRUE(encodeGIF(inputOf(two, 2, 2, nullptr, true), second));
    std::vector<uint8_t> animation(first.begin(), first.end() - 1);
    animation.insert(animation.end(), second.begin() + long(descriptor), second.end());
    PaddedRows unasked;
    LRDecodedImage frames;
    ASSERT_TRUE(decodeGIF(animation.data(), animation.size(), frames, &unasked));
    EXPECT_EQ(frames.frames.size(), 2u);
    EXPECT_EQ(frames.frames[0].pixels, two);
    EXPECT_EQ(unasked.asked, 0);

    // Bitmaps of every depth, stored bottom-up.
    for (const char *command : {"ppmtobmp -windows -bpp 24 in.ppm > a.bmp", "ppmtobmp -os2 -bpp 24 in.ppm > a.bmp",
                                "ppmtobmp -windows -bpp 8 in.ppm > a.bmp", "ppmtobmp -windows -bpp 4 in.ppm > a.bmp"}) {
        ASSERT_TRUE(run(command)) << command;
        std::vector<uint8_t> bmp = readFile(path("a.bmp"));
        LRDecodedImage whole;
        PaddedRows rows;
        int16_t hx = 0, hy = 0;
        ASSERT_TRUE(decodeBMP(bmp.data(), bmp.size(), whole, hx, hy)) << command;
        ASSERT_TRUE(decodeBMPRows(bmp.data(), bmp.size(), rows, hx, hy)) << command;
        EXPECT_EQ(whole.frames[0].pixels, pixels) << command;
        EXPECT_TRUE(rowsHoldFrame(rows, whole)) << command;
    }
}

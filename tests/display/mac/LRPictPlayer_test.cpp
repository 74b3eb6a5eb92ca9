// The picture player: version 1 and 2 pictures written here opcode by
// opcode and by netpbm's ppmtopict, played into a surface and read back
// pixel by pixel; frames scaled onto the destination, clips, and pictures
// cut short or bent, which draw what came before and read nothing past
// their data.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <unistd.h>

#include "display/mac/LRPictPlayer.h"
#include "display/LRDrawable.h"
#include "platform/Window.h"
#include "tests/support/PictWriter.h"
#include "tests/support/WindowFixture.h"

namespace {

using platform::Rect;
using platform::Surface;

using Played = PlayedPicture;

std::vector<uint8_t> shapesV1()
{
    PictWriter w(1, 40, 40);
    w.op(0x31); // paintRect
    w.rect(4, 4, 14, 14);
    w.op(0x07); // pnSize 2,2
    w.u16(2), w.u16(2);
    w.op(0x30); // frameRect
    w.rect(20, 20, 36, 36);
    w.op(0x0A); // fillPat: gray
    for (int i = 0; i < 4; i++)
        w.u8(0xAA), w.u8(0x55);
    w.op(0x54); // fillOval
    w.rect(20, 2, 38, 16);
    w.op(0x20); // line 2,38 to 38,38 (pen 2 x 2)
    w.u16(38), w.u16(2), w.u16(38), w.u16(38);
    return w.end();
}

TEST(PictPlayer, VersionOneShapesLinesAndPatterns)
{
    Played p(shapesV1(), 40, 40, Rect{0, 0, 40, 40});
    EXPECT_TRUE(p.ok);
    // The painted rectangle, its edge and the white beside it.
    EXPECT_EQ(p.at(4, 4), 0x000000u);
    EXPECT_EQ(p.at(13, 13), 0x000000u);
    EXPECT_EQ(p.at(14, 14), 0xFFFFFFu);
    // The 2-pixel frame: its two edges black, its inside white.
    EXPECT_EQ(p.at(20, 28), 0x000000u);
    EXPECT_EQ(p.at(21, 28), 0x000000u);
    EXPECT_EQ(p.at(22, 28), 0xFFFFFFu);
    EXPECT_EQ(p.at(28, 28), 0xFFFFFFu);
    EXPECT_EQ(p.at(35, 28), 0x000000u);
    // The oval filled with the gray pattern: neighbours differ.
    EXPECT_NE(p.at(29, 9), p.at(30, 9));
    // The line with its 2 x 2 pen.
    EXPECT_EQ(p.at(20, 38), 0x000000u);
    EXPECT_EQ(p.at(20, 39), 0x000000u);
    EXPECT_EQ(p.at(20, 37), 0xFFFFFFu);
}

TEST(PictPlayer, TheFrameIsScaledOntoTheDestinationAndClipped)
{
    // Twice the size at 10,10.
    Played big(shapesV1(), 100, 100, Rect{10, 10, 90, 90});
    EXPECT_EQ(big.at(10 + 8, 10 + 8), 0x000000u);
    EXPECT_EQ(big.at(10 + 27, 10 + 27), 0x000000u);
    EXPECT_EQ(big.at(10 + 28, 10 + 28), 0xFFFFFFu);
    EXPECT_EQ(big.at(5, 5), 0xFFFFFFu);
    // The clip keeps the right half of the painted rectangle only.
    Played clipped(shapesV1(), 40, 40, Rect{0, 0, 40, 40}, Rect{9, 0, 40, 40});
    EXPECT_EQ(clipped.at(6, 6), 0xFFFFFFu);
    EXPECT_EQ(clipped.at(10, 6), 0x000000u);
}

// A version 2 picture: an RGB colour, a clip region, a packed 8-bit pixel
// map with its colour table and planar direct pixels.
std::vector<uint8_t> colourV2()
{
    PictWriter w(2, 40, 40);
    w.rgb(0x1A, 0xFF0000);
    w.op(0x51); // paintOval
    w.rect(0, 0, 20, 20);
    // PackBitsRect: 4 x 2 pixels of 8 bits, rows packed.
    w.op(0x98);
    w.u16(0x8000 | 8); // rowBytes of a pixel map (8 bytes: packed)
    w.rect(0, 0, 8, 2);
    w.u16(0), w.u16(0), w.u32(0), w.u32(0x00480000), w.u32(0x00480000);
    w.u16(0), w.u16(8), w.u16(1), w.u16(8), w.u32(0), w.u32(0), w.u32(0);
    w.u32(0), w.u16(0), w.u16(1); // the colour table: two entries
    w.u16(0), w.u16(0), w.u16(0xFFFF), w.u16(0); // 0 green
    w.u16(1), w.u16(0), w.u16(0), w.u16(0xFFFF); // 1 blue
    w.rect(0, 0, 8, 2);   // source
    w.rect(24, 0, 32, 2); // destination
    w.u16(0);             // srcCopy
    for (int row = 0; row < 2; row++) {
        // Seven bytes: 0 repeated four times, then four literal 1s.
        w.u8(7);
        w.u8(0xFD), w.u8(0);
        w.u8(0x03), w.u8(1), w.u8(1), w.u8(1), w.u8(1);
    }
    // DirectBitsRect: 2 x 2 pixels of 32 bits, component planes packed.
    w.op(0x9A);
    w.u32(0xFF);
    w.u16(0x8000 | 8);
    w.rect(0, 0, 2, 2);
    w.u16(0), w.u16(4), w.u32(0), w.u32(0x00480000), w.u32(0x00480000);
    w.u16(16), w.u16(32), w.u16(3), w.u16(8), w.u32(0), w.u32(0), w.u32(0);
    w.rect(0, 0, 2, 2);
    w.rect(0, 30, 2, 32);
    w.u16(0);
    for (int row = 0; row < 2; row++) {
        // Red, green and blue planes of two pixels: literal runs.
        w.u8(7);
        w.u8(0x05);
        w.u8(0x12), w.u8(0x34), w.u8(0x56), w.u8(0x78), w.u8(0x9A), w.u8(0xBC);
    }
    // A clip region of two rectangles, then a black rectangle over it.
    w.rgb(0x1A, 0x000000);
    w.op(0x01);
    w.u16(10 + 8 + 8 + 2);
    w.rect(0, 34, 40, 40);
    w.u16(34), w.u16(0), w.u16(10), w.u16(0x7FFF);
    w.u16(36), w.u16(30), w.u16(40), w.u16(0x7FFF);
    w.u16(0x7FFF);
    w.op(0x31);
    w.rect(0, 34, 40, 40);
    return w.end();
}

TEST(PictPlayer, VersionTwoColoursPixelMapsAndClipRegions)
{
    std::vector<uint8_t> pict = colourV2();
    Played p(pict, 40, 40, Rect{0, 0, 40, 40});
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.at(10, 10), 0xFF0000u);
    EXPECT_EQ(p.at(19, 1), 0xFFFFFFu);
    // The indexed pixels through their table.
    EXPECT_EQ(p.at(24, 0), 0x00FF00u);
    EXPECT_EQ(p.at(27, 1), 0x00FF00u);
    EXPECT_EQ(p.at(28, 0), 0x0000FFu);
    EXPECT_EQ(p.at(31, 1), 0x0000FFu);
    // The direct pixels: red 12 34, green 56 78, blue 9A BC.
    EXPECT_EQ(p.at(0, 30), 0x12569Au);
    EXPECT_EQ(p.at(1, 31), 0x3478BCu);
    // The clip region: rows 34 and 35 left of 10, from 36 on also from 30.
    EXPECT_EQ(p.at(5, 34), 0x000000u);
    EXPECT_EQ(p.at(20, 34), 0xFFFFFFu);
    EXPECT_EQ(p.at(20, 38), 0xFFFFFFu);
    EXPECT_EQ(p.at(35, 38), 0x000000u);
    EXPECT_EQ(p.at(35, 35), 0xFFFFFFu);
}

TEST(PictPlayer, PicturesCutShortOrBentDrawWhatCameBefore)
{
    for (const std::vector<uint8_t> &whole : {shapesV1(), colourV2()}) {
        for (size_t n = 0; n < whole.size(); n++) {
            // A copy of exactly n bytes: the sanitizers see a read past it.
            std::vector<uint8_t> cut(whole.begin(), whole.begin() + long(n));
            Played p(cut, 40, 40, Rect{0, 0, 40, 40});
            EXPECT_FALSE(p.ok) << n;
        }
        for (size_t at = 10; at < whole.size(); at++)
            for (uint8_t bent : {uint8_t(0x00), uint8_t(0x7F), uint8_t(0x80), uint8_t(0xFF)}) {
                std::vector<uint8_t> changed = whole;
                changed[at] = bent;
                Played p(changed, 40, 40, Rect{0, 0, 40, 40});
                (void)p;
            }
    }
    // The first rectangle of a picture cut after it is drawn.
    std::vector<uint8_t> v1 = shapesV1();
    std::vector<uint8_t> firstOnly(v1.begin(), v1.begin() + 12 + 1 + 8);
    Played p(firstOnly, 40, 40, Rect{0, 0, 40, 40});
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.at(8, 8), 0x000000u);
}

TEST(PictPlayer, PicturesOfPpmtopictShowTheirPixels)
{
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("lr-pict-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // A 9 x 5 picture of many colours (ppmtopict writes 8-bit pixel maps
    // with their colour table, rows packed).
    const int w = 9, h = 5;
    std::vector<uint32_t> colours;
    std::string ppm = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint32_t c = uint32_t((x * 28) << 16 | (y * 60) << 8 | ((x + y) % 3) * 120);
            colours.push_back(c);
            ppm += char(c >> 16), ppm += char(c >> 8), ppm += char(c);
        }
    std::ofstream(dir / "in.ppm", std::ios::binary) << ppm;
    std::string cmd = "ppmtopict '" + (dir / "in.ppm").string() + "' > '" + (dir / "out.pict").string() +
                      "' 2> /dev/null";
    ASSERT_EQ(system(cmd.c_str()), 0) << "ppmtopict (netpbm) is needed";
    std::ifstream f(dir / "out.pict", std::ios::binary);
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    fs::remove_all(dir);
    ASSERT_GT(file.size(), 512u);
    // The file's 512-byte header goes before the picture.
    std::vector<uint8_t> pict(file.begin() + 512, file.end());
    Played p(pict, w, h, Rect{0, 0, w, h});
    EXPECT_TRUE(p.ok);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            EXPECT_EQ(p.at(x, y), colours[size_t(y * w + x)]) << x << "," << y;
}

class PictureImageWindowTest : public WindowFixture {};

// A PICT file (version 2, the one import takes) imported into a card is
// drawn there by the player, at the image's place, scaled to a resized
// image.
TEST_F(PictureImageWindowTest, AnImportedPictureIsDrawnInTheCard)
{
    namespace fs = std::filesystem;
    fs::path file = fs::temp_directory_path() / ("lr-pict-card-" + std::to_string(getpid()) + ".pict");
    std::vector<uint8_t> data(512, 0);
    std::vector<uint8_t> pict = colourV2();
    data.insert(data.end(), pict.begin(), pict.end());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char *>(data.data()), long(data.size()));
    stack->setRect(LRRect{0, 0, 200, 150});
    openAndShow();
    runForOutput("import paint from file \"" + file.string() + "\"\n"
                 "set the rect of last image to 100,50,180,130");
    fs::remove(file);
    stack->redrawDirty(true);
    settle();
    LRDrawable *w = stack->getWindow();
    ASSERT_NE(w, nullptr);
    const Surface &shown = *w->surface;
    // The picture twice as large at 100,50: the red oval, the pixels of
    // the colour table, the clipped black rectangle.
    EXPECT_EQ(shown.getColor(100 + 20, 50 + 20), 0xFF0000u);
    EXPECT_EQ(shown.getColor(100 + 49, 50 + 1), 0x00FF00u);
    EXPECT_EQ(shown.getColor(100 + 58, 50 + 3), 0x0000FFu);
    EXPECT_EQ(shown.getColor(100 + 10, 50 + 70), 0x000000u);
    EXPECT_EQ(shown.getColor(100 + 40, 50 + 70), 0xFFFFFFu);
    EXPECT_EQ(shown.getColor(95, 60), 0xFFFFFFu);
}

} // namespace

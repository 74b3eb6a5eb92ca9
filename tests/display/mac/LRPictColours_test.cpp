// Pictures in colour: colour patterns (an RGB colour, a pixel map with its
// colour table) on the pen, the fill and the background, lined up with the
// destination; every transfer mode of a pixel copy and of the pen, with
// the operation and highlight colours the picture gives; patterns that do
// not hold together; and text in the family a font number or a font name
// stands for.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/LRFont.h"
#include "display/mac/LRPictPlayer.h"
#include "display/mac/LRPictTables.h"
#include "platform/Fonts.h"
#include "platform/GuiApp.h"
#include "platform/RasterDraw.h"
#include "tests/support/PictWriter.h"

namespace {

using platform::Rect;
using platform::Surface;

using Played = PlayedPicture;

// The colours of the 4 x 4 pattern of 2-bit pixels below, by index.
constexpr uint32_t kPatternColours[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
// Its pixel (x, y) has index (x + y) % 4.
int patternIndex(int x, int y) { return (x + y) % 4; }

// A colour pattern opcode holding the 4 x 4 pattern of 2-bit pixels, rows
// unpacked (2 row bytes), with a colour table of four entries.
void pixelPattern(PictWriter &w, int opcode)
{
    w.op(opcode);
    w.u16(1); // pixel pattern
    for (int i = 0; i < 8; i++)
        w.u8(0xAA); // the one-bit stand-in
    w.u16(0x8000 | 2);
    w.rect(0, 0, 4, 4);
    w.pixMapFields(0, 2, 1, 2);
    w.u32(0), w.u16(0), w.u16(3);
    for (int i = 0; i < 4; i++)
        w.u16(i), w.rgb48(kPatternColours[i]);
    for (int y = 0; y < 4; y++) {
        int bits = 0;
        for (int x = 0; x < 4; x++)
            bits = bits << 2 | patternIndex(x, y);
        w.u8(bits), w.u8(0);
    }
}

std::vector<uint8_t> patterns()
{
    PictWriter w(2, 40, 20);
    pixelPattern(w, 0x0014); // fill pattern
    w.op(0x34);              // fillRect
    w.rect(0, 0, 20, 20);
    w.op(0x0013); // pen pattern: an RGB colour
    w.u16(2);
    for (int i = 0; i < 8; i++)
        w.u8(0x55);
    w.rgb48(0x336699);
    w.op(0x31); // paintRect
    w.rect(20, 0, 30, 10);
    pixelPattern(w, 0x0012); // background pattern
    w.op(0x32);              // eraseRect
    w.rect(20, 10, 40, 20);
    return w.end();
}

TEST(PictColours, ColourPatternsDrawInTheirColoursLinedUpWithTheDestination)
{
    for (Rect dest : {Rect{0, 0, 40, 20}, Rect{7, 3, 47, 23}}) {
        Played p(patterns(), 60, 30, dest);
        EXPECT_TRUE(p.ok);
        int ox = dest.left, oy = dest.top;
        for (int y = 0; y < 20; y++)
            for (int x = 0; x < 20; x++)
                ASSERT_EQ(p.at(ox + x, oy + y), kPatternColours[patternIndex(x % 4, y % 4)]) << x << "," << y;
        EXPECT_EQ(p.at(ox + 20, oy), 0x336699u);
        EXPECT_EQ(p.at(ox + 29, oy + 9), 0x336699u);
        for (int y = 10; y < 20; y++)
            for (int x = 20; x < 40; x++)
                ASSERT_EQ(p.at(ox + x, oy + y), kPatternColours[patternIndex(x % 4, y % 4)]) << x << "," << y;
        EXPECT_EQ(p.at(ox + 35, oy + 5), 0xFFFFFFu);
    }
}

TEST(PictColours, OneBitPatternsLineUpWithTheDestinationToo)
{
    PictWriter w(1, 16, 16);
    w.op(0x0A); // fill pattern: one black pixel in each 8 x 8
    w.u8(0x80);
    for (int i = 0; i < 7; i++)
        w.u8(0);
    w.op(0x34);
    w.rect(0, 0, 16, 16);
    std::vector<uint8_t> pict = w.end();
    for (Rect dest : {Rect{0, 0, 16, 16}, Rect{3, 5, 19, 21}}) {
        Played p(pict, 30, 30, dest);
        EXPECT_EQ(p.at(dest.left, dest.top), 0x000000u);
        EXPECT_EQ(p.at(dest.left + 8, dest.top + 8), 0x000000u);
        EXPECT_EQ(p.at(dest.left + 1, dest.top), 0xFFFFFFu);
    }
}

// Patterns that do not hold together stop the picture (what came before
// stays drawn); a pattern too large to keep in colour draws as its
// one-bit form; nothing is drawn outside the destination.
TEST(PictColours, MalformedColourPatternsStopThePictureOrDrawInOneBit)
{
    auto start = [] {
        PictWriter w(2, 20, 20);
        w.op(0x31);
        w.rect(0, 0, 2, 2); // drawn before the fault
        return w;
    };
    auto head = [](PictWriter &w, int type, int rowBytes, Rect bounds, int pixelSize) {
        w.op(0x0014);
        w.u16(type);
        for (int i = 0; i < 8; i++)
            w.u8(0xF0);
        if (type != 1)
            return;
        w.u16(rowBytes);
        w.rect(bounds.left, bounds.top, bounds.right, bounds.bottom);
        w.pixMapFields(0, pixelSize, 1, pixelSize);
    };
    struct Case {
        const char *what;
        std::vector<uint8_t> pict;
        bool ok;
    };
    std::vector<Case> cases;
    {
        PictWriter w = start();
        head(w, 7, 0, {}, 0);
        cases.push_back({"a type of no pattern", w.end(), false});
    }
    {
        PictWriter w = start();
        head(w, 1, 2, Rect{0, 0, 4, 4}, 2);
        w.u32(0), w.u16(0), w.u16(300); // more colours than any table
        cases.push_back({"a colour table too long", w.end(), false});
    }
    {
        PictWriter w = start();
        head(w, 1, 2, Rect{0, 0, 4, 4}, 3);
        cases.push_back({"a pixel size of none", w.end(), false});
    }
    {
        PictWriter w = start();
        head(w, 1, 2, Rect{0, 0, 4, 4}, 2); // no 0x8000: not a pixel map
        cases.push_back({"a bitmap for a pixel map", w.end(), false});
    }
    {
        PictWriter w = start();
        head(w, 1, 0x8000 | 2, Rect{0, 0, 4, 40000}, 2);
        w.u32(0), w.u16(0), w.u16(0), w.u16(0), w.rgb48(0);
        cases.push_back({"rows past the data", w.end(), false});
    }
    {
        PictWriter w = start();
        head(w, 1, 0x8000 | 2, Rect{0, 0, 8, 2000}, 1);
        w.u32(0), w.u16(0), w.u16(1), w.u16(0), w.rgb48(0xFFFFFF), w.u16(1), w.rgb48(0xFF0000);
        for (int y = 0; y < 2000; y++)
            w.u8(0xFF), w.u8(0);
        w.op(0x34);
        w.rect(0, 0, 20, 20);
        cases.push_back({"a pattern too tall to keep", w.end(), true});
    }
    for (const Case &c : cases) {
        for (size_t n = c.pict.size() - 8; n <= c.pict.size(); n++) {
            std::vector<uint8_t> cut(c.pict.begin(), c.pict.begin() + long(n));
            Played p(cut, 40, 40, Rect{10, 10, 30, 30});
            EXPECT_EQ(p.ok, c.ok && n == c.pict.size()) << c.what << " " << n;
            EXPECT_EQ(p.at(10, 10), 0x000000u) << c.what;
            for (int y = 0; y < 40; y++)
                for (int x = 0; x < 40; x++) {
                    if (x < 10 || y < 10 || x >= 30 || y >= 30) {
                        ASSERT_EQ(p.at(x, y), 0xFFFFFFu) << c.what << " " << x << "," << y;
                    }
                }
        }
    }
    // The tall pattern's one-bit form: four columns black, four white.
    Played tall(cases.back().pict, 40, 40, Rect{10, 10, 30, 30});
    EXPECT_EQ(tall.at(10, 20), 0x000000u);
    EXPECT_EQ(tall.at(14, 20), 0xFFFFFFu);
}

// Direct pixels of one colour, five in a row, copied with a mode word.
void copyRow(PictWriter &w, uint32_t colour, int x, int y, int mode)
{
    w.op(0x009A);
    w.u32(0xFF);
    w.u16(0x8000 | 20);
    w.rect(0, 0, 5, 1);
    w.pixMapFields(1, 32, 3, 8);
    w.rect(0, 0, 5, 1);
    w.rect(x, y, x + 5, y + 1);
    w.u16(mode);
    for (int i = 0; i < 5; i++)
        w.u8(0), w.u8(int(colour >> 16) & 0xFF), w.u8(int(colour >> 8) & 0xFF), w.u8(int(colour) & 0xFF);
}

struct ModeCase {
    const char *name;
    int mode;
    uint32_t source, destination;
    int op[3]; // the operation colour, or -1 for the picture's own
    uint32_t want;
};

// Source (128, 96, 64) over (16, 32, 48) unless said otherwise; the
// operation colour starts at half.
const ModeCase kModes[] = {
    {"srcCopy", 0, 0x806040, 0x102030, {-1}, 0x806040},
    {"srcCopy with ditherCopy", 0x40, 0x806040, 0x102030, {-1}, 0x806040},
    {"notSrcCopy", 4, 0x806040, 0x102030, {-1}, 0x7F9FBF},
    {"srcOr", 1, 0x806040, 0x102030, {-1}, 0x002000},
    {"a number of no mode", 20, 0x806040, 0x102030, {-1}, 0x806040},
    {"blend at half", 32, 0x806040, 0x102030, {-1}, 0x484038},
    {"blend by the operation colour", 32, 0x806040, 0x102030, {0xFFFF, 0, 0x8000}, 0x802038},
    {"addPin at half", 33, 0x806040, 0x102030, {-1}, 0x7F7F70},
    {"addPin by the operation colour", 33, 0x806040, 0x102030, {0xFFFF, 0x9000, 0}, 0x908000},
    {"addOver", 34, 0xC86040, 0x642030, {-1}, 0x2C8070},
    {"subPin", 35, 0x325028, 0xC86432, {0x2000, 0x2000, 0x2000}, 0x962020},
    {"transparent, the background colour", 36, 0xFFFFFF, 0x102030, {-1}, 0x102030},
    {"transparent, another colour", 36, 0x806040, 0x102030, {-1}, 0x806040},
    {"addMax", 37, 0x806040, 0x1070F0, {-1}, 0x8070F0},
    {"subOver", 38, 0x806040, 0x102030, {-1}, 0x90C0F0},
    {"adMin", 39, 0x806040, 0x1070F0, {-1}, 0x106040},
    {"hilite over the background", 50, 0x000000, 0xFFFFFF, {-1}, 0x00C000},
    {"hilite over the highlight", 50, 0x000000, 0x00C000, {-1}, 0xFFFFFF},
    {"hilite over another colour", 50, 0x000000, 0x102030, {-1}, 0x102030},
    {"hilite of the background", 50, 0xFFFFFF, 0xFFFFFF, {-1}, 0xFFFFFF},
};

TEST(PictColours, PixelCopiesTakeEveryTransferMode)
{
    for (const ModeCase &c : kModes) {
        PictWriter w(2, 10, 4);
        w.rgb(0x1D, 0x00C000); // the highlight colour
        w.rgb(0x1A, c.destination);
        w.op(0x31);
        w.rect(0, 0, 10, 4);
        if (c.op[0] >= 0) {
            w.op(0x1F);
            w.u16(c.op[0]), w.u16(c.op[1]), w.u16(c.op[2]);
        }
        w.rgb(0x1A, 0x000000);
        copyRow(w, c.source, 2, 1, c.mode);
        Played p(w.end(), 10, 4, Rect{0, 0, 10, 4});
        EXPECT_TRUE(p.ok) << c.name;
        for (int x = 2; x < 7; x++)
            EXPECT_EQ(p.at(x, 1), c.want) << c.name << " at " << x;
        EXPECT_EQ(p.at(1, 1), c.destination) << c.name;
        EXPECT_EQ(p.at(2, 2), c.destination) << c.name;
    }
}

TEST(PictColours, ThePenDrawsInTheArithmeticModesAndHighlights)
{
    PictWriter w(2, 30, 10);
    w.rgb(0x1A, 0x102030);
    w.op(0x31);
    w.rect(0, 0, 30, 10);
    w.op(0x08); // pnMode addOver
    w.u16(34);
    w.rgb(0x1A, 0x806040);
    w.op(0x31);
    w.rect(0, 0, 10, 10);
    w.op(0x08); // pnMode patCopy
    w.u16(8);
    w.rgb(0x1D, 0x00C000);
    w.rgb(0x1A, 0xFFFFFF);
    w.op(0x31);
    w.rect(10, 0, 20, 10);
    w.rgb(0x1A, 0x000000);
    w.op(0x1C); // HiliteMode: the next invert highlights
    w.op(0x33);
    w.rect(10, 0, 15, 10);
    w.op(0x33); // this one inverts
    w.rect(15, 0, 20, 10);
    Played p(w.end(), 30, 10, Rect{0, 0, 30, 10});
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.at(5, 5), 0x908070u);
    EXPECT_EQ(p.at(12, 5), 0x00C000u);
    EXPECT_EQ(p.at(17, 5), 0x000000u);
    EXPECT_EQ(p.at(25, 5), 0x102030u);
}

TEST(PictColours, TheModeListNamesEachModeOnce)
{
    for (int i = 0; i < LR_PICT_MODE_COUNT; i++)
        for (int j = i + 1; j < LR_PICT_MODE_COUNT; j++) {
            EXPECT_NE(LRpictmodes[i].number, LRpictmodes[j].number);
            EXPECT_STRNE(LRpictmodes[i].name, LRpictmodes[j].name);
        }
    // Source and pattern forms meet the form asked; flags go.
    EXPECT_EQ(pictTransferMode(2, true), platform::patXor);
    EXPECT_EQ(pictTransferMode(10, false), platform::srcXor);
    EXPECT_EQ(pictTransferMode(0x40 | 36, false), platform::transparent);
    EXPECT_EQ(pictTransferMode(50, true), platform::hilite);
    EXPECT_EQ(pictTransferMode(63, true), platform::patCopy);
}

class PictFonts : public ::testing::Test {
protected:
    void SetUp() override { platform::ensureGuiApplication(); }

    // The picture's text "Hamburgefonstiv" at 20,30 in font number, size 18.
    static std::vector<uint8_t> text(int number, const std::string &name)
    {
        PictWriter w(2, 200, 40);
        if (!name.empty()) {
            w.op(0x002C);
            w.u16(int(3 + name.size()));
            w.u16(number);
            w.pascal(name);
        }
        w.op(0x03);
        w.u16(number);
        w.op(0x0D);
        w.u16(18);
        w.op(0x28);
        w.u16(30), w.u16(20);
        w.pascal("Hamburgefonstiv");
        return w.end();
    }
    // The same text drawn straight with a family.
    static Surface *drawn(int family)
    {
        auto *s = new Surface(200, 40, 32);
        for (int y = 0; y < 40; y++)
            for (int x = 0; x < 200; x++)
                s->setColor(x, y, 0xFFFFFF);
        std::u32string t = U"Hamburgefonstiv";
        std::vector<uint32_t> chars(t.begin(), t.end());
        platform::Font::get(family, 18, 0)->draw(*s, 20, 30, chars.data(), chars.size());
        return s;
    }
    static int differing(const Surface &a, const Surface &b)
    {
        int n = 0;
        for (int y = 0; y < 40; y++)
            for (int x = 0; x < 200; x++)
                n += a.getColor(x, y) != b.getColor(x, y);
        return n;
    }
};

TEST_F(PictFonts, TextTakesTheFamilyTheFontNumberOrTheFontNameGives)
{
    int mono = platform::fontNumber("DejaVu Sans Mono"), serif = platform::fontNumber("DejaVu Serif");
    ASSERT_NE(mono, 0) << "fonts-dejavu-core is needed";
    ASSERT_NE(serif, 0);
    // A family the picture names for a number of its own.
    Played named(text(300, "DejaVu Sans Mono"), 200, 40, Rect{0, 0, 200, 40});
    EXPECT_TRUE(named.ok);
    std::unique_ptr<Surface> wantMono(drawn(mono)), wantSerif(drawn(serif));
    EXPECT_EQ(differing(named.surface, *wantMono), 0);
    EXPECT_GT(differing(*wantMono, *wantSerif), 100);
    // The numbers of their own: Courier and Helvetica found as a text
    // font's family is (the family itself, else its substitute, else the
    // default family).
    for (int number : {4, 21, 22}) {
        Played p(text(number, ""), 200, 40, Rect{0, 0, 200, 40});
        std::unique_ptr<Surface> want(drawn(fontNumberFor(LRStringRef(pictFontName(number)))));
        EXPECT_EQ(differing(p.surface, *want), 0) << number;
    }
    EXPECT_STREQ(pictFontName(22), "Courier");
    EXPECT_STREQ(pictFontName(21), "Helvetica");
    EXPECT_EQ(pictFontName(10), nullptr);
    // A name given later for the same number wins; a number of no family
    // draws in the default family.
    std::vector<uint8_t> renamed = text(22, "DejaVu Serif");
    Played p2(renamed, 200, 40, Rect{0, 0, 200, 40});
    EXPECT_EQ(differing(p2.surface, *wantSerif), 0);
    Played none(text(999, ""), 200, 40, Rect{0, 0, 200, 40});
    std::unique_ptr<Surface> fallback(drawn(0));
    EXPECT_EQ(differing(none.surface, *fallback), 0);
}

} // namespace

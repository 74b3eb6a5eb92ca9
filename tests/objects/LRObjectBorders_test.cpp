// The shared border and shadow painters drawn into 32-bit pixmaps of the
// screen display: small cases pixel for pixel, and a sheet of every form
// compared with a reviewed reference picture.
#include <gtest/gtest.h>

#include <string>

#include "fields/LRField.h"
#include "objects/LRObject.h"
#include "platform/Raster.h"
#include "tests/objects/DrawingFixture.h"
#include "tests/support/PictureCompare.h"
#include "tests/support/TextRows.h"

namespace {

// The colours the button's and card's slots are given.
constexpr uint32_t kTop = 0xFFCC00, kBottom = 0x0033CC, kBorder = 0xCC0000, kShadow = 0x444444,
                   kBack = 0x00AA44;

class ObjectBordersTest : public DrawingFixture {
protected:
    void SetUp() override
    {
        DrawingFixture::SetUp();
        button->setColor(SLOT_TOP, LRStringRef("255,204,0"));
        button->setColor(SLOT_BOTTOM, LRStringRef("0,51,204"));
        button->setColor(SLOT_BORDER, LRStringRef("204,0,0"));
        button->setColor(SLOT_SHADOW, LRStringRef("68,68,68"));
        card->setColor(SLOT_BACK, LRStringRef("0,170,68"));
        LRlookandfeel = LF_MACINTOSH;
    }
    void TearDown() override
    {
        if (target != nullptr) {
            display->resetDrawTarget();
            display->destroyPixmap(target);
        }
        DrawingFixture::TearDown();
    }
    void canvas(uint16_t w, uint16_t h)
    {
        target = display->createPixmap(w, h, 32);
        display->setDrawTarget(target, 0);
        clear();
    }
    void clear()
    {
        display->setForeground(*display->getWhite());
        display->setFillStyle(FS_SOLID, nullptr, 0, 0);
        display->fillRect(LRRect{0, 0, 255, 255});
    }
    // The top left w x h pixels, one letter per colour.
    std::string picture(int w, int h)
    {
        std::string out;
        for (int y = 0; y < h; y++) {
            for (int x = 0; x < w; x++) {
                uint32_t c = target->surface->getColor(x, y);
                out += c == 0xFFFFFF ? '.' : c == 0 ? '#' : c == 0x888888 ? 'g' : c == kTop ? 'T'
                     : c == kBottom ? 'B' : c == kBorder ? 'R' : c == kShadow ? 'S'
                     : c == kBack ? 'K' : '?';
            }
            out += '\n';
        }
        return out;
    }

    LRDrawable *target = nullptr;
};

TEST_F(ObjectBordersTest, FourColourBevelsOfWidthTwo)
{
    struct Case {
        int style;
        int16_t look;
        std::string want;
    } cases[] = {
        // Raised: the display's grey (an opaque button) and the top colour
        // at the top left, the bottom colour and black at the bottom right.
        {1, LF_MACINTOSH,
         rows({"ggggggg#", "gTTTTTB#", "gT....B#", "gT....B#", "gBBBBBB#", "########"})},
        // Style 2 under the Macintosh look keeps black for the inner
        // bottom right edge; under Windows 95 it is the background.
        {2, LF_MACINTOSH,
         rows({"BBBBBBBT", "B######T", "B#....#T", "B#....#T", "B######T", "TTTTTTTT"})},
        {2, LF_WINDOWS_95,
         rows({"BBBBBBBT", "B#####KT", "B#....KT", "B#....KT", "BKKKKKKT", "TTTTTTTT"})},
        {3, LF_MACINTOSH,
         rows({"#######T", "#BBBBBKT", "#B....KT", "#B....KT", "#KKKKKKT", "TTTTTTTT"})},
        // Any other style: top and background, then bottom and black.
        {0, LF_MACINTOSH,
         rows({"TTTTTTT#", "TKKKKKB#", "TK....B#", "TK....B#", "TBBBBBB#", "########"})},
    };
    canvas(8, 6);
    for (const Case &c : cases) {
        LRlookandfeel = c.look;
        clear();
        button->draw3DBorder(display, LRRect{0, 0, 8, 6}, c.style, 2);
        EXPECT_EQ(picture(8, 6), c.want) << "style " << c.style << " look " << c.look;
    }
}

TEST_F(ObjectBordersTest, RingsOfOtherWidthsAndTheMotifLook)
{
    canvas(8, 6);
    // Two rings, raised: bottom-right segments first, then the top-left.
    LRlookandfeel = LF_MOTIF;
    button->draw3DBorder(display, LRRect{0, 0, 6, 6}, 1, 2);
    EXPECT_EQ(picture(6, 6), rows({"TTTTTT", "TTTTTB", "TT..BB", "TT..BB", "TTBBBB", "TBBBBB"}));
    // Lowered swaps the two colours.
    button->draw3DBorder(display, LRRect{0, 0, 6, 6}, 3, 2);
    EXPECT_EQ(picture(6, 6), rows({"BBBBBB", "BBBBBT", "BB..TT", "BB..TT", "BBTTTT", "BTTTTT"}));
    // Under the Macintosh look a width of 1 is one ring; a rectangle two
    // pixels high takes one ring whatever the width (so not the
    // four-colour form of a width of 2).
    LRlookandfeel = LF_MACINTOSH;
    clear();
    button->draw3DBorder(display, LRRect{0, 0, 4, 3}, 1, 1);
    button->draw3DBorder(display, LRRect{0, 4, 8, 2}, 1, 2);
    EXPECT_EQ(picture(8, 6), rows({"TTTT....", "T..B....", "TBBB....", "........", "TTTTTTTT",
                                   "TBBBBBBB"}));
    // Nothing at all for a width of 0, a rectangle one pixel high, or an
    // unknown look.
    clear();
    std::string blank = picture(8, 6);
    button->draw3DBorder(display, LRRect{0, 0, 8, 6}, 1, 0);
    button->draw3DBorder(display, LRRect{0, 0, 8, 1}, 1, 2);
    LRlookandfeel = 3;
    button->draw3DBorder(display, LRRect{0, 0, 8, 6}, 1, 1);
    EXPECT_EQ(picture(8, 6), blank);
}

TEST_F(ObjectBordersTest, ShadowsAndPlainBorders)
{
    canvas(8, 6);
    button->drawShadow(display, LRRect{0, 0, 8, 6}, 3);
    EXPECT_EQ(picture(8, 6), rows({"........", "........", "........", "...SSSSS", "...SSSSS",
                                   "...SSSSS"}));
    clear();
    button->drawShadow(display, LRRect{0, 0, 8, 6}, -2);
    EXPECT_EQ(picture(8, 6), rows({"SSSSSS..", "SSSSSS..", "SS......", "SS......", "........",
                                   "........"}));
    clear();
    button->drawBorder(display, LRRect{0, 0, 7, 6}, 2);
    EXPECT_EQ(picture(8, 6), rows({"RRRRRRR.", "RRRRRRR.", "RR...RR.", "RR...RR.", "RRRRRRR.",
                                   "RRRRRRR."}));
}

TEST_F(ObjectBordersTest, SheetOfEveryForm)
{
    canvas(160, 72);
    const int styles[4] = {1, 2, 3, 0};
    for (int i = 0; i < 4; i++) {
        LRlookandfeel = LF_MACINTOSH;
        button->draw3DBorder(display, LRRect{int16_t(4 + 38 * i), 4, 32, 20}, styles[i], 2);
        LRlookandfeel = LF_MOTIF;
        button->draw3DBorder(display, LRRect{int16_t(4 + 38 * i), 28, 32, 16}, styles[i], 3);
    }
    LRlookandfeel = LF_MACINTOSH;
    button->drawBorder(display, LRRect{4, 50, 30, 18}, 1);
    button->drawBorder(display, LRRect{42, 50, 30, 18}, 3);
    button->drawShadow(display, LRRect{80, 50, 30, 18}, 4);
    button->drawBorder(display, LRRect{80, 50, 26, 14}, 1);
    button->drawShadow(display, LRRect{118, 50, 30, 18}, -4);
    button->drawBorder(display, LRRect{122, 54, 26, 14}, 1);
    std::string problem = compareWithReference(*target->surface, "objects", "borders");
    EXPECT_TRUE(problem.empty()) << problem;
}

} // namespace

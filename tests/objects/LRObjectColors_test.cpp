// The effective colour of each slot for drawing, through the owner chain
// of button, card and stack up to the display's defaults.
#include <gtest/gtest.h>

#include <string>

#include "fields/LRField.h"
#include "objects/LRGlobalProperties.h"
#include "objects/LRObject.h"
#include "tests/objects/DrawingFixture.h"

namespace {

class ObjectColorsTest : public DrawingFixture {
protected:
    void SetUp() override
    {
        DrawingFixture::SetUp();
        button->setRect(LRRect{30, 40, 20, 10});
        field = place<LRField>(card, "f");
        field->setOwner(card);
        LRaccentcolor.color = rgbColor(0x0000AA);
        LRhilitecolor.color = rgbColor(0xAAAA00);
    }
    static LRColor rgbColor(uint32_t rgb)
    {
        return LRColor{rgb, uint16_t((rgb >> 16) * 257), uint16_t((rgb >> 8 & 0xFF) * 257),
                       uint16_t((rgb & 0xFF) * 257), 7};
    }
    // The lookup of a slot as "rrggbb", or "pattern@x,y".
    static std::string effective(const LRObject *o, int slot, bool opaque = false,
                                 LRDisplay *display = LRdisplay)
    {
        LRColor c;
        LRDrawable *pattern = nullptr;
        int16_t x = -1, y = -1;
        if (o->lookupColor(slot, opaque, c, pattern, x, y, display, o) == LOOKUP_PATTERN)
            return "pattern@" + std::to_string(x) + "," + std::to_string(y);
        char text[8];
        snprintf(text, sizeof text, "%02x%02x%02x", c.red >> 8, c.green >> 8, c.blue >> 8);
        return text;
    }

    LRField *field = nullptr;
};

TEST_F(ObjectColorsTest, DefaultsWhenNothingSetsTheSlot)
{
    // The display's black, white and background grey (0xDC), the accent
    // colour for a button's hilite and the focus, the hiliteColor else.
    const char *want[SLOT_COUNT] = {"000000", "dcdcdc", "0000aa", "000000",
                                    "ffffff", "000000", "000000", "0000aa"};
    for (int slot = 0; slot < SLOT_COUNT; slot++)
        EXPECT_EQ(effective(button, slot), want[slot]) << "slot " << slot;
    EXPECT_EQ(effective(field, SLOT_HILITE), "aaaa00");
    EXPECT_EQ(effective(card, SLOT_HILITE), "aaaa00");
    // Asking the display for accent colours leaves the look a script chose.
    LRlookandfeel = LF_MOTIF;
    EXPECT_EQ(effective(button, SLOT_FOCUS), "0000aa");
    EXPECT_EQ(LRlookandfeel, LF_MOTIF);
}

TEST_F(ObjectColorsTest, SlotsInheritUpTheOwnerChain)
{
    ASSERT_TRUE(stack->setColor(SLOT_BACK, LRStringRef("255,0,0")));
    ASSERT_TRUE(stack->setColor(SLOT_FORE, LRStringRef("0,128,0")));
    ASSERT_TRUE(card->setColor(SLOT_FORE, LRStringRef("blue")));
    ASSERT_TRUE(button->setColor(SLOT_BORDER, LRStringRef("#FFFF00")));
    struct Row {
        const LRObject *object;
        int slot;
        const char *want;
    } rows[] = {
        {stack, SLOT_BACK, "ff0000"},   {card, SLOT_BACK, "ff0000"},
        {button, SLOT_BACK, "ff0000"},  {stack, SLOT_FORE, "008000"},
        {card, SLOT_FORE, "0000ff"},    {button, SLOT_FORE, "0000ff"},
        {button, SLOT_BORDER, "ffff00"}, {card, SLOT_BORDER, "000000"},
        {field, SLOT_FORE, "0000ff"},
    };
    for (const Row &r : rows)
        EXPECT_EQ(effective(r.object, r.slot), r.want)
            << r.object->getTypeName() << " slot " << r.slot;
}

TEST_F(ObjectColorsTest, DisabledGreyAndOpaqueWhite)
{
    card->setColor(SLOT_FORE, LRStringRef("blue"));
    card->setColor(SLOT_BACK, LRStringRef("red"));
    button->setFlag(F_OPAQUE, true);
    // Asked with the opaque flag, an opaque object's background is white
    // (not in the Motif look, nor when disabled); its owner is asked
    // without the flag.
    EXPECT_EQ(effective(button, SLOT_BACK, true), "ffffff");
    EXPECT_EQ(effective(button, SLOT_BACK, false), "ff0000");
    LRlookandfeel = LF_MOTIF;
    EXPECT_EQ(effective(button, SLOT_BACK, true), "ff0000");
    LRlookandfeel = LF_MACINTOSH;
    button->setFlag(F_DISABLED, true);
    EXPECT_EQ(effective(button, SLOT_BACK, true), "ff0000");
    EXPECT_EQ(effective(button, SLOT_FORE), "888888"); // the display's grey
    // A colour of its own still wins.
    button->setColor(SLOT_FORE, LRStringRef("0,255,0"));
    EXPECT_EQ(effective(button, SLOT_FORE), "00ff00");
}

TEST_F(ObjectColorsTest, PatternsAndTheirOrigins)
{
    ASSERT_TRUE(stack->setPattern(SLOT_BACK, LRStringRef("3")));
    EXPECT_EQ(effective(button, SLOT_BACK), "pattern@0,0"); // the stack's origin
    ASSERT_TRUE(button->setPattern(SLOT_BACK, LRStringRef("7")));
    EXPECT_EQ(effective(button, SLOT_BACK), "pattern@30,40"); // the object's own
    // A colour replaces the slot's pattern.
    ASSERT_TRUE(button->setColor(SLOT_BACK, LRStringRef("white")));
    EXPECT_EQ(effective(button, SLOT_BACK), "ffffff");
}

TEST_F(ObjectColorsTest, OneBitDisplaysUseTheDefaultsOnly)
{
    LRDisplay mono; // one bit deep
    card->setColor(SLOT_FORE, LRStringRef("blue"));
    button->setColor(SLOT_BACK, LRStringRef("red"));
    EXPECT_EQ(effective(button, SLOT_FORE, false, &mono), "000000");
    EXPECT_EQ(effective(button, SLOT_BACK, false, &mono), "dcdcdc");
}

// A display that records the colours and fill styles it is given.
class RecordingDisplay : public LRDisplay {
public:
    RecordingDisplay() { background = black; } // so that black meets itself on one bit
    uint16_t getDepth() override { return depth; }
    void setForeground(const LRColor &c) override { pixels += std::to_string(c.pixel) + " "; }
    void setFillStyle(int style, LRDrawable *, int16_t x, int16_t y) override
    {
        pixels += "fill" + std::to_string(style) + "@" + std::to_string(x) + "," +
                  std::to_string(y) + " ";
    }
    uint16_t depth = 32;
    std::string pixels;
};

TEST_F(ObjectColorsTest, SetForegroundPairsAndFlipsOnOneBit)
{
    RecordingDisplay d;
    button->setColor(SLOT_TOP, LRStringRef("red"));
    button->setColor(SLOT_BOTTOM, LRStringRef("blue"));
    button->setColor(SLOT_HILITE, LRStringRef("green"));
    // Pixels of their own tell the colours apart.
    button->setPropertyText(P_TOP_PIXEL, LRStringRef("1"));
    button->setPropertyText(P_BOTTOM_PIXEL, LRStringRef("2"));
    button->setPropertyText(P_HILITE_PIXEL, LRStringRef("3"));
    button->setForeground(&d, SLOT_TOP, true, false);
    button->setForeground(&d, SLOT_BOTTOM, true, false);
    button->setForeground(&d, SLOT_BACK, true, false);
    EXPECT_EQ(d.pixels, "2 fill1@0,0 1 fill1@0,0 3 fill1@0,0 ");
    button->setPattern(SLOT_SHADOW, LRStringRef("2"));
    d.pixels.clear();
    button->setForeground(&d, SLOT_SHADOW, false, false);
    EXPECT_EQ(d.pixels, "fill3@30,40 "); // a pattern without its pixmap: stippled
    // On one bit a foreground equal to the background flips its low bit;
    // the background itself is left alone.
    d.depth = 1;
    d.pixels.clear();
    button->setForeground(&d, SLOT_FORE, false, false);
    button->setForeground(&d, SLOT_BACK, false, false);
    EXPECT_EQ(d.pixels, "1 fill1@0,0 0 fill1@0,0 ");
}

} // namespace

namespace {

TEST_F(ObjectColorsTest, OpeningGivesTheColoursTheirPixels)
{
    button->setColor(SLOT_FORE, LRStringRef("255,0,0"));
    button->open();
    EXPECT_EQ(propertyText(button, P_FORE_PIXEL), std::to_string(0xFF0000));
    // Set while open, a colour is allocated at once.
    button->setColor(SLOT_BACK, LRStringRef("0,0,255"));
    EXPECT_EQ(propertyText(button, P_BACK_PIXEL), "255");
    button->close();
}

} // namespace

namespace {

TEST_F(ObjectColorsTest, StandardColoursAreAllocatedWithTheStipple)
{
    void *savedStipple = LRstipplepattern;
    LRstipplepattern = nullptr;
    allocateStandardColors();
    // Without accent colours from the display the initial values stay.
    EXPECT_EQ(LRstandardcolors[0].pixel, 0x707070u);
    EXPECT_EQ(LRstandardcolors[1].pixel, 0xCCCCFFu);
    EXPECT_EQ(LRstandardcolors[6].pixel, 0xE8E8E8u);
    EXPECT_NE(LRstipplepattern, nullptr);
    freeStandardColors();
    LRstipplepattern = savedStipple;
}

} // namespace

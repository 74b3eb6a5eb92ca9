/*
 * Tests colour parsing, the colour name table, colormaps and the colour picker without a real
 * screen. Parsing is checked through static functions and tables of cases, while the later tests
 * subclass LRDisplay to supply a small palette or a fixed image. Components are 16 bits wide, and
 * byte values are widened by multiplying by 257, so 255 becomes 65535. Names handed back are heap
 * strings that the tests release with delete[]. Picking without an output changes the global pen
 * or brush colour, so that test restores both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <strings.h>

#include "core/LRGlobals.h"
#include "display/LRColorNames.h"
#include "script/LRExecContext.h"

#include "display/LRDisplay.h"

namespace {

// The colour fields count only when parsing is both expected to succeed and does; for failing rows
// they are fillers.
struct ColorCase {
    const char *text;
    bool ok;
    uint16_t red, green, blue;
    bool named; // the name out receives the text
};

TEST(LRDisplayTest, ParseColorForms)
{
    // A single number counts from 1 and is held to the palette, so 12 picks entry 11, 0 and -5
    // pick entry 0, and 999 picks entry 255. Hex digits must divide evenly into three components,
    // which rules out 2 or 7 digits. Short components are filled by repeating their digits: f
    // becomes FFFF, 80 becomes 8080 and abc becomes ABCA.
    const ColorCase cases[] = {
        {"255,0,0", true, 65535, 0, 0, false},
        {" 1 , 2 , 3 ", true, 257, 514, 771, false},
        {"1,2", false, 0, 0, 0, false},
        {"1,2,3,4", false, 0, 0, 0, false},
        {"12", true, 65535, 52428, 0, false},  // palette entry 11
        {"0", true, 65535, 65535, 65535, false}, // entry 0, white
        {"-5", true, 65535, 65535, 65535, false},
        {"999", true, 0, 0, 0, false},         // entry 255, black
        {"216", true, 0xEEEE, 0, 0, false},    // the first red shade
        {"#f00", true, 65535, 0, 0, true},
        {"#FFFFFFFFFFFF", true, 65535, 65535, 65535, true},
        {"#800000", true, 0x8080, 0, 0, true},
        {"#abcabcabc", true, 0xABCA, 0xABCA, 0xABCA, true},
        {"#ff", false, 0, 0, 0, false},
        {"#fffffff", false, 0, 0, 0, false},
        {"#ggg", false, 0, 0, 0, false},
        {"Navy Blue", true, 0, 0, 128 * 257, true},
        {"light goldenrod YELLOW", true, 250 * 257, 250 * 257, 210 * 257, true},
        {"Magenta", true, 244 * 257, 62 * 257, 255 * 257, true},
        {"Gray50", true, 116 * 257, 113 * 257, 112 * 257, true},
        {"Naby", false, 0, 0, 0, false},
        {"300,-4,256", true, 65535, 0, 65535, false}, // held to 0-255
        {"Gray100", true, 65535, 65535, 65535, true},
        {"yellowgreen", true, 154 * 257, 205 * 257, 50 * 257, true},
        {"", false, 0, 0, 0, false},
    };
    for (const ColorCase &c : cases) {
        LRColor color;
        // Starting from an allocated name shows that the call replaces it, with null for number
        // forms and for failures. Whatever it leaves is deleted below.
        char *name = new char[1]{'x'};
        bool ok = LRDisplay::parseColor(LRStringRef(c.text), color, name);
        EXPECT_EQ(ok, c.ok) << c.text;
        if (ok && c.ok) {
            EXPECT_EQ(color.red, c.red) << c.text;
            EXPECT_EQ(color.green, c.green) << c.text;
            EXPECT_EQ(color.blue, c.blue) << c.text;
        }
        EXPECT_EQ(name != nullptr, c.named) << c.text;
        if (name != nullptr) {
            EXPECT_STREQ(name, c.text);
        }
        delete[] name;
    }
}

TEST(LRDisplayTest, ColorNameTableIsSortedAndComplete)
{
    ASSERT_EQ(LRcolornamecount, 544);
    EXPECT_STREQ(LRcolornames[0].name, "AliceBlue");
    EXPECT_STREQ(LRcolornames[LRcolornamecount - 1].name, "YellowGreen");
    // The binary search needs this case-blind order. Demanding strictly less also rules out two
    // names that differ only in case.
    for (uint16_t i = 1; i < LRcolornamecount; i++)
        EXPECT_LT(strcasecmp(LRcolornames[i - 1].name, LRcolornames[i].name), 0) << LRcolornames[i].name;
    // Every name is found by the binary search, in any case.
    for (uint16_t i = 0; i < LRcolornamecount; i++) {
        // A copy is changed to upper case, so each lookup has to match without regard to case.
        std::string upper = LRcolornames[i].name;
        for (char &c : upper)
            c = char(toupper((unsigned char)c));
        LRColor color;
        ASSERT_TRUE(LRDisplay::parseColorName(LRStringRef(upper), color)) << upper;
        EXPECT_EQ(color.red, LRcolornames[i].red * 257) << upper;
        EXPECT_EQ(color.blue, LRcolornames[i].blue * 257) << upper;
        EXPECT_EQ(color.flags, 7);
    }
}

TEST(LRDisplayTest, ColorNamesListsTheTable)
{
    LRExecContext ctxt;
    LRDisplay::getColorNames(ctxt);
    std::string text(ctxt.text.view());
    // Line feeds stand between names and not after the last, so 544 names give 543 of them.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 543);
    EXPECT_EQ(text.substr(0, 23), "AliceBlue\nAntiqueWhite\n");
    EXPECT_EQ(text.substr(text.size() - 12), "\nYellowGreen");
}

// Flags are compared only when the list parses, but names are compared after a failure too, where
// each slot has to be null.
struct ListCase {
    const char *text;
    bool ok;
    uint8_t flags[3];
    const char *names[3];
};

TEST(LRDisplayTest, ParseColorList)
{
    const ListCase cases[] = {
        {"red\n0,0,0", true, {7, 7, 0}, {"red", nullptr, nullptr}},
        {"red\n", true, {7, 0, 0}, {"red", nullptr, nullptr}},        // no slot for the last feed
        {"red\n\nblue", true, {7, 0, 7}, {"red", nullptr, "blue"}},   // an empty line between
        {"red\nblue\ngreen\nwhite", true, {7, 7, 7}, {"red", "blue", "green"}}, // count slots
        {"red\nnocolour", false, {0, 0, 0}, {nullptr, nullptr, nullptr}}, // names freed
        {"", true, {0, 0, 0}, {nullptr, nullptr, nullptr}},
    };
    for (const ListCase &c : cases) {
        LRColor colors[3];
        char *names[3] = {nullptr, nullptr, nullptr};
        // No row expects 9, so a slot that the call failed to write would show up. Unused slots
        // have to be set to 0 as well.
        for (LRColor &color : colors)
            color.flags = 9;
        bool ok = LRDisplay::parseColorList(LRStringRef(c.text), colors, names, 3);
        EXPECT_EQ(ok, c.ok) << c.text;
        for (int i = 0; i < 3; i++) {
            if (ok) {
                EXPECT_EQ(colors[i].flags, c.flags[i]) << c.text << " slot " << i;
            }
            // A missing name is handled before the string comparison, so the report can say which
            // slot lacks one.
            if (c.names[i] == nullptr)
                EXPECT_EQ(names[i], nullptr) << c.text << " slot " << i;
            else if (names[i] == nullptr)
                ADD_FAILURE() << c.text << " slot " << i << " has no name";
            else
                EXPECT_STREQ(names[i], c.names[i]);
            // The caller owns the names after a successful parse. Slots without a name are null,
            // for which delete[] does nothing.
            delete[] names[i];
        }
    }
}

// A display with a two-cell palette.
class PaletteDisplay : public LRDisplay {
public:
    PaletteDisplay()
    {
        // The base class pointers are aimed at arrays inside this object, so a test can inspect
        // the cells and counts directly.
        colorTableSize = 2;
        colorTable = cells;
        colorNames = names;
        colorRefCounts = counts;
        colorTableValid = true;
    }
    ~PaletteDisplay() override
    {
        // The strings are on the heap, but the arrays holding them are members.
        for (char *&name : names)
            delete[] name;
        // Members of this class are destroyed before the base destructor runs, so the base
        // pointers are cleared first to keep them from referring to dead arrays.
        colorTable = nullptr;
        colorNames = nullptr;
        colorRefCounts = nullptr;
    }
    uint16_t getVisualClass() override { return 3; }
    // Counting the calls lets a test tell whether a colormap was really applied.
    void storeColors() override { stored++; }
    LRColor cells[2];
    char *names[2] = {nullptr, nullptr};
    // One free cell and one already in use, to show how setting the colormap treats each.
    int16_t counts[2] = {0, 3};
    int stored = 0;
};

TEST(LRDisplayTest, ColormapOfAPaletteScreen)
{
    PaletteDisplay display;
    ASSERT_TRUE(display.setColormap(LRStringRef("Red\n0,0,0")));
    EXPECT_EQ(display.stored, 1);
    // The free cell goes from 0 to 1, while the cell already in use keeps its count of 3 and does
    // not go to 4.
    EXPECT_EQ(display.counts[0], 1); // the cells set stay reserved
    EXPECT_EQ(display.counts[1], 3);
    LRExecContext ctxt;
    display.getColormap(ctxt);
    // A cell with a name is listed by it and one without by its numbers. Here the last line also
    // ends in a line feed, unlike the list of colour names.
    EXPECT_EQ(std::string(ctxt.text.view()), "Red\n0,0,0\n");
    EXPECT_FALSE(display.setColormap(LRStringRef("Red\nnocolour")));
    // The valid first line is not applied on its own: a bad name anywhere in this list stops the
    // store.
    EXPECT_EQ(display.stored, 1);

    LRDisplay plain; // a direct-colour screen
    plain.getColormap(ctxt);
    // The same context still held the palette text, so this also shows that the new text replaces
    // the old.
    EXPECT_EQ(std::string(ctxt.text.view()), "fixed");
    EXPECT_FALSE(plain.setColormap(LRStringRef("Red")));
}

// A window whose every pixel is 0x336699.
class OneColourDisplay : public LRDisplay {
public:
    LRImageBuffer *getImage(LRDrawable *, int16_t, int16_t, uint16_t w, uint16_t h, bool) override
    {
        LRImageBuffer *image = createImage(32, w, h, false, 0, false);
        for (uint16_t y = 0; y < h; y++)
            for (uint16_t x = 0; x < w; x++)
                setPixel(image, x, y, 0x336699);
        return image;
    }
    void queryColor(LRColor &c, bool) override
    {
        // Multiplying by 257 repeats the byte in both halves: 0x33 becomes 0x3333. The pixel has
        // to be set before this call, as the components are derived from it alone.
        c.red = uint16_t(((c.pixel >> 16) & 0xFF) * 257);
        c.green = uint16_t(((c.pixel >> 8) & 0xFF) * 257);
        c.blue = uint16_t((c.pixel & 0xFF) * 257);
    }
};

TEST(LRDisplayTest, PickColor)
{
    OneColourDisplay display;
    LRColor out;
    // With an output given, the picked pixel and its colour components are returned through it.
    display.pickColor(nullptr, 3, 4, &out);
    EXPECT_EQ(out.pixel, 0x336699u);
    EXPECT_EQ(out.red, 0x3333);
    EXPECT_EQ(out.blue, 0x9999);
    EXPECT_EQ(out.flags, 7);
    // The dropper: the pen colour, or the brush colour with the command key.
    LRColor pen = LRpencolor, brush = LRbrushcolor;
    // Without an output the colour goes to a global instead. The brush is compared with its saved
    // value to show that only the pen changed.
    display.pickColor(nullptr, 0, 0, nullptr);
    EXPECT_EQ(LRpencolor.green, 0x6666);
    EXPECT_EQ(LRbrushcolor.green, brush.green);
    LRinputstate.setModifiers(2);
    display.pickColor(nullptr, 0, 0, nullptr);
    EXPECT_EQ(LRbrushcolor.green, 0x6666);
    // The modifiers and both colours are shared state, so they are put back for later tests.
    LRinputstate.setModifiers(0);
    LRpaintstate.setPenColor(pen);
    LRpaintstate.setBrushColor(brush);
}

} // namespace

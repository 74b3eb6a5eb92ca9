#include <gtest/gtest.h>

#include <cstring>

#include "display/LRDisplay.h"

namespace {

struct ColorCase {
    const char *text;
    bool ok;
    uint16_t red, green, blue;
    bool named; // the name out receives the text
};

TEST(LRDisplayTest, ParseColorForms)
{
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
        {"", false, 0, 0, 0, false},
    };
    for (const ColorCase &c : cases) {
        LRColor color;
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

} // namespace

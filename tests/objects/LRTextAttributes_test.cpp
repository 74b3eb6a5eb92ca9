/*
 * Checks how text attributes are read from text into plain fields and written back as text. Style
 * is packed into one 16-bit word, and failures are read from an error list that the fixture puts
 * in place of the engine's. Each parse works on the fixture's fields, so values left by one call
 * are there for the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "objects/LRTextAttributes.h"
#include "script/LRExecContext.h"

namespace {

class TextAttributesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The engine's list is kept and put back in TearDown, before the fixture's own list is
        // destroyed.
        saved = LRexecerrors;
        LRscriptstate.setExecErrors(&errors);
    }
    void TearDown() override { LRscriptstate.setExecErrors(saved); }

    // Parses one attribute text into the fields; answers the parse result.
    bool parse(int which, const char *text)
    {
        return parseTextAttribute(which, LRStringRef(text), flags, font, height, size, style);
    }

    LRErrorList errors;
    LRErrorList *saved = nullptr;
    uint32_t flags = 0;
    std::string font;
    uint16_t height = 0;
    uint16_t size = 0;
    uint16_t style = 0;
};

TEST_F(TextAttributesTest, StyleTextsParseAndFormatBack)
{
    struct Case {
        const char *text;
        uint16_t word;
        const char *formatted;
    };
    // The lowest hex digit is the weight, the next the width, and the higher ones slant and
    // decoration: 0x157 is bold 7, normal width 5 and italic 0x100. Plain is 0x55, and "plain"
    // drops what came before it. Of box and threedbox the later wins.
    const Case cases[] = {
        {"bold,italic", 0x157, "bold,italic"},
        {"Bold, Underline", 0x1057, "bold,underline"},
        {"bold,plain", 0x55, "plain"},
        {"box,threedbox", 0x855, "threedbox"},
        {"threedbox,box", 0x455, "box"},
        {"group", 0x4055, "link"},
        {"condensed", 0x35, "condensed"},
        {"medium,normal", 0x55, "plain"},
        {"", 0x55, "plain"},
        {"oblique,strikeout,expanded,ultrabold", 0x2279, "ultrabold,oblique,strikeout,expanded"},
    };
    for (const Case &c : cases) {
        // Even from 0 an empty text gives 0x55, so parsing starts from plain and not from the old
        // word.
        style = 0;
        ASSERT_TRUE(parse(P_TEXT_STYLE, c.text)) << c.text;
        EXPECT_EQ(style, c.word) << c.text;
        EXPECT_EQ(formatTextStyle(style), c.formatted) << c.text;
    }
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(TextAttributesTest, BadTextsFailWithTheirCodesAndChangeNothing)
{
    struct Case {
        int which;
        const char *text;
        int code;
    };
    // "bold,heavy" starts with a good word, yet style must stay as it was. An empty piece after a
    // comma is an error, although a wholly empty style text is plain.
    const Case cases[] = {
        {P_TEXT_STYLE, "bold,heavy", 346},
        {P_TEXT_STYLE, "bold,", 346},
        {P_TEXT_SIZE, "big", 363},
        {P_TEXT_HEIGHT, "", 362},
        {P_TEXT_ALIGN, "middle", 342},
    };
    for (const Case &c : cases) {
        // Without this the lines of earlier cases would still be in the list and the exact
        // comparison would fail.
        errors.clear();
        style = 0x1234;
        size = 9;
        height = 7;
        flags = 0x200;
        EXPECT_FALSE(parse(c.which, c.text)) << c.text;
        std::string expected = std::to_string(c.code) + ",0,0";
        // The error carries the whole given text, not just the bad word; an empty text adds no
        // trailing comma.
        if (*c.text != '\0')
            expected += std::string(",") + c.text;
        EXPECT_EQ(errors.getText().view(), expected);
        EXPECT_EQ(style, 0x1234);
        EXPECT_EQ(size, 9);
        EXPECT_EQ(height, 7);
        EXPECT_EQ(flags, 0x200u);
    }
}

TEST_F(TextAttributesTest, SizesAndAlignment)
{
    // An empty size is accepted as 0, while an empty height is an error in the test above.
    EXPECT_TRUE(parse(P_TEXT_SIZE, ""));
    EXPECT_EQ(size, 0);
    EXPECT_TRUE(parse(P_TEXT_SIZE, "12.0"));
    EXPECT_EQ(size, 12);
    EXPECT_TRUE(parse(P_TEXT_ALIGN, "Center"));
    EXPECT_EQ(flags, TA_CENTER);
    EXPECT_TRUE(parse(P_TEXT_ALIGN, ""));
    EXPECT_EQ(flags, TA_LEFT);
    EXPECT_TRUE(parse(P_TEXT_FONT, "Times,Japanese"));
    EXPECT_EQ(font, "Times,Japanese");
    LRExecContext ctxt;
    ASSERT_TRUE(formatTextAttribute(P_TEXT_ALIGN, ctxt, TA_JUSTIFY, font, 0, 0, 0));
    EXPECT_EQ(ctxt.text.view(), "justify");
}

TEST_F(TextAttributesTest, NameHelpers)
{
    // The weight is the low digit, here 15, which has no name.
    EXPECT_STREQ(weightName(0x5F), "undefined"); // an index of 10 or more
    EXPECT_STREQ(widthName(0x75), "expanded");
    EXPECT_EQ(slantCode(0x155), 'i');
    EXPECT_EQ(slantCode(0x255), 'o');
    EXPECT_EQ(slantCode(0x55), 'r');
    uint16_t word = 0x55;
    EXPECT_FALSE(setWeightFromName(LRStringRef("heavy"), word));
    EXPECT_EQ(word, 0x55);
    EXPECT_TRUE(setWeightFromName(LRStringRef("DemiBold"), word));
    // Only the weight digit changes, from 5 to 6, and the case of the name does not matter.
    EXPECT_EQ(word, 0x56);
}

} // namespace

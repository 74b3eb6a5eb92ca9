// Tab stops, line breaks, hit testing and the caret, with every byte 10
// pixels wide and lines of 100 pixels.
#include "objects/LRTextAttributes.h"
#include "tests/fields/TextFixture.h"

class LRTextLayoutTest : public TextFixture {};

TEST_F(LRTextLayoutTest, TabStops)
{
    LRTextParagraph *p = paragraph("\t\t\tx");
    LRTextRun *r = p->getRuns();
    struct Case {
        std::vector<int16_t> stops;
        bool vGrid;
        int32_t x;
        uint32_t offset;
        int32_t advance;
    } cases[] = {
        {{40, 100}, false, 40, 0, 60},  // a stop equal to x is passed over
        {{40, 100}, false, 130, 0, 30}, // past the last: every 60
        {{40, 100}, false, 10, 0, 30},
        {{50}, false, 120, 0, 30},      // one stop repeats
        {{40, 100}, false, -5, 0, 5},   // left of the line: to 0
        {{50, 50}, false, 70, 0, 30},   // equal stops go on every 50
        {{0, 0}, false, 5, 0, 75},      // and without a distance, at the default
        {{40, 60}, false, 100, 0, 20},
        {{40, 60}, true, 300, 2, -220}, // the third tab ends column 2 at 80
        {{40, 60}, true, 80, 2, 1},     // an advance of 0 is 1
    };
    for (const Case &c : cases) {
        field->setTabStops(c.stops);
        field->setVGrid(c.vGrid);
        EXPECT_EQ(r->tabAdvance(c.x, p->getText().data(), c.offset), c.advance)
            << c.x << " " << c.stops.size();
    }
    // Without stops: eight spaces.
    field->setTabStops({});
    field->setVGrid(false);
    EXPECT_EQ(r->tabAdvance(3, p->getText().data(), 0), 77);
}

TEST_F(LRTextLayoutTest, WordWrap)
{
    struct Case {
        const char *text;
        std::vector<std::string> lines;
    } cases[] = {
        {"aaaa bbbb cccc", {"aaaa bbbb ", "cccc"}},
        {"aaaa   bbbbbb", {"aaaa   ", "bbbbbb"}},        // spaces stay on the upper line
        {"abcdefghijklmno pq", {"abcdefghijklmno ", "pq"}}, // an over-wide word stays whole
        {"", {""}},
        {"short", {"short"}},
    };
    for (const Case &c : cases) {
        LRTextParagraph *p = paragraph(c.text);
        p->layout(font);
        EXPECT_EQ(lineTexts(p), c.lines) << c.text;
    }
}

TEST_F(LRTextLayoutTest, StyledRunsBreakBeforeTheWord)
{
    // "aaaa bb" plain then "bbbbb" bold: the word bbbbbbb moves down whole.
    LRTextParagraph *p = paragraph("aaaa bbbbbbb");
    p->setRangeAttribute(7, 12, P_TEXT_STYLE, "", 0, 0x57, nullptr, "", 0);
    p->layout(font);
    EXPECT_EQ(lineTexts(p), (std::vector<std::string>{"aaaa ", "bbbbbbb"}));
    // The break at the end of an earlier run ends the line before the run.
    LRTextParagraph *q = paragraph("aaaaaaa bbbbb");
    q->setRangeAttribute(8, 13, P_TEXT_STYLE, "", 0, 0x57, nullptr, "", 0);
    q->layout(font);
    EXPECT_EQ(lineTexts(q), (std::vector<std::string>{"aaaaaaa ", "bbbbb"}));
}

TEST_F(LRTextLayoutTest, Utf16WrapsByLanguage)
{
    auto utf16 = [](std::u16string s) {
        return std::string(reinterpret_cast<const char *>(s.data()), s.size() * 2);
    };
    // Japanese text wraps between any two characters (20 pixels each).
    LRTextParagraph *jp = paragraph(utf16(u"\u65e5\u672c\u8a9e\u306e\u6587\u7ae0\u3067\u3059"));
    jp->setRangeAttribute(0, jp->getLength(), P_TEXT_FONT, "Osaka,Japanese", 0, 0, nullptr, "", 0);
    ASSERT_TRUE(jp->getRuns()->isUnicode());
    jp->layout(font);
    EXPECT_EQ(jp->getLineCount(), 2u);
    EXPECT_EQ(jp->getLines()[0].getEnd(), 10u); // five characters, the last one overflowing
    // Russian wraps at spaces.
    LRTextParagraph *ru = paragraph(utf16(u"\u0434\u043e\u043c \u0434\u043e\u043c\u0430"));
    ru->setRangeAttribute(0, ru->getLength(), P_TEXT_FONT, "Geneva,Russian", 0, 0, nullptr, "", 0);
    ru->layout(font);
    ASSERT_EQ(ru->getLineCount(), 2u);
    EXPECT_EQ(ru->getLines()[0].getEnd(), 8u); // after the space
}

TEST_F(LRTextLayoutTest, IndentHeightsAndRedraw)
{
    field->setTextLayout(100, 0, 20, TA_LEFT, 0);
    LRTextParagraph *p = paragraph("aaaa bbbb cccc");
    p->layout(font);
    EXPECT_EQ(lineTexts(p), (std::vector<std::string>{"aaaa ", "bbbb cccc"}));
    EXPECT_EQ(p->lineShift(0, TA_LEFT, 100), 20);
    EXPECT_EQ(p->lineShift(1, TA_LEFT, 100), 0);
    EXPECT_EQ(p->lineShift(1, TA_CENTER, 100), 5);
    // helvetica 14: ascent 14 * 4 / 3 - 3, descent 3.
    EXPECT_EQ(p->getLines()[0].getHeight(), 18);
    EXPECT_EQ(p->getHeight(0), 36);
    EXPECT_EQ(p->getHeight(20), 40);
    EXPECT_EQ(p->getFormattedText(), "aaaa\nbbbb cccc");
    EXPECT_NE(p->getDirtyRect(TA_LEFT, 0).height, 0);
    p->clearDirty();
    p->layout(font);
    for (const LRTextLine &line : p->getLines())
        EXPECT_EQ(line.getDirtyWidth(), 0);
    LRTextParagraph *empty = paragraph("");
    empty->layout(font);
    EXPECT_EQ(empty->getHeight(0), 18);
}

TEST_F(LRTextLayoutTest, CaretAndHitTesting)
{
    LRTextParagraph *p = paragraph("aaaa bbbb cccc");
    p->layout(font);
    // The wrap offset shows at the start of the next line.
    LRRect caret = p->getCaretRect(10, TA_LEFT, 0, font);
    EXPECT_EQ(caret, (LRRect{0, 19, 1, 16}));
    EXPECT_EQ(p->getCaretRect(14, TA_LEFT, 0, font), (LRRect{40, 19, 1, 16}));
    EXPECT_EQ(p->getCaretRect(2, TA_LEFT, 0, font), (LRRect{20, 1, 1, 16}));

    uint32_t start = 0, end = 0;
    p->getOffsetAtPoint(24, 5, TA_LEFT, 0, start, end, font, false, false);
    EXPECT_EQ(start, 2u);
    EXPECT_EQ(end, 3u);
    p->getOffsetAtPoint(26, 5, TA_LEFT, 0, start, end, font, false, false);
    EXPECT_EQ(start, 3u); // rounded to the nearer boundary
    // Right of a wrapped line: before its last character, and the line's end.
    p->getOffsetAtPoint(105, 5, TA_LEFT, 0, start, end, font, false, false);
    EXPECT_EQ(start, 9u);
    EXPECT_EQ(end, 10u);
    p->getOffsetAtPoint(105, 5, TA_LEFT, 0, start, end, font, false, true);
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 0u);
    // The extent of a range over two lines leaves out the spaces at the break.
    int64_t from = 2, to = 12;
    int32_t left = 0, right = 0;
    p->getRangeExtent(from, to, left, right, font, TA_LEFT);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 90);
    EXPECT_EQ(from, 2 - 15);
    // A click past the end of the paragraph lands at its end.
    EXPECT_EQ(p->selectAtPoint(90, 20, TA_LEFT, 0, false, false, false, 0, true, true, false, font), 0);
    EXPECT_EQ(p->getCaret(), 14u);
}

TEST_F(LRTextLayoutTest, WordSelection)
{
    struct Case {
        int32_t x;
        uint32_t start, end;
    } cases[] = {
        {15, 0, 4},  // "it's" as one word, on its apostrophe
        {41, 4, 5},  // the comma alone
        {34, 0, 4},  // at the end of the word
        {85, 6, 10}, // "fine" without the space before it
    };
    field->setTextLayout(200, 0, 0, 0, 0);
    LRTextParagraph *p = paragraph("it's, fine");
    p->layout(font);
    for (const Case &c : cases) {
        p->selectAtPoint(c.x, 5, TA_LEFT, 0, false, true, false, 0, true, true, false, font);
        uint32_t start, end;
        p->getSelection(start, end);
        EXPECT_EQ(start, c.start) << c.x;
        EXPECT_EQ(end, c.end) << c.x;
    }
    // Dragging up out of the paragraph selects back to its start.
    p->selectAtPoint(35, 5, TA_LEFT, 0, false, false, false, 0, false, true, false, font);
    EXPECT_EQ(p->selectAtPoint(35, -3, TA_LEFT, 0, true, false, false, 0, false, true, false, font), -1);
    uint32_t start, end;
    p->getSelection(start, end);
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 4u);
    EXPECT_EQ(p->getHiliteFlags() & PH_CONTINUES_BEFORE, PH_CONTINUES_BEFORE);
}

TEST_F(LRTextLayoutTest, DrawingGoesThroughTheDisplay)
{
    LRTextParagraph *p = paragraph("ab\tcd efgh");
    field->setTabStops({50});
    p->layout(font);
    EXPECT_EQ(lineTexts(p), (std::vector<std::string>{"ab\tcd ", "efgh"}));
    p->setSelection(1, 2, false, false);
    std::string name;
    uint16_t height, size, style;
    field->getFontAttributes(name, height, size, style);
    p->draw(display, 10, 0, TA_LEFT, 0, 0, 0, 0, {}, 0, 100, name, size, style, font);
    ASSERT_EQ(display->filled.size(), 1u);
    EXPECT_EQ(display->filled[0], (LRRect{20, 0, 10, 18}));
    std::vector<std::string> pieces;
    for (const auto &d : display->drawn)
        pieces.push_back(d.text + "@" + std::to_string(d.x));
    EXPECT_EQ(pieces, (std::vector<std::string>{"a@10", "b@20", "cd @60", "efgh@10"}));
}

TEST_F(LRTextLayoutTest, CompositionUnderline)
{
    field->setTextLayout(600, 0, 0, 0, 0);
    std::string words;
    while (words.size() < 310)
        words += "kkkk ";
    LRTextParagraph *p = paragraph(words.substr(0, 310), true);
    p->layout(font);
    LRTextParagraph::Composition composed{300, 308, 2, 5};
    p->draw(display, 0, 0, TA_LEFT, 0, 0, 0, 0, composed, 0, 600, "helvetica", 14, 0x55, font);
    // A thin line under the composed text, the clause from 302 to 305 thick.
    ASSERT_EQ(p->getLineCount(), 6u);
    std::vector<FakeTextDisplay::Line> expected = {{0, 107, 80, 0}, {20, 107, 50, 2}};
    EXPECT_EQ(display->lines, expected);
}

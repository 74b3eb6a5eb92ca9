// Attributes over ranges of a paragraph: splitting, merging and asking.
#include <cstring>

#include "objects/LRTextAttributes.h"
#include "tests/fields/TextFixture.h"

// Sets attributes over half-open byte ranges, then checks which runs the paragraph has, what a
// range answers when its runs differ, and how links and exported text come back. A range that
// starts or ends inside a run cuts it there. Joining is a separate step, so runs are counted
// around mergeRuns. The runs form a ring, which runCount walks from the head until it meets the
// head again.
class LRTextRangeTest : public TextFixture {
protected:
    static size_t runCount(LRTextParagraph *p)
    {
        size_t n = 0;
        LRTextRun *head = p->getRuns(), *r = head;
        do {
            n++;
            r = r->next();
        } while (r != head);
        return n;
    }
};

TEST_F(LRTextRangeTest, SettingSplitsAndMergingJoinsOnlyEqualRuns)
{
    LRTextParagraph *p = paragraph("abcdefghi");
    p->setRangeAttribute(3, 6, P_TEXT_SIZE, "", 20, 0, nullptr, "", 0);
    EXPECT_EQ(runCount(p), 3u);
    p->mergeRuns();
    EXPECT_EQ(runCount(p), 3u);
    // The empty font name takes the size 20 away as well: getFont then finds nothing of the run's
    // own, and the three runs are equal and join into one.
    p->setRangeAttribute(3, 6, P_TEXT_FONT, "", 0, 0, nullptr, "", 0); // no own font
    LRTextRun *middle = p->runAt(4);
    std::string name;
    uint16_t size = 0, style = 0;
    EXPECT_FALSE(middle->getFont(name, size, style));
    p->mergeRuns();
    EXPECT_EQ(runCount(p), 1u);

    // Equal colours with other link texts stay apart.
    LRColor blue{0, 0, 0, 0xFFFF, 7};
    p->setRangeAttribute(0, 9, P_FORE_COLOR, "", 0, 0, &blue, "", 0);
    p->setRangeAttribute(0, 4, P_LINK_TEXT, "one", 0, 0, nullptr, "", 0);
    p->setRangeAttribute(4, 9, P_LINK_TEXT, "two", 0, 0, nullptr, "", 0);
    p->mergeRuns();
    EXPECT_EQ(runCount(p), 2u);
    EXPECT_EQ(*p->getLinkTextAt(5), "two");
}

TEST_F(LRTextRangeTest, AskingOverARange)
{
    LRTextParagraph *p = paragraph("abcdefghi");
    LRColor red{0, 0xFFFF, 0, 0, 7};
    p->setRangeAttribute(3, 6, P_TEXT_SIZE, "", 20, 0, nullptr, "", 0);
    p->setRangeAttribute(3, 9, P_FORE_COLOR, "", 0, 0, &red, "", 0);
    struct Case {
        uint32_t from, to;
        uint16_t size;
        uint16_t mixed;
        bool own;
    } cases[] = {
        {0, 3, 14, 0, false},
        {3, 6, 20, 0, true},
        {4, 9, 20, 2, true},  // sizes differ; the colour is the same
        {0, 6, 14, 2 | 8, true}, // the colour starts after the first run
    };
    for (const Case &c : cases) {
        // These go in as defaults and come back as the answer, so they are set anew for each case.
        // A run without its own size counts as 14. The first run in the range gives the size: 4 to
        // 9 answers 20 and 0 to 6 answers 14, both with bit 2 in mixed.
        std::string name = "helvetica";
        uint16_t size = 14, style = 0x55, mixed = 0;
        LRColor fore, back;
        int16_t shift = 0;
        EXPECT_EQ(p->getRangeAttributes(c.from, c.to, name, size, style, fore, back, shift, mixed),
                  c.own) << c.from;
        EXPECT_EQ(size, c.size) << c.from;
        EXPECT_EQ(mixed, c.mixed) << c.from;
    }
}

TEST_F(LRTextRangeTest, LinksAnswerAsAWhole)
{
    field->setTextLayout(300, 0, 0, 0, 0);
    LRTextParagraph *p = paragraph("see the docs here");
    p->setRangeAttribute(4, 12, P_TEXT_STYLE, "", 0, FA_PLAIN | FA_LINK, nullptr, "", 0);
    p->setRangeAttribute(8, 12, P_TEXT_SIZE, "", 14, 0, nullptr, "", 0); // a second link run
    p->layout(font);
    uint32_t start = 0, end = 0;
    // 95 falls on byte 9, in the second link run, yet the answer spans both runs; 145 falls on
    // byte 14, in plain text, and gives just the word.
    EXPECT_TRUE(p->getOffsetAtPoint(95, 5, 0, 0, start, end, font, true, false));
    EXPECT_EQ(start, 4u);
    EXPECT_EQ(end, 12u);
    EXPECT_FALSE(p->getOffsetAtPoint(145, 5, 0, 0, start, end, font, true, false));
    EXPECT_EQ(start, 13u);
    EXPECT_EQ(end, 17u);
}

TEST_F(LRTextRangeTest, ExportingAndReplacingText)
{
    LRTextParagraph *p = paragraph("ab", false);
    const char16_t e[] = {u'\u00e9'};
    p->replaceText(std::string("ab") + std::string(reinterpret_cast<const char *>(e), 2));
    EXPECT_EQ(p->getRuns()->getLength(), 4u); // the last run stretched
    p->setText("a\x8e"); // Mac Roman e-acute
    std::string wide = p->exportText(true);
    ASSERT_EQ(wide.size(), 4u);
    char16_t units[2];
    memcpy(units, wide.data(), 4);
    EXPECT_EQ(units[0], u'a');
    EXPECT_EQ(units[1], u'\u00e9');
    EXPECT_EQ(p->exportText(false), "a\x8e");
}

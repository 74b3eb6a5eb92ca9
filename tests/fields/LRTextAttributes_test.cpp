// Attributes over ranges of a paragraph: splitting, merging and asking.
#include "objects/LRTextAttributes.h"
#include "tests/fields/TextFixture.h"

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

// The stored forms of paragraphs and runs, byte for byte, and the checks
// that reading makes of runs against the paragraph's text.
#include <cstring>
#include <fstream>
#include <iterator>

#include "core/LRGlobals.h"
#include "objects/LRTextAttributes.h"
#include "fuzz/ParagraphChecks.h"
#include "tests/fields/TextFixture.h"

class LRTextRecordTest : public TextFixture {};

namespace {

// The runs of a paragraph as (start, length, flags).
std::vector<std::vector<uint32_t>> runsOf(LRTextParagraph *p)
{
    std::vector<std::vector<uint32_t>> all;
    LRTextRun *head = p->getRuns(), *r = head;
    do {
        all.push_back({r->getStart(), r->getLength(), r->getFlags()});
        r = r->next();
    } while (r != head);
    return all;
}

} // namespace

TEST_F(LRTextRecordTest, StoredFormsByteForByte)
{
    EXPECT_EQ(saved(paragraph("")), bytesOf({12, 0, 0}));
    EXPECT_EQ(saved(paragraph("abc")), bytesOf({12, 0, 4, 'a', 'b', 'c', 0}));

    // Bold over the whole text: one run record with the font index.
    LRTextParagraph *bold = paragraph("abc");
    bold->setRangeAttribute(0, 3, P_TEXT_STYLE, "", 0, 0x57, nullptr, "", 0);
    uint16_t index = bold->getRuns()->getFontIndex();
    EXPECT_EQ(saved(bold), bytesOf({12, 0, 4, 'a', 'b', 'c', 0, 13, 0, 0, 0, 8, 0, index, 0, 0,
                                    0, 3}));

    // A plain run without a tab is 9 bytes; a coloured one carries its
    // components and name; "visited" is never written.
    LRTextParagraph *two = paragraph("ab");
    LRColor red{0, 0xFFFF, 0, 0, 7};
    two->setRangeAttribute(1, 2, P_FORE_COLOR, "", 0, 0, &red, "red", 0);
    two->setVisited(0, 2, true);
    EXPECT_EQ(saved(two), bytesOf({12, 0, 3, 'a', 'b', 0,
                                   13, 0, 0, 0, 0, 0, 0, 0, 1,
                                   13, 0, 4, 0x40, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 4, 'r', 'e', 'd',
                                   0, 0, 1, 0, 1}));
}

TEST_F(LRTextRecordTest, Utf16RunsAreBigEndianInTheFile)
{
    LRTextParagraph *p = paragraph("", false);
    const char16_t units[] = {u'h', u'\u00e9'};
    p->setText(std::string(reinterpret_cast<const char *>(units), 4));
    p->getRuns()->setFlag(RF_UNICODE, true);
    std::string inMemory(p->getText());
    std::string bytes = saved(p);
    ASSERT_EQ(bytes.size(), 8u + 9u);
    EXPECT_EQ(bytes.substr(3, 4), bytesOf({0, 'h', 0, 0xE9}));
    EXPECT_EQ(p->getText(), inMemory); // host order again

    int status = 0;
    LRTextParagraph *back = loaded(bytes.substr(1), "2.4", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(back->getText(), inMemory);
    EXPECT_TRUE(back->getRuns()->isUnicode());

    // Whether a UTF-16 run holds a tab is decided by its units in the
    // engine's order, after reading as in memory: U+0920 holds a byte 9.
    const char16_t tabbed[][2] = {{u'a', u'\t'}, {u'a', u'\u0920'}};
    for (const auto &pair : tabbed) {
        LRTextParagraph *q = paragraph("", false);
        q->setText(std::string(reinterpret_cast<const char *>(pair), 4));
        q->getRuns()->setFlag(RF_UNICODE, true);
        q->getRuns()->updateTab(q->getText().data());
        bool tab = pair[1] == u'\t';
        EXPECT_EQ(q->getRuns()->getFlag(RF_HAS_TAB), tab);
        LRTextParagraph *read = loaded(saved(q).substr(1), "2.4", status);
        EXPECT_EQ(read->getRuns()->getFlag(RF_HAS_TAB), tab);
    }
}

TEST_F(LRTextRecordTest, VersionsDecideLengthsAndNames)
{
    int status = 0;
    // Up to 2.4 the stored length counts the closing zero.
    EXPECT_EQ(loaded(bytesOf({0, 4, 'a', 'b', 'c', 0}), "2.4", status)->getText(), "abc");
    EXPECT_EQ(loaded(bytesOf({0, 4, 'a', 'b', 'c', 'd'}), "2.7", status)->getText(), "abcd");

    // Below 2.0 a background colour always has a name field; length 0 is
    // no name.
    std::string old = bytesOf({0, 3, 'a', 'b', 0, 13, 0, 2, 0, 0, 0, 1, 0, 2, 0, 3, 0, 0, 0, 0,
                               0, 2});
    LRTextParagraph *p = loaded(old, "1.9", status);
    EXPECT_EQ(status, 0);
    LRTextRun *r = p->getRuns();
    ASSERT_NE(r->getBackColor(), nullptr);
    EXPECT_EQ(r->getBackColor()->blue, 3);
    EXPECT_FALSE(r->getFlag(RF_HAS_BACK_COLOR_NAME));

    // Up to 1.3 a run names its font; it enters the stack's font table.
    std::string named = bytesOf({0, 2, 'x', 0, 13, 0, 0, 0, 8, 0, 6, 'T', 'i', 'm', 'e', 's', 0,
                                 0, 12, 0, 0x55, 0, 0, 0, 1});
    p = loaded(named, "1.3", status);
    EXPECT_EQ(status, 0);
    std::string name;
    uint16_t size = 0, style = 0;
    stack->getFontAttributes(p->getRuns()->getFontIndex(), name, size, style);
    EXPECT_EQ(name, "Times");
    EXPECT_EQ(size, 12);

    // A stored visited flag is kept on reading, and saving drops it.
    p = loaded(bytesOf({0, 2, 'x', 0, 13, 0x10, 0, 0, 0, 0, 0, 0, 1}), "2.4", status);
    EXPECT_TRUE(p->isVisitedAt(0));
    EXPECT_EQ(saved(p), bytesOf({12, 0, 2, 'x', 0}));
}

TEST_F(LRTextRecordTest, ReadRunsAreCheckedAgainstTheText)
{
    struct Case {
        const char *what;
        std::string runs;
        std::vector<std::vector<uint32_t>> expected;
        const char *text = "abcd";
    } cases[] = {
        {"a run past the end is clamped",
         bytesOf({13, 0, 0, 0, 0, 0, 0, 0xFF, 0xF0}), {{0, 4, 0}}},
        {"a run wholly past the end is dropped",
         bytesOf({13, 0, 0, 0, 0, 0, 0, 0, 4, 13, 0, 4, 0, 0, 0, 0, 0, 9, 0, 2}),
         {{0, 4, 0}}},
        {"a gap is covered and an overlap cut",
         bytesOf({13, 0, 0, 0, 0, 0, 0, 0, 1, 13, 0, 0, 0x80, 0, 0, 3, 0, 1,
                  13, 0, 0, 0, 0, 0, 1, 0, 3}),
         {{0, 1, 0}, {1, 3, RF_RESERVED_STYLE}}},
        {"a UTF-16 run of odd length is made even",
         bytesOf({13, 0x20, 0, 0, 0, 0, 0, 0, 3, 13, 0, 0, 0, 0, 0, 3, 0, 1}),
         {{0, 2, RF_UNICODE}, {2, 2, 0}}, "bacd"}, // the unit in host order
    };
    for (const Case &c : cases) {
        std::string bytes = bytesOf({0, 5, 'a', 'b', 'c', 'd', 0}) + c.runs;
        int status = 0;
        LRTextParagraph *p = loaded(bytes, "2.4", status);
        EXPECT_EQ(status, 0) << c.what;
        EXPECT_EQ(runsOf(p), c.expected) << c.what;
        EXPECT_EQ(p->getText(), c.text) << c.what;
    }
}

TEST_F(LRTextRecordTest, ShortRecordsFailWithTheTextKept)
{
    int status = 0;
    LRTextParagraph *p = loaded(bytesOf({0, 5, 'a', 'b', 'c', 'd', 0, 13, 0, 0}), "2.4", status);
    EXPECT_NE(status, 0);
    EXPECT_EQ(p->getText(), "abcd");
    EXPECT_EQ(runsOf(p), (std::vector<std::vector<uint32_t>>{{0, 4, 0}}));

    EXPECT_NE((loaded(bytesOf({0, 9, 'a'}), "2.4", status), status), 0);

    // Text longer than the stored length can hold is refused, not cut.
    LRTextParagraph *big = paragraph(std::string(LR_MAX_PARAGRAPH + 1, 'x'), false);
    saved(big, &status);
    EXPECT_EQ(status, 2);
}

TEST_F(LRTextRecordTest, ProtectedStacksScrambleTheText)
{
    LRstackkey = "secret";
    std::string bytes = saved(paragraph("hello"));
    EXPECT_EQ(bytes.size(), 9u);
    EXPECT_NE(bytes.substr(3, 5), "hello");
    int status = 0;
    LRTextParagraph *back = loaded(bytes.substr(1), "2.4", status);
    LRstackkey = nullptr;
    EXPECT_EQ(back->getText(), "hello");
}

// UTF-16 runs hold whole units after reading, opening and deleting: a
// stored run read as single-byte whose font makes it UTF-16 when opened,
// and a deletion that starts or ends inside a unit.
TEST_F(LRTextRecordTest, Utf16RunsKeepWholeUnits)
{
    auto wholeUnits = [](LRTextParagraph *p) {
        LRTextRun *head = p->getRuns(), *r = head;
        uint32_t covered = 0;
        do {
            if (r->getStart() != covered || (r->isUnicode() && (r->getLength() & 1) != 0))
                return false;
            covered = r->getEnd();
            r = r->next();
        } while (r != head);
        return covered == p->getLength();
    };
    // Paragraph records the fuzzer found, after their first byte (the file
    // version and the field's text layout), each read, opened and edited.
    static const char *const versions[] = {"1.3", "1.9", "2.4", "2.7"};
    for (const char *name : {"paragraph_fuzz-crash-1e285c2c8c5552a91ddae6cadbd43b81d74cec4a.min",
                             "paragraph_fuzz-crash-e10b1d27c60d255973d92990a72ed8de96bac652.min"}) {
        std::ifstream in(std::string(LR_SOURCE_DIR) + "/fuzz/corpus/paragraph_fuzz/" + name, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GT(bytes.size(), 2u) << name;
        field->setTextLayout(60, 0, uint8_t(bytes[0]) >> 4, 0, 0);
        int status;
        LRTextParagraph *p = loaded(bytes.substr(2), versions[bytes[0] & 3], status);
        EXPECT_TRUE(wholeUnits(p)) << name;
        exercise(p, field);
        EXPECT_TRUE(wholeUnits(p)) << name;
    }

    LRTextParagraph *p = paragraph("", false);
    const char16_t units[] = {u'a', u'b', u'c', u'd'};
    p->setText(std::string(reinterpret_cast<const char *>(units), 8));
    p->getRuns()->setFlag(RF_UNICODE, true);
    p->deleteRange(3, 5); // from inside the second unit to inside the third
    const char16_t left[] = {u'a', u'd'};
    EXPECT_EQ(p->getText(), std::string(reinterpret_cast<const char *>(left), 4));
    EXPECT_TRUE(wholeUnits(p));
}

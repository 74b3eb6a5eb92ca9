// Field text as 8-bit text, UTF-16 and text with a style scrap: what the
// exporters write, what the importers make of it, and scraps that lie.
#include <gtest/gtest.h>

#include <string>

#include "objects/LRTextAttributes.h"
#include "script/LRExecContext.h"
#include "tests/fields/TextFixture.h"

namespace {

// Copies the units as they lie in memory, so the bytes are in the machine's own order, as the
// exporter's are expected to be. Numbers in a scrap are different: they're big-endian, which is
// why be16 and be32 put them together byte by byte.
std::string utf16(const std::u16string &s)
{
    return std::string(reinterpret_cast<const char *>(s.data()), s.size() * 2);
}

uint16_t be16(const std::string &s, size_t at)
{
    // The casts keep a byte of 0x80 or more from being sign-extended where char is signed, which
    // would spoil the high half.
    return uint16_t((uint8_t(s[at]) << 8) | uint8_t(s[at + 1]));
}

uint32_t be32(const std::string &s, size_t at)
{
    return (uint32_t(be16(s, at)) << 16) | be16(s, at + 2);
}

// A scrap entry: start, font number, face, size and colour.
std::string entry(uint32_t start, uint8_t face, uint16_t size, uint16_t red)
{
    // An entry is 20 bytes: the start in 0 to 3, line height in 4, ascent in 6, face in 10, size
    // in 12 and the colour from 14. What isn't set here stays zero, so the colours differ in red
    // only.
    std::string e(20, '\0');
    e[0] = char(start >> 24);
    e[1] = char(start >> 16);
    e[2] = char(start >> 8);
    e[3] = char(start);
    e[10] = char(face);
    e[12] = char(size >> 8);
    e[13] = char(size);
    e[14] = char(red >> 8);
    e[15] = char(red);
    return e;
}

// The count is passed apart from the entries so that a test can make the two disagree.
std::string scrapOf(uint16_t count, const std::string &entries)
{
    return std::string{char(count >> 8), char(count & 0xFF)} + entries;
}

class LRFieldStyledTextTest : public TextFixture {
protected:
    void TearDown() override
    {
        // Frees the last import of a test. One that imports more than once has to free the earlier
        // result itself, and the pointer is still null in tests that never set it.
        deleteParagraphs(imported);
        TextFixture::TearDown();
    }
    LRTextParagraph *imported = nullptr;
};

TEST_F(LRFieldStyledTextTest, TextInBothForms)
{
    paragraph("ab");
    paragraph("c");
    std::string out;
    LRField::exportText(out, ring, ring->previous(), false);
    // Line feeds stand between paragraphs and none follows the last: 4 characters, hence 8 bytes
    // in UTF-16.
    EXPECT_EQ(out, "ab\nc");
    LRField::exportText(out, ring, ring->previous(), true);
    EXPECT_EQ(out, utf16(u"ab\nc"));
    EXPECT_EQ(out.size(), 8u);
    EXPECT_FALSE(LRField::rangeHasUnicode(ring, ring->previous()));
    // Mac Roman bytes become their characters.
    paragraph(bytesOf({0x8E, 0xA5}));
    // The paragraph just added is the last of the ring, so starting and ending there exports it
    // alone. 8E is the e acute and A5 the bullet.
    LRField::exportText(out, ring->previous(), ring->previous(), true);
    EXPECT_EQ(out, utf16(u"\u00e9\u2022"));
}

TEST_F(LRFieldStyledTextTest, ImportingUtf16MakesRunsByLanguage)
{
    imported = field->importText(LRStringRef(utf16(u"ab \u65e5\u672c\ncd")), true);
    ASSERT_NE(imported, nullptr);
    ASSERT_EQ(imported->next()->next(), imported); // two paragraphs
    LRTextRun *latin = imported->getRuns();
    LRTextRun *japanese = latin->next();
    ASSERT_NE(japanese, latin);
    std::string name;
    uint16_t size = 0, style = 0;
    ASSERT_TRUE(latin->getFont(name, size, style));
    EXPECT_EQ(name, "helvetica");
    EXPECT_FALSE(latin->isUnicode());
    // Lengths are in bytes: two letters and a space make 3 here, and two UTF-16 characters make 4
    // in the Japanese run.
    EXPECT_EQ(latin->getLength(), 3u);
    ASSERT_TRUE(japanese->getFont(name, size, style));
    EXPECT_EQ(name, "helvetica,Japanese");
    EXPECT_TRUE(japanese->isUnicode());
    EXPECT_EQ(japanese->getLength(), 4u);
    EXPECT_TRUE(LRField::rangeHasUnicode(imported, imported));
    EXPECT_FALSE(LRField::rangeHasUnicode(imported->next(), imported->next()));
    std::string out;
    LRField::exportText(out, imported, imported->previous(), true);
    EXPECT_EQ(out, utf16(u"ab \u65e5\u672c\ncd"));
    // In single bytes the Japanese characters are reduced to one byte each.
    LRField::exportText(out, imported, imported->previous(), false);
    // Three bytes of Latin text, two for the Japanese characters, the line feed and two more
    // letters: 8.
    EXPECT_EQ(out.size(), 8u);
}

TEST_F(LRFieldStyledTextTest, ImportStopsAtAZeroAndDropsAnOddByte)
{
    // The length 5 is given because a string built from the literal alone would end at the zero
    // and never test it.
    imported = field->importText(LRStringRef(std::string("ab\0cd", 5)), false);
    EXPECT_EQ(std::string(imported->getText()), "ab");
    deleteParagraphs(imported);
    imported = field->importText(LRStringRef(utf16(u"xy") + "z"), true);
    EXPECT_EQ(std::string(imported->getText()), "xy");
}

TEST_F(LRFieldStyledTextTest, ScrapDescribesEachRun)
{
    LRTextParagraph *p = paragraph("plain bold");
    p->setRangeAttribute(6, 10, P_TEXT_STYLE, "", 0, 0x57 | FA_UNDERLINE, nullptr, "", 0);
    LRColor red{0, 0xFF00, 0, 0, 7};
    p->setRangeAttribute(6, 10, P_FORE_COLOR, "", 0, 0, &red, "", 0);
    LRTextParagraph *q = paragraph("next");
    q->setRangeAttribute(0, 4, P_TEXT_SIZE, "", 20, 0, nullptr, "", 0);
    std::string scrap;
    field->exportStyledScrap(scrap, ring, ring->previous(), false);
    // One entry per run: the plain part, the bold word and the second paragraph. After the two
    // bytes of the count they begin at 2, 22 and 42, the offsets used below.
    ASSERT_EQ(scrap.size(), 2u + 3 * 20);
    EXPECT_EQ(be16(scrap, 0), 3);
    EXPECT_EQ(be32(scrap, 2), 0u);
    EXPECT_EQ(be32(scrap, 22), 6u);
    EXPECT_EQ(uint8_t(scrap[22 + 10]), 1 | 4); // bold, and underline added
    EXPECT_EQ(be16(scrap, 22 + 14), 0xFF00);
    // 10 characters and one line feed come before it.
    EXPECT_EQ(be32(scrap, 42), 11u); // after the first paragraph and its line end
    EXPECT_EQ(be16(scrap, 42 + 12), 20);
    EXPECT_EQ(be16(scrap, 2 + 12), 14); // the field's size
    // Ascent and line height come from the run's font.
    EXPECT_EQ(be16(scrap, 2 + 6), uint16_t(fontAscent(font)));
    EXPECT_EQ(be16(scrap, 2 + 4), uint16_t(fontAscent(font) + fontDescent(font)));
    // In UTF-16 the offsets count the exported bytes.
    field->exportStyledScrap(scrap, ring, ring->previous(), true);
    EXPECT_EQ(be32(scrap, 22), 12u);
    // Twice the 11 of the 8-bit form, as the line feed takes two bytes as well.
    EXPECT_EQ(be32(scrap, 42), 22u);
}

TEST_F(LRFieldStyledTextTest, ScrapCountIsCappedAtItsSixteenBits)
{
    // Two paragraphs of one-character runs of alternating sizes: more runs
    // than the count holds.
    const uint32_t length = 35000;
    for (int n = 0; n < 2; n++) {
        LRTextParagraph *p = paragraph(std::string(length, 'a'), false);
        LRTextRun *head = p->getRuns();
        const char *text = p->getText().data();
        // The paragraph's first run covers the whole text, so it is cut to one character before
        // others are added for the rest.
        head->setRange(text, 0, 1);
        for (uint32_t i = 1; i < length; i++) {
            auto *r = new LRTextRun;
            r->setParagraph(p);
            r->setRange(text, i, 1);
            // Every second run gets a size, so that neighbours differ and there is no reason to
            // treat them as one.
            if (i % 2 != 0)
                r->setFontAttribute(P_TEXT_SIZE, "", 20, 0);
            // In a circle, the place before the head is the end, so the runs stay in the order of
            // their text.
            head->spliceBefore(r);
        }
    }
    std::string scrap;
    field->exportStyledScrap(scrap, ring, ring->previous(), false);
    EXPECT_EQ(be16(scrap, 0), 65535);
    EXPECT_EQ(scrap.size(), 2u + 65535 * 20);
    // The runs past the cap overwrite the last entry: it is the last run's.
    EXPECT_EQ(be32(scrap, 2 + 65534 * 20), 2 * length);
}

TEST_F(LRFieldStyledTextTest, ARangeForTheClipboard)
{
    field->setText(0, LRStringRef("one two\nthree"));
    field->cardParagraphs(0)->setRangeAttribute(4, 7, P_TEXT_STYLE, "", 0, 0x57, nullptr, "", 0);
    std::string text, scrap;
    // Offsets 4 to 10 take in the word two at 4 to 7, the line feed at 7 and the first two letters
    // of the next paragraph.
    field->exportRangeStyled(0, 4, 10, text, scrap);
    EXPECT_EQ(text, "two\nth");
    ASSERT_EQ(be16(scrap, 0), 2); // the bold word, then the plain part
    EXPECT_EQ(uint8_t(scrap[2 + 10]), 1);
    // Starts count from the beginning of the exported range, not of the field: three letters and a
    // line feed give 4.
    EXPECT_EQ(be32(scrap, 22), 4u);
    EXPECT_FALSE(field->rangeHasUnicode(0, 4, 10));
    field->exportRangeUnicode(0, 4, 10, text);
    EXPECT_EQ(text, utf16(u"two\nth"));
    LRExecContext kept;
    field->getText(0, kept);
    // Exporting a range that begins and ends inside paragraphs must leave the field's own text as
    // it was.
    EXPECT_EQ(std::string(kept.text.view()), "one two\nthree");
}

TEST_F(LRFieldStyledTextTest, ImportingStyledText)
{
    // One entry at 0 styles everything.
    imported = field->importStyledText(LRStringRef("one\ntwo"),
                                       LRStringRef(scrapOf(1, entry(0, 1 | 2, 18, 0xFFFF))), false);
    ASSERT_NE(imported, nullptr);
    // The entry holds until another one starts, so it reaches across the line feed into the second
    // paragraph.
    for (LRTextParagraph *p : {imported, imported->next()}) {
        std::string name;
        uint16_t size = 0, style = 0;
        ASSERT_TRUE(p->getRuns()->getFont(name, size, style));
        EXPECT_EQ(size, 18);
        EXPECT_EQ(formatTextStyle(style), "bold,italic");
        ASSERT_NE(p->getRuns()->getForeColor(), nullptr);
        EXPECT_EQ(p->getRuns()->getForeColor()->red, 0xFFFF);
    }
    deleteParagraphs(imported);
    // Entries split the text where they start; condensed and underline
    // faces are plain otherwise.
    imported = field->importStyledText(
        LRStringRef("abcdef"), LRStringRef(scrapOf(2, entry(0, 0, 12, 0) + entry(3, 32 | 4, 12, 0))),
        false);
    LRTextRun *second = imported->runAt(3);
    // A run that starts at 3 shows the split; without it runAt(3) would return a run starting at
    // 0.
    EXPECT_EQ(second->getStart(), 3u);
    std::string name;
    uint16_t size = 0, style = 0;
    ASSERT_TRUE(second->getFont(name, size, style));
    EXPECT_EQ(formatTextStyle(style), "underline,condensed");
    ASSERT_TRUE(imported->runAt(0)->getFont(name, size, style));
    EXPECT_EQ(formatTextStyle(style), "plain");
}

TEST_F(LRFieldStyledTextTest, LyingScrapsAreHeldToTheirData)
{
    // A single byte is half a count, and 500 promises far more than the one entry given. The start
    // of 4000000000 doesn't fit a signed 32-bit number, and 7 lies past the six characters. The
    // cut entry has its face byte but ends before its size.
    struct Case {
        const char *what;
        std::string scrap;
    } cases[] = {
        {"empty", ""},
        {"one byte", std::string(1, '\x01')},
        {"count beyond the entries", scrapOf(500, entry(0, 1, 12, 0))},
        {"starts beyond the text", scrapOf(2, entry(4000000000u, 1, 12, 0) + entry(7, 2, 12, 0))},
        {"starts backwards", scrapOf(2, entry(5, 1, 12, 0) + entry(1, 2, 12, 0))},
        {"cut entry", scrapOf(1, entry(0, 1, 12, 0).substr(0, 11))},
    };
    for (const Case &c : cases) {
        LRTextParagraph *p = field->importStyledText(LRStringRef("abcdef"), LRStringRef(c.scrap), false);
        // Whatever the scrap says, the import has to return paragraphs with the complete text;
        // which styles survive is left open.
        ASSERT_NE(p, nullptr) << c.what;
        EXPECT_EQ(std::string(p->getText()), "abcdef") << c.what;
        deleteParagraphs(p);
    }
}

} // namespace

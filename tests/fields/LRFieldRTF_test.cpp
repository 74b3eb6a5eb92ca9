// RTFText of fields: what the export writes, round trips through RTF of
// styled text, RTF of other programs and malformed RTF.
#include <gtest/gtest.h>

#include <string>

#include "objects/LRTextAttributes.h"
#include "script/LRExecContext.h"
#include "tests/fields/TextFixture.h"

namespace {

// Tests work on one ring of paragraphs: readHTML and readRTF replace it with what an import
// returns, html and rtf write the whole of it back. Most tests therefore import one form and
// compare what another export says, so a failure can lie in either the reader or the writer.
class FieldRTFTest : public TextFixture {
protected:
    void readHTML(const std::string &html)
    {
        // The old ring is freed before the member is overwritten, since the import returns a new
        // ring and nothing else here holds the old one.
        deleteParagraphs(ring);
        ring = field->importHTML(LRStringRef(html.data(), uint32_t(html.size())));
    }
    void readRTF(const std::string &rtf)
    {
        deleteParagraphs(ring);
        ring = field->importRTF(LRStringRef(rtf.data(), uint32_t(rtf.size())));
    }
    std::string html()
    {
        std::string out;
        // The paragraphs form a circle, so the one before the first is the last and the range
        // covers the whole text.
        field->exportHTML(out, ring, ring->previous());
        return out;
    }
    std::string rtf()
    {
        std::string out;
        field->exportRTF(out, ring, ring->previous());
        return out;
    }
    // The body after the header's line feed.
    std::string body()
    {
        std::string all = rtf();
        // Without a line feed find gives npos, and npos + 1 wraps to 0, so the whole output comes
        // back and shows up in the failed comparison.
        return all.substr(all.find('\n') + 1);
    }
    uint16_t sizeAt(uint32_t offset)
    {
        std::string name;
        uint16_t size = 0, style = 0;
        // 0 stands for a run that sets no font of its own, and so can't be mistaken for a size
        // read from the RTF.
        return ring->runAt(offset)->getFont(name, size, style) ? size : 0;
    }
};

TEST_F(FieldRTFTest, WritesRunsAgainstTheFieldsFont)
{
    // Sizes are written as twice the size less 4: 12 gives (12 - 4) * 2 = 16 and 20 gives 32.
    // Font, size and shift open a group that the closing brace undoes, while styles are switched
    // on and off by words of their own. Braces and backslashes go out as hex codes, since bare
    // ones would be read as RTF, and the e acute is 8E because the header declares the Mac
    // character set.
    struct Case {
        const char *html, *body;
    } cases[] = {
        {"<p>abc</p>", "abc}"},
        {"<p><font size=\"12\">a</font>b</p>", "{\\fs16 a}b}"},
        {"<p><strike>s</strike>p</p>", "\\strike s\\strike0 p}"},
        {"<p>{x}\\</p>", "\\'7Bx\\'7D\\'5C}"},
        {"<p><b>a<font size=\"20\">b</font></b>c</p>", "\\b a{\\fs32 b}\\b0 c}"},
        {"<p><font size=\"20\">a<b>b</b></font>c</p>", "{\\fs32 a\\b b}c}"},
        {"<p><sub>d</sub><sup>u</sup></p>", "{\\dn d}{\\up u}}"},
        {"<p>a</p>\n<p></p>\n<p>b</p>", "a\n\\par \n\\par b}"},
        // An empty last paragraph is kept by a second break.
        {"<p>a</p>\n<p></p>", "a\n\\par \n\\par }"},
        {"<p>caf&eacute;&#9;&#127;</p>", "caf\\'8E\\'09\x7f}"},
        // A style set inside a group the next run leaves is set again
        // outside it, so that a reader sees what the field holds.
        {"<p><b>a<font face=\"Courier\">b</font></b><u>c</u></p>",
         "\\b a{\\f1 b}\\b0 \\ul c\\ul0 }"},
        {"<p><font face=\"Courier\"><b>a</b>b</font></p>", "{\\f1 \\b a\\b0 b}}"},
    };
    for (const Case &c : cases) {
        readHTML(c.html);
        EXPECT_EQ(body(), c.body) << c.html;
    }
    // Text that names no font or colour gets a header without tables.
    readHTML("<p>abc</p>");
    EXPECT_EQ(rtf(), "{\\rtf\\mac \nabc}");
    readHTML("<p><font face=\"Courier\">c</font><font face=\"Times\" lang=\"ja\">t</font></p>");
    EXPECT_EQ(rtf(), "{\\rtf\\mac {\\fonttbl{\\f0\\fnil \\fcharset0 MS Sans-Serif;}"
                     "{\\f1\\fnil \\fcharset0 Courier;}{\\f2\\fnil \\fcharset128 Times;}}\n"
                     "{\\f1 c}{\\f2 \\u116\\'3F}}");
}

TEST_F(FieldRTFTest, TheFirstNewColourFollowsTheSixteenPredefined)
{
    // 123456 isn't among the predefined colours and is appended as number 16, while FF0000 is
    // found there as number 12 and adds nothing.
    readHTML("<p><font color=\"#123456\">c</font><font color=\"#FF0000\">r</font></p>");
    std::string all = rtf();
    EXPECT_NE(all.find("{\\cf16 c}{\\cf12 r}"), std::string::npos) << all;
    size_t table = all.find("{\\colortbl");
    ASSERT_NE(table, std::string::npos);
    std::string colours = all.substr(table, all.find('}', table) - table);
    // A semicolon ends each colour: numbers 0 to 15 and the new 16 make 17.
    EXPECT_EQ(std::count(colours.begin(), colours.end(), ';'), 17);
    EXPECT_NE(colours.find("\\red18\\green52\\blue86;"), std::string::npos);
}

TEST_F(FieldRTFTest, StyledTextRoundTrips)
{
    // The result is compared with the case itself, so a new case has to be spelled just as
    // exportHTML writes it, down to the order of attributes and the choice of entities.
    const char *const cases[] = {
        "<p>plain <b>bold <i>both</i></b> <i>it</i> <u>under</u> <strike>s</strike></p>",
        "<p><font size=\"12\">twelve</font> <font size=\"36\">big</font></p>",
        "<p><font face=\"Courier\">mono</font> <font face=\"Times\" size=\"20\"><b>t</b></font></p>",
        "<p><font color=\"#FF0000\">red</font> <font bgcolor=\"#00FF00\">green</font></p>",
        "<p>H<sub>2</sub>O x<sup>3</sup></p>",
        "<p>{braces} back\\slash caf&eacute; &#9;tab</p>\n<p></p>\n<p>third</p>",
        "<p>euro <font lang=\"en-UC\">&#8364;&#8217;</font></p>",
    };
    for (const char *c : cases) {
        readHTML(c);
        std::string written = rtf();
        readRTF(written);
        EXPECT_EQ(html(), c) << written;
    }
}

// Four points, the least size RTF gives ("\\fs1"), is written so that it
// reads back as four.
TEST_F(FieldRTFTest, TheLeastSizeRoundTrips)
{
    readRTF("{\\rtf1 {\\fs1 tiny} {\\fs2 five}}");
    std::string first = html();
    EXPECT_NE(first.find("size=\"4\""), std::string::npos) << first;
    // By the usual rule size 4 would become (4 - 4) * 2 = 0, and \fs0 sets no size when read, so
    // the writer needs \fs1, which halves to 0 and gives 4 again. The argument is built before
    // readRTF frees the ring it comes from.
    readRTF(rtf());
    EXPECT_EQ(html(), first);
}

TEST_F(FieldRTFTest, ReadsRTFOfOtherPrograms)
{
    readRTF("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 \\fswiss Helvetica;}{\\f1 \\fmodern Courier;}}\n"
            "{\\colortbl;\\red255\\green0\\blue0;}\n{\\*\\generator x;}{\\info{\\title T}}\n"
            "{\\pard \\ql \\f0 \\sa180 Hello {\\b bold} {\\fs24 twelve} caf\\u233? \\'e9 "
            "\\u8220\"q\\u8221\" {\\cf1 red}\\par}\n"
            "{\\pard \\f0 Second \\{brace\\} back\\\\slash {\\f1 code}\\par}\n}");
    EXPECT_EQ(html(),
              "<p>Hello <b>bold</b> <font size=\"16\">twelve</font> caf&eacute; &eacute; "
              "<font lang=\"en-UC\">&#8220;</font>q<font lang=\"en-UC\">&#8221;</font> "
              "<font color=\"#FF0000\">red</font></p>\n"
              "<p>Second {brace} back\\slash <font face=\"Courier\">code</font></p>");
    // Sizes are read as the export writes them: half the number plus 4.
    readRTF("{\\rtf1 \\fs24 a\\fs27 b\\fs256 c\\fs0 d\\fs600 e}");
    // 24 / 2 + 4 = 16, and 27 halves to 13 and gives 17. Both \fs256 and \fs0 leave that 17 in
    // force, while 600 gives 304.
    EXPECT_EQ(sizeAt(0), 16);
    EXPECT_EQ(sizeAt(1), 17);
    EXPECT_EQ(sizeAt(2), 17);
    EXPECT_EQ(sizeAt(3), 17);
    EXPECT_EQ(sizeAt(4), 304);
    readRTF("{\\rtf1 a{\\up6 b}{\\dn c}}");
    EXPECT_EQ(ring->runAt(1)->getTextShift(), -4);
    EXPECT_EQ(ring->runAt(2)->getTextShift(), 4);
}

TEST_F(FieldRTFTest, GroupsEndWhatTheySet)
{
    readRTF("{\\rtf1 \\b a\\b0 b{\\i c\\ul d}e\\strike f\\plain g}");
    EXPECT_EQ(html(), "<p><b>a</b>b<i>c<u>d</u></i>e<strike>f</strike>g</p>");
}

TEST_F(FieldRTFTest, MalformedInputKeepsWhatCanBeRead)
{
    // Surplus closing braces are passed over and text after them is still read. Unknown words
    // vanish together with their number, numbers too large are held at a limit, and a bad hex code
    // loses its backslash and quote but keeps its characters. A font table cut short still yields
    // one empty paragraph, so html has a ring to export.
    struct Case {
        const char *in, *out;
    } cases[] = {
        {"{\\rtf1 a}}}}b}", "<p>ab</p>"},
        {"{\\rtf1 {{{{{{{{{{{{{{\\b x}}}}}}}}}}}}}} y", "<p><b>x</b> y</p>"},
        {"{\\rtf1 \\nonsenseword12 a\\zz b}", "<p>ab</p>"},
        {"{\\rtf1 \\fs99999999999999999999 a}", "<p><font size=\"32767\">a</font></p>"},
        {"{\\rtf1 \\f-99999999999 \\cf88888888888 \\u-99999999999 ?a}", "<p>a</p>"},
        {"{\\rtf1 \\'zz \\'4 x\\", "<p>zz 4 x</p>"},
        {"{\\fonttbl{\\f0 A", "<p></p>"},
        {"{\\rtf1 {\\*\\unknown {nested} stuff} kept}", "<p> kept</p>"},
        {"{\\rtf1 a\\\nb}", "<p>a</p>\n<p>b</p>"},
    };
    for (const Case &c : cases) {
        readRTF(c.in);
        EXPECT_EQ(html(), c.out) << c.in;
    }
    // Deep nesting and a long text read in linear time.
    std::string deep = "{\\rtf1 ";
    // None of these groups is closed, so the reader also has to unwind 100000 open levels when the
    // input ends.
    for (int i = 0; i < 100000; i++)
        deep += "{\\b\\fs30 ";
    deep += std::string(100000, 'z');
    readRTF(deep);
    uint32_t total = 0;
    LRTextParagraph *p = ring;
    // The body runs before the test because the walk starts at the paragraph it ends on. The total
    // is the number of z characters alone, as the control words add no text.
    do {
        total += p->getLength();
        p = p->next();
    } while (p != ring);
    EXPECT_EQ(total, 100000u);
}

} // namespace

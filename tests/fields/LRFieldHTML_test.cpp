// htmlText of fields: round trips of the engine's own HTML, the reading of
// ordinary and malformed HTML, and balanced closing tags for every field
// style.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "fields/LRHTMLTables.h"
#include "fields/LRTextImport.h"
#include "objects/LRTextAttributes.h"
#include "script/LRExecContext.h"
#include "tests/fields/TextFixture.h"

namespace {

// read() imports HTML into the fixture's ring of paragraphs and html() exports that ring again, so
// roundTrip() shows what the import kept, in the exporter's own spelling.
class FieldHTMLTest : public TextFixture {
protected:
    void read(const std::string &html)
    {
        // The ring of the last import is released first, as importHTML returns a new one that
        // replaces it. Run and paragraph pointers taken before a read() must not be used after it.
        deleteParagraphs(ring);
        ring = field->importHTML(LRStringRef(html.data(), uint32_t(html.size())));
    }
    std::string html()
    {
        std::string out;
        // The paragraphs form a ring, so the one before the first is the last, and the two
        // together name the whole text.
        field->exportHTML(out, ring, ring->previous());
        return out;
    }
    std::string roundTrip(const std::string &text)
    {
        read(text);
        return html();
    }
    LRTextRun *runAt(size_t paragraph, uint32_t offset)
    {
        // The paragraph is counted from 0 along the ring, and the offset is counted within that
        // paragraph, not in the whole text.
        LRTextParagraph *p = ring;
        while (paragraph-- > 0)
            p = p->next();
        return p->runAt(offset);
    }
};

// Whether every closing tag of the HTML closes the element opened last.
bool balanced(const std::string &html)
{
    // Names of open elements, innermost last. For "<b><i></b>" it holds b and i when /b arrives,
    // and since i is on top the answer is false.
    std::vector<std::string> open;
    for (size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
        size_t close = html.find('>', at);
        std::string tag = html.substr(at + 1, close - at - 1);
        tag = tag.substr(0, tag.find(' '));
        // An image has no closing tag, so it must not be left waiting for one.
        if (tag == "img")
            continue;
        if (tag[0] != '/') {
            open.push_back(tag);
        } else {
            if (open.empty() || open.back() != tag.substr(1))
                return false;
            open.pop_back();
        }
    }
    // Elements never closed count as unbalanced too.
    return open.empty();
}

TEST(HTMLTables, AreSortedForBisection)
{
    // Bisection needs strictly rising names in strcmp order. Equal neighbours fail as well, since
    // a search could then find either one.
    auto sorted = [](const LRTagName *t, size_t n) {
        for (size_t i = 1; i < n; i++)
            if (strcmp(t[i - 1].name, t[i].name) >= 0)
                return false;
        return true;
    };
    EXPECT_TRUE(sorted(LRhtmltags, std::size(LRhtmltags)));
    EXPECT_TRUE(sorted(LRhtmlentities, std::size(LRhtmlentities)));
    EXPECT_TRUE(sorted(LRhtmllanguages, std::size(LRhtmllanguages)));
    uint16_t code = 0;
    EXPECT_TRUE(findTagCode(LRhtmltags, std::size(LRhtmltags), "threedbox", code));
    EXPECT_EQ(code, HT_THREEDBOX);
    EXPECT_FALSE(findTagCode(LRhtmltags, std::size(LRhtmltags), "blink", code));
    EXPECT_TRUE(findTagCode(LRhtmlentities, std::size(LRhtmlentities), "Eacute", code));
    EXPECT_EQ(code, 201);
    // The lookup respects case, which entity names need: "Eacute" and "eacute" are different
    // letters.
    EXPECT_FALSE(findTagCode(LRhtmlentities, std::size(LRhtmlentities), "EACUTE", code));
}

TEST_F(FieldHTMLTest, OwnFormRoundTrips)
{
    // Each string is already in the exact form the exporter writes, so any difference after a
    // round trip is a loss. Among the finer points, a surrogate pair is written as the one number
    // 128512 while the lone half 55357 keeps its own, and in the line with size 24 the bold is
    // closed inside the font and opened again after it.
    const char *const cases[] = {
        "<p>a&lt;b &amp; &quot;c&gt;</p>",
        "<p></p>",
        "<p>A</p>\n<p>B</p>",
        "<p>x <b>bold <i>bi</i></b> y</p>",
        "<p><condensed>x</condensed> <expanded>e</expanded></p>",
        "<p><u><strike>x</strike></u> <box>b</box> <threedbox>t</threedbox></p>",
        "<p><font size=\"20\" color=\"#FF0000\">big</font></p>",
        "<p><font face=\"Courier\" bgcolor=\"#00FF00\">c</font></p>",
        "<p><a href=\"http://x/?a&amp;b\">link</a> <a name=\"n\">name</a></p>",
        "<p>before <img src=\"pic.png\"> after</p>",
        "<p>H<sub>2</sub>O x<sup>3</sup></p>",
        "<p>caf&eacute; &copy; &#9;tab &#138;</p>",
        "<p>euro <font lang=\"en-UC\">&#8364;&#8217;</font></p>",
        "<p>smile <font lang=\"ja\">&#128512;&#55357;</font></p>",
        "<p><font size=\"24\"><b>a</b></font><b>b</b></p>",
        "<p><a href=\"u\">one <b>link</b></a></p>",
    };
    for (const char *c : cases)
        EXPECT_EQ(roundTrip(c), c);
}

TEST_F(FieldHTMLTest, ReadsTheAttributesOfRuns)
{
    // Each element covers one character, so offset 0 to 5 picks the run of the first to the sixth
    // element. A size of 3 is a step on HTML's scale and gives 12, "+1" gives 17, and 30 is taken
    // as it is.
    read("<p><font size=\"3\">a</font><font size=\"+1\">b</font><font size=\"30\">c</font>"
         "<a href=\"u\">d</a><a name=\"n\">e</a><img src=\"s\"></p>");
    std::string name;
    uint16_t size = 0, style = 0;
    ASSERT_TRUE(runAt(0, 0)->getFont(name, size, style));
    EXPECT_EQ(size, 12);
    runAt(0, 1)->getFont(name, size, style);
    EXPECT_EQ(size, 17);
    runAt(0, 2)->getFont(name, size, style);
    EXPECT_EQ(size, 30);
    LRTextRun *link = runAt(0, 3);
    ASSERT_NE(link->getLinkText(), nullptr);
    EXPECT_EQ(*link->getLinkText(), "u");
    link->getFont(name, size, style);
    EXPECT_TRUE(style & FA_LINK);
    LRTextRun *anchor = runAt(0, 4);
    ASSERT_NE(anchor->getLinkText(), nullptr);
    // A named anchor keeps its name as link text but is not styled as a link. getFont may find no
    // attributes to report, and style would then still hold the bits of the link before it, so its
    // result is tested first.
    EXPECT_FALSE(anchor->getFont(name, size, style) && (style & FA_LINK));
    LRTextRun *image = runAt(0, 5);
    ASSERT_NE(image->getImageSource(), nullptr);
    EXPECT_EQ(*image->getImageSource(), "s");
    // The image stands in the text as one space, which gives its run a character to sit on.
    EXPECT_EQ(ring->getText(), "abcde ");
}

TEST_F(FieldHTMLTest, ReadsOrdinaryHTML)
{
    // Some results are less obvious. Text between a closing and an opening paragraph tag is
    // dropped. A closing tag that does not match the innermost element is ignored, so in the
    // misnested case c stays bold. A line feed reads as a space, disappears next to a br, and
    // breaks the line inside pre. Unknown languages and a size of 0 have no effect.
    struct Case {
        const char *in, *out;
    } cases[] = {
        {"<html><p>x", "<p></p>\n<p>x</p>"},
        {"<p>a</p>\n<p>b</p>", "<p>a</p>\n<p>b</p>"},
        {"<p>a</p>dropped<p>b</p>", "<p>a</p>\n<p>b</p>"},
        {"<h1>Title</h1>after",
         "<p></p>\n<p></p>\n<p><font size=\"34\"><b>Title</b></font></p>\n<p></p>\n<p>after</p>"},
        {"<b>a<i>b</b>c</i>", "<p><b>a<i>bc</i></b></p>"},
        {"one<br>two<br/>three", "<p>one</p>\n<p>two</p>\n<p>three</p>"},
        {"<strong>s</strong><em>e</em><tt>t</tt>",
         "<p><b>s</b><i>e</i><font face=\"courier\">t</font></p>"},
        {"a\nb", "<p>a b</p>"},
        {"a\n<br>\nb", "<p>a</p>\n<p>b</p>"},
        {"<pre>a\nb</pre>", "<p>a</p>\n<p>b</p>"},
        {"<font lang=\"tr\">x</font>", "<p>x</p>"},
        {"<font size=\"0\">x</font>", "<p>x</p>"},
        {"<!-- a > b -->c<!DOCTYPE html>d", "<p>cd</p>"},
        {"<P><B>upper</B></P>", "<p><b>upper</b></p>"},
        {"<font color=red>r</font>", "<p><font color=\"#FF0000\">r</font></p>"},
        {"<ul><li>one<li>two</ul>", "<p></p>\n<p>one</p>\n<p>two</p>"},
        {"<font face=\"Arial,w\">&#12354;</font>",
         "<p><font face=\"Arial\" lang=\"en-UC\">&#12354;</font></p>"},
    };
    // The input is added to the message because the expected text alone does not tell which case
    // failed.
    for (const Case &c : cases)
        EXPECT_EQ(roundTrip(c.in), c.out) << c.in;
}

TEST_F(FieldHTMLTest, TitleBecomesTheLabel)
{
    // Tags inside the title are dropped and their text is kept. The title goes to the field's
    // label and leaves no trace in the paragraphs.
    read("<title>My <b>label</b></title>x");
    LRExecContext ctxt;
    field->getProperty(0, P_LABEL, ctxt, LRStringRef(), false);
    EXPECT_EQ(std::string(ctxt.text.view()), "My label");
    EXPECT_EQ(html(), "<p>x</p>");
}

TEST_F(FieldHTMLTest, MalformedInputKeepsWhatCanBeRead)
{
    // What cannot be understood stays as text or is left out, and reading goes on after it.
    // 1114112 is one past the last Unicode code point, so that reference stays as typed. Sizes too
    // large stop at 32767, the most a signed 16-bit number holds, and negative ones are ignored.
    // An unfinished tag at the end is dropped, and so is an image without a source.
    struct Case {
        const char *in, *out;
    } cases[] = {
        {"AT&T &foo; &#zz; & x", "<p>AT&amp;T &amp;foo; &amp;#zz; &amp; x</p>"},
        {"&#1114112; &#x110000; &#65;", "<p>&amp;#1114112; &amp;#x110000; A</p>"},
        {"<font lang=\"ja\">&#x1F600;</font>", "<p><font lang=\"ja\">&#128512;</font></p>"},
        {"a < b", "<p>a &lt; b</p>"},
        {"text<b", "<p>text</p>"},
        {"</b></i></font>x", "<p>x</p>"},
        {"<font size=\"99999999\" color=\"nonsense\">x</font>", "<p><font size=\"32767\">x</font></p>"},
        {"<font size=+9999999999999999999>x", "<p><font size=\"32767\">x</font></p>"},
        {"<font size=-9999999999999999999>x", "<p>x</p>"},
        {"<a href=\"unterminated>x", "<p><a href=\"unterminated\">x</a></p>"},
        {"<img>x<img src=\"\">", "<p>x</p>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(roundTrip(c.in), c.out) << c.in;
}

TEST_F(FieldHTMLTest, NestingDeeperThanTenIsIgnored)
{
    std::string in;
    // Five b and the first five i fill the ten levels, so the sixth i and the u have no effect.
    // Closing six i must still match up: one belongs to the ignored level and five end the real
    // ones, which leaves y in bold only.
    for (int i = 0; i < 5; i++)
        in += "<b>";
    for (int i = 0; i < 6; i++)
        in += "<i>";
    in += "<u>x</u>"; // the eleventh opening tag and later have no effect
    for (int i = 0; i < 6; i++)
        in += "</i>";
    in += "y";
    EXPECT_EQ(roundTrip(in), "<p><b><i>x</i>y</b></p>");

    // A very deep nest reads in linear time and keeps its text.
    std::string deep;
    // This makes 400,000 opening tags with no closing one. Work that grew with the depth at each
    // tag would make the test run far too long.
    for (int i = 0; i < 200000; i++)
        deep += "<b><font size=\"9\">";
    deep += "z";
    read(deep);
    EXPECT_EQ(ring->getText(), "z");
}

TEST_F(FieldHTMLTest, LongTextSplitsIntoParagraphsThatFit)
{
    std::string in(200000, 'x');
    read(in);
    uint32_t total = 0;
    LRTextParagraph *p = ring;
    // The check comes after the step because the walk starts and ends at the same paragraph of the
    // ring.
    do {
        EXPECT_LE(p->getLength(), LR_SET_TEXT_LIMIT);
        total += p->getLength();
        p = p->next();
    } while (p != ring);
    // The sum shows that no character was lost or doubled where the text was split.
    EXPECT_EQ(total, 200000u);
}

// The field's own style is what its runs start from, so the tags needed for a run depend on it.
// The exact output therefore differs from style to style, and only the nesting is compared.
TEST_F(FieldHTMLTest, ClosingTagsBalanceForEveryFieldStyle)
{
    const char *const styles[] = {
        "plain", "bold", "italic", "underline", "bold,italic,strikeout",
        "condensed", "expanded,box", "link,threedbox",
    };
    const char *const texts[] = {
        "<p>plain <b>b <i>bi</i></b> <i>i</i> <u>u</u> <condensed>c</condensed></p>",
        "<p><font size=\"20\"><b>x</b></font><sub>s</sub><b><a href=\"l\">k</a></b> p</p>",
    };
    for (const char *style : styles) {
        // The style has to be in place before the import and export below. If it were refused, the
        // round trips would test the wrong style, so the test stops.
        ASSERT_EQ(field->setPropertyText(P_TEXT_STYLE, LRStringRef(style)), ES_NORMAL) << style;
        for (const char *t : texts) {
            std::string out = roundTrip(t);
            EXPECT_TRUE(balanced(out)) << style << ": " << out;
        }
    }
}

TEST_F(FieldHTMLTest, UnicodeFieldWritesUnits)
{
    field->setPropertyText(P_TEXT_FONT, LRStringRef("Osaka,Japanese"));
    read("<p>a&#12354;</p>");
    EXPECT_TRUE(ring->getRuns()->isUnicode());
    // Lengths count bytes: the Japanese font makes the field Unicode, so even the plain a takes
    // two, and the two characters make four. On export the a is then written as a number as well.
    EXPECT_EQ(ring->getLength(), 4u);
    EXPECT_EQ(html(), "<p>&#97;&#12354;</p>");
}

} // namespace

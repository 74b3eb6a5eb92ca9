// Fonts: metrics by the size rules, faces from style words, substitutes,
// the font lists, and widths that measure what drawing draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "display/LRFont.h"
#include "display/mac/LRMacDisplay.h"
#include "platform/Fonts.h"
#include "platform/GuiApp.h"
#include "platform/Raster.h"
#include "script/LRExecContext.h"
#include "tests/support/EngineFixture.h"

namespace {

// Splits at newlines. A newline at the end adds no empty last line, and an empty text gives an
// empty vector.
std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line))
        out.push_back(line);
    return out;
}

class Fonts : public EngineFixture {
protected:
    // Fonts measure through the platform once a GUI application runs.
    void SetUp() override
    {
        // The base fixture is set up first, then the GUI application that font measuring relies
        // on.
        EngineFixture::SetUp();
        platform::ensureGuiApplication();
    }
    std::string text(void (*get)(LRStringRef, LRExecContext &), const char *name)
    {
        // A fresh context for each call, so the result holds just what this getter wrote.
        LRExecContext ctxt;
        get(LRStringRef(name), ctxt);
        return std::string(ctxt.text.view());
    }
};

} // namespace

TEST_F(Fonts, AscentAndDescentFollowTheSize)
{
    // The descent is not a fixed share of the size: 6 gives 1, but twelve times that size, 72,
    // gives 11 and not 12.
    struct {
        uint16_t size;
        int32_t descent;
    } cases[] = {{6, 1}, {12, 2}, {14, 3}, {72, 11}};
    for (auto c : cases) {
        LRFont font("DejaVu Sans", c.size, 0x55);
        LRFontMetrics *m = font.getMetrics();
        EXPECT_EQ(m->descent, c.descent) << c.size;
        // DejaVu is taller than its size: the ascent is the size.
        EXPECT_EQ(m->ascent, c.size) << c.size;
        EXPECT_NE(m->fontNumber, 0);
        EXPECT_EQ(m->size, c.size);
    }
}

TEST_F(Fonts, FacesFromStyleWords)
{
    // In these words 5 is the neutral digit. A last digit of 7 adds bold, a 3 or 7 in the digit
    // before it condenses or extends, and a 1 in the third adds italic, so 0x0157 is bold italic.
    EXPECT_EQ(faceFromStyle(0x55), 0);
    EXPECT_EQ(faceFromStyle(0x0157), FONT_FACE_BOLD | FONT_FACE_ITALIC);
    EXPECT_EQ(faceFromStyle(0x0035), FONT_FACE_CONDENSED);
    EXPECT_EQ(faceFromStyle(0x0075), FONT_FACE_EXTENDED);
    // Family and size are the same, so a difference in widths can come from the weight alone.
    LRFont bold("Liberation Sans", 12, 0x57), plain("Liberation Sans", 12, 0x55);
    EXPECT_EQ(bold.getMetrics()->face, FONT_FACE_BOLD);
    // Bold glyphs are wider here.
    EXPECT_GT(bold.getMetrics()->widths[uint8_t('W')], 0);
    EXPECT_GE(bold.getMetrics()->widths[uint8_t('m')], plain.getMetrics()->widths[uint8_t('m')]);
}

TEST_F(Fonts, ExactFamiliesAndSubstitutes)
{
    // Zero is the answer for a family that is not found, so real font numbers start above it.
    EXPECT_NE(fontNumberFor(LRStringRef("dejavu sans")), 0);
    EXPECT_EQ(fontNumberFor(LRStringRef("dejavu sans")), fontNumberFor(LRStringRef("DejaVu Sans")));
    // No near matches.
    EXPECT_EQ(fontNumberFor(LRStringRef("DejaVu")), 0);
    // A missing family of the table takes its substitute's number, case aside.
    EXPECT_EQ(fontNumberFor(LRStringRef("helvetica")), fontNumberFor(LRStringRef("Geneva")));
    // An unknown family keeps font number 0 but still gets usable widths, so callers can lay out
    // text without checking for a missing font.
    LRFont missing("No Such Family", 12, 0x55);
    EXPECT_EQ(missing.getMetrics()->fontNumber, 0);
    EXPECT_GT(missing.getMetrics()->widths[uint8_t('a')], 0); // the system font measures
}

TEST_F(Fonts, ALanguageSuffixMakesATwoByteFont)
{
    LRFont font("DejaVu Sans,Japanese", 12, 0x55);
    LRFontMetrics *m = font.getMetrics();
    EXPECT_EQ(m->twoByte, 1);
    EXPECT_NE(m->charset, 0);
    // The width table is indexed by single bytes, which are not characters in a two-byte font. Its
    // entries stay 0, and widths have to come from textWidth.
    EXPECT_EQ(m->widths[uint8_t('a')], 0);
    // The font number is that of the family before the comma; the suffix changes how text is read,
    // not which family is used.
    EXPECT_EQ(m->fontNumber, fontNumberFor(LRStringRef("DejaVu Sans")));
    // A size and style of 0 match any. Given values are compared, so 14 fails against this font of
    // 12, and a name without the suffix fails too.
    EXPECT_NE(font.match("dejavu sans,japanese", 0, 0), nullptr);
    EXPECT_EQ(font.match("DejaVu Sans,Japanese", 14, 0x55), nullptr);
    EXPECT_EQ(font.match("DejaVu Sans", 0, 0), nullptr);

    LRMacDisplay d;
    const char16_t units[] = u"ab\u306E";
    // Lengths are in bytes, two to a unit: 4 covers "ab" and 6 adds U+306E.
    const char *bytes = reinterpret_cast<const char *>(units);
    LRFont plain("DejaVu Sans", 12, 0x55);
    int32_t ab = d.textWidth(plain.getMetrics(), "ab", 2);
    EXPECT_EQ(d.textWidth(m, bytes, 4), ab);
    // The trailing U+306E measures with one zero unit more, which is empty.
    EXPECT_GT(d.textWidth(m, bytes, 6), ab);
}

TEST_F(Fonts, MeasuredWidthsAreDrawnWidths)
{
    LRMacDisplay d;
    LRFont font("Liberation Serif", 14, 0x55);
    LRFontMetrics *m = font.getMetrics();
    EXPECT_EQ(d.textWidth(m, "", 0), 0);
    // The text holds pairs that are often kerned, such as "AV" and "Wa", and "fi", which is often
    // joined. A width equal to the plain sum of the table shows that neither is applied.
    const char *text = "Wavy fill, AVA.";
    int32_t width = d.textWidth(m, text, uint32_t(strlen(text)));
    int32_t sum = 0;
    for (const char *p = text; *p; p++)
        sum += m->widths[uint8_t(*p)];
    EXPECT_EQ(width, sum);

    // The whole text drawn at once equals its halves drawn one after the
    // other at the measured width of the first.
    auto draw = [&](auto &&paint) {
        LRDrawable *pixmap = d.createPixmap(200, 24, 32);
        // White paper first, so any other colour read back later is ink.
        for (int y = 0; y < 24; y++)
            for (int x = 0; x < 200; x++)
                pixmap->surface->setColor(x, y, 0xFFFFFF);
        d.setDrawTarget(pixmap, 0);
        paint();
        std::vector<uint32_t> px;
        for (int y = 0; y < 24; y++)
            for (int x = 0; x < 200; x++)
                px.push_back(pixmap->surface->getColor(x, y));
        // The display lets go of the pixmap before it is destroyed, so no draw target is left
        // pointing at freed memory.
        d.resetDrawTarget();
        d.destroyPixmap(pixmap);
        return px;
    };
    auto whole = draw([&] { d.drawString(5, 18, text, uint32_t(strlen(text)), m, false); });
    auto halves = draw([&] {
        // The first five bytes are "Wavy "; the rest starts at 5 plus their measured width. If
        // measuring and drawing disagreed by one pixel, the second half would shift and the images
        // would differ.
        d.drawString(5, 18, text, 5, m, false);
        d.drawString(int16_t(5 + d.textWidth(m, text, 5)), 18, text + 5, uint32_t(strlen(text) - 5), m, false);
    });
    EXPECT_EQ(whole, halves);
    // Something was drawn, and nothing beyond the measured width.
    bool inked = false;
    for (int y = 0; y < 24; y++)
        for (int x = 0; x < 200; x++)
            if (whole[size_t(y) * 200 + size_t(x)] != 0xFFFFFF) {
                inked = true;
                // Ink may reach two pixels past the measured width, which leaves room for a
                // glyph's overhang.
                EXPECT_LT(x, 5 + width + 2) << x << "," << y;
            }
    // Without this check two blank images would pass as equal.
    EXPECT_TRUE(inked);
}

TEST_F(Fonts, TheDisplayWithoutAnInterfaceMeasuresAsTheScreen)
{
    LRMacDisplay screen;
    LRDisplay plain;
    const char16_t units[] = u"\u4E2D\u6587 \u6587";
    // Four units make 8 bytes; 6 bytes leave out the last character, so the longer length must
    // measure wider.
    const char *wide = reinterpret_cast<const char *>(units);
    LRFont roman("DejaVu Sans", 12, 0x55), chinese("DejaVu Sans,Chinese", 12, 0x55);
    const char *text = "The quick brown fox";
    int32_t width = screen.textWidth(roman.getMetrics(), text, uint32_t(strlen(text)));
    // The text has 19 characters, so the bound of 76 asks for more than 4 pixels each on average
    // and rules out an equality of zeros below.
    EXPECT_GT(width, 19 * 4);
    EXPECT_EQ(plain.textWidth(roman.getMetrics(), text, uint32_t(strlen(text))), width);
    EXPECT_EQ(plain.textWidth(chinese.getMetrics(), wide, 8), screen.textWidth(chinese.getMetrics(), wide, 8));
    EXPECT_GT(plain.textWidth(chinese.getMetrics(), wide, 8), plain.textWidth(chinese.getMetrics(), wide, 6));
    // Null metrics are allowed and measure as 0.
    EXPECT_EQ(plain.textWidth(nullptr, text, 3), 0);
}

TEST_F(Fonts, TheLargestSizeMeasuresWithoutDrawingItsGlyphs)
{
    // 256 glyphs of 32767 pixels drawn to be measured would take
    // gigabytes each.
    LRFont huge("DejaVu Sans", 32767, 0x55);
    LRFontMetrics *m = huge.getMetrics();
    // wideGlyphs marks a font whose glyphs were not drawn for measuring; measureText must still
    // give a true width for it.
    EXPECT_EQ(m->wideGlyphs, 1);
    EXPECT_GT(measureText(m, "W", 1), 10000);
}

TEST_F(Fonts, ImageTextErasesItsBoxAndNoopDrawsNothing)
{
    LRMacDisplay d;
    LRFont font("DejaVu Sans", 12, 0x55);
    LRFontMetrics *m = font.getMetrics();
    LRDrawable *pixmap = d.createPixmap(40, 20, 32);
    d.setDrawTarget(pixmap, 0);
    LRColor grey;
    // Channels have 16 bits and the surface keeps the high 8, so 0x8080 reads back as 0x80 in
    // each.
    grey.red = grey.green = grey.blue = 0x8080;
    d.setBackground(grey);
    d.drawString(2, 14, "ii", 2, m, true);
    int width = d.textWidth(m, "ii", 2);
    // The corners of the erased box: from the ascent above the baseline to the last row of the
    // descent, and from the start to the last column of the width. With ascent 12 and descent 2
    // the rows run from 2 to 15.
    EXPECT_EQ(pixmap->surface->getColor(2, 14 - m->ascent), 0x808080u);
    EXPECT_EQ(pixmap->surface->getColor(2 + width - 1, 14 + m->descent - 1), 0x808080u);
    // The first column past the box keeps the 0 of a new pixmap.
    EXPECT_EQ(pixmap->surface->getColor(2 + width, 14), 0u);
    d.setInk(INK_NOOP);
    d.drawString(20, 14, "ii", 2, m, true);
    // With INK_NOOP the box is not erased either, although the last argument asks for it.
    EXPECT_EQ(pixmap->surface->getColor(20, 14 - m->ascent), 0u);
    d.resetDrawTarget();
    d.destroyPixmap(pixmap);
}

TEST_F(Fonts, FontNamesSizesAndStyles)
{
    LRExecContext ctxt;
    getFontNames(ctxt);
    std::vector<std::string> names = lines(std::string(ctxt.text.view()));
    EXPECT_NE(std::find(names.begin(), names.end(), "DejaVu Sans"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Liberation Mono"), names.end());
    for (const std::string &n : names) {
        EXPECT_FALSE(n.empty());
        // Names that begin with "." or "%" are kept out of the list.
        EXPECT_NE(n[0], '.');
        EXPECT_NE(n[0], '%');
    }
    std::vector<std::string> sizes = lines(text(getFontSizes, "DejaVu Sans"));
    // Sizes 6 to 72 inclusive make 67. The test stops here on a wrong count, since front and back
    // need a list that is not empty.
    ASSERT_EQ(sizes.size(), 67u);
    EXPECT_EQ(sizes.front(), "6");
    EXPECT_EQ(sizes.back(), "72");
    EXPECT_EQ(text(getFontSizes, "No Such Family"), "");
    // The styles are the same four for any name, even one that is no font.
    EXPECT_EQ(text(getFontStyles, "anything"), "plain\nbold\nitalic\nbold-italic");
}

TEST_F(Fonts, FontListsOwnTheirNodes)
{
    LRFont *head;
    // head has no value before this call; appendTo needs it to be null or a valid list.
    LRFont::initList(&head);
    EXPECT_EQ(head, nullptr);
    (new LRFont("DejaVu Sans", 10, 0x55))->appendTo(&head);
    (new LRFont("DejaVu Serif", 10, 0x55))->appendTo(&head);
    // Frees the nodes made with new above and clears the head, so the test deletes nothing itself.
    LRFont::freeList(&head);
    EXPECT_EQ(head, nullptr);
}

// A face without a script's glyphs draws them with those of an installed
// family that has them, at the same size, and measures them alike; the
// face still says the glyphs are not its own.
TEST_F(Fonts, CharactersAFaceLacksAreDrawnFromAFamilyThatHasThem)
{
    const uint32_t kanji[] = {0x65E5, 0x672C}; // "Japan"
    platform::Font *latin = platform::Font::get(platform::fontNumber("DejaVu Sans"), 18, 0);
    ASSERT_NE(latin, nullptr);
    // The premise of the test: if the face had the glyph itself, no substitute would be used and
    // the comparison would prove nothing.
    ASSERT_FALSE(latin->hasCharacter(kanji[0]));
    // Font numbers are the index in the family list plus one, which leaves 0 free to mean that no
    // owner was found.
    int owner = 0;
    const std::vector<std::string> &families = platform::fontFamilies();
    for (size_t i = 0; i < families.size() && owner == 0; i++)
        if (platform::Font::get(int(i + 1), 18, 0)->hasCharacter(kanji[0]))
            owner = int(i + 1);
    if (owner == 0)
        GTEST_SKIP() << "no installed family has Japanese glyphs (tools/install-deps.sh adds one)";
    platform::Font *cjk = platform::Font::get(owner, 18, 0);
    // Checked above zero first, because two fonts that both failed to measure would also be equal.
    EXPECT_GT(latin->measure(kanji, 2), 0);
    EXPECT_EQ(latin->measure(kanji, 2), cjk->measure(kanji, 2));
    auto draw = [&](platform::Font *font) {
        platform::Surface s(60, 30, 32);
        for (int y = 0; y < 30; y++)
            for (int x = 0; x < 60; x++)
                s.setColor(x, y, 0xFFFFFF);
        font->draw(s, 4, 22, kanji, 2);
        std::vector<uint32_t> px;
        for (int y = 0; y < 30; y++)
            for (int x = 0; x < 60; x++)
                px.push_back(s.getColor(x, y));
        return px;
    };
    std::vector<uint32_t> drawn = draw(latin);
    EXPECT_EQ(drawn, draw(cjk));
    // At least one pixel is not white, so the two equal drawings are not both blank.
    EXPECT_NE(std::count(drawn.begin(), drawn.end(), 0xFFFFFFu), std::ptrdiff_t(drawn.size()));
}

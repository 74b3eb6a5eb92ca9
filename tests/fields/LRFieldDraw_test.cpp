// Open fields with the real fonts of the screen display: lines broken
// where the display's widths say, the text area and scroll limits, and
// fields drawn into a pixmap compared with reviewed reference pictures.
#include <gtest/gtest.h>

#include <string>

#include "display/mac/LRMacDisplay.h"
#include "fields/LRField.h"
#include "fields/LRTextFont.h"
#include "fields/LRTextParagraph.h"
#include "images/LRImage.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"
#include "platform/Raster.h"
#include "script/LRExecContext.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PictureCompare.h"
#include "tests/support/RgbColor.h"

namespace {

// Each test gets one field on a card, set in the real font at 12 points within a 180 by 80
// rectangle, and opens it itself, mostly after the text is set. A picture drawn by drawAndCompare
// stays in pixmap until TearDown, or until the test destroys it.
class FieldDraw : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        delete LRdisplay; // the plain display of the fixture
        display = new LRMacDisplay;
        // From here the global owns the new display, which the base TearDown deletes; the typed
        // member is only a second pointer to it, for the pixmap calls.
        LRdisplay = display;
        card->setId(stack->newId());
        field = new LRField;
        field->setId(stack->newId());
        field->setOwner(card);
        set(P_TEXT_FONT, "DejaVu Sans");
        set(P_TEXT_SIZE, "12");
        field->setRect(LRRect{10, 10, 180, 80});
    }
    void TearDown() override
    {
        // The order matters: the draw target is reset before its pixmap goes, so the display never
        // points at a freed one, and both need the display, which lives until the base TearDown.
        // The field is closed, if a test left it open, before it is deleted.
        if (pixmap != nullptr) {
            display->resetDrawTarget();
            display->destroyPixmap(pixmap);
        }
        if (field->getOpenCount() != 0)
            field->close();
        delete field;
        EngineFixture::TearDown(); // deletes the display
    }
    // Passes the value as text through setProperty. A failed ASSERT returns from this helper only,
    // so the calling test is marked as failed but runs on.
    void set(int which, const char *value)
    {
        LRExecContext ctxt;
        ctxt.copyText(value, uint32_t(strlen(value)));
        ASSERT_EQ(field->setProperty(0, which, ctxt, LRStringRef(), LRStringRef(), false), ES_NORMAL);
    }
    // Some properties answer a number and others text; numbers are turned into text so that tests
    // can compare every answer with a string.
    std::string get(int which)
    {
        LRExecContext ctxt;
        field->getProperty(0, which, ctxt, LRStringRef(), false);
        if (ctxt.format == VF_NUMBER)
            ctxt.numberToText();
        return std::string(ctxt.text.view());
    }
    // Draws the field over a grey ground that covers the whole 200 by 100 pixmap, so pixels
    // outside the field are defined too. The pixmap is left as the draw target and in the member:
    // a test that draws twice must reset the target and destroy the first pixmap before the second
    // call, or it is lost.
    void drawAndCompare(const char *name)
    {
        pixmap = display->createPixmap(200, 100, 32);
        display->setDrawTarget(pixmap, 0);
        display->setForeground(rgbColor(0xDDDDDD));
        display->fillRect(LRRect{0, 0, 200, 100});
        field->draw(display, LRRect{0, 0, 200, 100});
        std::string problem = compareWithReference(*pixmap->surface, "fields", name);
        EXPECT_TRUE(problem.empty()) << problem;
    }

    LRMacDisplay *display = nullptr;
    LRField *field = nullptr;
    LRDrawable *pixmap = nullptr;
};

} // namespace

TEST_F(FieldDraw, LinesBreakWhereTheDisplaysWidthsSay)
{
    field->setText(0, LRStringRef("The quick brown fox jumps over the lazy dog and keeps on running "
                                  "until the end of this rather long paragraph"));
    field->open();
    LRTextParagraph *p = field->getParagraphs();
    ASSERT_NE(p, nullptr);
    LRFontMetrics *font = field->getTextFont();
    EXPECT_NE(font->fontNumber, 0);
    int32_t available = field->getTextWidth() - field->getMarginWidth();
    const auto &lines = p->getLines();
    ASSERT_GT(lines.size(), 2u);
    std::string_view text = p->getText();
    for (size_t i = 0; i < lines.size(); i++) {
        // Offsets are into the paragraph's text, with the end exclusive.
        uint32_t start = lines[i].getStart(), end = lines[i].getEnd();
        std::string_view shown = text.substr(start, end - start);
        // The break space stays on the upper line and is not counted.
        while (!shown.empty() && shown.back() == ' ')
            shown.remove_suffix(1);
        int32_t width = display->textWidth(font, shown.data(), uint32_t(shown.size()));
        EXPECT_LE(width, available) << "line " << i;
        if (i + 1 < lines.size()) {
            // The next word would not have fitted (a line of exactly the
            // width breaks before its last word).
            size_t next = text.find(' ', end);
            // Adds the next word to the line. If the line is "The quick " it ends at 10, the next
            // space is at 15, and "The quick brown" is measured; before the last word there is no
            // further space, so the text's end serves.
            std::string_view longer = text.substr(start, (next == std::string_view::npos ? text.size() : next) - start);
            EXPECT_GE(display->textWidth(font, longer.data(), uint32_t(longer.size())), available)
                << "line " << i;
        }
    }
    LRExecContext formatted;
    field->getFormattedText(formatted);
    // The source has no line break of its own, so each newline in the formatted text marks a wrap:
    // three lines give two.
    EXPECT_EQ(std::count(formatted.text.view().begin(), formatted.text.view().end(), '\n'),
              long(lines.size() - 1));
}

TEST_F(FieldDraw, TextAtTheDefaultMargins)
{
    field->setText(0, LRStringRef("Observations du 12 mai\nLes Gentianes, station 4: Gentiana "
                                  "lutea en fleur, deux pieds\n\nFin"));
    field->open();
    // Borders of 2 and margins of 8: the text rectangle lies 2 inside, the
    // first line starts 6 further right.
    LRRect text = field->getTextRect();
    // The field starts at 10 and is 180 wide, so a border of 2 on both sides gives 10 + 2 = 12 and
    // 180 - 4 = 176.
    EXPECT_EQ(text.x, 12);
    EXPECT_EQ(text.y, 12);
    EXPECT_EQ(text.width, 176);
    EXPECT_EQ(field->getAlignOffset() - 2, 6);
    drawAndCompare("field_text");
}

TEST_F(FieldDraw, AThousandLinesScrollToTheEndAndNoFurther)
{
    std::string text;
    // Newlines stand between the lines only; one at the end would add an empty paragraph and spoil
    // the count of 1000 line heights.
    for (int i = 1; i <= 1000; i++)
        text += (i > 1 ? "\n" : "") + std::string("line ") + std::to_string(i);
    set(P_STYLE, "scrolling");
    field->setText(0, LRStringRef(text.data(), uint32_t(text.size())));
    field->open();
    int32_t lineHeight = field->getFixedLineHeight();
    ASSERT_GT(lineHeight, 0);
    EXPECT_EQ(field->getTextHeight(), 1000 * lineHeight);
    // A text narrower than the field never scrolls sideways.
    set(P_HSCROLL, "50");
    EXPECT_EQ(get(P_HSCROLL), "0");
    set(P_VSCROLL, "1000000");
    // The furthest scroll follows from the text's height, the margins of 8 above and below and the
    // height of the view. A request beyond it is cut back to it, and a negative one to 0.
    int32_t end = field->getTextHeight() + 8 + 8 - 12 - field->getTextRect().height;
    EXPECT_EQ(get(P_VSCROLL), std::to_string(end));
    set(P_VSCROLL, "-5");
    EXPECT_EQ(get(P_VSCROLL), "0");
    // A distance below the text lands in the last paragraph.
    EXPECT_EQ(field->offsetAtY(2000000), uint32_t(text.size() - 8 - 1));
    EXPECT_EQ(field->offsetAtY(lineHeight + 1), 7u);
    // Pages of whole lines; the last takes what is left.
    std::string pages = get(P_PAGE_HEIGHTS);
    // The integer division drops a partly visible line: with an area of 50 and lines of 15, a page
    // is 50 / 15 * 15 = 45.
    int32_t page = field->getTextAreaHeight() / lineHeight * lineHeight, sum = 0, count = 0;
    for (size_t at = 0; at < pages.size();) {
        size_t stop = pages.find('\n', at);
        int32_t h = std::stoi(pages.substr(at, stop - at));
        // Only an entry followed by a newline must be a full page. The last has none, and may be
        // shorter; setting the position to the size then ends the loop.
        if (stop != std::string::npos) {
            EXPECT_EQ(h, page);
        }
        sum += h;
        count++;
        at = stop == std::string::npos ? pages.size() : stop + 1;
    }
    EXPECT_EQ(sum, field->getTextHeight());
    // Division rounded up, so a remainder counts as a page: 15000 of text in pages of 45 gives
    // (15000 + 44) / 45 = 334.
    EXPECT_EQ(count, (1000 * lineHeight + page - 1) / page);
    set(P_VSCROLL, "1000000");
    drawAndCompare("field_scrolled");
    // The scroll is kept per card while the field is closed.
    field->close();
    field->open();
    EXPECT_EQ(get(P_VSCROLL), std::to_string(end));
}

TEST_F(FieldDraw, TakingAndLosingTheFocusSendTheFieldMessages)
{
    std::string script;
    // Each handler appends its own message name to one global, so the log shows which messages
    // were sent and in what order.
    for (const char *m : {"openField", "closeField", "exitField", "focusIn", "focusOut"})
        script += std::string("on ") + m + "\n global $LOG\n put \"" + m + ";\" after $LOG\nend " + m + "\n";
    field->setScript(script);
    field->setText(0, LRStringRef("text"));
    field->open();
    field->focusIn();
    EXPECT_EQ(LRactivefield, field);
    field->focusOut();
    field->focusIn();
    // Marks the text as changed without typing. Losing the focus then sends closeField in place of
    // exitField, and clears the mark so that the change is reported once.
    field->setState(FS_TEXT_CHANGED, true);
    field->focusOut();
    EXPECT_FALSE(field->getStateBit(FS_TEXT_CHANGED));
    set(P_LOCK_TEXT, "true");
    field->focusIn();
    field->focusOut();
    // Three visits, two messages each: unchanged, changed, and locked. The locked field sends
    // focusIn and focusOut instead of the open and close messages.
    EXPECT_EQ(log(), "openField;exitField;openField;closeField;focusIn;focusOut;");
    EXPECT_EQ(LRactivefield, nullptr);
}

TEST_F(FieldDraw, TheCaretOfAFocusedFieldAndTheHilitedLineOfAList)
{
    field->setText(0, LRStringRef("Gentiana lutea\nArnica montana"));
    field->open();
    field->focusIn();
    LRRect caret = field->getCaretRect();
    // With the focus just taken the caret stands before the first character, 6 inside the text
    // rectangle, where the first line starts.
    EXPECT_EQ(caret.x, field->getTextRect().x + 6);
    drawAndCompare("field_caret");
    field->focusOut();
    set(P_AUTO_SELECT, "true");
    set(P_HILITED_LINES, "2");
    // Releases the caret picture first, since the next drawAndCompare overwrites the pointer.
    display->resetDrawTarget();
    display->destroyPixmap(pixmap);
    pixmap = nullptr;
    drawAndCompare("field_list");
}

TEST_F(FieldDraw, HitTestingFindsTheCharacterUnderAPointInTheRealFont)
{
    std::string text = "Wide MMM and narrow iii letters";
    // Wide enough to keep the text on one line, so a prefix's width is also the x position of the
    // character after it.
    field->setRect(LRRect{0, 0, 400, 60}); // one line
    field->setText(0, LRStringRef(text.data(), uint32_t(text.size())));
    field->open();
    LRTextParagraph *p = field->getParagraphs();
    LRFontMetrics *font = field->getTextFont();
    for (uint32_t i = 0; i < text.size(); i++) {
        // The middle of character i, measured by the display.
        int32_t left = display->textWidth(font, text.data(), i);
        // Both edges come from prefix widths, not from the width of the single character: with
        // edges at 20 and 27 the point tried is 23. The offset found must be i, and the way back
        // from i must give the left edge exactly.
        int32_t right = display->textWidth(font, text.data(), i + 1);
        uint32_t start = 0, end = 0;
        p->getOffsetAtPoint((left + right) / 2, 1, 0, 0, start, end, font, false, true);
        EXPECT_EQ(start, i) << "character " << i;
        int32_t x = 0, y = 0;
        p->getOffsetPosition(i, 0, 0, x, y, font);
        EXPECT_EQ(x, left) << "character " << i;
    }
}

TEST_F(FieldDraw, TheFoundTextIsFramed)
{
    field->setText(0, LRStringRef("Gentiana lutea\nArnica montana"));
    field->open();
    // The first line and its newline take 15 bytes and "Arnica " takes 7, so the found word starts
    // at 22.
    field->setFound(card->getId(), 22, 7); // "montana"
    EXPECT_EQ(LRfoundfield, field);
    drawAndCompare("field_found");
    // Called without a field: it has to reach the found field through the global, and reset that
    // field's own length as well as the global.
    LRField::clearFound();
    EXPECT_EQ(LRfoundfield, nullptr);
    EXPECT_EQ(field->getFoundLength(), 0u);
}

TEST_F(FieldDraw, LinesAndGridAtTheTabStops)
{
    set(P_TAB_STOPS, "40,90");
    set(P_SHOW_LINES, "true");
    set(P_HGRID, "true");
    set(P_VGRID, "true");
    // Two full rows of three cells and a last row with no tab, so the picture also covers lines
    // and grid where cells are missing.
    field->setText(0, LRStringRef("a\tb\tc\nd\te\tf\ng"));
    field->open();
    // The test never sets this property, and a field wraps by default, so the settings above must
    // have turned wrapping off.
    EXPECT_EQ(get(P_DONT_WRAP), "true");
    drawAndCompare("field_grid");
}

// With threeDHilite the hilited line of a list has a raised bevel of the
// border width round its band; without it the band is flat.
TEST_F(FieldDraw, AThreeDHiliteBevelsTheHiliteBand)
{
    field->setText(0, LRStringRef("Gentiana lutea\nArnica montana"));
    set(P_HILITE_COLOR, "255,255,0");
    set(P_THREE_D_HILITE, "true");
    field->open();
    set(P_AUTO_SELECT, "true");
    set(P_HILITED_LINES, "2");
    drawAndCompare("field_3d_hilite");
}

// A picture inside the text stands on the baseline in place of its
// character and makes its line taller; the text after it moves over.
TEST_F(FieldDraw, AnImageRunDrawsItsPictureOnTheBaseline)
{
    auto *image = new LRImage;
    image->setOwner(stack);
    stack->appendControl(image);
    card->addControl(image, false);
    image->setId(stack->newId());
    // The text refers to the picture by this name further down, so the image must be among the
    // stack's controls by then.
    image->setName("flag");
    image->setRect(LRRect{0, 0, 24, 16});
    // Red over blue halves with a black frame.
    std::string data;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 24; x++) {
            bool frame = x == 0 || y == 0 || x == 23 || y == 15;
            uint32_t rgb = frame ? 0x000000 : y < 8 ? 0xD02020 : 0x2040C0;
            // Four bytes a pixel: a zero, then red, green and blue, row by row, 24 * 16 * 4 = 1536
            // in all. The data is full of zero bytes, so its length is passed on explicitly.
            data += {'\0', char(rgb >> 16), char(rgb >> 8), char(rgb)};
        }
    LRExecContext ctxt;
    ctxt.copyText(data.data(), uint32_t(data.size()));
    ASSERT_EQ(image->setProperty(0, P_IMAGE_DATA, ctxt, LRStringRef(), LRStringRef(), false), ES_NORMAL);
    set(P_FIXED_LINE_HEIGHT, "false");
    field->setText(0, LRStringRef("Flag: X here\nnext line"));
    field->open();
    LRExecContext source;
    source.copyText("flag", 4);
    // "Flag: " takes offsets 0 to 5, so the range 6 to 7 is just the X, whose place the picture
    // takes.
    ASSERT_TRUE(field->setChunkProperty(0, P_IMAGE_SOURCE, source, 6, 7));
    LRTextParagraph *p = field->getParagraphs();
    p->layout(field->getTextFont());
    ASSERT_EQ(p->runAt(6)->getImage(), image);
    // The picture's bottom is on the baseline, so the line needs its 16 pixels above and the
    // descent below. This can hold only because fixed line heights were turned off.
    EXPECT_GE(p->getLines()[0].getHeight(), 16 + p->getLines()[0].getDescent());
    drawAndCompare("field_image_run");
}

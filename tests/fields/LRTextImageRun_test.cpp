// Runs with an image source: measured, broken, hit-tested and drawn as the
// image they find in the stack, as text when they find none; and widths
// kept for the screen apart from those of the printing display.
#include <gtest/gtest.h>

#include "display/mac/LRMacPrintDisplay.h"
#include "images/LRImage.h"
#include "script/LRPropertyList.h"
#include "objects/LRTextAttributes.h"
#include "stacks/LRCard.h"
#include "tests/fields/TextFixture.h"

namespace {

class LRTextImageRunTest : public TextFixture {
protected:
    // An image 20 wide and 30 high named "pic" on the card, with id 500.
    LRImage *addImage()
    {
        auto *made = new LRImage;
        made->setOwner(stack);
        stack->appendControl(made);
        card->addControl(made, false);
        made->setId(500);
        made->setName("pic");
        made->setRect(LRRect{0, 0, 20, 30});
        return made;
    }
    // "abXcd" with the image source on the X, laid out.
    LRTextParagraph *withImageRun(std::string_view source)
    {
        LRTextParagraph *p = paragraph("abXcd");
        p->setRangeAttribute(2, 3, P_IMAGE_SOURCE, source, 0, 0, nullptr, "", 0);
        p->layout(font);
        return p;
    }
};

} // namespace

TEST_F(LRTextImageRunTest, AnImageRunMeasuresAsItsImage)
{
    LRImage *image = addImage();
    // By name and by id; the font is ascent 14, descent 3.
    for (const char *source : {"pic", "500"}) {
        deleteParagraphs(ring);
        LRTextParagraph *p = withImageRun(source);
        LRTextRun *run = p->runAt(2);
        ASSERT_EQ(run->getImage(), image) << source;
        EXPECT_EQ(run->getWidth(LRdisplay, 20, font), 20);
        ASSERT_EQ(p->getLines().size(), 1u);
        const LRTextLine &line = p->getLines()[0];
        EXPECT_EQ(line.getWidth(), 4 * FakeTextDisplay::kCharWidth + 20) << source;
        // The image stands on the baseline: its height is all ascent; the
        // text's descent stays under the line.
        EXPECT_EQ(line.getAscent(), 30);
        EXPECT_EQ(line.getDescent(), 3);
        EXPECT_EQ(line.getXOfOffset(3, font), 40);
    }
    // A shift lowers the image: less ascent, as much descent.
    LRTextRun *run = ring->runAt(2);
    run->setTextShift(4);
    EXPECT_EQ(run->getAscent(font), 26);
    EXPECT_EQ(run->getDescent(font), 4);
    run->setTextShift(-4);
    EXPECT_EQ(run->getAscent(font), 34);
    EXPECT_EQ(run->getDescent(font), 0);
    // Hit testing: the nearer side of the image, or its start when exact.
    for (int x : {0, 9, 10, 19})
        EXPECT_EQ(run->getOffsetAtX(0, x, false, false, font), x < 10 ? 2u : 3u) << x;
    EXPECT_EQ(run->getOffsetAtX(0, 15, true, false, font), 2u);
    // Never split: it fits only as the first run of a line.
    bool split = true;
    EXPECT_FALSE(run->fitWidth(0, 5, false, font, split));
    EXPECT_TRUE(run->fitWidth(0, 5, true, font, split));
    EXPECT_FALSE(split);
}

TEST_F(LRTextImageRunTest, AnImageTooWideWrapsWholeToTheNextLine)
{
    addImage();
    field->setTextLayout(50, 0, 0, 0, 0);
    LRTextParagraph *p = paragraph("abcd X");
    p->setRangeAttribute(5, 6, P_IMAGE_SOURCE, "pic", 0, 0, nullptr, "", 0);
    p->layout(font);
    EXPECT_EQ(lineTexts(p), (std::vector<std::string>{"abcd ", "X"}));
    EXPECT_EQ(p->getLines()[1].getWidth(), 20);
}

TEST_F(LRTextImageRunTest, WithoutItsImageTheRunIsText)
{
    LRImage *image = addImage();
    // No image of that name: the placeholder byte is measured and drawn.
    LRTextParagraph *p = withImageRun("nothing");
    EXPECT_EQ(p->runAt(2)->getImage(), nullptr);
    EXPECT_EQ(p->getLines()[0].getWidth(), 50);
    EXPECT_EQ(p->getLines()[0].getHeight(), 18);
    deleteParagraphs(ring);
    // The image going away leaves the run showing its text again.
    p = withImageRun("pic");
    ASSERT_EQ(p->runAt(2)->getImage(), image);
    card->removeControl(image, false, true);
    stack->removeControl(image);
    delete image;
    EXPECT_EQ(p->runAt(2)->getImage(), nullptr);
    p->layout(font);
    EXPECT_EQ(p->getLines()[0].getWidth(), 50);
    // Closing and opening the paragraph again finds nothing either.
    p->close();
    p->open();
    EXPECT_EQ(p->runAt(2)->getImage(), nullptr);
}

TEST_F(LRTextImageRunTest, ClosingTheRunLetsTheImageGo)
{
    LRImage *image = addImage();
    LRTextParagraph *p = withImageRun("pic");
    uint32_t opened = image->getOpenCount();
    EXPECT_GE(opened, 1u);
    p->close();
    EXPECT_EQ(image->getOpenCount(), opened - 1);
    EXPECT_EQ(p->runAt(2)->getImage(), nullptr);
    p->open();
    EXPECT_EQ(p->runAt(2)->getImage(), image);
    // Removing the source lets it go too; the run is text from then on.
    p->setRangeAttribute(2, 3, P_IMAGE_SOURCE, "", 0, 0, nullptr, "", 0);
    EXPECT_EQ(image->getOpenCount(), opened - 1);
    EXPECT_EQ(p->runAt(2)->getImage(), nullptr);
}

TEST_F(LRTextImageRunTest, ImageRunsDrawNoText)
{
    addImage();
    LRTextParagraph *p = withImageRun("pic");
    std::string name;
    uint16_t height, size, style;
    field->getFontAttributes(name, height, size, style);
    p->draw(display, 10, 0, TA_LEFT, 0, 0, 0, 0, {}, 0, 100, name, size, style, font);
    std::vector<std::string> pieces;
    for (const auto &d : display->drawn)
        pieces.push_back(d.text + "@" + std::to_string(d.x));
    EXPECT_EQ(pieces, (std::vector<std::string>{"ab@10", "cd@50"}));
    // Its place is kept for redrawing it: left edge and baseline.
    const LRTextAttributes *a = p->runAt(2)->getAttributes();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->imageX, 30);
    EXPECT_EQ(a->imageY, display->drawn[0].y);
}

namespace {

// A printing display whose fonts measure three times as wide as the
// screen's fake ones.
class WidePrinter : public LRMacPrintDisplay {
public:
    int32_t textWidth(LRFontMetrics *, const char *, uint32_t length) override
    {
        return int32_t(length) * 3 * FakeTextDisplay::kCharWidth;
    }
};

class WideScreen : public FakeTextDisplay {
public:
    int32_t textWidth(LRFontMetrics *, const char *, uint32_t length) override
    {
        return int32_t(length) * 3 * kCharWidth;
    }
};

} // namespace

TEST_F(LRTextImageRunTest, ThePrintingDisplayNeitherUsesNorFillsTheWidthCache)
{
    LRMacPrintDisplay *saved = LRprinter;
    auto *printer = new WidePrinter;
    LRprinter = printer;
    LRTextParagraph *p = paragraph("abcd");
    LRTextRun *run = p->getRuns();
    EXPECT_EQ(run->getWidth(LRprinter, 0, font), 120); // nothing cached yet
    EXPECT_EQ(run->getWidth(LRdisplay, 0, font), 40);  // the screen's own
    EXPECT_EQ(run->getWidth(LRprinter, 0, font), 120); // not the screen's
    // The cache still holds the screen's width, which serves any other
    // display, however it measures.
    WideScreen screen;
    EXPECT_EQ(run->getWidth(&screen, 0, font), 40);
    LRprinter = saved;
    delete printer;
}

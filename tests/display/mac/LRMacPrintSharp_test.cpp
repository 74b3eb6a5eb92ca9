// Printed text at the printer's resolution: a line of 12-point text in a
// window's card, printed to PDF and read back by pdftoppm at 300 dpi, is
// as large and where it is at 72 dpi, and drawn finer than the card's
// pixels, without the grey of lossy compression.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/LRGlobals.h"
#include "display/mac/LRMacPrintDisplay.h"
#include "platform/PrinterSession.h"
#include "tests/support/WindowFixture.h"

namespace fs = std::filesystem;

namespace {

// The dark pixels' box of a grey page and how many of its pixels are
// dark, and how many are the greys between ink and paper.
struct InkMeasure {
    QRect box;
    int dark = 0;
    int grey = 0;
    int rows = 0;
    int repeatedRows = 0; // rows of the box the same as the row above
};

InkMeasure measureInk(const QImage &page)
{
    InkMeasure m;
    QImage g = page.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < g.height(); y++)
        for (int x = 0; x < g.width(); x++)
            if (g.constScanLine(y)[x] <= 60)
                m.box |= QRect(x, y, 1, 1);
    for (int y = m.box.top(); y <= m.box.bottom(); y++)
        for (int x = m.box.left(); x <= m.box.right(); x++) {
            int v = g.constScanLine(y)[x];
            m.dark += v <= 60;
            m.grey += v > 60 && v < 200;
        }
    for (int y = m.box.top() + 1; y <= m.box.bottom(); y++) {
        m.rows++;
        m.repeatedRows += memcmp(g.constScanLine(y) + m.box.left(), g.constScanLine(y - 1) + m.box.left(),
                                 size_t(m.box.width())) == 0;
    }
    return m;
}



class PrintedTextWindowTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        dir = fs::temp_directory_path() / ("lr-printed-" + std::to_string(getpid()));
        fs::create_directories(dir);
        pdf = (dir / "card.pdf").string();
        saved = LRprinter;
        LRprinter = new LRMacPrintDisplay;
        stack->setRect(LRRect{0, 0, 400, 100});
    }
    void TearDown() override
    {
        delete LRprinter;
        LRprinter = saved;
        platform::releasePrintSession();
        fs::remove_all(dir);
        WindowFixture::TearDown();
    }
    // The first page at the resolution, grey or in colour.
    QImage page(int dpi, const char *name, bool grey = true)
    {
        std::string cmd = "pdftoppm -r " + std::to_string(dpi) + (grey ? " -gray" : "") + " -png -f 1 -l 1 '" + pdf + "' '" +
                          (dir / name).string() + "'";
        EXPECT_EQ(system(cmd.c_str()), 0);
        return QImage(QString::fromStdString((dir / (std::string(name) + "-1.png")).string()));
    }

    fs::path dir;
    std::string pdf;
    LRMacPrintDisplay *saved = nullptr;
};

TEST_F(PrintedTextWindowTest, TwelvePointTextPrintsSharpAtThePrintersResolution)
{
    openAndShow();
    platform::setDefaultOutputFile(pdf);
    runForOutput("create field \"t\"\nset the rect of field \"t\" to 20,20,380,60\n"
                 "set the showBorder of field \"t\" to false\nset the textSize of field \"t\" to 12\n"
                 "put \"Hamburgefonstiv 12 points\" into field \"t\"\nprint card 1");
    QImage fine = page(300, "fine");
    ASSERT_FALSE(fine.isNull());
    QImage coarse = page(72, "coarse");
    InkMeasure f = measureInk(fine), c = measureInk(coarse);
    ASSERT_GT(f.dark, 0);
    // The text lies where the card's layout puts it and is as large at
    // 300 dpi as at 72 (the line's box scaled by 300 / 72, within a few
    // pixels): 12 points make letters about 30 to 50 pixels tall.
    double k = 300.0 / 72.0;
    EXPECT_NEAR(f.box.left(), c.box.left() * k, 6);
    EXPECT_NEAR(f.box.top(), c.box.top() * k, 6);
    EXPECT_NEAR(f.box.width(), c.box.width() * k, 10);
    EXPECT_NEAR(f.box.height(), c.box.height() * k, 8);
    EXPECT_GE(f.box.height(), 30);
    EXPECT_LE(f.box.height(), 55);
    // Sharp: strokes are solid ink with a thin edge of grey (a JPEG's
    // ringing gives more grey than ink), drawn finer than a card pixel: a
    // 72-dpi picture enlarged repeats three rows of every four.
    EXPECT_LT(f.grey, f.dark * 3 / 4) << f.grey << " grey, " << f.dark << " dark; ";
    EXPECT_LT(f.repeatedRows * 4, f.rows) << f.repeatedRows << " of " << f.rows << " rows repeat";
}

// An image with an alpha channel is blended into the printed picture at
// its place: half-transparent red over the white card prints pink.
TEST_F(PrintedTextWindowTest, AnImageWithAlphaBlendsWherePrinted)
{
    openAndShow();
    platform::setDefaultOutputFile(pdf);
    runForOutput("create image \"a\"\nset the rect of image \"a\" to 100,20,120,40\n"
                 "put empty into d\nput empty into m\nrepeat 400\n"
                 "put numToChar(0) & numToChar(255) & numToChar(0) & numToChar(0) after d\n"
                 "put numToChar(128) after m\nend repeat\n"
                 "set the imageData of image \"a\" to d\nset the alphaData of image \"a\" to m\n"
                 "print card 1");
    QImage fine = page(300, "alpha", false);
    ASSERT_FALSE(fine.isNull());
    QImage rgb = fine.convertToFormat(QImage::Format_RGB32);
    double k = 300.0 / 72.0;
    // The image's middle and a point beside it, past the 72-point margins.
    QColor inside = rgb.pixelColor(int((72 + 110) * k), int((72 + 30) * k));
    QColor beside = rgb.pixelColor(int((72 + 130) * k), int((72 + 30) * k));
    EXPECT_GT(inside.red(), 230);
    EXPECT_NEAR(inside.green(), 127, 20);
    EXPECT_NEAR(inside.blue(), 127, 20);
    EXPECT_EQ(beside, QColor(255, 255, 255));
}

} // namespace

// The printing display: cards laid out on pages and written to PDF, read
// back with pdftoppm; its settings. A failing layout check leaves the pages
// as pictures in pictures-failed/ beside the test run.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "display/mac/LRMacPrintDisplay.h"
#include "objects/LRPrintProperties.h"
#include "script/LRPropertyList.h"
#include "platform/PrinterSession.h"
#include "script/LRExecContext.h"
#include "tests/stacks/StackFixture.h"

namespace fs = std::filesystem;

namespace {

// The bounding box of the blue pixels of a page.
QRect blueBox(const QImage &page)
{
    QRect box;
    for (int y = 0; y < page.height(); y++)
        for (int x = 0; x < page.width(); x++) {
            QColor c = page.pixelColor(x, y);
            if (c.blue() > 200 && c.red() < 60 && c.green() < 60)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

// Whether the edges lie within a point of each other (the rasteriser's
// rounding of a scaled picture).
bool near(const QRect &a, const QRect &b)
{
    return std::abs(a.left() - b.left()) <= 1 && std::abs(a.top() - b.top()) <= 1 &&
           std::abs(a.right() - b.right()) <= 1 && std::abs(a.bottom() - b.bottom()) <= 1;
}

// The blue boxes of a page, one per band of rows that holds blue.
std::vector<QRect> blueBands(const QImage &page)
{
    std::vector<QRect> bands;
    int start = -1;
    for (int y = 0; y <= page.height(); y++) {
        bool blue = false;
        for (int x = 0; y < page.height() && x < page.width() && !blue; x += 4) {
            QColor c = page.pixelColor(x, y);
            blue = c.blue() > 200 && c.red() < 60 && c.green() < 60;
        }
        if (blue && start < 0)
            start = y;
        if (!blue && start >= 0) {
            bands.push_back(blueBox(page.copy(0, start, page.width(), y - start)).translated(0, start));
            start = -1;
        }
    }
    return bands;
}

class PrintDisplayTest : public StackFixture {
protected:
    void SetUp() override
    {
        StackFixture::SetUp();
        dir = fs::temp_directory_path() / ("lr-print-" + std::to_string(getpid()));
        fs::create_directories(dir);
        pdf = (dir / "cards.pdf").string();
        saved = LRprinter;
        LRprinter = new LRMacPrintDisplay;
        stack->setRect(LRRect{0, 0, 400, 300});
        for (int i = 0; i < 3; i++) {
            LRCard *k = i == 0 ? card : addCard();
            ASSERT_EQ(setProperty(k, P_BACK_COLOR, "0,0,255"), "");
        }
        stack->openWindow(1);
    }
    void TearDown() override
    {
        delete LRprinter;
        LRprinter = saved;
        platform::releasePrintSession();
        fs::remove_all(dir);
        StackFixture::TearDown();
    }
    // The pages of the PDF at 72 dpi (one pixel a point).
    std::vector<QImage> pages()
    {
        std::string cmd = "pdftoppm -r 72 -png '" + pdf + "' '" + (dir / "page").string() + "'";
        EXPECT_EQ(system(cmd.c_str()), 0);
        std::vector<QImage> out;
        for (int i = 1; fs::exists(dir / ("page-" + std::to_string(i) + ".png")); i++)
            out.emplace_back(QString::fromStdString((dir / ("page-" + std::to_string(i) + ".png")).string()));
        return out;
    }
    // Copies the pages where a person can look at them.
    std::string keepPages()
    {
        fs::path out = fs::current_path() / "pictures-failed";
        fs::create_directories(out);
        for (const auto &e : fs::directory_iterator(dir))
            if (e.path().extension() == ".png")
                fs::copy_file(e.path(), out / ("print-" + e.path().filename().string()),
                              fs::copy_options::overwrite_existing);
        return "the pages are in " + out.string();
    }

    fs::path dir;
    std::string pdf;
    LRMacPrintDisplay *saved = nullptr;
};

TEST_F(PrintDisplayTest, ThreeCardsGoOnePerRowTwoToAPageWithinTheMargins)
{
    platform::setDefaultOutputFile(pdf);
    stack->setScript("on doIt\nprint 3 cards\nend doIt\n");
    EXPECT_EQ(card->message(LRStringRef("doIt"), nullptr, true, true), ES_NORMAL) << errorCodes();
    EXPECT_EQ(std::string(LRresult->getText().view()), "");
    std::vector<QImage> p = pages();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].size(), QSize(612, 792));
    // 400 + 36 + 400 is wider than 612 - 144: one card a row, at y 0 and
    // 336 within the 72-point margins; the third begins a new page.
    std::vector<QRect> first = blueBands(p[0]), second = blueBands(p[1]);
    bool laidOut = first.size() == 2 && second.size() == 1 && first[0] == QRect(72, 72, 400, 300) &&
                   first[1] == QRect(72, 408, 400, 300) && second[0] == QRect(72, 72, 400, 300);
    std::string where = laidOut ? "" : keepPages();
    ASSERT_EQ(first.size(), 2u) << where;
    EXPECT_EQ(first[0], QRect(72, 72, 400, 300)) << where;
    EXPECT_EQ(first[1], QRect(72, 408, 400, 300)) << where;
    ASSERT_EQ(second.size(), 1u) << where;
    EXPECT_EQ(second[0], QRect(72, 72, 400, 300)) << where;
}

TEST_F(PrintDisplayTest, ScaleMarginsAndAPlacedAreaMoveTheCards)
{
    platform::setDefaultOutputFile(pdf);
    stack->setScript("on doIt\nset the printMargins to 36,18,36,18\nset the printScale to 0.5\n"
                     "open printing\nprint card 1\nprint card 2\n"
                     "print card 3 from 0,0 to 99,49 into 300,500,500,600\nclose printing\nend doIt\n");
    EXPECT_EQ(card->message(LRStringRef("doIt"), nullptr, true, true), ES_NORMAL) << errorCodes();
    std::vector<QImage> p = pages();
    ASSERT_EQ(p.size(), 1u);
    std::vector<QRect> bands = blueBands(p[0]);
    bool laidOut = bands.size() == 2 && bands[0] == QRect(36, 18, 436, 150) && near(bands[1], QRect(300, 500, 200, 100));
    std::string where = laidOut ? "" : keepPages();
    ASSERT_EQ(bands.size(), 2u) << where;
    // Half size, side by side (200 + 36 + 200 fits 612 - 72) at the
    // margins; the area of 100 x 50 scaled into 200 x 100 at the point
    // given, without margins.
    EXPECT_EQ(bands[0], QRect(36, 18, 200 + 36 + 200, 150)) << where;
    EXPECT_TRUE(near(bands[1], QRect(300, 500, 200, 100))) << where;
}

TEST_F(PrintDisplayTest, ColumnsFirstFillsAColumnBeforeTheNext)
{
    platform::setDefaultOutputFile(pdf);
    stack->setScript("on doIt\nset the printRowsFirst to false\nset the printScale to 0.5\nprint 3 cards\nend doIt\n");
    EXPECT_EQ(card->message(LRStringRef("doIt"), nullptr, true, true), ES_NORMAL) << errorCodes();
    std::vector<QImage> p = pages();
    ASSERT_EQ(p.size(), 1u);
    // Half size: 150 + 36 down the column, three fit 792 - 144.
    std::vector<QRect> bands = blueBands(p[0]);
    bool laidOut = bands.size() == 3 && bands[0] == QRect(72, 72, 200, 150) && bands[1] == QRect(72, 258, 200, 150) &&
                   bands[2] == QRect(72, 444, 200, 150);
    EXPECT_TRUE(laidOut) << (laidOut ? "" : keepPages());
}

TEST_F(PrintDisplayTest, SettingsReadBackAndBadValuesAreRefused)
{
    LRExecContext ctxt;
    auto get = [&](int which) {
        getPrintProperty(*LRprinter, which, ctxt);
        return std::string(ctxt.text.view());
    };
    EXPECT_EQ(get(P_PRINT_PAPER_SIZE), "612,792");
    EXPECT_EQ(get(P_PRINT_MARGINS), "72,72,72,72");
    EXPECT_EQ(get(P_PRINT_GUTTERS), "36,36");
    EXPECT_EQ(get(P_PRINT_TEXT_SIZE), "14");
    EXPECT_EQ(get(P_PRINT_TEXT_HEIGHT), "18");
    // Rotating swaps the stored size; reading gives the stored height first.
    EXPECT_TRUE(setPrintProperty(*LRprinter, P_PRINT_ROTATED, LRStringRef("true")));
    EXPECT_EQ(get(P_PRINT_PAPER_SIZE), "612,792");
    EXPECT_TRUE(setPrintProperty(*LRprinter, P_PRINT_PAPER_SIZE, LRStringRef("500,700")));
    EXPECT_EQ(get(P_PRINT_PAPER_SIZE), "500,700");
    // Back upright: the stored size swaps again.
    EXPECT_TRUE(setPrintProperty(*LRprinter, P_PRINT_ROTATED, LRStringRef("false")));
    EXPECT_EQ(get(P_PRINT_PAPER_SIZE), "500,700");
    for (const char *bad : {"1,2,3", "x", "", "-5,4,3,2"}) {
        LRexecerrors->clear();
        EXPECT_FALSE(setPrintProperty(*LRprinter, P_PRINT_MARGINS, LRStringRef(bad))) << bad;
        EXPECT_EQ(errorCodes(), "438") << bad;
    }
    EXPECT_FALSE(setPrintProperty(*LRprinter, P_PRINT_COLORS, LRStringRef("maybe")));
}

TEST_F(PrintDisplayTest, NestedOpensPrintAtTheLastCloseAndEveryCardOfALongJob)
{
    platform::setDefaultOutputFile(pdf);
    ASSERT_TRUE(LRprinter->open());
    ASSERT_TRUE(LRprinter->open());
    for (int i = 0; i < 300; i++) {
        LRprinter->beginPrintCard(LRRect{0, 0, 400, 300});
        LRprinter->endPrintCard();
    }
    // 300 cards, two to a page, each page break an item too.
    EXPECT_EQ(LRprinter->getPageCount(), 150);
    EXPECT_EQ(LRprinter->getItemCount(), 300u + 149u);
    EXPECT_TRUE(LRprinter->close(false));
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_TRUE(LRprinter->close(false));
    EXPECT_TRUE(fs::exists(pdf));
    EXPECT_EQ(LRprinter->getItemCount(), 0u);
    EXPECT_FALSE(LRprinter->isJobOpen());
}

TEST_F(PrintDisplayTest, AFailedJobLetsItsPicturesGo)
{
    // No folder to write to: the document cannot begin.
    platform::setDefaultOutputFile((dir / "missing" / "x.pdf").string());
    ASSERT_TRUE(LRprinter->open());
    LRprinter->beginPrintCard(LRRect{0, 0, 400, 300});
    LRprinter->endPrintCard();
    EXPECT_FALSE(LRprinter->close(false));
    EXPECT_EQ(std::string(LRresult->getText().view()), "can't begin document");
    EXPECT_EQ(LRprinter->getItemCount(), 0u);
    // The next job starts afresh.
    platform::setDefaultOutputFile(pdf);
    ASSERT_TRUE(LRprinter->open());
    LRprinter->beginPrintCard(LRRect{0, 0, 400, 300});
    LRprinter->endPrintCard();
    EXPECT_TRUE(LRprinter->close(false));
    EXPECT_EQ(pages().size(), 1u);
}

} // namespace

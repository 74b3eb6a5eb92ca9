#include "controls/LREPS.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

#include "controls/LRColorPalette.h"
#include "system/LRBinary.h"
#include "system/LRStream.h"
#include "tests/stacks/StackFixture.h"

namespace {

// A display with a real screen size and a grey palette.
class ScreenDisplay : public LRDisplay {
public:
    uint16_t getWidth() override { return 1000; }
    uint16_t getHeight() override { return 800; }
    uint16_t getWidthMM() override { return 254; } // 100 dots per inch
    uint16_t getHeightMM() override { return 1; }  // no measurement: 72 dpi
    uint16_t getDepth() override { return depth; }
    void getPaletteColor(uint16_t n, LRColor &color) override
    {
        color.pixel = 1000u + n;
        color.red = color.green = color.blue = uint16_t(n * 257);
    }
    void queryColor(LRColor &color, bool) override
    {
        color.red = color.green = color.blue = uint16_t((color.pixel % 1000) * 257);
    }
    void allocColor(LRColor &color, bool) override { color.pixel = 1000u + (color.red >> 8); }
    uint16_t depth = 8;
};

class LREPSTest : public StackFixture {
protected:
    void SetUp() override
    {
        StackFixture::SetUp();
        delete LRdisplay;
        LRdisplay = screen = new ScreenDisplay;
    }
    // The record written, with a zero byte after it, then read into the
    // object; the answer of the read.
    template <class T> static int roundTrip(T &from, T &into, const char *version, size_t cut = 0)
    {
        LRStream stream;
        stream.file = tmpfile();
        EXPECT_EQ(from.save(&stream), 0);
        fputc(0, stream.file);
        fflush(stream.file);
        long length = ftell(stream.file);
        if (cut != 0) {
            EXPECT_EQ(ftruncate(fileno(stream.file), length - long(cut)), 0);
        }
        rewind(stream.file);
        uint8_t tag;
        readU8(tag, &stream);
        int r = into.load(&stream, version);
        fclose(stream.file);
        return r;
    }
    ScreenDisplay *screen = nullptr;
};

TEST_F(LREPSTest, PointsPerPixelComeFromTheScreenOrSeventyTwoDotsPerInch)
{
    LREPS eps;
    EXPECT_DOUBLE_EQ(LRpointsperpixelx, 0.72);
    EXPECT_DOUBLE_EQ(LRpointsperpixely, 1.0);
    // 612 points at half size, and the border on both sides.
    EXPECT_EQ(eps.getRect().width, uint16_t(612 * 0.5 / 0.72 + 2 * 2));
}

TEST_F(LREPSTest, TheTemplateMadeBeforeTheScreenOpensTakesItsSizeWhenItOpens)
{
    LRdisplay = nullptr;
    LRcontrolstate.setPointsPerPixel(1.0, 1.0);
    LREPS made;
    LRdisplay = screen;
    EXPECT_EQ(made.getRect().width, 612 / 2 + 2 * 2);
    LREPS *kept = LRtemplateeps;
    LRtemplateeps = &made;
    LREPS::measureScreen(screen);
    LRtemplateeps = kept;
    EXPECT_DOUBLE_EQ(LRpointsperpixelx, 0.72);
    EXPECT_EQ(made.getRect().width, uint16_t(612 * 0.5 / 0.72 + 2 * 2));
    EXPECT_EQ(made.getRect().height, 792 / 2 + 2 * 2);
}

TEST_F(LREPSTest, TheRecordKeepsPagesWithinTheText)
{
    LREPS eps;
    eps.setOwner(stack);
    ASSERT_EQ(setProperty(&eps, P_POSTSCRIPT, "%!\n%%BoundingBox: 1 2 30 40\n%%Page: 1\nx\n%%Page: 2\n"), "");
    ASSERT_EQ(setProperty(&eps, P_CURRENT_PAGE, "2"), "");
    ASSERT_EQ(setProperty(&eps, P_SCALE_INDEPENDENTLY, "true"), "");
    ASSERT_EQ(setProperty(&eps, P_YSCALE, "0.25"), "");
    LREPS copy;
    copy.setOwner(stack);
    ASSERT_EQ(roundTrip(eps, copy, "2.7"), 0);
    EXPECT_EQ(copy.getPostScript(), eps.getPostScript());
    EXPECT_EQ(copy.getPageOffsets(), eps.getPageOffsets());
    // The y scale changed the box so that the height stays; scales are
    // stored in 65536ths.
    EXPECT_EQ(propertyText(&copy, P_BOUNDING_RECT), propertyText(&eps, P_BOUNDING_RECT));
    EXPECT_EQ(propertyText(&copy, P_YSCALE), "0.249989");
    EXPECT_EQ(propertyText(&copy, P_CURRENT_PAGE), "2");
    // Files of 1.3 have no pages.
    LREPS old;
    old.setOwner(stack);
    ASSERT_NE(roundTrip(eps, old, "1.3"), 3);
    EXPECT_EQ(old.getPageCount(), 0);
    // Cut short, a record reads as a short read.
    for (size_t cut : {2, 12, 30}) {
        LREPS shortened;
        EXPECT_NE(roundTrip(eps, shortened, "2.7", cut), 0) << cut;
    }
}

// A retained image is written after the box, as an empty image when the
// object keeps none, and the pages after it still read.
TEST_F(LREPSTest, RetainImageIsKeptWithItsPreviewInTheRecord)
{
    LREPS eps;
    eps.setOwner(stack);
    ASSERT_EQ(setProperty(&eps, P_POSTSCRIPT, "%!\n%%Page: 1\nx\n%%Page: 2\n"), "");
    ASSERT_EQ(setProperty(&eps, P_CURRENT_PAGE, "2"), "");
    ASSERT_EQ(setProperty(&eps, P_RETAIN_IMAGE, "true"), "");
    LREPS copy;
    copy.setOwner(stack);
    ASSERT_EQ(roundTrip(eps, copy, "2.7"), 0);
    EXPECT_EQ(propertyText(&copy, P_RETAIN_IMAGE), "true");
    EXPECT_EQ(propertyText(&copy, P_CURRENT_PAGE), "2");
    EXPECT_EQ(copy.getPageOffsets(), eps.getPageOffsets());
    // Saved again, the preview read is written in its place.
    LREPS again;
    again.setOwner(stack);
    ASSERT_EQ(roundTrip(copy, again, "2.7"), 0);
    EXPECT_EQ(propertyText(&again, P_RETAIN_IMAGE), "true");
    EXPECT_EQ(again.getPageOffsets(), eps.getPageOffsets());
    // Cut inside the preview or the pages, the record fails.
    for (size_t cut : {4, 12, 20}) {
        LREPS shortened;
        shortened.setOwner(stack);
        EXPECT_NE(roundTrip(eps, shortened, "2.7", cut), 0) << cut;
    }
}

TEST_F(LREPSTest, ADOSHeaderMustPointWithinTheData)
{
    LREPS eps;
    std::string dos("\xC5\xD0\xD3\xC6", 4);
    auto header = [&](uint32_t offset, uint32_t length) {
        std::string h = dos;
        for (uint32_t v : {offset, length})
            for (int i = 0; i < 4; i++)
                h.push_back(char((v >> (8 * i)) & 0xFF));
        return h;
    };
    LRExecContext ctxt(&eps);
    std::string good = header(12, 5) + "%!PS\nrest";
    ctxt.copyText(good.data(), uint32_t(good.size()));
    ASSERT_EQ(eps.setProperty(0, P_POSTSCRIPT, ctxt, LRStringRef(), LRStringRef(), false), ES_NORMAL);
    EXPECT_EQ(eps.getPostScript(), "%!PS\n");
    EXPECT_EQ(eps.getSize(), 5u);
    for (std::string bad : {header(12, 0xFFFFFFF0), header(0xFFFFFFFF, 1), dos}) {
        bad += "%!PS";
        ctxt.copyText(bad.data(), uint32_t(bad.size()));
        ASSERT_EQ(eps.setProperty(0, P_POSTSCRIPT, ctxt, LRStringRef(), LRStringRef(), false), ES_NORMAL);
        EXPECT_TRUE(eps.getPostScript().empty() || bad.size() < 12);
    }
}

TEST_F(LREPSTest, PaletteCellsTileTheGridByDepth)
{
    uint16_t columns, rows;
    const struct {
        uint16_t depth, columns, rows;
    } grids[] = {{1, 2, 1}, {2, 2, 2}, {4, 4, 4}, {6, 8, 8}, {8, 16, 16}, {32, 16, 16}};
    for (const auto &g : grids) {
        LRColorPalette::getGridSize(g.depth, columns, rows);
        EXPECT_EQ(columns, g.columns);
        EXPECT_EQ(rows, g.rows);
    }
    // A width that the columns do not divide: the cells still tile it.
    LRRect area = {3, 5, 50, 33};
    int16_t right = area.x;
    for (uint16_t cell = 0; cell < 16; cell++) {
        LRRect r = LRColorPalette::cellRect(area, 16, 16, cell);
        EXPECT_EQ(r.x, right);
        right = int16_t(r.x + r.width);
    }
    EXPECT_EQ(right, area.x + area.width);
    EXPECT_EQ(LRColorPalette::cellRect(area, 16, 16, 255).y + LRColorPalette::cellRect(area, 16, 16, 255).height,
              area.y + area.height);
}

TEST_F(LREPSTest, APaletteSelectsByClickOrColourAndForgetsItInCopiesAndFiles)
{
    auto *palette = place<LRColorPalette>(card, "p");
    palette->setRect(LRRect{0, 0, 160, 160});
    EXPECT_EQ(propertyText(palette, P_SELECTED_COLOR), "0,0,0");
    // A click in the browse tool picks the cell under it.
    palette->setMousePoint(25, 15); // column 2, row 1: cell 18
    testing::internal::CaptureStdout();
    EXPECT_TRUE(palette->mouseDown(1));
    EXPECT_TRUE(palette->mouseUp(1));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(palette->getSelectedPixel(), 1018u);
    EXPECT_EQ(propertyText(palette, P_SELECTED_COLOR), "18,18,18");
    // The far edge is the last cell, not past it.
    palette->setMousePoint(160, 160);
    palette->mouseDown(1);
    palette->mouseUp(1);
    EXPECT_EQ(palette->getSelectedPixel(), 1255u);
    EXPECT_EQ(setProperty(palette, P_SELECTED_COLOR, "no such colour"), "<error 109>");
    EXPECT_EQ(palette->getSelectedPixel(), 1255u);
    EXPECT_EQ(setProperty(palette, P_SELECTED_COLOR, "7,7,7"), "");
    EXPECT_EQ(palette->getSelectedPixel(), 1007u);
    LRColorPalette copy(*palette);
    EXPECT_EQ(copy.getSelectedPixel(), 0u);
    LRColorPalette loaded;
    ASSERT_EQ(roundTrip(*palette, loaded, "2.7"), 0);
    EXPECT_EQ(loaded.getSelectedPixel(), 0u);
    EXPECT_EQ(loaded.getName(), "p");
    EXPECT_EQ(loaded.getRect(), palette->getRect());
}

} // namespace

// The native theme: chosen by the lookAndFeel with an interface, its
// widget parts drawn into a surface and compared with a reviewed picture,
// part rectangles and hit testing.
#include <gtest/gtest.h>

#include "core/LRGlobals.h"
#include "display/mac/LRMacTheme.h"
#include "platform/Raster.h"
#include "tests/support/PictureCompare.h"
#include "tests/support/WindowFixture.h"

namespace {

// Tests the native theme from two sides: one test switches it on and off from a script through the
// lookAndFeel and watches the global LRtheme, while the other two load the fixture's own theme
// object and call its drawing, part rectangles and hit testing directly. Those two must load the
// theme before they use it.
class NativeThemeWindowTest : public WindowFixture {
protected:
    void TearDown() override
    {
        // LRtheme is global and outlives the test. Deselecting here also covers a test that
        // stopped at a failed ASSERT before its own script could switch back.
        selectNativeTheme(false);
        WindowFixture::TearDown();
    }
    LRMacTheme theme;
};

TEST_F(NativeThemeWindowTest, TheLookAndFeelLoadsTheThemeAndTheMacintoshLookComesBack)
{
    // Starting from null shows that it is the script below that brings the theme in.
    ASSERT_EQ(LRtheme, nullptr);
    // The scripts hand their results back through this environment variable; it is emptied first
    // so that a value left from outside can't pass for a result.
    setenv("OUT", "", 1);
    stack->setScript("on doIt\nput the lookAndFeel into $OUT\nset the lookAndFeel to \"Appearance Manager\"\n"
                     "put comma & the lookAndFeel after $OUT\nend doIt\n"
                     "on undoIt\nset the lookAndFeel to \"Macintosh\"\nput the lookAndFeel into $OUT\nend undoIt\n");
    EXPECT_EQ(card->message(LRStringRef("doIt"), nullptr, true, true), ES_NORMAL) << errorCodes();
    EXPECT_STREQ(getenv("OUT"), "Macintosh,Appearance Manager");
    ASSERT_NE(LRtheme, nullptr);
    // The look stays LF_MACINTOSH even with the theme on, so this variable alone can't tell the
    // two states apart; LRtheme does.
    EXPECT_EQ(LRlookandfeel, LF_MACINTOSH);
    EXPECT_EQ(card->message(LRStringRef("undoIt"), nullptr, true, true), ES_NORMAL) << errorCodes();
    EXPECT_STREQ(getenv("OUT"), "Macintosh");
    EXPECT_EQ(LRtheme, nullptr);
}

TEST_F(NativeThemeWindowTest, WidgetPartsDrawIntoTheSurface)
{
    ASSERT_TRUE(theme.load());
    LRDrawable *pixmap = LRdisplay->createPixmap(320, 160, 32);
    ASSERT_NE(pixmap, nullptr);
    LRdisplay->setDrawTarget(pixmap, 0);
    // The whole pixmap is painted first, so that pixels no widget touches have a known colour in
    // the comparison.
    LRdisplay->setForeground(*LRdisplay->getBackground());
    LRdisplay->setFillStyle(FS_SOLID, nullptr, 0, 0);
    LRdisplay->fillRect(LRRect{0, 0, 320, 160});
    // Without values the info keeps its default value kind. The values are passed by pointer, so
    // the arrays below have to live until the call returns.
    auto draw = [&](int32_t type, uint32_t state, LRRect r, uint32_t attributes = 0, double *values = nullptr) {
        LRThemeDrawInfo info;
        info.widgetType = type;
        info.state = state;
        info.attributes = attributes;
        info.part = TP_THUMB;
        if (values != nullptr) {
            info.valueKind = TV_SLIDER;
            info.values = values;
        }
        EXPECT_TRUE(theme.drawWidget(LRdisplay, info, r));
    };
    draw(TW_PUSH_BUTTON, 0, {10, 10, 70, 24});
    draw(TW_PUSH_BUTTON, TS_PRESSED, {90, 10, 70, 24});
    draw(TW_PUSH_BUTTON, TS_DEFAULT, {170, 10, 70, 24});
    draw(TW_PUSH_BUTTON, TS_DISABLED, {250, 10, 60, 24});
    draw(TW_CHECK_BOX, 0, {10, 44, 16, 16});
    draw(TW_CHECK_BOX, TS_HILITED, {34, 44, 16, 16});
    draw(TW_RADIO_BUTTON, 0, {58, 44, 16, 16});
    draw(TW_RADIO_BUTTON, TS_HILITED, {82, 44, 16, 16});
    draw(TW_POPUP_BUTTON, 0, {110, 40, 90, 24});
    draw(TW_FIELD_FRAME, 0, {210, 40, 100, 24});
    double bar[6] = {0, 25, 100, 20, 20, 1};
    // Both bars share the same values and pass no attributes; only the rectangle differs, one wide
    // and one tall.
    draw(TW_SCROLL_BAR, 0, {10, 74, 140, 16}, 0, bar);
    draw(TW_SCROLL_BAR, TS_PRESSED, {294, 74, 16, 76}, 0, bar);
    double slider[6] = {0, 50, 100, 0, 20, 10};
    draw(TW_SLIDER, 0, {10, 96, 140, 24}, TA_SHOW_VALUE, slider);
    double progress[6] = {0, 60, 100, 0, 0, 0};
    draw(TW_PROGRESS_BAR, 0, {160, 74, 120, 16}, 0, progress);
    draw(TW_TAB, TS_HILITED, {160, 100, 60, 22}, TA_FIRST_TAB);
    // Starts at 219 while the first tab covers 160 to 219, so the two share one column.
    draw(TW_TAB, 0, {219, 100, 60, 22}, TA_LAST_TAB);
    draw(TW_GROUP_BOX, 0, {10, 126, 140, 28});
    // The direction arrow has no part of its own: nothing, yet handled.
    draw(TW_DIRECTION_ARROW, 0, {0, 0, 320, 160});
    // The display must let go of the pixmap before it is destroyed below.
    LRdisplay->resetDrawTarget();
    EXPECT_EQ(compareWithReference(*pixmap->surface, "display/mac", "native_theme"), "");
    LRdisplay->destroyPixmap(pixmap);
}

TEST_F(NativeThemeWindowTest, PartRectanglesAndHits)
{
    ASSERT_TRUE(theme.load());
    double bar[6] = {0, 0, 100, 20, 20, 1};
    LRThemeDrawInfo info;
    info.widgetType = TW_SCROLL_BAR;
    info.valueKind = TV_SLIDER;
    info.values = bar;
    // The thumb starts out empty, so the width check below fails if getPartRect leaves it
    // untouched.
    LRRect rect{0, 0, 200, 16}, thumb{};
    info.part = TP_THUMB;
    theme.getPartRect(info, TP_WORKING_RECT, rect, thumb);
    EXPECT_GT(thumb.width, 0);
    EXPECT_EQ(theme.hitTest(info, int16_t(thumb.x + thumb.width / 2), 8, rect), TP_THUMB);
    // With the value at its minimum the thumb lies near the start, so 170 falls in the track
    // beyond it, while 196 and 3 fall in the arrows at the two ends.
    EXPECT_EQ(theme.hitTest(info, 170, 8, rect), TP_PAGE_DOWN);
    EXPECT_EQ(theme.hitTest(info, 196, 8, rect), TP_ARROW_DOWN);
    EXPECT_EQ(theme.hitTest(info, 3, 8, rect), TP_ARROW_UP);
    // Away from the origin the parts move with the bar.
    LRRect moved{100, 50, 200, 16}, movedThumb{};
    theme.getPartRect(info, TP_WORKING_RECT, moved, movedThumb);
    EXPECT_EQ(movedThumb.x, thumb.x + 100);
    // The same spot as 196, 8 in the bar at the origin, moved by 100 and 50.
    EXPECT_EQ(theme.hitTest(info, 296, 58, moved), TP_ARROW_DOWN);
    // Not a track: inside the rectangle or not.
    info.widgetType = TW_PUSH_BUTTON;
    EXPECT_EQ(theme.hitTest(info, 5, 5, LRRect{0, 0, 10, 10}), 1);
    // The right edge is exclusive: a width of 10 from 0 covers x 0 to 9.
    EXPECT_EQ(theme.hitTest(info, 10, 5, LRRect{0, 0, 10, 10}), 0);
    // The combo box: the text part inset by 2, less the button strip.
    info.widgetType = TW_COMBO_BOX;
    info.part = TP_COMBO_TEXT;
    LRRect text{};
    theme.getPartRect(info, TP_WORKING_RECT, LRRect{0, 0, 100, 24}, text);
    EXPECT_EQ(text.x, 2);
    // 2 off each side and 22 for the button strip leave 74.
    EXPECT_EQ(text.width, 100 - 4 - 22);
    EXPECT_EQ(theme.getMetric(0), -1);
    EXPECT_EQ(theme.getMetric(1) + theme.getMetric(2), 23);
}

} // namespace

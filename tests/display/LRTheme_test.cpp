/*
 * Checks the answers of a plain LRTheme, which supports no widget, and the few values it shares
 * with LRMacTheme. Drawing is observed through a display that records each frame rectangle instead
 * of painting it, so a test can compare the list or require it to be empty.
 */
#include <gtest/gtest.h>

#include <vector>

#include "display/LRDisplay.h"
#include "display/LRTheme.h"
#include "display/mac/LRMacTheme.h"

namespace {

class FrameRecorder : public LRDisplay {
public:
    // Frames are kept in call order and pile up until a test clears them.
    void drawRect(const LRRect &rect) override { frames.push_back(rect); }
    std::vector<LRRect> frames;
};

TEST(LRThemeTest, BaseThemeSupportsNothing)
{
    LRTheme theme;
    EXPECT_TRUE(theme.load());
    EXPECT_EQ(theme.getLookAndFeel(), 0);
    EXPECT_EQ(theme.getEmulatedLook(), 0);
    EXPECT_EQ(theme.getName(), nullptr);
    LRThemeDrawInfo info;
    FrameRecorder display;
    LRRect rect = {10, 20, 30, 40};
    for (int32_t type = 0; type <= 60; type++) {
        info.widgetType = type;
        EXPECT_FALSE(theme.isWidgetSupported(type)) << type;
        EXPECT_FALSE(theme.drawWidget(&display, info, rect)) << type;
        // The point (15, 25) lies inside rect, which spans 10 to 40 across and 20 to 60 down, so
        // the 0 is not a plain miss.
        EXPECT_EQ(theme.hitTest(info, 15, 25, rect), 0) << type;
    }
    EXPECT_TRUE(display.frames.empty());
    EXPECT_EQ(theme.getMenuColor(nullptr, 0), nullptr);
}

TEST(LRThemeTest, BasePartRectangles)
{
    LRTheme theme;
    LRThemeDrawInfo info;
    LRRect given = {10, 20, 30, 40};
    // Distinct non-zero values show which fields a call leaves alone: the working rectangle keeps
    // 5, 6 and only zeroes the size.
    LRRect out = {5, 6, 7, 8};
    theme.getPartRect(info, TP_WORKING_RECT, given, out);
    EXPECT_EQ(out, (LRRect{5, 6, 0, 0}));
    theme.getPartRect(info, 9, given, out);
    EXPECT_EQ(out, given);
}

TEST(LRThemeTest, FocusBorderFramesNestedRectangles)
{
    LRTheme theme;
    LRThemeDrawInfo info;
    FrameRecorder display;
    theme.drawFocusBorder(&display, info, LRRect{0, 0, 20, 10}, 3);
    // Each frame moves in by 1 on every side, so its width and height shrink by 2: 20 x 10, 18 x
    // 8, 16 x 6.
    EXPECT_EQ(display.frames, (std::vector<LRRect>{{0, 0, 20, 10}, {1, 1, 18, 8}, {2, 2, 16, 6}}));
    display.frames.clear();
    theme.drawFocusBorder(&display, info, LRRect{0, 0, 20, 10}, 0);
    EXPECT_TRUE(display.frames.empty());
}

TEST(LRThemeTest, FlagsAndMetricsBothThemesAgreeOn)
{
    LRTheme base;
    LRMacTheme mac;
    // The casts give both pointers one type, without which the braced list could not be deduced.
    for (const LRTheme *theme : {static_cast<const LRTheme *>(&base), static_cast<const LRTheme *>(&mac)}) {
        EXPECT_FALSE(theme->getThemeFlag(0));
        EXPECT_FALSE(theme->getThemeFlag(1));
        EXPECT_EQ(theme->getMetric(3), 0);
    }
    EXPECT_EQ(mac.getLookAndFeel(), 7);
    EXPECT_EQ(mac.getEmulatedLook(), 4);
}

} // namespace

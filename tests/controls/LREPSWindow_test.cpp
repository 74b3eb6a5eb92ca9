// The EPS object's points per pixel on a real screen: from the screen's
// physical size as the window system reports it, so that the control's
// size follows the document's bounding box in points.
#include "controls/LREPS.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "platform/GuiApp.h"
#include "tests/support/WindowFixture.h"

namespace {

class EPSWindowTest : public WindowFixture {};

} // namespace

TEST_F(EPSWindowTest, PointsPerPixelComeFromTheScreensPhysicalSize)
{
    if (!platform::hasWindowSystem()) {
        // No screen to measure: 72 dots per inch, one point per pixel.
        LREPS eps;
        EXPECT_EQ(screen->getWidthMM(), 0);
        EXPECT_DOUBLE_EQ(LRpointsperpixelx, 1.0);
        EXPECT_EQ(eps.getRect().width, 306 + 2 * LRfocusborderwidth);
        return;
    }
    QScreen *s = QGuiApplication::primaryScreen();
    ASSERT_NE(s, nullptr);
    QSizeF mm = s->physicalSize();
    ASSERT_GE(mm.width(), 10.0) << "the window system gives the screen a size";
    EXPECT_EQ(screen->getWidthMM(), uint16_t(mm.width() + 0.5));
    EXPECT_EQ(screen->getHeightMM(), uint16_t(mm.height() + 0.5));
    LREPS eps;
    double expectedX = screen->getWidthMM() * 72.0 / (s->geometry().width() * 25.4);
    EXPECT_DOUBLE_EQ(LRpointsperpixelx, expectedX);
    // A letter page at the default half scale: 306 points wide.
    EXPECT_EQ(eps.getRect().width, uint16_t(612 * 0.5 / expectedX) + 2 * LRfocusborderwidth);
}

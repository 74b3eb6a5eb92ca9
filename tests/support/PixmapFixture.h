// A 32-bit pixmap of the screen display, cleared to white and made the
// drawing target, and its comparison with a reviewed reference picture
// (see PictureCompare.h).
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "controls/LRControl.h"
#include "display/mac/LRMacDisplay.h"
#include "platform/Raster.h"
#include "tests/support/PictureCompare.h"
#include "tests/support/RgbColor.h"

class PixmapFixture : public ::testing::Test {
protected:
    void makePixmap(uint16_t width, uint16_t height)
    {
        pixmap = display.createPixmap(width, height, 32);
        display.setDrawTarget(pixmap, 0);
        display.setForeground(rgbColor(0xFFFFFF));
        display.fillRect(LRRect{0, 0, width, height});
    }
    void TearDown() override
    {
        display.resetDrawTarget();
        if (pixmap != nullptr)
            display.destroyPixmap(pixmap);
    }
    // Places the control, sets the properties in order and draws it.
    void drawControl(LRControl &control, LRRect r,
                     std::initializer_list<std::pair<int, const char *>> properties)
    {
        control.setRect(r);
        for (const auto &p : properties)
            EXPECT_EQ(control.setPropertyText(p.first, LRStringRef(p.second)), ES_NORMAL) << p.second;
        control.draw(&display, control.getRect());
    }
    void checkPicture(const char *dir, const char *name)
    {
        std::string problem = compareWithReference(*pixmap->surface, dir, name);
        EXPECT_TRUE(problem.empty()) << problem;
    }
    LRMacDisplay display;
    LRDrawable *pixmap = nullptr;
};

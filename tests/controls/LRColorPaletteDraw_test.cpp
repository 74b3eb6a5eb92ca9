// A colour palette drawn by the screen display: the 256 cells of a deep
// screen, the selected one sunken, the whole in a sunken bevel.
#include "controls/LRColorPalette.h"

#include "tests/support/PixmapFixture.h"

namespace {

class PalettePictures : public PixmapFixture {};

} // namespace

TEST_F(PalettePictures, TheSelectedCellIsSunkenInTheGrid)
{
    makePixmap(140, 140);
    LRColorPalette palette;
    drawControl(palette, {4, 4, 132, 132}, {{P_SHOW_BORDER, "true"}, {P_THREE_D, "true"}});
    LRDisplay *saved = LRdisplay;
    LRdisplay = &display;
    EXPECT_EQ(palette.setPropertyText(P_SELECTED_COLOR, LRStringRef("255,0,0")), ES_NORMAL);
    LRdisplay = saved;
    palette.draw(&display, palette.getRect());
    checkPicture("controls", "palette");
}

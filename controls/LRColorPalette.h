// The colour palette control: the display's colour cells as a grid of
// squares; a click in the browse tool selects one (selectedColor).
#pragma once

#include "controls/LRControl.h"

class LRColorPalette : public LRControl {
public:
    LRColorPalette() = default;
    // The selection is not copied.
    LRColorPalette(const LRColorPalette &other) : LRControl(other) {}

    // Its record: tag 17, the common record and the property sets; the
    // selection is not stored.
    LR_CONTROL_KIND(CT_COLOR_PALETTE, "colorPalette")
    bool mouseMove(int16_t x, int16_t y) override;
    bool mouseDown(uint16_t button) override;
    bool mouseUp(uint16_t button) override;

    // Columns and rows by the display's depth.
    static void getGridSize(uint16_t depth, uint16_t &columns, uint16_t &rows);
    // The cell of the grid area at a cell number.
    static LRRect cellRect(const LRRect &area, uint16_t columns, uint16_t rows, uint16_t cell);
    uint32_t getSelectedPixel() const { return selectedPixel; }

private:
    uint32_t selectedPixel = 0;
};

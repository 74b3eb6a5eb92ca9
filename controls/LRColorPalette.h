// The colour palette control: the display's colour cells as a grid of
// squares; a click in the browse tool selects one (selectedColor).
#pragma once

#include "controls/LRControl.h"

class LRColorPalette : public LRControl {
public:
    LRColorPalette() = default;
    // The selection is not copied.
    LRColorPalette(const LRColorPalette &other) : LRControl(other) {}

    LRChunkType getType() const override { return CT_COLOR_PALETTE; }
    const char *getTypeName() const override { return "colorPalette"; }
    bool mouseMove(int16_t x, int16_t y) override;
    bool mouseDown(uint16_t button) override;
    bool mouseUp(uint16_t button) override;
    LRExecStatus getProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                             bool effective) override;
    LRExecStatus setProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                             LRStringRef key, bool effective) override;
    void draw(LRDisplay *display, const LRRect &dirty) override;
    // Tag 17, the common record and the property sets; the selection is
    // not stored.
    int save(LRStream *stream) override;
    int load(LRStream *stream, const char *version);
    LRControl *clone(bool attach, int placement) override;

    // Columns and rows by the display's depth.
    static void getGridSize(uint16_t depth, uint16_t &columns, uint16_t &rows);
    // The cell of the grid area at a cell number.
    static LRRect cellRect(const LRRect &area, uint16_t columns, uint16_t rows, uint16_t cell);
    uint32_t getSelectedPixel() const { return selectedPixel; }

private:
    uint32_t selectedPixel = 0;
};

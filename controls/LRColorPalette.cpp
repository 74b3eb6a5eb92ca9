/*
 * Paints the display's palette as a grid of colour cells and keeps one chosen colour, picked by a
 * browse-tool click or by the selectedColor property. The choice is held as a pixel value, not as
 * a cell number, so draw marks it by comparing pixels. A click works from the point recorded by
 * the preceding mouseMove. mouseDown sets CS_PRESSED and mouseUp acts only while it is set, so the
 * two must come in pairs.
 */
#include "controls/LRColorPalette.h"
#include "stacks/LRRecordTags.h"

#include <algorithm>
#include <cstdio>

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "objects/LRPropertyValues.h"
#include "stacks/LRStack.h"

namespace {


} // namespace

LRControl *LRColorPalette::clone(bool attachIt, int placement)
{
    return finishClone(new LRColorPalette(*this), attachIt, placement);
}

// Columns times rows is the number of colours at the listed depths: depth 4 gives 4 x 4 = 16
// cells, depth 6 gives 64. Other depths, deeper ones included, get 256 cells.
void LRColorPalette::getGridSize(uint16_t depth, uint16_t &columns, uint16_t &rows)
{
    switch (depth) {
    case 1: columns = 2; rows = 1; break;
    case 2: columns = 2; rows = 2; break;
    case 4: columns = 4; rows = 4; break;
    case 6: columns = 8; rows = 8; break;
    default: columns = 16; rows = 16; break;
    }
}

// Both edges of a cell come from the same proportion, so neighbours share an edge and rounding
// leaves no gap. With width 100 and 16 columns, cell 0 spans 0 to 6, cell 1 spans 6 to 12 and cell
// 15 spans 93 to 100.
LRRect LRColorPalette::cellRect(const LRRect &a, uint16_t columns, uint16_t rows, uint16_t cell)
{
    int j = cell % columns, i = cell / columns;
    int x0 = a.width * j / columns, x1 = a.width * (j + 1) / columns;
    int y0 = a.height * i / rows, y1 = a.height * (i + 1) / rows;
    return LRRect{int16_t(a.x + x0), int16_t(a.y + y0), uint16_t(x1 - x0), uint16_t(y1 - y0)};
}

void LRColorPalette::draw(LRDisplay *display, const LRRect &)
{
    uint16_t columns, rows;
    getGridSize(display->getDepth(), columns, rows);
    LRRect area = rect;
    rectInset(area, area, borderWidth);
    display->setFillStyle(FS_SOLID, nullptr, 0, 0);
    for (uint16_t cell = 0; cell < columns * rows; cell++) {
        LRColor color;
        display->getPaletteColor(cell, color);
        LRRect r = cellRect(area, columns, rows, cell);
        display->setForeground(color);
        display->fillRect(r);
        // A selected pixel that is in none of the cells, as selectedColor can set, leaves the grid
        // unmarked.
        if (color.pixel == selectedPixel)
            draw3DBorder(display, r, 2, borderWidth);
    }
    if (!(flags & F_SHOW_BORDER))
        return;
    if (flags & F_3D)
        draw3DBorder(display, rect, 2, borderWidth);
    else
        drawBorder(display, rect, borderWidth);
}

bool LRColorPalette::mouseMove(int16_t x, int16_t y)
{
    if (!(flags & F_VISIBLE) && !LRshowinvisibles)
        return false;
    if (state & CS_EDITING)
        return LRControl::mouseMove(x, y);
    setMousePoint(x, y);
    if (pointInRect(rect, x, y)) {
        int tool = currentTool();
        return tool == T_BROWSE || tool == T_POINTER;
    }
    // Outside its rectangle the palette still claims the mouse during a press, so that the release
    // reaches it.
    return (state & CS_PRESSED) != 0;
}

bool LRColorPalette::mouseDown(uint16_t button)
{
    if (state & CS_PRESSED)
        return false;
    state |= CS_PRESSED;
    if (button != 1) {
        messageWithNumber("mouseDown", button);
        return true;
    }
    switch (currentTool()) {
    case T_BROWSE: {
        uint16_t columns, rows;
        getGridSize(LRdisplay != nullptr ? LRdisplay->getDepth() : 8, columns, rows);
        // An empty rectangle would divide by zero; the selection then stays as it was, but
        // mouseDown is still sent.
        if (rect.width != 0 && rect.height != 0) {
            // With 16 columns, x at 10 and width 160, a click at 35 gives 16 * 25 / 160 = column
            // 2.
            int column = columns * (mousex - rect.x) / rect.width;
            int row = (mousey - rect.y) * rows / rect.height;
            // A point on the far edge belongs to the last cell.
            column = std::clamp(column, 0, columns - 1);
            row = std::clamp(row, 0, rows - 1);
            LRColor color;
            if (LRdisplay != nullptr)
                LRdisplay->getPaletteColor(uint16_t(column + columns * row), color);
            selectedPixel = color.pixel;
        }
        redraw(rect, LRmacosx != 0);
        // Sent after selectedPixel is set, so a handler asking for selectedColor gets the colour
        // just clicked.
        messageWithText("mouseDown", LRStringRef("1"));
        return true;
    }
    case T_POINTER:
        pointerMouseDown(true);
        return true;
    default:
        return false;
    }
}

bool LRColorPalette::mouseUp(uint16_t button)
{
    if (!(state & CS_PRESSED))
        return false;
    state &= ~CS_PRESSED;
    if (button != 1) {
        messageWithNumber("mouseUp", button);
        return true;
    }
    switch (currentTool()) {
    case T_POINTER:
        pointerMouseUp();
        return true;
    case T_BROWSE:
        messageWithText("mouseUp", LRStringRef("1"));
        return true;
    default:
        return false;
    }
}

LRExecStatus LRColorPalette::getProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                                         bool effective)
{
    if (which != P_SELECTED_COLOR)
        return LRControl::getProperty(cardId, which, ctxt, name, effective);
    LRColor color;
    color.pixel = selectedPixel;
    if (LRdisplay != nullptr)
        LRdisplay->queryColor(color, false);
    char text[40];
    // The shift brings 16-bit components down to 0 to 255, so 65535 reads as 255.
    ctxt.copyText(text, uint32_t(snprintf(text, sizeof text, "%d,%d,%d", color.red >> 8, color.green >> 8,
                                          color.blue >> 8)));
    return ES_NORMAL;
}

LRExecStatus LRColorPalette::setProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                                         LRStringRef key, bool effective)
{
    if (which != P_SELECTED_COLOR)
        return LRControl::setProperty(cardId, which, ctxt, name, key, effective);
    LRStringRef value = propertyValueText(ctxt);
    LRColor color;
    char *colorName = nullptr;
    bool parsed = LRDisplay::parseColor(value, color, colorName);
    delete[] colorName;
    if (!parsed)
        return execFailure(E_BAD_SELECTED_COLOR, 0, 0, value);
    // The colour is allocated to learn its pixel and released at once; only the pixel number is
    // kept.
    if (LRdisplay != nullptr) {
        LRdisplay->allocColor(color, false);
        LRdisplay->freeColor(color);
    }
    selectedPixel = color.pixel;
    if (openCount != 0)
        redraw(rect, LRmacosx != 0);
    return ES_NORMAL;
}

int LRColorPalette::save(LRStream *stream)
{
    return saveCommonRecord(TAG_COLOR_PALETTE, stream);
}

int LRColorPalette::load(LRStream *stream, const char *version)
{
    return loadCommonRecord(stream, version);
}

#include "display/LRTheme.h"

#include "display/LRDisplay.h"

void LRTheme::getPartRect(const LRThemeDrawInfo &, int32_t part, const LRRect &rect, LRRect &out)
{
    if (part == TP_WORKING_RECT) {
        out.width = 0;
        out.height = 0;
        return;
    }
    out = rect;
}

void LRTheme::drawFocusBorder(LRDisplay *display, const LRThemeDrawInfo &, const LRRect &rect,
                              uint16_t width)
{
    // Objects do not draw their own borders yet, so a record naming one
    // (value kind 3) is framed like any other.
    LRRect frame = rect;
    for (uint16_t i = 0; i < width && frame.width > 0 && frame.height > 0; i++) {
        display->drawRect(frame);
        rectInset(frame, frame, 1);
    }
}

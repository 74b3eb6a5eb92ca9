// What the field supplies to the paragraphs of its text: tab stops, the
// font, the text area's measures and the colours text is drawn in.
#include <algorithm>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "fields/LRField.h"
#include "fields/LRTextFont.h"

int32_t LRField::getDefaultTabStop()
{
    LRFontMetrics *font = getTextFont();
    int32_t space = 0;
    if (LRdisplay != nullptr)
        space = fontIsTwoByte(font) ? LRdisplay->textWidth(font, " \0", 2)
                                    : LRdisplay->textWidth(font, " ", 1);
    return std::max(8 * space, int32_t(1));
}

LRFontMetrics *LRField::getTextFont()
{
    std::string name;
    uint16_t height = 0, size = 0, style = 0;
    getFontAttributes(name, height, size, style);
    return findTextFont(name, size, style);
}

void LRField::setTextLayout(int32_t width, int32_t margins, int32_t indent, uint32_t align,
                            int32_t fixedHeight)
{
    textAreaWidth = width;
    marginWidth = margins;
    firstIndent = indent;
    textAlign = align;
    fixedLineHeight = fixedHeight;
}

void LRField::setTextColor(LRDisplay *display, int slot)
{
    if (display == nullptr)
        return;
    uint16_t index = 0;
    if (getColorIndex(slot, index) && index < colors.size() && colors[index].flags != 0) {
        display->setForeground(colors[index]);
        return;
    }
    display->setForeground(slot == SLOT_BACK ? *display->getWhite() : *display->getBlack());
}

/*
 * Gives name, size and style for a font index, with fixed values for an index outside the table.
 */
#include "stacks/LRStack.h"

void LRStack::getFontAttributes(uint16_t index, std::string &fontName, uint16_t &size,
                                uint16_t &style) const
{
    if (index >= fonts.size()) {
        fontName = "helvetica";
        size = 14;
        style = 0x55;
        return;
    }
    fontName = fonts[index].name;
    size = fonts[index].size;
    style = fonts[index].style;
}

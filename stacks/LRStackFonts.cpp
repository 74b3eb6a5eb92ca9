#include "stacks/LRStack.h"

uint16_t LRStack::findOrAddFont(std::string_view fontName, uint16_t size, uint16_t style)
{
    for (size_t i = 0; i < fonts.size(); i++)
        if (fonts[i].size == size && fonts[i].style == style && fonts[i].name == fontName)
            return uint16_t(i);
    fonts.push_back({std::string(fontName), size, style});
    return uint16_t(fonts.size() - 1);
}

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

#include "fields/LRTextFont.h"

#include <string>

#include "core/LRGlobals.h"
#include "objects/LRDispatch.h"

LRFontMetrics *findTextFont(std::string_view name, uint16_t size, uint16_t style)
{
    std::string copy(name);
    if (LRdispatcher != nullptr)
        return LRdispatcher->findFont(copy.c_str(), size, style);
    // Before the dispatcher exists (and after it went) one ring serves.
    static LRFont *early = nullptr;
    return LRFont::find(&early, copy.c_str(), size, style);
}

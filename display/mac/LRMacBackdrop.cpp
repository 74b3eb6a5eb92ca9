// The backdrop: a window of the screen's size behind every other window,
// filled with the backdrop colour or pattern; clicks in it go to the default stack's
// current card as "mouseDownInBackdrop" and "mouseUpInBackdrop".
#include <cstdint>
#include <cstring>

#include "core/LRColor.h"
#include "core/LRGlobals.h"
#include "display/LRWindowEvents.h"
#include "display/mac/LRMacDisplay.h"
#include "platform/Raster.h"
#include "platform/Window.h"

// The window is made on the first call and repainted on later ones. A null text or one that does
// not parse leaves the colour black, and a usable pattern takes precedence over the colour.
void LRMacDisplay::setBackdrop(const char *text)
{
    LRColor color;
    char *name = nullptr;
    uint32_t rgb = 0;
    // Keeps the high byte of each 16-bit channel, so 0xFFFF becomes 0xFF, packed as red, green,
    // blue.
    if (text != nullptr && parseColor(LRStringRef(text), color, name))
        rgb = uint32_t(color.red >> 8) << 16 | uint32_t(color.green >> 8) << 8 | uint32_t(color.blue >> 8);
    delete[] name;
    if (backdrop == nullptr) {
        backdrop = new platform::Window(platform::Rect{screenRect.x, screenRect.y, screenRect.x + int(screenRect.width),
                                                       screenRect.y + int(screenRect.height)},
                                        platform::WindowKind::Backdrop, 0, nullptr);
        backdrop->setTitle(std::string());
    }
    platform::Surface &s = backdrop->surface();
    // A pattern repeats from the screen's top left corner.
    const platform::Surface *tile = backdropPattern != nullptr ? backdropPattern->surface : nullptr;
    // An empty tile would make the remainders below divide by zero.
    if (tile != nullptr && (tile->getWidth() == 0 || tile->getHeight() == 0))
        tile = nullptr;
    // Each pixel gets full alpha. With a tile 8 wide, x = 19 takes column 3.
    for (uint16_t y = 0; y < s.getHeight(); y++) {
        auto *row = reinterpret_cast<uint32_t *>(s.getData() + size_t(y) * s.getRowBytes());
        for (uint16_t x = 0; x < s.getWidth(); x++)
            row[x] = 0xFF000000u |
                     (tile != nullptr ? tile->getColor(x % tile->getWidth(), y % tile->getHeight()) & 0xFFFFFF : rgb);
    }
    backdrop->show(false);
    backdrop->lower();
    backdrop->flush(s.bounds());
}

// The null pointer lets setBackdrop make a new window and backdropClick ignore events.
void LRMacDisplay::removeBackdrop()
{
    delete backdrop;
    backdrop = nullptr;
}

// True means the event belonged to the backdrop and needs no further handling. With dispatch unset
// it is queued for later instead of reaching the engine now.
bool LRMacDisplay::backdropClick(const platform::Event &e, bool dispatch)
{
    if (backdrop == nullptr || e.window != backdrop ||
        (e.kind != platform::EventKind::MouseDown && e.kind != platform::EventKind::MouseUp))
        return false;
    if (!dispatch) {
        queuedEvents.push_back(e);
        return true;
    }
    if (LRwindowevents != nullptr)
        LRwindowevents->backdropClick(e.kind == platform::EventKind::MouseDown, e.button);
    return true;
}

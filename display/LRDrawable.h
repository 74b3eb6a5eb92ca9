// A drawing target of the display: a window or an offscreen pixmap. A
// window's surface is the content the window shows.
#pragma once

#include <cstdint>

namespace platform {
class Surface;
class Window;
}

// Stack window modes.
enum LRWindowMode : int {
    WM_CLOSED = 0,
    WM_TOPLEVEL = 1,
    WM_TOPLEVEL_LOCKED = 2,
    WM_MODELESS = 3,
    WM_PALETTE = 4,
    WM_MODAL = 5,
    WM_SHEET = 6,
    WM_PULLDOWN = 7,
    WM_POPUP = 8,
    WM_OPTION = 9,
    WM_CASCADE = 10,
    WM_COMBO = 11,
    WM_ICONIFIED = 12,
    WM_DRAWER = 13,
    WM_TOOLTIP = 14,
};

enum LRDrawableKind : uint8_t {
    DK_WINDOW = 0,
    DK_PIXMAP = 1,
};

struct LRDrawable {
    LRDrawableKind kind = DK_PIXMAP;
    platform::Surface *surface = nullptr; // the pixels of a pixmap
    void *handle = nullptr;               // the platform window (platform::Window)
    int16_t mode = 0;                     // a window's stack window mode
    uint32_t id = 0;                      // a pixmap's id, given when first asked for
};

// The platform window of a window drawable, null for anything else.
inline platform::Window *platformWindowOf(const LRDrawable *d)
{
    return d != nullptr && d->kind == DK_WINDOW ? static_cast<platform::Window *>(d->handle) : nullptr;
}

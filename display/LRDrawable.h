// A drawing target of the display: a window or an offscreen pixmap. A
// window's surface is the content the window shows.
#pragma once

#include <cstdint>

namespace platform {
class Surface;
}

enum LRDrawableKind : uint8_t {
    DK_WINDOW = 0,
    DK_PIXMAP = 1,
};

struct LRDrawable {
    LRDrawableKind kind = DK_PIXMAP;
    platform::Surface *surface = nullptr; // the pixels of a pixmap
    void *handle = nullptr;               // the platform window (platform::Window)
    int16_t mode = 0;                     // a window's stack window mode
};

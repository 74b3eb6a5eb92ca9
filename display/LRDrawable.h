// A drawing target of the display: a window or an offscreen pixmap.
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
    void *handle = nullptr;               // the platform window
};

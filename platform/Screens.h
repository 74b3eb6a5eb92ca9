// The screens and the pointer. With a window system they are Qt's; without
// one there is one fixed screen of 1280 x 1024 and a pointer that stays
// where it was last put.
#pragma once

#include <vector>

#include "platform/RasterPort.h"

namespace platform {

struct Screen {
    Rect bounds;    // global coordinates
    Rect available; // without the desktop's panels
    int depth = 32;
    // The physical size in millimetres; 0 when the screen does not say.
    int widthMM = 0;
    int heightMM = 0;
};

// Every active screen, the main one first.
std::vector<Screen> screens();
void pointerPosition(int &x, int &y);
void setPointerPosition(int x, int y);

} // namespace platform

// Pointers made from pictures, shown in the windows of the window system.
#pragma once

#include <cstdint>

namespace platform {

class Window;
class CursorImage;

// A pointer showing the picture: width x height 0xAARRGGBB pixels, row by
// row (alpha 0 is transparent), with its hot spot in pixels from the top
// left (kept inside the picture). Null for an empty picture.
CursorImage *makeCursorImage(const uint32_t *argb, int width, int height, int hotX, int hotY);
// A window showing the pointer keeps its own copy: freeing is safe while
// it is shown.
void freeCursorImage(CursorImage *cursor);
void setWindowCursor(Window &window, const CursorImage &cursor);

} // namespace platform

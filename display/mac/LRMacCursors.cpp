// The cursors of the screen display: the engine's cursor table filled
// with the window system's shapes, and colour cursors made from images.
// A cursor handle is either a shape (its number plus one, so that none is
// null) or a picture made by the window system.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "display/LRWindowEvents.h"
#include "display/mac/LRMacDisplay.h"
#include "platform/Cursors.h"
#include "platform/Raster.h"
#include "platform/Window.h"

namespace {

// Handles up to this value are shapes.
constexpr uintptr_t kLastShapeHandle = 0xFF;

// The shapes that stand for the engine's cursors 1-28 when no image of
// that id is open: the arrow, the watch (watch, clock) and the cross, the
// I-beam, the pointing hand for the hand (28), the help pointer (15) and
// the busy pointer for the frames of the busy cursor (16-23).
platform::CursorShape fallbackCursor(int i)
{
    switch (i) {
    case 5: case 6: case 14: return platform::CursorShape::Watch;
    case 7: case 13: return platform::CursorShape::Cross;
    case 9: return platform::CursorShape::IBeam;
    case 15: return platform::CursorShape::Help;
    case 28: return platform::CursorShape::Hand;
    default:
        if (i >= 16 && i <= 23)
            return platform::CursorShape::Busy;
        return i >= 24 ? platform::CursorShape::Watch : platform::CursorShape::Arrow;
    }
}

LRCursor cursorHandle(platform::CursorShape shape)
{
    return reinterpret_cast<LRCursor>(uintptr_t(shape) + 1);
}

bool isShapeHandle(LRCursor cursor)
{
    return reinterpret_cast<uintptr_t>(cursor) <= kLastShapeHandle;
}

} // namespace

void LRMacDisplay::resetCursors()
{
    // Entry 0 is the cursor "none": no pointer.
    LRdisplaystate.setCursor(0, cursorHandle(platform::CursorShape::Blank));
    for (uint16_t i = 1; i < LR_CURSOR_COUNT; i++) {
        freeCursor(LRcursors[i]);
        LRdisplaystate.setCursor(i, nullptr);
        // An image of an open stack with the cursor's id is that cursor.
        if (LRwindowevents != nullptr)
            LRdisplaystate.setCursor(i, LRwindowevents->imageCursor(i));
        if (LRcursors[i] == nullptr)
            LRdisplaystate.setCursor(i, cursorHandle(fallbackCursor(i)));
    }
}

void LRMacDisplay::freeCursors()
{
    for (uint16_t i = 0; i < LR_CURSOR_COUNT; i++) {
        freeCursor(LRcursors[i]);
        LRdisplaystate.setCursor(i, nullptr);
    }
    freeCursor(LRimagecursor);
    LRdisplaystate.setImageCursor(nullptr);
}

void LRMacDisplay::setCursor(LRDrawable *window, LRCursor cursor)
{
    platform::Window *w = platformWindowOf(window);
    if (w == nullptr || cursor == nullptr)
        return;
    if (isShapeHandle(cursor))
        w->setCursor(platform::CursorShape(reinterpret_cast<uintptr_t>(cursor) - 1));
    else
        platform::setWindowCursor(*w, *static_cast<const platform::CursorImage *>(cursor));
}

LRCursor LRMacDisplay::createCursor(LRDrawable *mask, LRDrawable *image, uint16_t width, uint16_t height,
                                    int16_t hotX, int16_t hotY, const LRColor &, bool)
{
    resetDrawTarget();
    platform::Surface *pixels = image != nullptr ? image->surface : nullptr;
    platform::Surface *bits = mask != nullptr ? mask->surface : nullptr;
    if (pixels == nullptr)
        return nullptr;
    int w = std::min<int>(width, pixels->getWidth()), h = std::min<int>(height, pixels->getHeight());
    if (w <= 0 || h <= 0)
        return nullptr;
    std::vector<uint32_t> argb(size_t(w) * size_t(h));
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            bool shown = bits == nullptr ||
                         (x < bits->getWidth() && y < bits->getHeight() && bits->getPixel(x, y) != 0);
            argb[size_t(y) * size_t(w) + size_t(x)] = shown ? 0xFF000000u | pixels->getColor(x, y) : 0;
        }
    return platform::makeCursorImage(argb.data(), w, h, hotX - 1, hotY - 1);
}

void LRMacDisplay::freeCursor(LRCursor cursor)
{
    if (!isShapeHandle(cursor))
        platform::freeCursorImage(static_cast<platform::CursorImage *>(cursor));
}

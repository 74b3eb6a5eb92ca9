// The picture of the engine's own drag while it is still over the window
// it started in: drawn over the window's content beside the pointer, as the
// window system's drag shows it once the drag leaves the window.
#include <QImage>

#include "platform/Drag.h"
#include "platform/Window.h"

namespace platform {

namespace {

Window *over = nullptr;
QImage shown;

} // namespace

void showDragPicture(Window *window, const ClipSet &formats, int x, int y)
{
    hideDragPicture();
    if (window == nullptr)
        return;
    shown = dragPicture(formats);
    if (shown.isNull())
        return;
    over = window;
    moveDragPicture(x, y);
}

void moveDragPicture(int x, int y)
{
    if (over == nullptr)
        return;
    Rect content = over->geometry();
    over->setOverlay(&shown, x - content.left + dragPictureOffset(),
                     y - content.top + dragPictureOffset() + over->scroll());
}

void hideDragPicture()
{
    if (over != nullptr)
        over->setOverlay(nullptr, 0, 0);
    over = nullptr;
    shown = QImage();
}

void forgetDragPictureOver(Window *window)
{
    if (window == over) {
        over = nullptr;
        shown = QImage();
    }
}

} // namespace platform

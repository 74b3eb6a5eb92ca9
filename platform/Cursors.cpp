/*
 * Copies a caller's ARGB pixels into a Qt cursor kept on the heap behind an opaque type, which the
 * caller frees, and sets that cursor on a window's widget.
 */
#include "platform/Cursors.h"

#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <algorithm>

#include "platform/Window.h"

namespace platform {

class CursorImage {
public:
    QCursor cursor;
};

CursorImage *makeCursorImage(const uint32_t *argb, int width, int height, int hotX, int hotY)
{
    if (argb == nullptr || width <= 0 || height <= 0)
        return nullptr;
    QImage picture(width, height, QImage::Format_ARGB32);
    if (picture.isNull())
        return nullptr;
    for (int y = 0; y < height; y++)
        std::copy(argb + size_t(y) * size_t(width), argb + size_t(y + 1) * size_t(width),
                  reinterpret_cast<uint32_t *>(picture.scanLine(y)));
    auto *made = new CursorImage;
    // The hot spot is clamped to the picture: with a width of 16, a hotX of 20 becomes 15 and -3
    // becomes 0.
    made->cursor = QCursor(QPixmap::fromImage(picture), std::clamp(hotX, 0, width - 1),
                           std::clamp(hotY, 0, height - 1));
    return made;
}

void freeCursorImage(CursorImage *cursor)
{
    delete cursor;
}

void setWindowCursor(Window &window, const CursorImage &cursor)
{
    if (auto *view = static_cast<QWidget *>(window.nativeObject()))
        view->setCursor(cursor.cursor);
}

} // namespace platform

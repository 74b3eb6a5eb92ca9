/*
 * Answers questions about screens and the pointer from Qt when there is a window system, and
 * otherwise from fixed or remembered values. The two pointer functions share lastX and lastY,
 * which hold the last position set or read.
 */
#include "platform/Screens.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include "platform/GuiApp.h"

namespace platform {

static Rect fromQRect(const QRect &r)
{
    return Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

std::vector<Screen> screens()
{
    std::vector<Screen> list;
    if (hasWindowSystem()) {
        QScreen *primary = QGuiApplication::primaryScreen();
        for (QScreen *s : QGuiApplication::screens()) {
            Screen screen{fromQRect(s->geometry()), fromQRect(s->availableGeometry()), s->depth()};
            QSizeF size = s->physicalSize();
            // Adding a half rounds to the nearest millimetre: 527.6 becomes 528.
            screen.widthMM = int(size.width() + 0.5);
            screen.heightMM = int(size.height() + 0.5);
            // Put in front wherever Qt lists it, which keeps the main screen first.
            if (s == primary)
                list.insert(list.begin(), screen);
            else
                list.push_back(screen);
        }
    }
    // The list is never empty, so callers may take its first entry.
    if (list.empty())
        list.push_back(Screen{Rect{0, 0, 1280, 1024}, Rect{0, 0, 1280, 1024}, 32});
    return list;
}

static int lastX = 0, lastY = 0;

void pointerPosition(int &x, int &y)
{
    if (hasWindowSystem()) {
        QPoint p = QCursor::pos();
        lastX = p.x();
        lastY = p.y();
    }
    x = lastX;
    y = lastY;
}

void setPointerPosition(int x, int y)
{
    lastX = x;
    lastY = y;
    if (hasWindowSystem())
        QCursor::setPos(x, y);
}

} // namespace platform

/*
 * Takes a picture of the primary screen, shows it in a frameless window on top of everything and
 * cuts the rectangle the user drags out of that same picture. dragOutScreenArea blocks in run(),
 * whose own event loop is ended by the release or key handler once both corners stand in anchor
 * and now. The corners are global coordinates, so drawing and pixel reads first subtract the
 * screen's origin.
 */
#include "platform/ScreenArea.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <algorithm>

#include "platform/GuiApp.h"
#include "platform/Raster.h"

namespace platform {

namespace {

// An area this size or smaller in either direction is a click.
constexpr int kClickSize = 3;

// Covers the screen with its still picture and follows the pointer.
class AreaOverlay : public QWidget {
public:
    AreaOverlay(const QImage &still, const QRect &screen)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::BypassWindowManagerHint),
          still(still), origin(screen.topLeft())
    {
        // paintEvent starts by drawing the still picture, so Qt need not clear the background
        // first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
        setCursor(Qt::CrossCursor);
        setGeometry(screen);
    }
    // Runs until the release; the area in global coordinates.
    QRect run()
    {
        show();
        raise();
        activateWindow();
        // The grabs come after show() because Qt lets only a visible widget grab input.
        grabMouse(Qt::CrossCursor);
        grabKeyboard();
        loop.exec();
        releaseKeyboard();
        releaseMouse();
        hide();
        // From the press to the release, the far edges not included.
        QPoint from(std::min(anchor.x(), now.x()), std::min(anchor.y(), now.y()));
        QPoint to(std::max(anchor.x(), now.x()), std::max(anchor.y(), now.y()));
        // The size is the plain difference: a press at x 10 and a release at x 15 give width 5,
        // pixels 10 to 14, and a click gives width 0.
        return QRect(from, QSize(to.x() - from.x(), to.y() - from.y()));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, still);
        if (!pressed)
            return;
        // The area so far, darkened and framed.
        QRect r = QRect(anchor - origin, now - origin).normalized();
        // A QRect made of two points counts both, so a pointer that has not moved gives 1 x 1 and
        // nothing is drawn yet.
        if (r.width() <= 1 && r.height() <= 1)
            return;
        painter.fillRect(r, QColor(0, 0, 0, 64));
        painter.setPen(QColor(0, 0, 0));
        // A one-pixel pen draws the right and bottom lines just past the rectangle's size; one
        // less keeps the frame inside r.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        // A second button pressed during the drag must not move the anchor.
        if (pressed)
            return;
        pressed = true;
        anchor = now = event->globalPosition().toPoint();
        update();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!pressed)
            return;
        now = event->globalPosition().toPoint();
        update();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The release of a button that was already down when the overlay opened does not end the
        // loop.
        if (!pressed)
            return;
        now = event->globalPosition().toPoint();
        loop.quit();
    }
    void keyPressEvent(QKeyEvent *) override
    {
        // Keys are ignored during a drag; before one, equal corners make an area of no size.
        if (pressed)
            return;
        anchor = now = QCursor::pos();
        loop.quit();
    }

private:
    QImage still;
    QPoint origin;
    QEventLoop loop;
    bool pressed = false;
    QPoint anchor, now;
};

} // namespace

Surface *dragOutScreenArea(Rect &area)
{
    // Cleared first, so that the early returns leave an empty area.
    area = Rect{};
    if (!hasWindowSystem() || qobject_cast<QApplication *>(QCoreApplication::instance()) == nullptr)
        return nullptr;
    QScreen *screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return nullptr;
    QRect bounds = screen->geometry();
    // Grabbed before the overlay exists, so the overlay is not in the picture.
    QImage still = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    if (still.isNull())
        return nullptr;
    QRect picked;
    {
        AreaOverlay overlay(still, bounds);
        picked = overlay.run();
    }
    // The windows under the overlay draw again before anything else.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Built from left plus width, as QRect::right() is one less than the far edge. Set before the
    // size test, so a click still reports its point.
    area = Rect{picked.left(), picked.top(), picked.left() + picked.width(), picked.top() + picked.height()};
    QRect inside = picked.translated(-bounds.topLeft()).intersected(still.rect());
    // Either direction decides: 200 x 3 is a click, 4 x 4 gives a picture.
    if (picked.width() <= kClickSize || picked.height() <= kClickSize || inside.isEmpty())
        return nullptr;
    // A larger area loses what lies beyond 32767 pixels at the right or bottom.
    auto *out = new Surface(uint16_t(std::min(inside.width(), 32767)), uint16_t(std::min(inside.height(), 32767)), 32);
    if (!out->valid()) {
        delete out;
        return nullptr;
    }
    for (int y = 0; y < out->getHeight(); y++)
        for (int x = 0; x < out->getWidth(); x++)
            out->setColor(x, y, still.pixel(inside.left() + x, inside.top() + y) & 0xFFFFFF);
    return out;
}

} // namespace platform

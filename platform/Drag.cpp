#include "platform/Drag.h"

#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QObject>
#include <QTimer>

#include "platform/GuiApp.h"
#include "platform/Window.h"

namespace platform {

namespace {

// How often the engine's idle runs while a drag is carried out.
constexpr int kIdleIntervalMs = 10;

DragHandler handler = nullptr;
// The offer of the drag being handled, valid while the handler runs.
const QMimeData *current = nullptr;
bool currentIsOwn = false;
bool lastWasOwn = false; // the drag of the last Enter or Within
bool running = false;

// The source of every drag this program starts: it outlives any window.
QObject *dragSource()
{
    static QObject *source = new QObject;
    return source;
}

} // namespace

void setDragHandler(DragHandler h)
{
    handler = h;
}

bool dragHas(ClipFormat format)
{
    return current != nullptr && mimeHas(current, format);
}

std::string dragGet(ClipFormat format)
{
    return current != nullptr ? mimeGet(current, format) : std::string();
}

bool dragIsOwn()
{
    return currentIsOwn;
}

bool dragRunning()
{
    return running;
}

DropAction deliverDrag(DragMessage message, Window *window, const QMimeData *offer, const QObject *source,
                       int x, int y, uint8_t modifiers)
{
    if (handler == nullptr)
        return DropAction::None;
    // A handler that a drop runs may lead to another drag's events: the
    // outer offer comes back afterwards.
    const QMimeData *outer = current;
    bool outerOwn = currentIsOwn;
    current = offer;
    if (message != DragMessage::Leave)
        lastWasOwn = source != nullptr && source == dragSource();
    currentIsOwn = lastWasOwn;
    DropAction answer = handler(message, window, x, y, modifiers);
    current = outer;
    currentIsOwn = outerOwn;
    return answer;
}

bool runDrag(const ClipSet &formats, void (*idle)(), DropAction &done)
{
    done = DropAction::None;
    if (running || formats.empty() || !hasWindowSystem() || QGuiApplication::mouseButtons() == Qt::NoButton)
        return false;
    running = true;
    auto *drag = new QDrag(dragSource());
    drag->setMimeData(mimeOf(formats));
    QTimer pump;
    bool inIdle = false;
    if (idle != nullptr) {
        QObject::connect(&pump, &QTimer::timeout, [idle, &inIdle] {
            if (inIdle)
                return;
            inIdle = true;
            idle();
            inIdle = false;
        });
        pump.start(kIdleIntervalMs);
    }
    // Qt deletes the drag when it ends.
    Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    pump.stop();
    running = false;
    // The release ended the drag, and no widget heard it.
    releaseButtons();
    done = action == Qt::MoveAction   ? DropAction::Move
           : action == Qt::CopyAction ? DropAction::Copy
                                      : DropAction::None;
    return true;
}

} // namespace platform

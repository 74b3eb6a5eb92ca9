/*
 * Puts the engine's windows on the screen through Qt widgets and turns what Qt reports into one
 * queue of events that the engine takes in its own time. A window owns a pixel surface, which the
 * engine draws into, and a view, which copies it to the screen. Flushing marks an area as already
 * drawn; a paint outside such areas queues a request for the engine to draw. The queue, the list
 * of windows, and the held keys and buttons are shared by all windows, without locks. Surface
 * coordinates differ from view coordinates by the height of the bar and the scrolled rows, so the
 * two are converted wherever they meet.
 */
#include "platform/Window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <new>
#include <vector>

#include "platform/Drag.h"
#include "platform/GuiApp.h"
#include "platform/Keys.h"
#include "platform/Raster.h"
#include "platform/X11.h"

namespace platform {

namespace {

// The queued events. Events are queued from inside Qt's handlers, whose
// frames are not made to be unwound: an event that cannot get the memory
// to be queued is dropped (a lost paint is made good by the next one).
struct EventQueue : std::deque<Event> {
    // Hides the deque's own method, so handlers that push through the queue get this one. A failed
    // push leaves the deque as it was, so dropping the event costs nothing but that event.
    void push_back(const Event &event) noexcept
    {
        try {
            std::deque<Event>::push_back(event);
        } catch (const std::bad_alloc &) {
        }
    }
};
EventQueue queue;
// The windows are not owned by this list: they enter it at the end of their constructor and leave
// it in their destructor.
std::vector<Window *> windows; // in the order made
// Indexed by the engine's key codes, 0 to 127. Modifier keys are recorded here too, although they
// queue no event of their own.
bool heldKeys[128];
// Caps Lock is a lock: whether it is on, not whether its key is held.
bool capsLocked = false;
// One bit for a button, at its number less one: left is 1, middle 2, right 4.
uint8_t buttonsHeld = 0;
InputCaretHandler caretHandler = nullptr;
int loopDepth = 0; // how deep the layer is inside Qt's event loop

// The longest the loop sleeps in one go, so that signals the engine
// counts are looked at soon.
constexpr int kLongestSleepMs = 100;

uint32_t clockMs()
{
    using namespace std::chrono;
    // Cut to 32 bits, the count wraps after about 49.7 days. Differences taken in uint32_t still
    // come out right across the wrap.
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Turns Qt's modifiers into the engine's: Control counts as the command key and Meta as control.
// Qt has no modifier for Caps Lock, so that bit comes from the state kept here.
uint8_t modifierBits(Qt::KeyboardModifiers m)
{
    uint8_t bits = 0;
    if (m & Qt::ShiftModifier)
        bits |= MOD_SHIFT;
    if (m & Qt::ControlModifier)
        bits |= MOD_COMMAND;
    if (m & Qt::AltModifier)
        bits |= MOD_OPTION;
    if (m & Qt::MetaModifier)
        bits |= MOD_CONTROL;
    if (capsLocked)
        bits |= MOD_CAPS_LOCK;
    return bits;
}

// The X server's lock modifier in the state of a key event.
constexpr quint32 kXLockMask = 2;

// The modifier bits of the held keys and the lock.
uint8_t heldBits()
{
    uint8_t bits = 0;
    if (heldKeys[56])
        bits |= MOD_SHIFT;
    if (heldKeys[55])
        bits |= MOD_COMMAND;
    if (heldKeys[58])
        bits |= MOD_OPTION;
    if (heldKeys[59])
        bits |= MOD_CONTROL;
    if (capsLocked)
        bits |= MOD_CAPS_LOCK;
    return bits;
}

// Other buttons give 0: their events are still queued, but they leave the held buttons alone.
uint8_t buttonNumber(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::MiddleButton: return 2;
    case Qt::RightButton: return 3;
    default: return 0;
    }
}

bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_CapsLock || key == Qt::Key_AltGr;
}

Qt::CursorShape qtShape(CursorShape shape)
{
    switch (shape) {
    case CursorShape::IBeam: return Qt::IBeamCursor;
    case CursorShape::Cross: return Qt::CrossCursor;
    case CursorShape::Watch: return Qt::WaitCursor;
    case CursorShape::Hand: return Qt::PointingHandCursor;
    case CursorShape::Help: return Qt::WhatsThisCursor;
    case CursorShape::Blank: return Qt::BlankCursor;
    case CursorShape::Busy: return Qt::BusyCursor;
    default: return Qt::ArrowCursor;
    }
}

// Counts the layer's stay inside Qt's event loop.
struct LoopDepth {
    // A count rather than a flag, since a handler run by the event loop may enter it again; the
    // inner exit must not make the outer stay look finished.
    LoopDepth() { loopDepth++; }
    ~LoopDepth() { loopDepth--; }
    LoopDepth(const LoopDepth &) = delete;
    LoopDepth &operator=(const LoopDepth &) = delete;
};

// A rectangle whose right or bottom lies before its left or top becomes empty instead of getting a
// negative size.
QRect toQRect(const Rect &r)
{
    return QRect(r.left, r.top, std::max(r.right - r.left, 0), std::max(r.bottom - r.top, 0));
}

// Uses left plus width, as QRect::right() is the last pixel inside and would lose one column.
Rect fromQRect(const QRect &r)
{
    return Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

} // namespace

// The widget of a window: paints the surface and queues what it hears.
class Window::View : public QWidget {
public:
    View(Window *owner, Qt::WindowFlags flags) : QWidget(nullptr, flags), owner(owner)
    {
        // The paint covers the whole content from the surface, so Qt is told not to clear the
        // background first, which would flicker.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_InputMethodEnabled, true);
        // Without tracking, Qt reports moves only while a button is held.
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        setAcceptDrops(true);
    }

    // Becomes null when the window is destroyed while its view has to live on for a moment.
    Window *owner;
    QRegion requested; // flushed areas not painted yet, in view coordinates
    QImage overlay;    // shown over the content, at overlayAt (surface coordinates)
    QPoint overlayAt;
    bool painted = false;
    bool resizable = true;
    QWidget *bar = nullptr; // above the content
    int top = 0;            // the bar's height: where the content starts
    int scroll = 0;         // the surface rows above the shown content
    uint32_t shownAt = 0;   // when what was drawn was last shown at once

    QRect contentArea() const { return QRect(0, top, width(), std::max(height() - top, 0)); }
    void placeBar()
    {
        if (bar != nullptr)
            bar->setGeometry(0, 0, width(), top);
    }

protected:
    bool event(QEvent *event) override
    {
        // A window whose engine side is gone only waits to be deleted.
        if (owner == nullptr && event->type() != QEvent::DeferredDelete)
            return false;
        return QWidget::event(event);
    }
    // Copies the surface to the screen, then the overlay on top, and asks the engine to redraw
    // what came up without a flush. The overlay never touches the surface, so removing it needs no
    // redraw by the engine.
    void paintEvent(QPaintEvent *event) override
    {
        Surface &s = owner->surface();
        // Wraps the surface's memory without a copy, so it is made anew in each paint: a resize
        // may have moved the pixels.
        QImage image(s.getData(), s.getWidth(), s.getHeight(), int(s.getRowBytes()),
                     QImage::Format_RGB32);
        QPainter painter(this);
        QRegion content = event->region().intersected(contentArea());
        for (const QRect &r : content)
            painter.drawImage(r.topLeft(), image, r.translated(0, scroll - top));
        if (!overlay.isNull()) {
            painter.setClipRegion(content);
            painter.drawImage(overlayAt + QPoint(0, top - scroll), overlay);
        }
        // What the engine did not ask to show is drawn again by it.
        QRegion exposed = content.subtracted(requested);
        requested = QRegion();
        painted = true;
        if (!exposed.isEmpty()) {
            Event e = base(EventKind::Update);
            // The event names one bounding rectangle in surface coordinates, so it may cover more
            // than was exposed.
            QRect b = exposed.boundingRect().translated(0, scroll - top);
            e.area = Rect{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
            queue.push_back(e);
        }
    }
    void resizeEvent(QResizeEvent *event) override
    {
        // The surface also holds the rows scrolled out above: a view 430 high with a bar of 30 and
        // 100 scrolled rows needs 500. The clamp keeps at least one pixel and fits the 16-bit
        // size.
        owner->surface().resize(uint16_t(std::clamp(event->size().width(), 1, 32767)),
                                uint16_t(std::clamp(event->size().height() - top + scroll, 1, 32767)));
        placeBar();
        configured();
    }
    void moveEvent(QMoveEvent *) override { configured(); }
    void closeEvent(QCloseEvent *event) override
    {
        // The view stays open: whether the window closes is for the engine to decide when it takes
        // the request.
        event->ignore();
        queue.push_back(base(EventKind::CloseRequest));
    }
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::ActivationChange) {
            queue.push_back(base(isActiveWindow() ? EventKind::Activate : EventKind::Deactivate));
            // Once another application is in front, key releases go to it and not here, so keys
            // still marked as held would stay so. A move between the engine's own windows keeps
            // them.
            if (!isActiveWindow() && QGuiApplication::applicationState() != Qt::ApplicationActive)
                releaseAllKeys();
        } else if (event->type() == QEvent::WindowStateChange) {
            // A maximise is the zoom box: the engine sizes the window itself.
            if (isMaximized() && !isMinimized())
                queue.push_back(base(EventKind::Zoom));
            else
                queue.push_back(base(isMinimized() ? EventKind::Iconify : EventKind::Uniconify));
        }
        QWidget::changeEvent(event);
    }
    void mousePressEvent(QMouseEvent *event) override { mouse(EventKind::MouseDown, event); }
    void mouseReleaseEvent(QMouseEvent *event) override { mouse(EventKind::MouseUp, event); }
    // Qt gives the second press of a quick pair as a double click: it is
    // a press like any other, since the engine counts clicks itself.
    void mouseDoubleClickEvent(QMouseEvent *event) override { mouse(EventKind::MouseDown, event); }
    void mouseMoveEvent(QMouseEvent *event) override { mouse(EventKind::MouseMove, event); }
    void leaveEvent(QEvent *) override { queue.push_back(base(EventKind::MouseLeave)); }
    void wheelEvent(QWheelEvent *event) override
    {
        // Qt counts 120 units to a wheel notch. Smaller turns still count as one step: 240 gives
        // 2, 40 gives 1 and -40 gives -1. A purely sideways turn gives 0 and is dropped.
        int steps = event->angleDelta().y() / 120;
        if (steps == 0 && event->angleDelta().y() != 0)
            steps = event->angleDelta().y() > 0 ? 1 : -1;
        if (steps == 0)
            return;
        Event e = base(EventKind::Wheel);
        stamp(e, event);
        QPoint g = event->globalPosition().toPoint();
        e.x = g.x();
        e.y = g.y();
        e.delta = steps;
        queue.push_back(e);
    }
    void keyPressEvent(QKeyEvent *event) override { key(event, true); }
    // An input method's committed text, then what it composes now (empty
    // when the composition ended).
    void inputMethodEvent(QInputMethodEvent *event) override
    {
        if (!event->commitString().isEmpty()) {
            Event e = base(EventKind::TextInput);
            e.text = event->commitString().toStdString();
            e.commit = true;
            queue.push_back(e);
        }
        Event e = base(EventKind::TextInput);
        e.text = event->preeditString().toStdString();
        // The cursor's place within the composed text travels in the delta field.
        for (const QInputMethodEvent::Attribute &a : event->attributes())
            if (a.type == QInputMethodEvent::Cursor)
                e.delta = a.start;
        queue.push_back(e);
        event->accept();
    }
    // Tells the input method where to put its candidate window. The handler answers in content
    // coordinates, which start below the bar.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override
    {
        if (query == Qt::ImEnabled)
            return true;
        Rect caret;
        if ((query == Qt::ImCursorRectangle || query == Qt::ImAnchorRectangle) && caretHandler != nullptr &&
            caretHandler(owner, caret))
            return toQRect(caret).translated(0, top);
        return QWidget::inputMethodQuery(query);
    }
    void keyReleaseEvent(QKeyEvent *event) override { key(event, false); }
    // A drag over the window is answered at once. Entering is always
    // taken, so that the moves that follow are heard; each move and the
    // drop say whether the drop is accepted there.
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        dragged(DragMessage::Enter, event);
        // Comes after the delivery, so it overrides an answer that refused the drag on entering.
        event->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent *event) override { dragged(DragMessage::Within, event); }
    void dragLeaveEvent(QDragLeaveEvent *) override
    {
        deliverDrag(DragMessage::Leave, owner, nullptr, nullptr, 0, 0, 0);
    }
    void dropEvent(QDropEvent *event) override { dragged(DragMessage::Drop, event); }
    // Tab is a key like any other, not a move of the focus.
    bool focusNextPrevChild(bool) override { return false; }

private:
    // Passes a drag on to the engine and turns its answer into Qt's, all within the handler,
    // because Qt needs the reply before the handler returns.
    void dragged(DragMessage message, QDropEvent *event)
    {
        QPoint g = mapToGlobal(event->position().toPoint());
        DropAction answer = deliverDrag(message, owner, event->mimeData(), event->source(), g.x(), g.y(),
                                        modifierBits(event->modifiers()));
        Qt::DropAction action = answer == DropAction::Copy ? Qt::CopyAction : Qt::MoveAction;
        // A source that cannot move the data gives a copy, and the reverse.
        if (!(event->possibleActions() & action))
            action = action == Qt::MoveAction ? Qt::CopyAction : Qt::MoveAction;
        if (answer == DropAction::None || !(event->possibleActions() & action)) {
            event->ignore();
            return;
        }
        event->setDropAction(action);
        event->accept();
    }
    // Starts an event with the clock and the keys recorded as held. Events that come with a time
    // and modifiers of their own replace these through stamp.
    Event base(EventKind kind)
    {
        Event e;
        e.kind = kind;
        e.window = owner;
        e.time = clockMs();
        e.modifiers = heldBits();
        return e;
    }
    static void stamp(Event &e, QInputEvent *event)
    {
        // A timestamp of 0 means that Qt has none; the clock reading from base then stays.
        if (event->timestamp() != 0)
            e.time = uint32_t(event->timestamp());
        e.modifiers = modifierBits(event->modifiers());
    }
    // Reports a move or resize. The event carries no rectangle, so whoever takes it asks the
    // window for its geometry.
    void configured()
    {
        // The window system's maximised size is not the engine's: the zoom
        // that follows sets the size.
        if (isMaximized())
            return;
        // Dragging an edge gives a flood of these, and one at the end of the queue already stands
        // for the newest state. Just the last event is looked at, so the order against other
        // events is kept.
        if (!queue.empty() && queue.back().kind == EventKind::Configure && queue.back().window == owner)
            return;
        queue.push_back(base(EventKind::Configure));
    }
    void mouse(EventKind kind, QMouseEvent *event)
    {
        Event e = base(kind);
        stamp(e, event);
        QPoint g = event->globalPosition().toPoint();
        e.x = g.x();
        e.y = g.y();
        e.button = buttonNumber(event->button());
        if (kind == EventKind::MouseDown && e.button != 0)
            buttonsHeld = uint8_t(buttonsHeld | 1u << (e.button - 1));
        if (kind == EventKind::MouseUp && e.button != 0)
            buttonsHeld = uint8_t(buttonsHeld & ~(1u << (e.button - 1)));
        queue.push_back(e);
    }
    // Brings the held keys and the lock up to date first, then queues the event, so its modifiers
    // already count this key's effect on the lock.
    void key(QKeyEvent *event, bool down)
    {
        bool keypad = (event->modifiers() & Qt::KeypadModifier) != 0;
        int code = keyCodeForKey(event->key(), keypad);
        // Qt wraps a repeat in a release and a press. Dropping the release leaves the engine one
        // KeyDown, then AutoKey events, then the real KeyUp.
        if (event->isAutoRepeat() && !down)
            return;
        // A key without a code is queued below all the same, but cannot be recorded as held.
        if (code >= 0 && code < 128)
            heldKeys[code] = down;
        // An X key event carries the lock as it was before the key: Caps
        // Lock's own press turns it over, its release changes nothing.
        if (event->key() == Qt::Key_CapsLock) {
            if (down && !event->isAutoRepeat())
                capsLocked = onX11() ? (event->nativeModifiers() & kXLockMask) == 0 : !capsLocked;
        } else if (onX11()) {
            capsLocked = (event->nativeModifiers() & kXLockMask) != 0;
        }
        // Modifier keys end here: the engine learns of them through the modifier bits of other
        // events and by asking for the held keys.
        if (isModifierKey(event->key()))
            return;
        Event e = base(down ? (event->isAutoRepeat() ? EventKind::AutoKey : EventKind::KeyDown)
                            : EventKind::KeyUp);
        stamp(e, event);
        e.keyCode = code;
        QString text = event->text();
        // Takes the first code point, not the first UTF-16 unit, so a character outside the basic
        // plane arrives whole. A key without text gives 0.
        uint32_t c = text.isEmpty() ? 0 : text.toUcs4().value(0);
        e.character = eventCharacter(event->key(), c, e.modifiers);
        e.text = text.toStdString();
        queue.push_back(e);
    }
};

// Chooses the window type and its frame. Plain and Backdrop return at once with complete flags;
// the other kinds go on to the title bar and its buttons.
static Qt::WindowFlags flagsFor(WindowKind kind, uint32_t features)
{
    Qt::WindowFlags f;
    switch (kind) {
    case WindowKind::Document: f = Qt::Window; break;
    // A floating window (a palette) never takes the keyboard: the keys
    // stay with the document window.
    case WindowKind::Floating: f = Qt::Tool | Qt::WindowDoesNotAcceptFocus; break;
    case WindowKind::Utility: f = Qt::Tool; break;
    case WindowKind::Modal: f = Qt::Dialog | Qt::FramelessWindowHint; break;
    case WindowKind::MovableModal:
    case WindowKind::Sheet: f = Qt::Dialog; break;
    case WindowKind::Plain:
        return Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
               Qt::WindowDoesNotAcceptFocus | Qt::BypassWindowManagerHint |
               (features & WF_NO_SHADOW ? Qt::NoDropShadowWindowHint : Qt::WindowFlags());
    case WindowKind::Backdrop:
        return Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint | Qt::WindowDoesNotAcceptFocus;
    }
    if (kind != WindowKind::Modal) {
        // Customising turns off the buttons that Qt would add by itself, so just those named in
        // the features appear.
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
        if (features & WF_CLOSE)
            f |= Qt::WindowCloseButtonHint;
        if (features & WF_MINIMIZE)
            f |= Qt::WindowMinimizeButtonHint;
        if (features & WF_MAXIMIZE)
            f |= Qt::WindowMaximizeButtonHint;
    }
    if (features & WF_NO_SHADOW)
        f |= Qt::NoDropShadowWindowHint;
    return f;
}

// Queues Suspend and Resume as the application leaves and comes back to
// the front; watched from the first window on.
static void watchApplicationState()
{
    static bool watching = false;
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    // Without a GUI application nothing is marked, so the next window made tries again.
    if (watching || app == nullptr)
        return;
    watching = true;
    static Qt::ApplicationState last = app->applicationState();
    QObject::connect(app, &QGuiApplication::applicationStateChanged, [](Qt::ApplicationState state) {
        // Only the step into or out of the active state counts: a change from inactive to hidden
        // queues nothing.
        bool active = state == Qt::ApplicationActive, wasActive = last == Qt::ApplicationActive;
        last = state;
        if (active == wasActive)
            return;
        Event e;
        e.kind = active ? EventKind::Resume : EventKind::Suspend;
        e.time = clockMs();
        queue.push_back(e);
    });
}

// The surface is made before the view, because the view's resize and paint handlers use it.
Window::Window(const Rect &content, WindowKind kind, uint32_t features, Window *parent)
{
    watchApplicationState();
    QRect r = toQRect(content);
    pixels = new Surface(uint16_t(std::clamp(r.width(), 1, 32767)),
                         uint16_t(std::clamp(r.height(), 1, 32767)), 32);
    // A new window is white until the engine draws it.
    if (pixels->valid())
        memset(pixels->getData(), 0xFF, size_t(pixels->getRowBytes()) * pixels->getHeight());
    view = new View(this, flagsFor(kind, features));
    view->resizable = (features & WF_RESIZABLE) != 0;
    if (kind == WindowKind::Modal || kind == WindowKind::MovableModal)
        view->setWindowModality(Qt::ApplicationModal);
    else if (kind == WindowKind::Sheet)
        view->setWindowModality(Qt::WindowModal);
    view->setGeometry(r);
    // A fixed size takes the resize handles away; setGeometry has to lift it before it can change
    // the size.
    if (!view->resizable)
        view->setFixedSize(r.size());
    if (parent != nullptr && kind != WindowKind::Document) {
        // Asking for the id makes the native window. Without that there is no window handle yet,
        // and the tie to the parent could not be set.
        view->winId();
        parent->view->winId();
        if (view->windowHandle() != nullptr)
            view->windowHandle()->setTransientParent(parent->view->windowHandle());
    }
    markUnsizedFrame(kind, features);
    windows.push_back(this);
}

// Takes the window out of everything that may still point at it: the drag picture, the list, the
// queue and the windows tied to it. The view goes after that, and the surface last, since the view
// paints from it.
Window::~Window()
{
    forgetDragPictureOver(this);
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
    // An event left in the queue would hand the engine a pointer to a window that no longer
    // exists.
    for (auto it = queue.begin(); it != queue.end();)
        it = it->window == this ? queue.erase(it) : it + 1;
    // Windows that float over this one are untied before its native window goes.
    for (Window *w : windows)
        if (w->view->windowHandle() != nullptr && view->windowHandle() != nullptr &&
            w->view->windowHandle()->transientParent() == view->windowHandle())
            w->view->windowHandle()->setTransientParent(nullptr);
    if (view->bar != nullptr && view->bar->property("pressing").toBool()) {
        // The engine closed the window while answering a press on its
        // bar, inside the bar's own press handling: it goes afterwards.
        view->bar->setProperty("pressing", false);
        // With no owner the view ignores every event but its own deletion, so no handler reaches
        // for the window or its surface again.
        view->owner = nullptr;
        view->hide();
        view->deleteLater();
    } else {
        delete view;
    }
    delete pixels;
}

void Window::markUnsizedFrame(WindowKind kind, uint32_t features)
{
    // A framed window that may be neither minimised nor maximised is a
    // toolbar to the window manager first (whose frame has neither), then
    // what it is; window managers give the other types both buttons
    // whatever the Motif hints say.
    if (!onX11() || (features & (WF_MINIMIZE | WF_MAXIMIZE)) != 0)
        return;
    switch (kind) {
    case WindowKind::Floating:
    case WindowKind::Utility: setX11WindowTypes(view, {"TOOLBAR", "UTILITY"}); break;
    case WindowKind::MovableModal:
    case WindowKind::Sheet: setX11WindowTypes(view, {"TOOLBAR", "DIALOG"}); break;
    case WindowKind::Document: setX11WindowTypes(view, {"TOOLBAR", "NORMAL"}); break;
    default: break; // frameless
    }
}

void Window::setTitle(const std::string &utf8)
{
    view->setWindowTitle(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
    if (utf8.empty())
        clearX11Title(view);
}

void Window::show(bool activate)
{
    view->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    view->show();
    // Done here as well as in setTitle, since the native window may first be made by showing it.
    if (view->windowTitle().isEmpty())
        clearX11Title(view);
    if (activate) {
        view->raise();
        view->activateWindow();
    }
}

void Window::hide()
{
    view->hide();
}

void Window::raise()
{
    view->raise();
}

void Window::lower()
{
    view->lower();
}

void Window::activate()
{
    view->raise();
    view->activateWindow();
}

void Window::iconify(bool iconic)
{
    if (iconic)
        view->showMinimized();
    else
        view->showNormal();
}

bool Window::isVisible() const
{
    return view->isVisible();
}

bool Window::isIconified() const
{
    return view->isMinimized();
}

// Takes the content's rectangle on the screen, without the bar and the frame, and resizes widget,
// surface and bar together.
void Window::setGeometry(const Rect &content)
{
    QRect r = toQRect(content);
    // Moves the top edge up and leaves the bottom in place: content from 100 to 500 under a bar of
    // 30 gives a view from 70 to 500.
    r.setTop(r.top() - view->top);
    if (!view->resizable) {
        // The limits of the fixed size would hold the widget at its old size, so they are lifted
        // for the change and set again below.
        view->setMinimumSize(0, 0);
        view->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    view->setGeometry(r);
    if (!view->resizable)
        view->setFixedSize(r.size());
    // Done here as well as in the resize handler, because Qt puts off the resize event of a hidden
    // widget until it is shown.
    pixels->resize(uint16_t(std::clamp(r.width(), 1, 32767)),
                   uint16_t(std::clamp(r.height() - view->top + view->scroll, 1, 32767)));
    view->placeBar();
}

// Scrolls the content by whole rows. The surface grows by as many, so that it still reaches the
// bottom of the view.
void Window::setScroll(int rows)
{
    rows = std::clamp(rows, 0, 32767);
    if (rows == view->scroll)
        return;
    view->scroll = rows;
    QRect shown = view->contentArea();
    pixels->resize(uint16_t(std::clamp(shown.width(), 1, 32767)),
                   uint16_t(std::clamp(shown.height() + rows, 1, 32767)));
    // The area is not added to the requested region, so the paint finds it exposed and the engine
    // is asked to draw it.
    view->update(shown);
}

int Window::scroll() const
{
    return view->scroll;
}

// The content's rectangle on the screen: the bar's height is taken off the top again, the reverse
// of setGeometry.
Rect Window::geometry() const
{
    QRect g = view->geometry();
    g.setTop(g.top() + view->top);
    return fromQRect(g);
}

void Window::setStandardState(const Rect &content)
{
    standardState = content;
}

bool Window::isInStandardState() const
{
    // An empty standard state means that none was set, and no geometry matches it.
    return standardState.right > standardState.left && unmaximizedGeometry() == standardState;
}

// The geometry the window has, or would go back to when it is maximised.
Rect Window::unmaximizedGeometry() const
{
    if (!view->isMaximized())
        return geometry();
    QRect g = view->normalGeometry();
    g.setTop(g.top() + view->top);
    return fromQRect(g);
}

// Switches between the standard state and the user's own. The user's geometry is read first, while
// the window may still be maximised.
void Window::zoom(bool out)
{
    Rect user = unmaximizedGeometry();
    // Maximised is the window system's state, not the engine's: it is left before the engine's own
    // size is set.
    if (view->isMaximized())
        view->setWindowState(view->windowState() & ~Qt::WindowMaximized);
    if (out) {
        // Zooming out twice must not overwrite the user's state with the standard one, or there
        // would be nothing to go back to.
        if (!(user == standardState))
            userState = user;
        setGeometry(standardState);
    } else if (userState.right > userState.left) {
        setGeometry(userState);
    }
}

int Window::titleBarHeight() const
{
    // The frame's geometry includes the title bar and the widget's does not. A window without a
    // frame gives 0.
    return std::max(view->geometry().top() - view->frameGeometry().top(), 0);
}

// Puts a widget above the content, or takes it away when null. The view deletes its bar with
// itself, since it is the bar's parent.
void Window::setBar(QWidget *bar)
{
    // Read before the bar's height changes, so the content keeps its place on the screen and the
    // view grows upwards by the new bar.
    Rect content = geometry();
    if (view->bar != nullptr && view->bar != bar) {
        view->bar->hide();
        // Deleted later, not at once, as the old bar may be what is calling.
        view->bar->deleteLater();
    }
    view->bar = bar;
    view->top = 0;
    if (bar != nullptr) {
        bar->setParent(view);
        view->top = bar->hasHeightForWidth() ? bar->heightForWidth(content.right - content.left)
                                             : bar->sizeHint().height();
        view->top = std::max(view->top, 1);
        bar->show();
    }
    setGeometry(content);
}

QWidget *Window::bar() const
{
    return view->bar;
}

// The limits are for the content, so the bar's height is added. A maximum of 0 or less means no
// limit, and a window of fixed size ignores the call.
void Window::setSizeLimits(int minWidth, int minHeight, int maxWidth, int maxHeight)
{
    if (!view->resizable)
        return;
    int top = view->top;
    view->setMinimumSize(std::max(minWidth, 1), std::max(minHeight, 1) + top);
    view->setMaximumSize(maxWidth > 0 ? std::min(maxWidth, QWIDGETSIZE_MAX) : QWIDGETSIZE_MAX,
                         maxHeight > 0 ? std::min(maxHeight + top, QWIDGETSIZE_MAX) : QWIDGETSIZE_MAX);
}

// Shows an area of the surface, given in surface coordinates. Parts outside the surface or
// scrolled out of view are cut away.
void Window::flush(const Rect &area)
{
    QRect r = toQRect(area).intersected(QRect(0, 0, pixels->getWidth(), pixels->getHeight()));
    if (r.isEmpty())
        return;
    // With a bar of 30 and 100 rows scrolled, surface rows 120 to 140 become view rows 50 to 70.
    r.translate(0, view->top - view->scroll);
    r = r.intersected(view->contentArea());
    if (r.isEmpty())
        return;
    // Marks the area as drawn by the engine. Without this the paint would take it for exposed and
    // ask for it again, and the two would go round in circles.
    view->requested += r;
    view->update(r);
    // While the engine runs (a handler, outside the event loop) what it
    // drew is shown at once, at most once a frame of the screen.
    if (loopDepth == 0 && view->isVisible()) {
        QScreen *screen = view->screen();
        double rate = std::clamp(screen != nullptr ? screen->refreshRate() : 60.0, 24.0, 240.0);
        uint32_t now = clockMs();
        // At 60 Hz this shows at most once in 16 ms. What comes sooner stays requested and is
        // painted by a later flush or by the event loop.
        if (now - view->shownAt >= uint32_t(1000.0 / rate)) {
            view->shownAt = now;
            view->repaint(view->requested);
            flushX11();
        }
    }
}

// Lays a picture over the content, or removes it when null. The position is in surface
// coordinates, and the view keeps its own QImage.
void Window::setOverlay(const QImage *picture, int x, int y)
{
    QRect before = view->overlay.isNull() ? QRect() : QRect(view->overlayAt, view->overlay.size());
    view->overlay = picture != nullptr ? *picture : QImage();
    view->overlayAt = QPoint(x, y);
    QRect after = view->overlay.isNull() ? QRect() : QRect(view->overlayAt, view->overlay.size());
    // The engine's surface holds what is under it: no new drawing is asked for.
    QRegion changed = QRegion(before).united(after).translated(0, view->top - view->scroll);
    view->requested += changed;
    view->update(changed);
}

void Window::setCursor(CursorShape shape)
{
    view->setCursor(QCursor(qtShape(shape)));
}

bool Window::isPainted() const
{
    return view->painted;
}

uint32_t Window::systemId() const
{
    // Asking for the id makes the native window if there is none yet.
    return onX11() ? uint32_t(view->winId()) : 0;
}

Window *Window::withSystemId(uint32_t id)
{
    if (id == 0)
        return nullptr;
    // Windows without a native window are passed over first, since systemId would create one just
    // for the search.
    for (Window *w : windows)
        if (w->view->testAttribute(Qt::WA_WState_Created) && w->systemId() == id)
            return w;
    return nullptr;
}

void *Window::nativeObject() const
{
    return view;
}

// Searches from the newest window back, so where windows overlap the one made last wins, whatever
// their order on the screen. The right and bottom edges lie outside.
Window *windowAt(int x, int y)
{
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        Rect g = (*it)->geometry();
        if ((*it)->isVisible() && x >= g.left && x < g.right && y >= g.top && y < g.bottom)
            return *it;
    }
    return nullptr;
}

// Waits until an event is queued, for at most kLongestSleepMs in one call. False can therefore
// come before the time asked for is over, and a longer wait takes repeated calls.
bool waitForEvents(double seconds)
{
    if (!queue.empty())
        return true;
    if (QCoreApplication::instance() == nullptr)
        return false;
    // Any time left is at least a millisecond, so that what is left of a
    // wait is slept, never polled for.
    int ms = seconds > 0 ? int(std::min(std::ceil(seconds * 1000.0), double(kLongestSleepMs))) : 0;
    LoopDepth inside;
    if (ms == 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return !queue.empty();
    }
    QDeadlineTimer deadline(ms);
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    // Qt returns after any work of its own, even if that queued nothing for the engine, so the
    // loop goes back to sleep for the time left. The timer ends a sleep in which nothing happens.
    while (queue.empty() && !deadline.hasExpired()) {
        wake.start(int(std::max<qint64>(deadline.remainingTime(), 1)));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return !queue.empty();
}

// Lets Qt deliver what is pending without waiting. What the handlers queue stays there for
// takeEvent.
void drainEvents()
{
    LoopDepth inside;
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void queueEvent(const Event &event)
{
    queue.push_back(event);
}

bool hasEvents()
{
    return !queue.empty();
}

// Takes the oldest event. With an empty queue the caller's event is left as it was.
bool takeEvent(Event &event)
{
    if (queue.empty())
        return false;
    event = queue.front();
    queue.pop_front();
    return true;
}

size_t queuedEventCount()
{
    return queue.size();
}

bool isKeyDown(int keyCode)
{
    // A key that has no code, or one out of range, counts as not held.
    return keyCode >= 0 && keyCode < 128 && heldKeys[keyCode];
}

uint8_t heldModifiers()
{
    // The lock may have changed while another application had the keyboard, so X is asked where it
    // can answer; otherwise the kept state stands.
    bool on = false;
    if (queryX11CapsLock(on))
        capsLocked = on;
    return heldBits();
}

// Caps Lock stays as it is, being a lock and not a held key.
void releaseAllKeys()
{
    std::fill(std::begin(heldKeys), std::end(heldKeys), false);
}

uint8_t heldButtons()
{
    return buttonsHeld;
}

void releaseButtons()
{
    buttonsHeld = 0;
}

void setInputCaretHandler(InputCaretHandler handler)
{
    caretHandler = handler;
}

// Makes Qt ask for the caret's rectangle again, which ends in the view's inputMethodQuery and so
// in the handler.
void inputCaretMoved()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle | Qt::ImAnchorRectangle);
}

int doubleClickInterval()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr)
        return 250;
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

int caretBlinkInterval()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr)
        return 500;
    int flash = QGuiApplication::styleHints()->cursorFlashTime();
    // Qt gives the time of a full cycle, on and off, so half of it is one phase: 1000 gives 500. A
    // time of 0 or less, which stands for no blinking, also gives 500.
    return flash > 0 ? flash / 2 : 500;
}

// Returns a new surface that the caller owns, or null for an empty area or without memory. It
// holds the real screen where that can be grabbed, else a picture put together from the engine's
// own windows.
Surface *grabScreen(const Rect &area)
{
    QRect r = toQRect(area);
    if (r.isEmpty())
        return nullptr;
    Surface *out = new Surface(uint16_t(std::min(r.width(), 32767)), uint16_t(std::min(r.height(), 32767)), 32);
    if (!out->valid()) {
        delete out;
        return nullptr;
    }
    if (hasWindowSystem() && QGuiApplication::primaryScreen() != nullptr) {
        QImage image = QGuiApplication::primaryScreen()
                           ->grabWindow(0, r.left(), r.top(), r.width(), r.height())
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
        // Some window systems refuse the grab and give an empty picture; the windows are then
        // composed below.
        if (!image.isNull()) {
            for (int y = 0; y < out->getHeight() && y < image.height(); y++)
                for (int x = 0; x < out->getWidth() && x < image.width(); x++)
                    out->setColor(x, y, image.pixel(x, y) & 0xFFFFFF);
            return out;
        }
    }
    // White stands for the desktop wherever no window covers the area.
    for (int y = 0; y < out->getHeight(); y++)
        for (int x = 0; x < out->getWidth(); x++)
            out->setColor(x, y, 0xFFFFFF);
    // Drawn in the order made, so a later window covers an earlier one, which agrees with
    // windowAt.
    for (Window *w : windows) {
        if (!w->isVisible())
            continue;
        Rect g = w->geometry();
        Surface &s = w->surface();
        // Just the overlap of window and area is walked. For a window at 100 and an area from 80,
        // screen column 110 is column 10 of the surface and column 30 of the result.
        for (int y = std::max(g.top, r.top()); y < std::min(g.bottom, r.top() + r.height()); y++)
            for (int x = std::max(g.left, r.left()); x < std::min(g.right, r.left() + r.width()); x++)
                out->setColor(x - r.left(), y - r.top(), s.getColor(x - g.left, y - g.top + w->scroll()));
    }
    return out;
}

} // namespace platform

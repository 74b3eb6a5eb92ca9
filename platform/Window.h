// Top-level windows on the window system, each painted from a 32-bit
// surface that the engine draws into, and the one queue of the input and
// window events they receive. Qt's event loop runs only inside
// waitForEvents (and drainEvents), which are re-entrant: what Qt delivers
// is queued here, never handed to the engine from inside Qt.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/RasterPort.h"

class QImage;
class QWidget;

namespace platform {

class Surface;
class Window;

// Modifier bits of events and of the key state: Shift, Ctrl (the command
// key), Alt (the option key), Meta (the control key), Caps Lock.
enum ModifierBit : uint8_t {
    MOD_SHIFT = 1,
    MOD_COMMAND = 2,
    MOD_OPTION = 4,
    MOD_CONTROL = 8,
    MOD_CAPS_LOCK = 0x80,
};

enum class EventKind : uint8_t {
    MouseDown,
    MouseUp,
    MouseMove,
    MouseLeave,
    Wheel,
    KeyDown,
    KeyUp,
    AutoKey,
    Update,       // part of the window must be drawn again (area)
    Configure,    // the window was moved or resized by the window system
    Activate,
    Deactivate,
    CloseRequest, // the user asked to close the window; it stays open
    Iconify,
    Uniconify,
    Zoom,         // the user asked to maximise the window: the engine zooms it
    MenuPick,     // an item of the window's menu bar was chosen (menu, menuPath)
    TextInput,    // an input method's text: composed (text, caret in delta) or committed
    Suspend,      // the application went to the background (no window)
    Resume,       // the application came to the front again (no window)
};

struct Event {
    EventKind kind = EventKind::MouseMove;
    Window *window = nullptr;
    uint32_t time = 0;     // milliseconds, the window system's clock
    int x = 0, y = 0;      // mouse and wheel events: the pointer in global coordinates
    uint8_t button = 0;    // 1 left, 2 middle, 3 right
    uint8_t modifiers = 0; // ModifierBit
    int keyCode = -1;      // the key's number in the engine's keyboard table, -1 for none
    uint32_t character = 0; // the key's character (Unicode), 0 for none
    int delta = 0;         // wheel: steps up (positive) or down
    Rect area;             // Update: window coordinates
    int menu = -1;         // MenuPick: the menu of the bar, from 0
    std::vector<uint16_t> menuPath; // MenuPick: the item at each level, from 1
    std::string text;      // TextInput, and the text a key typed: UTF-8
    bool commit = false;   // TextInput: the text is final
};

// The kinds of window and the features of their frames.
enum class WindowKind : uint8_t {
    Document,
    Floating,    // stays above its parent, never takes the focus
    Modal,       // application-modal dialog without a title bar
    MovableModal,
    Sheet,       // window-modal dialog above its parent
    Utility,
    Plain,       // frameless, on top, never takes the focus (menus, tips)
    Backdrop,    // frameless, behind every other window, never takes the focus
};

enum WindowFeature : uint32_t {
    WF_CLOSE = 1,
    WF_MINIMIZE = 2,
    WF_MAXIMIZE = 4,
    WF_RESIZABLE = 8,
    WF_NO_SHADOW = 16,
};

// The pointer shapes of setCursor.
enum class CursorShape : uint8_t { Arrow, IBeam, Cross, Watch, Hand, Help, Blank, Busy };

// Starts the application on the window system named by the environment
// (QT_QPA_PLATFORM, else Wayland or X11, falling back to the offscreen
// plugin). True when windows can be made.
bool startWindowSystem();

class Window {
public:
    // A hidden window whose content (the surface) has the rectangle in
    // global coordinates; the parent is the window a floating window or
    // sheet belongs to.
    Window(const Rect &content, WindowKind kind, uint32_t features, Window *parent);
    ~Window();
    Window(const Window &) = delete;
    Window &operator=(const Window &) = delete;

    // The pixels of the content; it keeps its address when the window is
    // resized. With a scroll, the surface holds that many rows more above
    // the content shown, and the surface's coordinates are the window's:
    // flushed areas and Update areas count from the surface's top.
    Surface &surface() { return *pixels; }
    void setTitle(const std::string &utf8);
    void show(bool activate);
    void hide();
    void raise();
    // Puts the window behind every other (a backdrop).
    void lower();
    void activate();
    void iconify(bool iconic);
    bool isVisible() const;
    bool isIconified() const;
    // Moves and sizes the content.
    void setGeometry(const Rect &content);
    // The content in global coordinates.
    Rect geometry() const;
    // The zoom box: the standard state is the content rectangle a zoom out
    // gives; a zoom out remembers the content as the user state and takes
    // the standard state, a zoom in goes back to the user state. A window
    // the window system maximised is made normal first.
    void setStandardState(const Rect &content);
    bool isInStandardState() const;
    void zoom(bool out);
    // The content as it was before the window system maximised the window.
    Rect unmaximizedGeometry() const;
    // The height of the window system's frame above the content (its
    // title bar), 0 for a window without one.
    int titleBarHeight() const;
    // Shows the surface from that row down; the content keeps its size.
    void setScroll(int rows);
    int scroll() const;
    // 0 maxima mean no limit.
    void setSizeLimits(int minWidth, int minHeight, int maxWidth, int maxHeight);
    // Shows what was drawn into the area of the surface.
    void flush(const Rect &area);
    // A picture shown over the content, its top left corner at x, y of
    // the surface, blended by its alpha (the picture of a drag the engine
    // carries over the window); null takes it away. The surface stays as
    // it was drawn.
    void setOverlay(const QImage *picture, int x, int y);
    void setCursor(CursorShape shape);
    // Whether the window system has shown the window and it painted once.
    bool isPainted() const;
    // The window system's id of the window (the X window id on X11), 0
    // where the window system has none to give (Wayland).
    uint32_t systemId() const;
    // The window of the layer with that id, else null.
    static Window *withSystemId(uint32_t id);
    // The toolkit's object (a QWidget), for tests that drive it.
    void *nativeObject() const;
    // Puts a bar (a menu bar) above the content, or takes it away (null):
    // the content keeps its size and its place on the screen, and the
    // window grows upwards by the bar's height.
    void setBar(QWidget *bar);
    QWidget *bar() const;

    class View;
private:
    void markUnsizedFrame(WindowKind kind, uint32_t features);
    View *view;
    Surface *pixels;
    Rect userState, standardState;
};

// The shown window whose content holds the point (global coordinates),
// the one made last where they overlap; null for none.
Window *windowAt(int x, int y);

// Runs the window system's loop until an event is queued or the seconds
// (at least 0) are over; true when the queue holds an event.
bool waitForEvents(double seconds);
// Handles what the window system has pending without waiting.
void drainEvents();
bool hasEvents();
// Queues an event made by the layer itself (a menu choice).
void queueEvent(const Event &event);
// Takes the oldest queued event.
bool takeEvent(Event &event);
size_t queuedEventCount();

// The keys held down, as the engine numbers them (0-127), and the
// modifier bits they give; tracked from the key events. Caps Lock counts
// while its lock is on, as the window system reports it where it can.
bool isKeyDown(int keyCode);
uint8_t heldModifiers();
// Forgets every held key (the application lost the keyboard).
void releaseAllKeys();

// The pointer buttons held (bit 0 left, 1 middle, 2 right).
uint8_t heldButtons();
// Forgets the held buttons (a drag took the release).
void releaseButtons();

// Where an input method places its candidates: the caret of the text it
// composes into, in the window's content coordinates; false when the
// window has no text taking input. Asked at once by the input method.
using InputCaretHandler = bool (*)(Window *window, Rect &caret);
void setInputCaretHandler(InputCaretHandler handler);
// Tells the input method that the caret may have moved: it asks again.
void inputCaretMoved();

// The user's double-click time and caret blink time in milliseconds.
int doubleClickInterval();
int caretBlinkInterval();

// A 32-bit picture of the screen area in global coordinates: the window
// system's own pixels where it can give them, else the windows' surfaces
// over white. Null when memory is short. The caller owns it.
Surface *grabScreen(const Rect &area);

} // namespace platform

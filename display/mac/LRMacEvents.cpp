// The event wait of the screen display: each turn sends due messages and
// signals, services sockets, and takes one event of the window system,
// which goes to the dispatcher as the window events of a stack, or is kept
// for a later dispatching wait. Double and triple clicks are counted here.
#include <algorithm>
#include <cstdlib>

#include "core/LRAllocationGuard.h"
#include "core/LRGlobalPropertyState.h"
#include "core/LRGlobals.h"
#include "display/LRFont.h"
#include "display/LRWindowEvents.h"
#include "display/mac/LRMacDisplay.h"
#include "platform/Drag.h"
#include "platform/Window.h"
#include "system/LRPlatform.h"
#include "system/LRSystem.h"

namespace {

using platform::EventKind;

// Keysyms of the wheel, which reaches the stack as keys.
constexpr uint32_t KEY_WHEEL_UP = 0xFF1D;
constexpr uint32_t KEY_WHEEL_DOWN = 0xFF1C;
// Shortest gap between two full scans of the event queue in checkAbortKey; calls that come sooner
// skip the scan.
constexpr double kAbortScanSeconds = 0.5;
// With sockets open the wait wakes this often to service them.
constexpr double kSocketServiceSeconds = 0.025;

// Maps a press to button 1, 2 or 3. Button 1 with Control held counts as button 3, and a number
// other than 2 or 3 comes out as 1. getMouseButton applies the same Control rule to the buttons
// held down, so the two have to change together.
uint16_t buttonOf(const platform::Event &e)
{
    if (e.button == 3 || (e.button == 1 && (e.modifiers & platform::MOD_CONTROL)))
        return 3;
    return e.button == 2 ? 2 : 1;
}

} // namespace

void globalToWindow(const LRDrawable *window, int x, int y, int16_t &lx, int16_t &ly)
{
    // The window shows its surface from its scroll down.
    platform::Window *w = platformWindowOf(window);
    // Without a platform window the origin and scroll are zero, so the screen point comes back as
    // it is, apart from the clamp.
    platform::Rect g = w != nullptr ? w->geometry() : platform::Rect{};
    int scrolled = w != nullptr ? w->scroll() : 0;
    // Clamped before the cast, since a far off point would otherwise wrap to the other side in 16
    // bits. With the window's top at 100 and a scroll of 40, a screen y of 250 gives 250 - 100 +
    // 40 = 190.
    lx = int16_t(std::clamp(x - g.left, -32768, 32767));
    ly = int16_t(std::clamp(y - g.top + scrolled, -32768, 32767));
}

LRStack *LRMacDisplay::stackOf(const LRDrawable *window)
{
    return window != nullptr && LRwindowevents != nullptr ? LRwindowevents->findStackByWindow(window) : nullptr;
}

// Goes from a platform window to the drawable that its stack holds. The result is the stack's own
// record, so it can be compared by address with eventWindow and activeWindow.
LRDrawable *LRMacDisplay::windowRecordOf(const void *platformWindow)
{
    if (platformWindow == nullptr || LRwindowevents == nullptr)
        return nullptr;
    // The probe is only a search key that carries the handle; it dies with this call and must not
    // be handed on.
    LRDrawable probe;
    probe.kind = DK_WINDOW;
    probe.handle = const_cast<void *>(platformWindow);
    return LRwindowevents->windowOfStack(LRwindowevents->findStackByWindow(&probe));
}

// Runs turns until the deadline, a stop request, an abort or quit or, with anyEvent, the first
// thing that counts as an event. The result is true when the script is to be aborted or the engine
// is quitting. With dispatch off, input is put in queuedEvents instead of going to the stacks, and
// nothing is repainted from here except what Update events ask for.
bool LRMacDisplay::wait(double seconds, bool dispatch, bool anyEvent)
{
    // The wait depth is counted by an object, so that each of the returns below leaves the wait
    // again.
    struct Depth {
        Depth() { LRdisplaystate.enterWait(); }
        ~Depth() { LRdisplaystate.leaveWait(); }
    } depth;
    double now = updateCurrentTime();
    // A negative time counts as zero. The deadline is only tested at the end of a turn, so even
    // wait(0) makes one full turn: messages, signals, sockets and one poll for an event.
    double deadline = now + std::max(seconds, 0.0);
    stopWait = false;
    bool abort = false;
    while (true) {
        // Starts from the deadline again each turn, so that a due time of an earlier turn does not
        // cut this one short.
        double nextDue = deadline;
        bool dispatched = false;
        runGuarded([&] { dispatched = dispatchDueMessages(now, nextDue, dispatch); });
        runGuarded([&] {
            deliverSignals();
            serviceSignalRequests();
        });
        // Windows and menu bar are brought up to date only when dispatching with the screen
        // unlocked, and before the wait below, so that changes made by the messages just sent show
        // while the engine sleeps.
        if (dispatch && LRlockscreen == 0 && LRstacks != nullptr) {
            // A paint that failed leaves its draw target.
            if (!runGuarded([] {
                    if (LRwindowevents != nullptr)
                        LRwindowevents->redrawWindows();
                }))
                resetDrawTarget();
            runGuarded([&] { updateMenubar(false); });
        }
        // Messages sent this turn may have made others due, so the poll does not sleep after them.
        // Otherwise it sleeps until the next due time: with the deadline 2 seconds off and a
        // message due in 0.3, for 0.3 seconds, or for 0.025 when sockets are open.
        double toWait = dispatched ? 0 : std::max(nextDue - now, 0.0);
        if (LRnsockets > 0)
            toWait = std::min(toWait, kSocketServiceSeconds);
        // Tested after the messages and before the poll, so a stop asked for by a handler in this
        // turn ends the wait without another sleep.
        if (stopWait)
            return abort;
        bool handled = false;
        bool any = pollEvent(dispatch, anyEvent, abort, handled, toWait);
        if (any && anyEvent)
            return abort;
        if (abort || LRquitting)
            return true;
        now = updateCurrentTime();
        // A dispatched message counts as an event for a caller that waits for any.
        if (now >= deadline || (anyEvent && dispatched))
            return abort;
    }
}

// Makes one turn's look at the outside: the abort key, sockets, idle windows, then at most one
// event for handleEvent. The result tells whether something happened that may end a wait for any
// event; socket activity alone is enough.
bool LRMacDisplay::pollEvent(bool dispatch, bool, bool &abort, bool &handled, double seconds)
{
    abort = false;
    handled = false;
    // A wait that does not dispatch belongs to a running script, so the abort key is looked for
    // ahead of everything else. When dispatching, handleKey meets the key in its turn.
    if (!dispatch && checkAbortKey()) {
        abort = true;
        return true;
    }
    // Sockets and the input pipe are looked at once without waiting.
    bool activity = false;
    runGuarded([&] { activity = waitForActivity(0); });
    // With activity to report the caller must not be held up by a sleep.
    if (activity)
        seconds = 0;
    if (LRwindowevents != nullptr)
        runGuarded([] { LRwindowevents->windowsIdle(); });
    platform::Event event;
    bool got = false;
    // Kept events go out before new ones, which preserves their order. Only a dispatching wait
    // takes from this queue: without dispatch the event would be put back at the end and come
    // round again.
    if (dispatch && !queuedEvents.empty()) {
        event = queuedEvents.front();
        queuedEvents.pop_front();
        got = true;
    } else {
        resetDrawTarget();
        // However little time is left, it is waited for: a wait of none
        // here would turn each turn of a short timer into a spin.
        platform::waitForEvents(seconds);
        forgetReplacedClipboard();
        got = platform::takeEvent(event);
    }
    if (!got)
        return activity;
    return handleEvent(event, dispatch, abort, handled) || activity;
}

bool LRMacDisplay::handleEvent(const platform::Event &e, bool dispatch, bool &abort, bool &handled)
{
    // Starts as true so that an event whose handling failed still counts as one.
    bool any = true;
    // A paint that failed leaves its draw target.
    if (!runGuarded([&] { any = dispatchEvent(e, dispatch, abort, handled); }))
        resetDrawTarget();
    return any;
}

// Sorts one event. Mouse and key events have handlers that do their own queueing and return true
// even when the event is only kept. Update is painted at once, dispatch or not. The other kinds
// are queued when not dispatching, and otherwise go to the stack of their window. False means that
// a wait for any event goes on.
bool LRMacDisplay::dispatchEvent(const platform::Event &e, bool dispatch, bool &abort, bool &handled)
{
    LRdisplaystate.setEventTime(e.time);
    // Clicks on the backdrop and events of the application as a whole are taken out first, since
    // they need no stack window.
    if (backdropClick(e, dispatch) || applicationEvent(e, dispatch))
        return true;
    LRDrawable *window = windowRecordOf(e.window);
    switch (e.kind) {
    case EventKind::MouseDown:
        handleMouseDown(e, dispatch);
        platform::inputCaretMoved();
        return true;
    case EventKind::MouseUp:
        handleMouseUp(e, dispatch, handled);
        return true;
    case EventKind::MouseMove:
        trackMouse(&e, e.x, e.y, dispatch);
        if (ownDrag)
            platform::moveDragPicture(e.x, e.y);
        if (dispatch && ownDrag)
            carryDragOut(e.x, e.y);
        return true;
    case EventKind::KeyDown:
    case EventKind::AutoKey:
    case EventKind::KeyUp:
        handleKey(e, dispatch, abort);
        if (e.kind != EventKind::KeyUp)
            platform::inputCaretMoved();
        return true;
    case EventKind::Update:
        if (window != nullptr)
            LRwindowevents->windowRedraw(stackOf(window), LRRect{int16_t(e.area.left), int16_t(e.area.top),
                                                      uint16_t(e.area.right - e.area.left),
                                                      uint16_t(e.area.bottom - e.area.top)});
        // A repaint is not something a script waits for, so it does not end a wait for any event.
        return false;
    default:
        break;
    }
    if (!dispatch) {
        queuedEvents.push_back(e);
        return false;
    }
    // Events of a window that belongs to no stack end here.
    if (window == nullptr)
        return false;
    switch (e.kind) {
    case EventKind::MouseLeave:
        // While a menu holds the pointer, leaving the window for the
        // menu's own keeps the moves and clicks with the menu's button.
        if (eventWindow == window && !mouseDownPending && !pointerGrabbed) {
            LRwindowevents->windowMouseLeave(stackOf(window));
            eventWindow = nullptr;
            LRmainloop.setMouseStack(nullptr);
        }
        break;
    case EventKind::Wheel:
        // Each step of the wheel becomes a key down without text: a delta of -3 sends
        // KEY_WHEEL_DOWN three times. No key up follows.
        for (int i = 0; i < std::abs(e.delta); i++)
            LRwindowevents->windowKeyDown(stackOf(eventWindow != nullptr ? eventWindow : window),
                                        LRStringRef(), e.delta > 0 ? KEY_WHEEL_UP : KEY_WHEEL_DOWN);
        break;
    case EventKind::Configure: {
        // A maximise may come as a resize and then a move: what the window
        // system has sent already is taken first, so that the rectangle
        // has the new origin with the new size.
        platform::drainEvents();
        LRRect reported;
        if (getWindowGeometry(window, reported))
            LRwindowevents->windowConfigured(stackOf(window), reported);
        break;
    }
    case EventKind::Zoom:
        // The window has changed size by the engine's own call, so the pending notices are drained
        // before its rectangle is read, as for Configure.
        toggleZoom(window);
        platform::drainEvents();
        if (LRRect zoomed; getWindowGeometry(window, zoomed))
            LRwindowevents->windowConfigured(stackOf(window), zoomed);
        break;
    // The window system's own notice: recorded, never answered with a
    // request of the engine's, which would be noticed in turn.
    case EventKind::Activate: windowActivated(window); break;
    case EventKind::Deactivate:
        // windowActivated has already sent the focus out when another window took over. A late
        // notice for the old window is then passed by, and the stack does not hear it twice.
        if (activeWindow == window) {
            LRwindowevents->windowFocusOut(stackOf(window));
            activeWindow = nullptr;
        }
        break;
    case EventKind::CloseRequest: LRwindowevents->windowCloseRequest(stackOf(window)); break;
    case EventKind::MenuPick: sendMenuPick(stackOf(window), e.menu, e.menuPath); break;
    case EventKind::Iconify: LRwindowevents->windowIconified(stackOf(window), true); break;
    case EventKind::Uniconify: LRwindowevents->windowIconified(stackOf(window), false); break;
    case EventKind::TextInput:
        LRwindowevents->windowTextInput(stackOf(window), e.text, e.commit, uint32_t(e.delta));
        platform::inputCaretMoved();
        break;
    default: break;
    }
    handled = true;
    return true;
}

// Turns a press into a single, double or triple click. trackMouse goes first, because it settles
// eventWindow and LRmousestack, to which the press is sent. The press is marked pending until
// handleMouseUp or sendPendingMouseUp clears it.
void LRMacDisplay::handleMouseDown(const platform::Event &e, bool dispatch)
{
    LRinputstate.setModifiers(e.modifiers);
    if (!dispatch) {
        // Marked pending though only queued, so that handleMouseUp accepts the release and queues
        // it behind the press.
        mouseDownPending = true;
        queuedEvents.push_back(e);
        return;
    }
    trackMouse(&e, e.x, e.y, true);
    if (LRmousestack == nullptr || eventWindow == nullptr)
        return;
    LRDrawable *window = eventWindow;
    // With pointer focus on, a press activates its window, unless the active one is a pulldown or
    // a mode ranked above it, whose menu or dialog would lose its place.
    if (LRpointerfocus && window != activeWindow && (activeWindow == nullptr || activeWindow->mode < WM_PULLDOWN))
        activateWindow(window);
    uint16_t button = buttonOf(e);
    LRinputstate.pressMouseButton(button);
    mouseDownPending = true;
    // The interval counts from the last mouse up; the distance from the
    // last counted click (both limits exclusive).
    bool repeated = haveMouseUp && int64_t(e.time) - int64_t(lastMouseUpTime) < LRdoubleclickinterval &&
                    int64_t(e.time) >= int64_t(lastMouseUpTime) &&
                    std::abs(e.x - lastClickX) < LRdoubleclickdelta &&
                    std::abs(e.y - lastClickY) < LRdoubleclickdelta;
    lastClickButton = button;
    if (repeated && !doubleClickPending) {
        // Stays set after the release, so that the next quick press is known as the third and
        // handleMouseUp sends a double up for this one.
        doubleClickPending = true;
        LRwindowevents->windowDoubleDown(stackOf(window), button);
    } else if (repeated) {
        tripleClick = true;
        doubleClickPending = false;
        LRwindowevents->windowMouseDown(stackOf(window), button);
        // Moves the reference point away, so that a fourth quick press, unless it is near 0,0,
        // starts a new single click.
        lastClickX = lastClickY = 0;
    } else {
        LRdisplaystate.clickAtMouse(LRmousestack);
        doubleClickPending = tripleClick = false;
        // The move goes ahead of the press, so the stack has the pointer at the right place when
        // it looks for what was hit.
        LRwindowevents->windowMouseMove(stackOf(window), LRmousex, LRmousey);
        LRwindowevents->windowMouseDown(stackOf(window), button);
        lastClickX = e.x;
        lastClickY = e.y;
    }
    // Looked at last, so a drag that became pending while the press was handled starts in the same
    // turn.
    if (dragPending)
        startDrag();
}

void LRMacDisplay::handleMouseUp(const platform::Event &e, bool dispatch, bool &handled)
{
    // The release of a press kept for later is kept with it, whatever
    // window the pointer is over now.
    if (!mouseDownPending || (dispatch && eventWindow == nullptr))
        return;
    LRinputstate.releaseMouseButtons();
    // Cleared before anything is sent, so that one press gets one release.
    mouseDownPending = false;
    LRinputstate.setModifiers(e.modifiers);
    lastMouseUpTime = e.time;
    haveMouseUp = true;
    if (!dispatch) {
        queuedEvents.push_back(e);
        return;
    }
    LRDrawable *window = eventWindow;
    int16_t x, y;
    globalToWindow(window, e.x, e.y, x, y);
    // The pointer may have moved since the last move event; the stack hears of the new place
    // before the release.
    if (x != LRmousex || y != LRmousey) {
        LRdisplaystate.moveMouse(x, y);
        LRwindowevents->windowMouseMove(stackOf(window), x, y);
    }
    if (ownDrag) {
        // The release drops the drag on the window under the mouse.
        endOwnDrag();
        LRStack *under = LRmousestack;
        finishDrag(under);
        handled = true;
        return;
    }
    if (doubleClickPending)
        LRwindowevents->windowDoubleUp(stackOf(window), lastClickButton);
    else
        LRwindowevents->windowMouseUp(stackOf(window), lastClickButton);
    handled = true;
}

// Command and period, on the first key down only: repeats and the release of the key do not count.
bool LRMacDisplay::isAbortKey(const platform::Event &e)
{
    if (e.kind != EventKind::KeyDown || !(e.modifiers & platform::MOD_COMMAND) || e.character != '.')
        return false;
    return true;
}

// Sends a key to the stack of the window it was typed in. The abort key is consumed when scripts
// may be aborted; if not, it leaves an interrupt request and goes on as an ordinary key.
void LRMacDisplay::handleKey(const platform::Event &e, bool dispatch, bool &abort)
{
    LRinputstate.setModifiers(e.modifiers);
    if (isAbortKey(e)) {
        if (LRwindowevents != nullptr && LRwindowevents->scriptMayAbort()) {
            abort = true;
            return;
        }
        LRdisplaystate.requestInterrupt();
    }
    if (!dispatch) {
        queuedEvents.push_back(e);
        return;
    }
    LRDrawable *window = windowRecordOf(e.window);
    if (window == nullptr)
        return;
    // A click made a palette active, but the keys still come to the
    // window the window system gave them: it is the active one again.
    if (activeWindow != nullptr && activeWindow->mode == WM_PALETTE && window->mode != WM_PALETTE)
        windowActivated(window);
    // Text that typeUnicodeKey has dealt with must not be sent again as a byte. Releases skip this
    // and always take the path below.
    if (e.kind != EventKind::KeyUp && typeUnicodeKey(e, window))
        return;
    uint8_t c = macRomanByteOf(e.character);
    char text[2] = {char(c), '\0'};
    uint32_t keysym = keysymForKey(c, e.keyCode, LRmodifiers);
    // A character without a byte gives an empty text; the keysym still tells the stack which key
    // it was.
    LRStringRef chars(text, c != 0 ? 1 : 0);
    if (e.kind == EventKind::KeyUp)
        LRwindowevents->windowKeyUp(stackOf(window), chars, keysym);
    else
        LRwindowevents->windowKeyDown(stackOf(window), chars, keysym);
}

// Keeps eventWindow, LRmousestack and the mouse position in step with the pointer. The position is
// updated even when the event is only queued. Without an event just the position can change, not
// the window.
void LRMacDisplay::trackMouse(const platform::Event *e, int x, int y, bool dispatch)
{
    // While a button is down or the pointer is grabbed the window stays the same, so a drag that
    // leaves it still sends its moves and release there.
    if (!pointerGrabbed && !mouseDownPending && e != nullptr) {
        LRDrawable *window = windowRecordOf(e->window);
        if (window != eventWindow || LRmousestack == nullptr) {
            if (dispatch && LRmousestack != nullptr && eventWindow != nullptr)
                LRwindowevents->windowMouseLeave(stackOf(eventWindow));
            // An active modal window shuts out the others: over them there is no mouse stack, and
            // the moves are dropped below.
            if (activeWindow != nullptr && activeWindow->mode == WM_MODAL && window != activeWindow) {
                eventWindow = nullptr;
                LRmainloop.setMouseStack(nullptr);
                return;
            }
            eventWindow = window;
            LRmainloop.setMouseStack(stackOf(window));
            if (LRmousestack != nullptr)
                LRwindowevents->windowShowCursor(LRmousestack);
        }
    }
    if (LRmousestack == nullptr || eventWindow == nullptr)
        return;
    int16_t wx, wy;
    globalToWindow(eventWindow, x, y, wx, wy);
    LRdisplaystate.moveMouse(wx, wy);
    if (dispatch)
        LRwindowevents->windowMouseMove(stackOf(eventWindow), LRmousex, LRmousey);
    else if (e != nullptr)
        queuedEvents.push_back(*e);
}

// Makes a window active at the engine's own wish: windowActivated does the bookkeeping and the
// focus messages, and only if it accepts is the window system asked to follow.
void LRMacDisplay::activateWindow(LRDrawable *window)
{
    if (!windowActivated(window))
        return;
    // A palette comes to the front but leaves the keyboard where it is.
    if (platform::Window *w = platformWindowOf(window))
        window->mode == WM_PALETTE ? w->raise() : w->activate();
}

// Records a new active window and tells both stacks, without any request to the window system.
// False means nothing changed: no window, the same one again, or a modal window that holds its
// place against one that is not modal.
bool LRMacDisplay::windowActivated(LRDrawable *window)
{
    if (window == nullptr || window == activeWindow)
        return false;
    if (activeWindow != nullptr && activeWindow->mode == WM_MODAL && window->mode != WM_MODAL)
        return false;
    resetDrawTarget();
    // The old window hears of its loss while it is still the active one; the new one is recorded
    // before it hears of its gain.
    if (activeWindow != nullptr)
        LRwindowevents->windowFocusOut(stackOf(activeWindow));
    activeWindow = window;
    hilitedWindow = window;
    // A palette is active without the keyboard focus: keys stay with the
    // document windows.
    if (window->mode != WM_PALETTE)
        LRwindowevents->windowFocusIn(stackOf(window));
    return true;
}

// Ends a press whose release will not be waited for. The pending mark goes first, so the real
// release is ignored by handleMouseUp when it does arrive.
void LRMacDisplay::sendPendingMouseUp(uint16_t button)
{
    if (!mouseDownPending)
        return;
    mouseDownPending = false;
    LRinputstate.releaseMouseButtons();
    if (eventWindow != nullptr)
        LRwindowevents->windowMouseUp(stackOf(eventWindow), button);
}

// Finds the abort key among events that have not been dispatched, so that a script can be stopped
// while it runs. An interrupt already requested answers at once.
bool LRMacDisplay::checkAbortKey()
{
    if (LRinterrupt != 0)
        return true;
    serviceSignalRequests();
    double now = updateCurrentTime();
    // After a scan at 10.0 seconds, calls before 10.5 return here without touching the queue.
    if (now < nextAbortScan)
        return false;
    nextAbortScan = now + kAbortScanSeconds;
    platform::drainEvents();
    bool abort = false;
    platform::Event e;
    while (platform::takeEvent(e)) {
        // The scan empties the system's queue: repaints are done on the spot, the abort key is
        // used up, and the rest is kept in order for a dispatching wait.
        if (e.kind == EventKind::Update) {
            bool unused = false, done = false;
            handleEvent(e, false, unused, done);
        } else if (isAbortKey(e)) {
            if (LRwindowevents != nullptr && LRwindowevents->scriptMayAbort())
                abort = true;
            else
                LRdisplaystate.requestInterrupt();
        } else {
            queuedEvents.push_back(e);
        }
    }
    if (LRnsockets > 0)
        runGuarded([] { waitForActivity(0); });
    return abort || LRinterrupt != 0;
}

// Tells whether a button is down now, from the state of the hardware and not from the queued
// events.
bool LRMacDisplay::getMouseButton(uint16_t button)
{
    double now = updateCurrentTime();
    // A script that asks in a tight loop is slowed down here: with LRsyncrate at 20, a call 5 ms
    // after the last one first waits 20 ms, which also lets other work run.
    if ((now - lastButtonPoll) * 1000 < LRsyncrate)
        LRMacDisplay::wait(LRsyncrate / 1000.0, false, false);
    lastButtonPoll = updateCurrentTime();
    platform::drainEvents();
    uint8_t held = platform::heldButtons();
    switch (button) {
    case 2: return (held & 2) != 0;
    case 3: return (held & 4) != 0 || ((held & 1) && (queryModifiers() & platform::MOD_CONTROL));
    // The default also accepts a press that the engine has recorded and not yet released, even if
    // the button is up by now.
    default: return LRmousebuttons != 0 || (held & 1) != 0;
    }
}

// Looks for a whole click, a press and a later release, among the kept events. A press whose
// release is still to come stays queued for a later call.
bool LRMacDisplay::getMouseClick(uint16_t)
{
    // One turn without dispatch, which puts newly arrived input in the queue searched below.
    LRMacDisplay::wait(0, false, true);
    auto down = std::find_if(queuedEvents.begin(), queuedEvents.end(),
                             [](const platform::Event &e) { return e.kind == EventKind::MouseDown; });
    if (down == queuedEvents.end())
        return false;
    auto up = std::find_if(down + 1, queuedEvents.end(),
                           [](const platform::Event &e) { return e.kind == EventKind::MouseUp; });
    if (up == queuedEvents.end())
        return false;
    LRinputstate.setModifiers(down->modifiers);
    LRdisplaystate.setClickStack(LRmousestack);
    // The click point is in the coordinates of the window that was pressed; without a stack window
    // it stays as it was.
    if (LRDrawable *w = windowRecordOf(down->window)) {
        int16_t x, y;
        globalToWindow(w, down->x, down->y, x, y);
        LRdisplaystate.setClickPoint(x, y);
    }
    LRinputstate.setModifiers(up->modifiers);
    LRinputstate.releaseMouseButtons();
    queuedEvents.erase(up);
    queuedEvents.erase(down);
    return true;
}

// Throws away waiting events of one kind. Those still with the window system are first moved to
// the queue, so that one pass covers both.
void LRMacDisplay::flushEvents(int kind)
{
    static const EventKind kinds[] = {EventKind::MouseMove, EventKind::MouseDown, EventKind::MouseUp,
                                      EventKind::KeyDown, EventKind::KeyUp, EventKind::AutoKey};
    platform::drainEvents();
    platform::Event e;
    while (platform::takeEvent(e))
        queuedEvents.push_back(e);
    std::erase_if(queuedEvents, [kind](const platform::Event &q) {
        if (kind == 0)
            return true;
        // The number is the place in the table: 1 drops MouseDown, 3 KeyDown. Numbers without a
        // case here, such as 6 or 8, drop nothing.
        if (kind > 0 && kind < 6)
            return q.kind == kinds[kind];
        if (kind == 7)
            return q.kind == EventKind::Activate || q.kind == EventKind::Deactivate;
        if (kind == 9)
            return q.kind == EventKind::MouseMove || q.kind == EventKind::Configure;
        return false;
    });
}

// Paints the pending updates outside a wait. Other events met on the way are queued in order, so
// nothing but painting happens here.
void LRMacDisplay::handleUpdates()
{
    resetDrawTarget();
    platform::drainEvents();
    platform::Event e;
    std::deque<platform::Event> others;
    while (platform::takeEvent(e)) {
        if (e.kind == EventKind::Update) {
            bool unused = false, done = false;
            handleEvent(e, false, unused, done);
        } else {
            queuedEvents.push_back(e);
        }
    }
}

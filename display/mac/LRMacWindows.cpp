// Windows of the screen display: starting the window system, showing,
// hiding, ordering and titling stack windows, flushing what was drawn into
// them, the beep and snapshots.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/LRGlobalPropertyState.h"
#include "core/LRGlobals.h"
#include "display/LRFont.h"
#include "display/LRScreenAnswers.h"
#include "display/LRWindowEvents.h"
#include "display/mac/LRMacDisplay.h"
#include "platform/Raster.h"
#include "platform/ScreenArea.h"
#include "platform/Screens.h"
#include "platform/Sound.h"
#include "platform/Window.h"
#include "script/LRExecContext.h"

namespace {

// A variable that is set but empty counts as absent.
bool environmentNames(const char *variable)
{
    const char *v = getenv(variable);
    return v != nullptr && *v != '\0';
}

} // namespace

// Three bytes are the longest form needed, since Mac Roman's characters all lie below U+10000.
// Byte 0x8E is U+00E9 and becomes C3 A9; the bullet, U+2022, becomes E2 80 A2.
std::string utf8FromMacRoman(std::string_view text)
{
    std::string out;
    for (char ch : text) {
        // The cast keeps bytes from 0x80 up from turning negative where char is signed.
        uint32_t u = macRomanToUnicode(uint8_t(ch));
        if (u < 0x80) {
            out += char(u);
        } else if (u < 0x800) {
            out += char(0xC0 | (u >> 6));
            out += char(0x80 | (u & 0x3F));
        } else {
            out += char(0xE0 | (u >> 12));
            out += char(0x80 | ((u >> 6) & 0x3F));
            out += char(0x80 | (u & 0x3F));
        }
    }
    return out;
}

// The caller owns the result, which isn't null: if there is no window system or the screen can't
// be opened, it is a plain LRDisplay without windows.
LRDisplay *createScreenDisplay()
{
    bool windowSystem = environmentNames("DISPLAY") || environmentNames("WAYLAND_DISPLAY") ||
                        environmentNames("QT_QPA_PLATFORM");
    // The widget application comes first: the display's fonts would
    // otherwise start a GUI application without windows.
    if (!LRnoui && windowSystem && platform::startWindowSystem()) {
        LRMacDisplay *screen = new LRMacDisplay;
        if (screen->open()) {
            // Objects made before the screen was open measure it now.
            screenOpened(screen);
            return screen;
        }
        delete screen;
    }
    return new LRDisplay;
}

bool hasStackWindows()
{
    // The cast gives null both for a plain LRDisplay and for no display, so this may be asked
    // before one exists.
    auto *screen = dynamic_cast<LRMacDisplay *>(LRdisplay);
    return !LRnoui && screen != nullptr && screen->isOpen();
}

bool LRMacDisplay::open()
{
    // Opening twice does nothing, which keeps the menu and drag handlers from being installed
    // again.
    if (opened)
        return true;
    if (!platform::startWindowSystem())
        return false;
    std::vector<platform::Screen> screens = platform::screens();
    // Only two colour models are used: screens deeper than 8 bits get 32, the rest 8.
    setupColorModel(uint16_t(screens.front().depth > 8 ? 32 : 8));
    const platform::Rect &a = screens.front().available;
    screenRect = LRRect{int16_t(a.left), int16_t(a.top), uint16_t(a.right - a.left), uint16_t(a.bottom - a.top)};
    // Both intervals are held between 1 and 32767, so they fit 16 bits and can't be zero.
    LRdoubleclickinterval = int16_t(std::clamp(platform::doubleClickInterval(), 1, 32767));
    LRblinkrate = int16_t(std::clamp(platform::caretBlinkInterval(), 1, 32767));
    resetCursors();
    setInk(INK_SRC_COPY);
    installMenuPresenter();
    installDragHandlers();
    opened = true;
    return true;
}

bool LRMacDisplay::close(bool)
{
    removeBackdrop();
    removeMenuPresenter();
    removeDragHandlers();
    resetDrawTarget();
    queuedEvents.clear();
    // The window pointers are only forgotten here; their records are deleted by destroyWindow.
    activeWindow = eventWindow = hilitedWindow = nullptr;
    freeCursors();
    opened = false;
    return true;
}

void LRMacDisplay::showWindow(LRDrawable *window, bool noActivate)
{
    platform::Window *w = platformWindowOf(window);
    // A window already visible is left as it is, and isn't activated either.
    if (w == nullptr || w->isVisible())
        return;
    w->show(!noActivate);
    if (!noActivate)
        activateWindow(window);
}

void LRMacDisplay::hideWindow(LRDrawable *window)
{
    platform::Window *w = platformWindowOf(window);
    if (w == nullptr)
        return;
    // The stack hears of the lost focus while the window is still shown and still recorded as
    // active.
    if (activeWindow == window) {
        LRwindowevents->windowFocusOut(stackOf(window));
        activeWindow = nullptr;
    }
    if (hilitedWindow == window)
        hilitedWindow = nullptr;
    // While the pointer is grabbed the event window is kept, even though it is being hidden.
    if (eventWindow == window && !pointerGrabbed) {
        eventWindow = nullptr;
        LRmainloop.setMouseStack(nullptr);
    }
    w->hide();
}

// Clears the display's references to the window before freeing it, so none is left dangling, and
// sets the caller's pointer to null. Unlike hideWindow it sends no focus message.
void LRMacDisplay::destroyWindow(LRDrawable *&window)
{
    if (window == nullptr)
        return;
    if (drawTarget == window)
        resetDrawTarget();
    if (activeWindow == window)
        activeWindow = nullptr;
    if (hilitedWindow == window)
        hilitedWindow = nullptr;
    if (eventWindow == window)
        eventWindow = nullptr;
    // Queued events name the platform window, so those for this one are dropped before the handle
    // becomes invalid.
    void *handle = window->handle;
    std::erase_if(queuedEvents, [handle](const platform::Event &e) { return e.window == handle; });
    // The platform window goes first because it is found through the record, which is freed next.
    delete platformWindowOf(window);
    delete window;
    window = nullptr;
}

void LRMacDisplay::raiseWindow(LRDrawable *window)
{
    platform::Window *w = platformWindowOf(window);
    if (w == nullptr)
        return;
    w->raise();
    // A window other than a palette or a modal one stays behind those.
    if (window->mode != WM_PALETTE && window->mode != WM_MODAL && LRwindowevents != nullptr)
        LRwindowevents->raisePalettes();
}

void LRMacDisplay::iconifyWindow(LRDrawable *window)
{
    if (platform::Window *w = platformWindowOf(window))
        w->iconify(true);
}

void LRMacDisplay::uniconifyWindow(LRDrawable *window)
{
    if (platform::Window *w = platformWindowOf(window))
        w->iconify(false);
}

void LRMacDisplay::setWindowTitle(LRDrawable *window, const char *title)
{
    platform::Window *w = platformWindowOf(window);
    if (w == nullptr || title == nullptr)
        return;
    // A title of a single space stands for no title at all.
    w->setTitle(strcmp(title, " ") == 0 ? std::string() : utf8FromMacRoman(title));
}

void LRMacDisplay::flush(LRDrawable *window)
{
    if (platform::Window *w = platformWindowOf(window))
        w->flush(w->surface().bounds());
}

// The division by 16 comes first and truncates: 500 gives 31 ticks, and 31 * 1000 / 60 is 516
// milliseconds.
void LRMacDisplay::beep()
{
    // The tone lasts the duration (the platform's ticks of 1/60 second:
    // a beep of 500 plays 31 ticks).
    platform::playTone(beepPitch, beepDuration / 16 * 1000 / 60, beepLoudness);
}

// The check avoids activating a window that already has the focus.
void LRMacDisplay::setInputFocus(LRDrawable *window)
{
    if (window != activeWindow)
        activateWindow(window);
}

bool LRMacDisplay::getWindowGeometry(LRDrawable *window, LRRect &rect)
{
    platform::Window *w = platformWindowOf(window);
    if (w == nullptr)
        return false;
    platform::Rect g = w->geometry();
    rect = LRRect{int16_t(g.left), int16_t(g.top), uint16_t(std::clamp(g.right - g.left, 0, 65535)),
                  uint16_t(std::clamp(g.bottom - g.top, 0, 65535))};
    // A window without height reports its position as -1, -1.
    if (rect.height == 0)
        rect.x = rect.y = -1;
    return true;
}

void LRMacDisplay::getVendorString(LRExecContext &ctxt)
{
    ctxt.copyText("Mac OS", 6);
}

uint32_t LRMacDisplay::getPixmapId(LRDrawable *drawable)
{
    // Pixmaps are the engine's own: numbered in the order they are first
    // named.
    if (drawable != nullptr && drawable->kind == DK_PIXMAP)
        return LRDisplay::getPixmapId(drawable);
    // Windows answer with the system's own number, and 0 means there is no window.
    platform::Window *w = platformWindowOf(drawable);
    return w != nullptr ? w->systemId() : 0;
}

bool LRMacDisplay::windowFromId(uint32_t id, LRDrawable *&window)
{
    window = windowRecordOf(platform::Window::withSystemId(id));
    return window != nullptr;
}

// Returns a new image or null, and updates rect to the area really taken. A given window is read
// from its own surface in window coordinates; without one the screen is grabbed, or the user drags
// out an area if rect is empty.
LRImageBuffer *LRMacDisplay::snapshot(LRRect &rect, LRDrawable *window, LRImage *)
{
    // Pending updates are drawn first, so the picture doesn't show stale contents.
    handleUpdates();
    LRImageBuffer *buffer = nullptr;
    if (window != nullptr) {
        // Only a window of an open stack can be taken.
        if (platformWindowOf(window) == nullptr || windowRecordOf(window->handle) != window)
            return nullptr;
        platform::Surface &s = platformWindowOf(window)->surface();
        LRRect whole{0, 0, s.getWidth(), s.getHeight()};
        // Without an area the whole window is taken.
        if (rect.width == 0 || rect.height == 0)
            rect = whole;
        // Clipped to the surface, so an area wholly outside the window ends as empty and gives
        // null.
        rectIntersect(rect, rect, whole);
        if (rect.width == 0 || rect.height == 0)
            return nullptr;
        buffer = getImage(window, rect.x, rect.y, rect.width, rect.height, false);
    } else {
        if (rect.width == 0 || rect.height == 0)
            return draggedOutSnapshot(rect);
        platform::Surface *grabbed =
            platform::grabScreen(platform::Rect{rect.x, rect.y, rect.x + int(rect.width), rect.y + int(rect.height)});
        if (grabbed == nullptr)
            return nullptr;
        // A temporary drawable lets getImage read the grabbed surface; the surface is deleted only
        // after the pixels were taken.
        LRDrawable source;
        source.surface = grabbed;
        buffer = getImage(&source, 0, 0, grabbed->getWidth(), grabbed->getHeight(), false);
        delete grabbed;
    }
    if (buffer != nullptr)
        buffer->masks[0] = 255;
    setInk(INK_SRC_COPY);
    return buffer;
}

// Lets the user choose the area. A drag reports screen coordinates in rect, while a click on a
// window reports that window's own, starting at 0, 0. Null comes back when the click hits none of
// the engine's windows.
LRImageBuffer *LRMacDisplay::draggedOutSnapshot(LRRect &rect)
{
    platform::Rect area;
    platform::Surface *picked = platform::dragOutScreenArea(area);
    LRImageBuffer *buffer = nullptr;
    if (picked != nullptr) {
        rect = LRRect{int16_t(area.left), int16_t(area.top), picked->getWidth(), picked->getHeight()};
        LRDrawable source;
        source.surface = picked;
        buffer = getImage(&source, 0, 0, picked->getWidth(), picked->getHeight(), false);
        delete picked;
    } else if (LRDrawable *window = windowRecordOf(platform::windowAt(area.left, area.top))) {
        // A click takes the whole window under it.
        platform::Surface &s = platformWindowOf(window)->surface();
        rect = LRRect{0, 0, s.getWidth(), s.getHeight()};
        buffer = getImage(window, 0, 0, s.getWidth(), s.getHeight(), false);
    }
    handleUpdates();
    if (buffer != nullptr)
        buffer->masks[0] = 255;
    setInk(INK_SRC_COPY);
    return buffer;
}

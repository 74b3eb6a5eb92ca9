// The screen display: draws into windows and offscreen pixmaps through the
// platform rasteriser, allocates colours on palette and direct-colour
// screens, fits windows onto the screens and moves the pointer. Each
// drawing target keeps its own pen, colours, patterns and clip.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "display/LRDisplay.h"
#include "platform/Clipboard.h"
#include "platform/RasterPort.h"
#include "platform/Screens.h"
#include "platform/Window.h"

namespace platform {
class Surface;
}

// The display of the engine: with a user interface (no -u, no script
// file, and a window system named by DISPLAY, WAYLAND_DISPLAY or
// QT_QPA_PLATFORM) the screen display with windows, opened; otherwise
// the plain display, and the engine runs without an interface.
LRDisplay *createScreenDisplay();
// Whether open stacks are shown in windows (the screen display is open).
bool hasStackWindows();

// The keysym tables of the keyboard, indexed by key number, plain and
// shifted, and the keysym of a key event (its character as a Mac Roman
// byte, its key number).
extern const uint32_t LRkeysymtable[128];
extern const uint32_t LRshiftkeysymtable[128];
uint32_t keysymForKey(uint8_t character, int keyCode, uint8_t modifiers);

class LRButton;
class LRHeldTransfer;

// The formats the held data offers other programs: text as the styled
// type, HTML and UTF-8; pictures as PNG; files as URLs; objects none.
platform::ClipSet offeredFormats(LRHeldTransfer &held);

// What the platform's drag and text-input handlers answer.
enum LRPlatformAnswer : int16_t {
    PA_OK = 0,
    PA_PARAM_ERROR = -50,          // no field, or input it cannot use
    PA_OFFSET_INVALID = -1800,     // the field cannot place the offset
    PA_OFFSET_OUTSIDE_VIEW = -1801, // no field takes input
    PA_DRAG_NOT_ACCEPTED = -1857,
};

// The messages of the drag-tracking handler.
enum LRDragTrackMessage : uint8_t {
    DTM_ENTER = 2,  // the drag entered a window
    DTM_WITHIN = 3, // it moved within it
    DTM_LEAVE = 4,  // it left
};

// The display's answers to the window system's drags and input methods
// (LRMacDrag.cpp), from its open to its close.
void installDragHandlers();
void removeDragHandlers();

// The open menus of buttons in windows of their own
// (LRMacMenuWindows.cpp), shown from the display's open to its close; the
// windows of a button's open menu, top level first.
void installMenuPresenter();
void removeMenuPresenter();
std::vector<platform::Window *> menuWindowsOf(LRButton *button);

// A global point in the window's content coordinates.
void globalToWindow(const LRDrawable *window, int x, int y, int16_t &lx, int16_t &ly);

// Mac Roman text as UTF-8.
std::string utf8FromMacRoman(std::string_view text);

// The platform rectangle: top, left, bottom, right.
struct LRPlatformRect {
    int16_t top = 0;
    int16_t left = 0;
    int16_t bottom = 0;
    int16_t right = 0;
};

void toPlatformRect(const LRRect &rect, LRPlatformRect &out);
void fromPlatformRect(const LRPlatformRect &rect, LRRect &out);

// The drawing inks, numbered as the ink property names them.
enum LRInk : uint8_t {
    INK_CLEAR, INK_SRC_AND, INK_SRC_AND_REVERSE, INK_SRC_COPY, INK_NOT_SRC_AND, INK_NOOP,
    INK_SRC_XOR, INK_SRC_OR, INK_NOT_SRC_AND_REVERSE, INK_NOT_SRC_XOR, INK_REVERSE,
    INK_SRC_OR_REVERSE, INK_NOT_SRC_COPY, INK_NOT_SRC_OR, INK_NOT_SRC_OR_REVERSE, INK_SET,
    INK_SRC_BIC, INK_NOT_SRC_BIC, INK_BLEND, INK_ADD_PIN, INK_ADD_OVER, INK_SUB_PIN,
    INK_TRANSPARENT, INK_ADD_MAX, INK_SUB_OVER, INK_AD_MIN,
    INK_COUNT
};
// The transfer mode of an ink for targets deeper than 1 bit and for 1-bit
// targets; an ink out of range answers srcCopy's.
int inkColorMode(uint8_t ink);
int inkOneBitMode(uint8_t ink);

class LRMacDisplay : public LRDisplay {
public:
    LRMacDisplay();
    ~LRMacDisplay() override;

    // Drawing.
    void setClip(const LRRect &rect) override;
    void clearClip() override;
    uint16_t getDepth() override { return screenDepth; }
    int32_t textWidth(LRFontMetrics *metrics, const char *text, uint32_t length) override;
    void setFont(const char *name, uint16_t size, uint16_t style, LRFontMetrics *metrics) override;
    void setForeground(const LRColor &color) override;
    void setBackground(const LRColor &color) override;
    void setDashes(uint16_t, const uint8_t *, uint16_t) override {}
    void setFillStyle(int style, LRDrawable *pattern, int16_t x, int16_t y) override;
    void setLineAttributes(uint16_t width, int lineStyle, int cap, int join) override;
    void drawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2) override;
    void drawLines(const LRPoint *points, uint16_t count) override;
    void drawSegments(const LRRect *segments, uint16_t count) override;
    void drawString(int16_t x, int16_t y, const char *text, uint32_t length, LRFontMetrics *metrics,
                    bool image) override;
    void drawRect(const LRRect &rect) override;
    void fillRect(const LRRect &rect) override;
    void fillRects(const LRRect *rects, uint16_t count) override;
    void fillPolygon(const LRPoint *points, uint16_t count) override;
    void drawRoundRect(const LRRect &rect, uint16_t radius) override;
    void fillRoundRect(const LRRect &rect, uint16_t radius) override;
    void drawArc(const LRRect &rect, int16_t start, int16_t arc) override;
    void fillArc(const LRRect &rect, int16_t start, int16_t arc) override;
    void drawImage(LRDrawable *mask, LRDrawable *image, int16_t sx, int16_t sy, uint16_t width,
                   uint16_t height, int16_t dx, int16_t dy, LRDrawable *composited,
                   uint8_t ink) override;
    // Plays stored picture data with its frame at the rectangle, clipped
    // to the clip rectangle.
    void drawPicture(const uint8_t *data, uint32_t length, const LRRect &frame, const LRRect &clip) override;
    void setInk(uint8_t ink) override;
    void setBlendColor(uint16_t component) override { blendComponent = component; }
    // The weight of the blend ink and the pin limits that image copies use
    // until another is set: half strength.
    static constexpr uint16_t kDefaultBlendComponent = 0x7FFF;

    // The drawing target: a window or pixmap, or the root window for none.
    bool setDrawTarget(LRDrawable *target, uint16_t) override;
    void resetDrawTarget() override;
    LRDrawable *getDrawTarget() override;
    LRDrawable *getRootDrawable() override;

    // Regions and clip regions.
    LRRegion createRegion() override;
    void destroyRegion(LRRegion region) override;
    void unionRectWithRegion(const LRRect &rect, LRRegion source, LRRegion result) override;
    void subtractRegion(LRRegion a, LRRegion b, LRRegion result) override;
    void setClipRegionAt(LRRegion region, int16_t x, int16_t y) override;
    void setClipRegion(LRRegion region) override;

    // Colour allocation.
    void applyColormapLock() override;
    bool allocColorCell(LRColor &color) override;
    void releaseColorCell(LRColor &) override {}
    void queryColors(LRColor *colors, uint16_t count) override;
    void lookupColor(LRColor &color) override;
    void usePrivateColormap() override {}
    void storeColors() override;
    void getPaletteColor(uint16_t index, LRColor &color) override;
    bool allocNearestColor(LRColor &color, bool exact) override;
    void allocColor(LRColor &color, bool screenFormat) override;
    void freeColor(LRColor &color) override;
    void queryColor(LRColor &color, bool screenFormat) override;
    LRColor *getAccentColors() override;
    uint16_t getVisualClass() override { return visualClass; }
    // Sets up the colour model of a screen of the depth (open does this):
    // a palette below 9 bits, direct colour otherwise.
    void setupColorModel(uint16_t depth);
    void closeColorModel();

    // Screens, pointer and window helpers.
    void constrainWindowRect(LRRect &rect, bool decorated, int mode) override;
    // The zoom box: zooms the window out to its standard state (the
    // stack's maximum size on the screen showing most of it), or back in.
    void zoomWindow(LRDrawable *window, int part);
    // A click in the zoom box: out, or in when the window is zoomed out.
    void toggleZoom(LRDrawable *window);
    void queryMouse(int16_t &x, int16_t &y) override;
    void setMouse(int16_t x, int16_t y) override;
    void getPixelMasks(uint32_t &red, uint32_t &green, uint32_t &blue) override;
    uint16_t getWidth() override;
    uint16_t getHeight() override;
    // The main screen's size in millimetres (0 when it does not say).
    uint16_t getWidthMM() override;
    uint16_t getHeightMM() override;
    // Copies a rectangle of pixels between drawables through a mode.
    void copyBits(LRDrawable *source, LRDrawable *destination, int16_t sx, int16_t sy,
                  uint16_t width, uint16_t height, int16_t dx, int16_t dy, int mode);
    void copyArea(LRDrawable *source, LRDrawable *destination, int16_t sx, int16_t sy, uint16_t width,
                  uint16_t height, int16_t dx, int16_t dy, uint8_t mode) override
    {
        copyBits(source, destination, sx, sy, width, height, dx, dy, mode);
    }
    // The theme background tile of a window mode and state.
    LRDrawable *getThemeBackground(int mode, bool active);

    // Start and close: the window system, the timings and the standard
    // colours.
    bool open() override;
    bool close(bool force) override;
    const char *getDisplayName() override { return "local Mac"; }
    bool isOpen() const { return opened; }

    // Windows and cursors.
    void resetCursors() override;
    // Frees the cursors made for the cursor table and the image cursor.
    void freeCursors();
    void setCursor(LRDrawable *window, LRCursor cursor) override;
    // A colour cursor from an image pixmap (any depth) and its 1-bit mask
    // (none: every pixel shows), width x height pixels from their top left,
    // the hot spot 1-based as images give it.
    LRCursor createCursor(LRDrawable *mask, LRDrawable *image, uint16_t width, uint16_t height, int16_t hotX,
                          int16_t hotY, const LRColor &color, bool invert) override;
    // Frees a cursor made by createCursor; the built-in cursors stay.
    void freeCursor(LRCursor cursor) override;
    void grabPointer() override { pointerGrabbed = true; }
    void ungrabPointer() override { pointerGrabbed = false; }
    void showWindow(LRDrawable *window, bool noActivate) override;
    void hideWindow(LRDrawable *window) override;
    void destroyWindow(LRDrawable *&window) override;
    void raiseWindow(LRDrawable *window) override;
    void iconifyWindow(LRDrawable *window) override;
    void uniconifyWindow(LRDrawable *window) override;
    void setWindowTitle(LRDrawable *window, const char *title) override;
    void sync(LRDrawable *window) override { flush(window); }
    void flush(LRDrawable *window) override;
    void beep() override;
    void setInputFocus(LRDrawable *window) override;
    bool getWindowGeometry(LRDrawable *window, LRRect &rect) override;
    LRImageBuffer *snapshot(LRRect &rect, LRDrawable *window, LRImage *image) override;
    // The area the user drags out on the screen, or the window clicked.
    LRImageBuffer *draggedOutSnapshot(LRRect &rect);
    uint32_t getPixmapId(LRDrawable *drawable) override;
    void setBackdrop(const char *text) override;
    void removeBackdrop() override;
    bool windowFromId(uint32_t id, LRDrawable *&window) override;
    void getVendorString(LRExecContext &ctxt) override;

    // The event wait and dispatch.
    bool wait(double seconds, bool dispatch, bool anyEvent) override;
    void handleUpdates() override;
    bool checkAbortKey() override;
    bool getMouseButton(uint16_t button) override;
    bool getMouseClick(uint16_t button) override;
    void flushEvents(int kind) override;
    bool isTripleClick() override { return tripleClick; }
    uint8_t queryModifiers() override;
    void queryKeysDown(LRExecContext &ctxt) override;
    bool pollEvent(bool dispatch, bool anyEvent, bool &abort, bool &handled, double seconds);
    // Hands one event to the engine (dispatchEvent); an event whose work
    // cannot get its memory ends there.
    bool handleEvent(const platform::Event &event, bool dispatch, bool &abort, bool &handled);
    bool dispatchEvent(const platform::Event &event, bool dispatch, bool &abort, bool &handled);
    void trackMouse(const platform::Event *event, int x, int y, bool dispatch);
    // The engine makes the window the active one (a script, a new window,
    // a click) and asks the window system for it.
    void activateWindow(LRDrawable *window);
    // The window became the active one: the old one hears of its loss and
    // the new one of its focus (a palette's keys stay with the document
    // windows). False when nothing changed.
    bool windowActivated(LRDrawable *window);

    // The system clipboard and the drag data (LRMacClipboard.cpp). Text
    // is Mac Roman with LF line ends on the engine's side, UTF-8 on the
    // system's; Unicode text is UTF-16 in host order.
    uint16_t getTransferType(int source) override;
    bool hasTransferFormat(int source, int format) override;
    void getTransferData(char *&data, uint32_t &length, LRDrawable *window, int source,
                         int format) override;
    bool exportTransferData(LRDrawable *window, int source, bool drag, const char *text) override;
    void releaseTransfer(int source) override;
    // Another program took the clipboard: the engine's held data goes.
    void forgetReplacedClipboard();
    // A drag the handlers of a mouse-down prepared: the pressed mouse now
    // drags the drag data over the engine's windows until it is released.
    void startDrag() override;

    // The keyboard's character set and the font for one (LRMacTextInput.cpp).
    uint16_t getInputCharset() override;
    void setInputCharset(uint16_t charset) override;
    char *fontForCharset(uint16_t charset, const char *fontName) override;

    // Drags over the windows (LRMacDrag.cpp): the pointer (global) fed to
    // the window's stack; PA_OK when a drop there is accepted, else
    // PA_DRAG_NOT_ACCEPTED. The receive handler completes a drop.
    int16_t dragTrackingHandler(int message, LRDrawable *window, int x, int y);
    int16_t dragReceiveHandler(LRDrawable *window, int x, int y, LRDropResult &result);
    // A drag of another program becomes the one scripts read (the
    // engine's own drag is left as it is); none when foreign is false.
    void setDragRef(bool foreign);
    // The engine's drag went out of its window (the global point lies
    // outside): the window system carries it on, to other programs or back
    // to the engine's windows, until the drop.
    void carryDragOut(int x, int y);
    // The engine's own drag ends, or goes to the window system: its
    // picture beside the pointer goes.
    void endOwnDrag();
    // While the engine carries its drag over its own windows its picture
    // is beside the pointer.
    void showOwnDragPicture();
    // The messages, signals and drawing that go on while the window
    // system carries a drag.
    void serviceDuringDrag();
    // The caret of the active field in the window, for an input method
    // (window coordinates): the offset in the composition, -1 for its
    // caret; PA_OFFSET_OUTSIDE_VIEW without an active field there.
    int16_t textServiceOffsetToPoint(LRDrawable *window, int32_t offset, LRRect &caret);

    void sendPendingMouseUp(uint16_t button);
    // The stack shown in a window record, and the window record of a
    // platform window among the open stacks.
    LRStack *stackOf(const LRDrawable *window);
    LRDrawable *windowRecordOf(const void *platformWindow);

    // The menu bars of the stack windows (LRMacMenubar.cpp): each
    // toplevel window shows its stack's menubar group, else the default
    // menu bar, in a bar above its content.
    void updateMenubar(bool force) override;
    // A chosen item: the menu (from 0) and the item at each level (from
    // 1); "menuPick" with the item's path goes to the menu's button.
    bool sendMenuPick(LRStack *stack, int menu, const std::vector<uint16_t> &path);
    // The command key of a menu bar item; true when one was chosen.
    bool pickMenuKey(LRStack *stack, char key) override;
    // The user pressed on a window's menu bar: "mouseDown" to its group.
    void menubarPressed(LRStack *stack);

    // The usable screen area (without the desktop's panels) and the menu
    // bar's height.
    LRRect screenRect;
    platform::Window *backdrop = nullptr; // behind every window, while there is a backdrop
    // A click in the backdrop: its message sent (queued while not
    // dispatching). False for any other event.
    bool backdropClick(const platform::Event &e, bool dispatch);
    // The application going to the background or coming back: palettes
    // hidden and shown again, "suspend" and "resume", the windows raised.
    // False for any other event.
    bool applicationEvent(const platform::Event &e, bool dispatch);
    uint16_t menuBarHeight = 0;

protected:
    // A display that makes the GUI application only when it first needs
    // it (the printing display, made at start-up before any interface).
    struct LazyGui {};
    explicit LRMacDisplay(LazyGui);
    platform::Surface &port();
    // The pen's half width, by which lines and frames move up and left.
    int penOffset() const { return lineWidth / 2; }
    // Device pixels per card pixel of the drawing: 1 on the screen, more
    // for a printed picture. Coordinates, pens, text and copies given in
    // card pixels are multiplied by it.
    int deviceScale = 1;
    int getDeviceScale() const override { return deviceScale; }
    platform::Rect deviceRect(const LRRect &rect) const;
    platform::Rect deviceRect(const platform::Rect &rect) const;
    void reservePaletteColors();
    void setPortColor(const LRColor &color, bool background);

    bool hasPalette = false;
    uint16_t targetDepth = 32;
    uint16_t screenDepth = 32;
    uint16_t lineWidth = 1;
    bool paletteFull = false;
    uint32_t channelMasks[3] = {0xFF0000, 0xFF00, 0xFF};
    uint16_t visualClass = 5;
    uint8_t paletteLockState = 0;
    uint8_t ink = INK_SRC_COPY;
    uint16_t blendComponent = kDefaultBlendComponent;
    bool backgroundColorMode = false;
    LRDrawable *themeTile = nullptr;
    int themeBrush = -1;
    LRDrawable *root = nullptr; // the target when none is set
    LRColor foreground;
    platform::Pattern fillPattern; // the pattern of the last fill style
    int16_t clipRegionX = 0;
    int16_t clipRegionY = 0;
    std::vector<LRColor> paletteEntries; // the platform palette's colours

    // Events kept for a later dispatching wait, oldest first.
    std::deque<platform::Event> queuedEvents;
    // The window with the keyboard focus, the one under the pointer and
    // the one drawn as frontmost.
    LRDrawable *activeWindow = nullptr;
    LRDrawable *eventWindow = nullptr;
    LRDrawable *hilitedWindow = nullptr;
    bool opened = false;
    bool pointerGrabbed = false;
    bool mouseDownPending = false;
    bool doubleClickPending = false;
    bool tripleClick = false;
    // Click counting: the last mouse up, the last counted click, its
    // button; the last poll of the mouse button; the next abort-key scan.
    uint32_t lastMouseUpTime = 0;
    bool haveMouseUp = false;
    int lastClickX = 0, lastClickY = 0;
    uint16_t lastClickButton = 1;
    double lastButtonPoll = 0;
    double nextAbortScan = 0;

private:
    bool ownDrag = false; // the engine's own drag follows the pressed mouse
    bool foreignDrag = false; // another program's drag is the current one
    bool ownDropDone = false; // the carried-out drag dropped on an engine window
    void handleKey(const platform::Event &event, bool dispatch, bool &abort);
    // A key that typed characters without a Mac Roman byte types them into
    // the active field as Unicode input; false when it goes the key way.
    bool typeUnicodeKey(const platform::Event &event, LRDrawable *window);
    uint16_t inputCharset = 0;
    void handleMouseDown(const platform::Event &event, bool dispatch);
    void handleMouseUp(const platform::Event &event, bool dispatch, bool &handled);
    // Whether the event is the abort key, and whether the script may be
    // stopped by it (else the interrupt request is noted).
    bool isAbortKey(const platform::Event &event);
};

// The content rectangle a zoom out gives a window whose content is given
// and whose title bar is that high: the maximum size on the screen holding
// most of the content (the usable area on the main screen, the first),
// at the window's place when it fits there, else near the area's corner.
platform::Rect zoomStandardState(const platform::Rect &content, int titleBar,
                                 const std::vector<platform::Screen> &screens, const platform::Rect &usable,
                                 int maxWidth, int maxHeight);

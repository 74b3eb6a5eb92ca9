// The display: one polymorphic object behind LRdisplay through which all
// drawing, windows, menus, clipboard and drag, cursors, colours, image
// buffers, events, timers and waiting pass. This platform-independent class
// serves alone when the engine runs without an interface; its pixmaps and
// image buffers are real memory surfaces, so images work from scripts.
//
// The virtual operations keep one fixed order; their numbers are noted.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/LRColor.h"
#include "core/LRGlobals.h"
#include "core/LRListNode.h"
#include "core/LRRect.h"
#include "core/LRTypes.h"
#include "core/LRColor.h"
#include "display/LRDisplayState.h"
#include "display/LRDrawable.h"
#include "display/LRImageBuffer.h"

class LRObject;
class LRParameter;
class LRExecContext;
class LRImage;
class LRField;
class LRStack;
struct LRFontMetrics;

using LRRegion = void *;
using LRCursor = void *;

// Fill styles of setFillStyle.
enum LRFillStyle : int {
    FS_SOLID = 1,
    FS_TILED = 2,
    FS_STIPPLED = 3,        // through the stipple, or 50 % gray without one
    FS_OPAQUE_STIPPLED = 4,
};

// The abstract drawing interface (operations 0-29), every body trivial.
// Line styles of setLineAttributes.
enum LRLineStyle : int {
    LINE_SOLID = 1,
    LINE_ON_OFF_DASH = 2,
    LINE_DOUBLE_DASH = 3, // dashes in the foreground, gaps in the background
};

class LRDisplayBase {
public:
    virtual ~LRDisplayBase() = default;                                                  // 0, 1
    virtual bool drawsCardBorders() { return true; }                                     // 2
    virtual void beginPrintCard(const LRRect &) {}                                       // 3
    virtual void endPrintCard() {}                                                       // 4
    virtual void setClip(const LRRect &) {}                                              // 5
    virtual void clearClip() {}                                                          // 6
    virtual uint16_t getDepth() { return 1; }                                            // 7
    virtual int32_t textWidth(LRFontMetrics *, const char *, uint32_t) { return 1; }     // 8
    virtual void setFont(const char *, uint16_t, uint16_t, LRFontMetrics *) {}           // 9
    virtual void setForeground(const LRColor &) {}                                       // 10
    virtual void setBackground(const LRColor &) {}                                       // 11
    virtual void setDashes(uint16_t, const uint8_t *, uint16_t) {}                       // 12
    virtual void setFillStyle(int, LRDrawable *, int16_t, int16_t) {}                    // 13
    virtual void setLineAttributes(uint16_t, int, int, int) {}                           // 14
    virtual void drawLine(int16_t, int16_t, int16_t, int16_t) {}                         // 15
    virtual void drawLines(const LRPoint *, uint16_t) {}                                 // 16
    virtual void drawSegments(const LRRect *, uint16_t) {}                               // 17
    virtual void drawString(int16_t, int16_t, const char *, uint32_t, LRFontMetrics *, bool) {} // 18
    virtual void drawRect(const LRRect &) {}                                             // 19
    virtual void fillRect(const LRRect &) {}                                             // 20
    virtual void fillRects(const LRRect *, uint16_t) {}                                  // 21
    virtual void fillPolygon(const LRPoint *, uint16_t) {}                               // 22
    virtual void drawRoundRect(const LRRect &, uint16_t) {}                              // 23
    virtual void fillRoundRect(const LRRect &, uint16_t) {}                              // 24
    virtual void drawArc(const LRRect &, int16_t, int16_t) {}                            // 25
    virtual void fillArc(const LRRect &, int16_t, int16_t) {}                            // 26
    virtual void drawImage(LRDrawable *, LRDrawable *, int16_t, int16_t, uint16_t, uint16_t, int16_t,
                           int16_t, LRDrawable *, uint8_t) {}                            // 27
    virtual void drawEPS(int16_t, int16_t, int16_t, double, double, const char *) {}     // 28
    virtual void drawPicture(const uint8_t *, uint32_t, const LRRect &, const LRRect &) {} // 29
};

// What a drop did with the dragged data.
enum LRDropResult : uint8_t {
    DR_NONE,   // nothing took it
    DR_COPIED, // taken, the source keeps it
    DR_MOVED,  // taken, the source gives it up
};

class LRDisplay : public LRDisplayBase {
public:
    LRDisplay();
    ~LRDisplay() override;
    LRDisplay(const LRDisplay &) = delete;
    LRDisplay &operator=(const LRDisplay &) = delete;

    // Without an interface text measures as it draws in a window: by the
    // font's widths from the platform's fonts.
    int32_t textWidth(LRFontMetrics *metrics, const char *text, uint32_t length) override; // 8
    // A stored picture plays into a pixmap drawn into without an interface
    // too (through the raster layer): an image's pixels are the picture.
    void drawPicture(const uint8_t *data, uint32_t length, const LRRect &frame, const LRRect &clip) override; // 29
    virtual void setStatus(const char *) {}                                              // 30
    // Pixmaps drawn into without an interface are the target's surface.
    virtual bool setDrawTarget(LRDrawable *target, uint16_t);                            // 31
    virtual void resetDrawTarget() { drawTarget = nullptr; }                             // 32
    virtual LRDrawable *getDrawTarget();                                                 // 33
    // Device pixels per card pixel of what is drawn now (a printed
    // picture has more than one).
    virtual int getDeviceScale() const { return 1; }
    // Whether this display puts cards on paper: what only the screen shows
    // (the caret) is left out.
    virtual bool isPrinter() const { return false; }
    virtual bool open() { return true; }                                                 // 34
    virtual bool close(bool) { return true; }                                            // 35
    virtual const char *getDisplayName() { return ""; }                                  // 36
    virtual void resetCursors() {}                                                       // 37
    virtual void setCursor(LRDrawable *, LRCursor) {}                                    // 38
    virtual void grabPointer() {}                                                        // 39
    virtual void ungrabPointer() {}                                                      // 40
    virtual uint16_t getWidth() { return 1; }                                            // 41
    virtual uint16_t getHeight() { return 1; }                                           // 42
    virtual uint16_t getWidthMM() { return 1; }                                          // 43
    virtual uint16_t getHeightMM() { return 1; }                                         // 44
    virtual uint16_t getMaxPoints() { return 32767; }                                    // 45
    virtual uint16_t getVisualClass() { return 1; }                                      // 46
    virtual void showWindow(LRDrawable *, bool) {}                                       // 47
    virtual void hideWindow(LRDrawable *) {}                                             // 48
    virtual void destroyWindow(LRDrawable *&) {}                                         // 49
    virtual void raiseWindow(LRDrawable *) {}                                            // 50
    virtual void iconifyWindow(LRDrawable *) {}                                          // 51
    virtual void uniconifyWindow(LRDrawable *) {}                                        // 52
    virtual void setWindowTitle(LRDrawable *, const char *) {}                           // 53
    virtual void setWindowColormap(LRDrawable *) {}                                      // 54
    virtual void sync(LRDrawable *) {}                                                   // 55
    virtual void flush(LRDrawable *) {}                                                  // 56
    virtual void beep() {}                                                               // 57
    virtual void setInputFocus(LRDrawable *) {}                                          // 58
    virtual void destroyPixmap(LRDrawable *&pixmap);                                     // 59
    // Called with each numbered pixmap as it is destroyed, so that whatever
    // borrowed it by its id lets go before it is freed.
    using PixmapGoneHook = void (*)(LRDrawable *pixmap);
    static void setPixmapGoneHook(PixmapGoneHook hook);
    virtual LRDrawable *createPixmap(uint16_t width, uint16_t height, uint16_t depth);   // 60
    // A 32-bit buffer's pixels become a new pixmap without a copy, the
    // buffer destroyed (and cleared); null, the buffer left, when its
    // layout is not a pixmap's.
    LRDrawable *adoptAsPixmap(LRImageBuffer *&image);
    virtual void *createBitmapFromData(uint16_t, uint16_t, const uint8_t *) { return dummyHandle(); } // 61
    // Rescales an image's pixmaps, mask and alpha buffer to the new size,
    // always from the unscaled ones (kept aside on the first resize);
    // back at the unscaled size those become current again.
    virtual void resizeImagePixmaps(LRDrawable *&image, LRDrawable *&mask, uint16_t width,
                                    uint16_t height, LRDrawable *&unscaledMask,
                                    LRDrawable *&unscaledImage, uint16_t unscaledWidth,
                                    uint16_t unscaledHeight, LRImageBuffer *&maskBuffer,
                                    LRImageBuffer *&alpha, LRImageBuffer *&unscaledAlpha,
                                    bool quality);                                       // 62
    virtual bool getWindowGeometry(LRDrawable *, LRRect &rect);                          // 63
    virtual bool getPixmapGeometry(LRDrawable *pixmap, uint16_t &width, uint16_t &height,
                                   uint16_t &depth);                                     // 64
    virtual uint16_t getTransferType(int) { return 4; }                                  // 65
    virtual bool hasTransferFormat(int, int) { return false; }                           // 66
    virtual void getTransferData(char *&data, uint32_t &length, LRDrawable *, int, int); // 67
    virtual LRImage *getTransferImage(LRDrawable *, int) { return nullptr; }             // 68
    virtual bool ownsTransfer(int) { return false; }                                     // 69
    virtual void getFlavorData(LRExecContext &, LRDrawable *, int, int) {}               // 70
    virtual bool exportTransferData(LRDrawable *, int, bool, const char *) { return false; } // 71
    virtual void releaseTransfer(int) {}                                                 // 72
    virtual bool exportFormat(LRDrawable *, int, int) { return false; }                  // 73
    virtual bool putFlavorData(LRDrawable *, int, int, LRStringRef) { return false; }    // 74
    virtual void startDrag() {}                                                          // 75
    // Ends a drag, the objects' part handed to LRdragtarget
    // (display/LRDragTarget.h): with a target stack, the drop there; what
    // the drop did with the data, for the program it came from.
    LRDropResult finishDrag(LRStack *target);
    // Ends the engine's drag dropped in another program, which moved or
    // copied the data.
    void finishDragElsewhere(bool moved);
    virtual void setScrollCopy(bool) {}                                                  // 76
    virtual void copyArea(LRDrawable *, LRDrawable *, int16_t, int16_t, uint16_t, uint16_t, int16_t,
                          int16_t, uint8_t) {}                                           // 77
    virtual void copyPlane(LRDrawable *, LRDrawable *, int16_t, int16_t, uint16_t, uint16_t,
                           int16_t, int16_t, uint8_t, uint32_t) {}                       // 78
    virtual LRImageBuffer *createImage(uint16_t depth, uint16_t width, uint16_t height, bool clear,
                                       uint8_t fill, bool withPixmap);                   // 79
    virtual void fixImageForDisplay(LRImageBuffer *) {}                                  // 80
    virtual void fixImageFromDisplay(LRImageBuffer *) {}                                 // 81
    virtual void destroyImage(LRImageBuffer *image);                                     // 82
    virtual LRImageBuffer *copyImage(const LRImageBuffer *image, bool invert);           // 83
    // Copies a part of the buffer (source x, y) to the draw target's
    // surface (destination x, y), clipped to both; a buffer of another
    // depth (1, 8 or 32 bits) is converted through its colours, one of
    // any other depth is refused.
    virtual void putImage(LRImageBuffer *image, int16_t sx, int16_t sy, int16_t dx, int16_t dy,
                          uint16_t width, uint16_t height);                              // 84
    // A buffer of the pixmap's depth holding its pixels at x, y (zero
    // outside it); a window or surfaceless target reads as 8-bit zeros.
    virtual LRImageBuffer *getImage(LRDrawable *drawable, int16_t x, int16_t y, uint16_t width,
                                    uint16_t height, bool);                              // 85
    virtual void setImageBitOrder(LRImageBuffer *) {}                                    // 86
    virtual LRCursor createCursor(LRDrawable *, LRDrawable *, uint16_t, uint16_t, int16_t, int16_t,
                                  const LRColor &, bool) { return dummyHandle(); }       // 87
    virtual void freeCursor(LRCursor) {}                                                 // 88
    virtual LRRegion createRegion() { return dummyHandle(); }                            // 89
    virtual void destroyRegion(LRRegion) {}                                              // 90
    virtual void unionRectWithRegion(const LRRect &, LRRegion, LRRegion) {}              // 91
    virtual void subtractRegion(LRRegion, LRRegion, LRRegion) {}                         // 92
    virtual void setClipRegionAt(LRRegion, int16_t, int16_t) {}                          // 93
    virtual void setClipRegion(LRRegion) {}                                              // 94
    virtual void setInk(uint8_t) {}                                                      // 95
    // A pixmap is numbered when its id is first asked for, and found by
    // that number until it is destroyed; other drawables answer 1.
    virtual uint32_t getPixmapId(LRDrawable *drawable);                                  // 96
    virtual bool pixmapFromId(uint32_t id, LRDrawable *&pixmap);                         // 97
    virtual bool windowFromId(uint32_t, LRDrawable *&window);                            // 98
    virtual void getBeepProperty(uint16_t, LRExecContext &ctxt);                         // 99
    virtual void setBeepProperty(uint16_t which, int32_t value);                         // 100
    virtual void getVendorString(LRExecContext &ctxt);                                   // 101
    virtual uint16_t getImageDepth() { return 32; }                                      // 102
    virtual LRDrawable *getRootDrawable();                                               // 103
    virtual LRImageBuffer *snapshot(LRRect &, LRDrawable *, LRImage *) { return nullptr; } // 104
    virtual void setBackdrop(const char *) {}                                            // 105
    virtual void removeBackdrop() {}                                                     // 106
    virtual void hideMenuBar() {}                                                        // 107
    virtual void hideTaskBar() {}                                                        // 108
    virtual void showMenuBar() {}                                                        // 109
    virtual void showTaskBar() {}                                                        // 110
    virtual void applyColormapLock() {}                                                  // 111
    virtual bool allocColorCell(LRColor &) { return true; }                              // 112
    virtual void releaseColorCell(LRColor &) {}                                          // 113
    virtual void queryColors(LRColor *, uint16_t) {}                                     // 114
    virtual void lookupColor(LRColor &) {}                                               // 115
    virtual void usePrivateColormap() {}                                                 // 116
    virtual void storeColors() {}                                                        // 117
    virtual void getPaletteColor(uint16_t, LRColor &) {}                                 // 118
    virtual bool allocNearestColor(LRColor &, bool) { return true; }                     // 119
    virtual void allocColor(LRColor &, bool) {}                                          // 120
    virtual void freeColor(LRColor &) {}                                                 // 121
    virtual void queryColor(LRColor &, bool) {}                                          // 122
    virtual LRColor *getAccentColors() { return nullptr; }                               // 123
    virtual void constrainWindowRect(LRRect &, bool, int) {}                             // 124
    virtual void handleUpdates() {}                                                      // 125
    // Whether the running script is to stop at once: without an interface
    // there is no keyboard to scan, so only the interrupt flag counts. The
    // abort checks of scripts ask it through readAbortKey
    // (script/LRAbortCheck.h) when their poll interval has passed.
    virtual bool checkAbortKey();                                                        // 126
    virtual void afterWindowRaised(LRDrawable *) {}                                      // 127
    virtual void afterWindowOpened(LRDrawable *) {}                                      // 128
    virtual void afterFocusSet() {}                                                      // 129
    // Without a pointer: the point of the last mouse event on the screen.
    virtual void queryMouse(int16_t &x, int16_t &y);                                     // 130
    // Without an interface there is no keyboard or mouse to read: the keys
    // and buttons are those of the last event, which only the click and
    // drag commands make.
    virtual uint8_t queryModifiers() { return LRmodifiers; }                             // 131
    virtual void setMouse(int16_t, int16_t) {}                                           // 132
    // Button 0 is any button.
    virtual bool getMouseButton(uint16_t button)                                         // 133
    {
        return button == 0 ? LRmousebuttons != 0 : button <= 16 && (LRmousebuttons >> (button - 1)) & 1;
    }
    virtual bool getMouseClick(uint16_t) { return false; }                               // 134
    // Runs the event loop for at most the given seconds; true when the
    // engine is quitting (or the user aborted).
    virtual bool wait(double seconds, bool dispatch, bool anyEvent);                     // 137
    virtual void flushEvents(int) {}                                                     // 138
    virtual void updateMenubar(bool force);                                              // 139
    virtual bool isTripleClick() { return false; }                                       // 140
    // Chooses the enabled item of the stack's menu bar whose command key
    // it is: "menuPick" goes out and the answer is true.
    virtual bool pickMenuKey(LRStack *, char) { return false; }
    virtual void queryKeysDown(LRExecContext &ctxt);                                     // 141
    virtual uint16_t getInputCharset() { return 0; }                                     // 142
    virtual void setInputCharset(uint16_t) {}                                            // 143
    virtual uint16_t getFontCharset(const char *) { return 0; }                          // 144
    virtual char *fontForCharset(uint16_t, const char *fontName);                        // 145
    virtual void commitTextInput() {}                                                    // 146
    virtual void openTextInput() {}                                                      // 147
    virtual void activateTextInput(bool) {}                                              // 148
    virtual void closeTextInput() {}                                                     // 149
    virtual void getPixelMasks(uint32_t &, uint32_t &, uint32_t &) {}                    // 150
    // The blend weight of the blend ink in following image copies, as a
    // 16-bit component (0 the destination, 65535 the source).
    virtual void setBlendColor(uint16_t) {}                                              // 151

    // Colour text: "r,g,b" (each 0-255), a palette number 1-256, a colour
    // name (any case, blanks ignored) or "#" with 1 to 4 hexadecimal digits
    // per component. The name receives (new[]) a copy of a name or "#"
    // text; whatever it held is freed first. The numeric forms leave the
    // pixel and flags to the caller.
    static bool parseColor(LRStringRef text, LRColor &color, char *&name);
    // The name and "#" forms alone.
    static bool parseColorName(LRStringRef text, LRColor &color);
    // One colour per line into count slots (flags 7); an empty line, and
    // every slot after the last line, is unset (flags 0). A bad line frees
    // the names made by this call and answers false.
    static bool parseColorList(LRStringRef text, LRColor *colors, char **names, uint16_t count);
    // Appends the colour as a line of a colour list: its name when it has
    // one, else "red,green,blue" of its 8-bit components.
    static void appendColorLine(std::string &lines, const LRColor &color, const char *name);
    // The colormap property: "fixed" unless the screen has a palette, else
    // one line per cell, the name it was set by or its components.
    bool getColormap(LRExecContext &ctxt);
    // Sets the palette from colour lines; false on a direct-colour screen
    // or a bad line.
    bool setColormap(LRStringRef text);
    // The colour names, one per line, in table order.
    static void getColorNames(LRExecContext &ctxt);
    // The colour of one pixel of a window: into out, or, without out, as
    // the pen colour (the brush colour with the command key).
    void pickColor(LRDrawable *window, int16_t x, int16_t y, LRColor *out);

    // One pixel of an image buffer at any depth; setting handles 1 (plane
    // 0), 8, 16 and 32 bits per pixel.
    static uint32_t getPixel(const LRImageBuffer *image, uint16_t x, uint16_t y);
    static void setPixel(LRImageBuffer *image, uint16_t x, uint16_t y, uint32_t value);
    void getChannelShifts(uint16_t &red, uint16_t &green, uint16_t &blue, uint16_t &redCount,
                          uint16_t &greenCount, uint16_t &blueCount) const;
    // An X11 geometry text =WIDTHxHEIGHT+X+Y, every part optional; fills
    // the parts given and keeps the others.
    bool parseGeometry(const char *text, LRRect &rect);
    // Before an image's pixmaps are remade scaled or turned: the first time
    // the current ones become the unscaled ones, later the current ones
    // (copies made from the unscaled ones) are destroyed; none is current
    // afterwards.
    void setAsideUnscaled(LRDrawable *&image, LRDrawable *&mask, LRImageBuffer *&alpha,
                          LRDrawable *&unscaledImage, LRDrawable *&unscaledMask,
                          LRImageBuffer *&unscaledAlpha);
    // Nearest-neighbour rescaling to the destination's size; both buffers
    // have the same bits per pixel.
    static void scaleImage(const LRImageBuffer *source, LRImageBuffer *destination);
    // Spline-filtered rescaling at 1, 8, 16 and 32 bits per pixel.
    void scaleImageFiltered(const LRImageBuffer *source, LRImageBuffer *destination);

    // The standard colours.
    const LRColor *getBlack() const { return &black; }
    const LRColor *getWhite() const { return &white; }
    const LRColor *getGray() const { return &gray; }
    const LRColor *getBackground() const { return &background; }

    // The engine's work of a turn of the wait: the messages due
    // (LRWindowEvents::sendDueMessages), the moves and the sockets' time
    // limits, lowering nextDue to the next; true when a message was sent.
    bool dispatchDueMessages(double &now, double &nextDue, bool dispatch);

    // The counted user signals become "signal" messages (the engine's
    // side of the wait does it, display/LRWaitTurn.h).
    void deliverSignals();

    bool stopWait = false;
    // Set while the click and drag commands simulate the mouse: the display
    // reports LRmodifiers instead of reading the keyboard.
    bool modifiersFromEvent = false;
    bool dragPending = false;
    bool dropAccepted = false;
    // The pattern the backdrop is filled with (the pattern cache's pixmap,
    // set by the backdrop property before setBackdrop), or null for its
    // colour.
    LRDrawable *backdropPattern = nullptr;

protected:
    // Pixmaps by the ids scripts have seen.
    std::unordered_map<uint32_t, LRDrawable *> namedPixmaps;
    uint32_t lastPixmapId = 0; // the id given to a pixmap last

    // The beep settings a device without sound keeps.
    int32_t beepLoudness = 100, beepPitch = 1440, beepDuration = 500;
    static void *dummyHandle() { return reinterpret_cast<void *>(uintptr_t(1)); }

    LRColor black;
    LRColor white;
    LRColor gray;
    LRRect clip;
    LRColor background;
    LRColor *colorTable = nullptr;
    char **colorNames = nullptr;
    int16_t *colorRefCounts = nullptr;
    uint16_t colorTableSize = 0;
    bool privateColormap = false;
    bool colorTableValid = false;
    uint16_t redShift = 16, greenShift = 8, blueShift = 0;
    uint16_t redBits = 8, greenBits = 8, blueBits = 8;
    LRDrawable *drawTarget = nullptr;
};

constexpr uint16_t LR_IMAGE_CURSOR = LR_CURSOR_COUNT;
// The number the shown cursor takes for the cursor "none" (entry 0, which
// hides the pointer).
constexpr uint16_t LR_NO_CURSOR = LR_CURSOR_COUNT + 1;



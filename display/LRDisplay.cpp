/*
 * Serves drawing, images, pixmaps and waiting for a display that has no windows. setDrawTarget
 * chooses where drawPicture and putImage write, and both do nothing unless that target has a
 * surface. Pixels move between surfaces and image buffers through clipCopy and then copyPixels, in
 * that order, since copyPixels checks no bounds. A pixmap gets an id only when one is asked for,
 * and destroyPixmap takes the id back. wait is the loop that drives due messages, signals and
 * outside activity until its deadline, a stop or the end of the program.
 */
#include "display/LRDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string>

#include "core/LRAllocationGuard.h"
#include "core/LRGlobals.h"
#include "core/LRNumbers.h"
#include "display/LRFont.h"
#include "display/LRScreenAnswers.h"
#include "display/LRWindowEvents.h"
#include "display/LRWaitTurn.h"
#include "display/mac/LRPictPlayer.h"
#include "script/LRPropertyList.h"
#include "platform/Raster.h"
#include "script/LRAbortCheck.h"
#include "script/LRExecContext.h"
#include "script/LRParameter.h"
#include "script/LRVariable.h"
#include "system/LRDisplayWait.h"
#include "system/LRPlatform.h"
#include "system/LRSocket.h"
#include "system/LRSystem.h"


// The root drawable of a display without windows.
static LRDrawable rootDrawable;

LRDisplay::LRDisplay()
{
    // Each 16-bit component is the pixel's 8-bit one doubled, 0xDC to 0xDCDC, so the two are
    // changed together. black needs only its flags, as an LRColor starts with pixel and components
    // at zero.
    white.pixel = 0xFFFFFF;
    white.red = white.green = white.blue = 0xFFFF;
    white.flags = 7;
    black.flags = 7;
    gray.red = gray.green = gray.blue = 0x8888;
    gray.pixel = 0x888888;
    gray.flags = 7;
    background.red = background.green = background.blue = 0xDCDC;
    background.pixel = 0xDCDCDC;
    background.flags = 7;
}

LRDisplay::~LRDisplay() = default;

int32_t LRDisplay::textWidth(LRFontMetrics *metrics, const char *text, uint32_t length)
{
    return measureText(metrics, text, length);
}

void LRDisplay::drawPicture(const uint8_t *data, uint32_t length, const LRRect &frame, const LRRect &clip)
{
    platform::Surface *surface = drawTarget != nullptr ? drawTarget->surface : nullptr;
    if (surface == nullptr || data == nullptr)
        return;
    // LRRect holds a corner and a size, while the player is given edges: x 10, y 20, width 30,
    // height 40 becomes 10, 20, 40, 60.
    auto edges = [](const LRRect &r) {
        return platform::Rect{r.x, r.y, r.x + r.width, r.y + r.height};
    };
    playPicture(*surface, data, length, edges(frame), edges(clip));
}

LRDrawable *LRDisplay::getDrawTarget()
{
    return drawTarget != nullptr ? drawTarget : &rootDrawable;
}

bool LRDisplay::setDrawTarget(LRDrawable *target, uint16_t)
{
    // The target is pointed to, not owned. Null is allowed: getDrawTarget then answers the root
    // drawable, and putImage and drawPicture draw nothing.
    drawTarget = target;
    return true;
}

LRDrawable *LRDisplay::getRootDrawable()
{
    return &rootDrawable;
}

// Pixmaps without an interface are memory surfaces, so that images can be
// drawn into and read back from scripts.
LRDrawable *LRDisplay::createPixmap(uint16_t width, uint16_t height, uint16_t depth)
{
    // Depth 0 asks for the display's own image depth.
    uint8_t d = depth == 0 ? uint8_t(getImageDepth()) : uint8_t(depth);
    platform::Surface *surface = new (std::nothrow) platform::Surface(width, height, d);
    // Null means the object itself could not be allocated, valid tells whether the surface can be
    // used; deleting null does nothing.
    if (surface == nullptr || !surface->valid()) {
        delete surface;
        return nullptr;
    }
    LRDrawable *pixmap = new LRDrawable;
    pixmap->kind = DK_PIXMAP;
    pixmap->surface = surface;
    return pixmap;
}

LRDrawable *LRDisplay::adoptAsPixmap(LRImageBuffer *&image)
{
    // The array is taken over as it lies, without conversion, so only 32-bit rows of exactly the
    // surface's own length will do. On a refusal the image stays with the caller unchanged.
    if (image == nullptr || image->pixmap != nullptr || image->data == nullptr || image->bitsPerPixel != 32 ||
        image->bytesPerRow != platform::Surface::rowBytesFor(image->width, 32))
        return nullptr;
    auto *surface = new (std::nothrow) platform::Surface(image->width, image->height, 32, image->data);
    if (surface == nullptr)
        return nullptr;
    // The surface has been handed the array, and clearing data keeps destroyImage from freeing it.
    // The caller's image becomes null, so only the pixmap is left to use.
    image->data = nullptr;
    destroyImage(image);
    image = nullptr;
    LRDrawable *pixmap = new LRDrawable;
    pixmap->kind = DK_PIXMAP;
    pixmap->surface = surface;
    return pixmap;
}

namespace {
// One hook serves all displays: setting another replaces it, and null turns it off.
LRDisplay::PixmapGoneHook pixmapGoneHook = nullptr;
}

void LRDisplay::setPixmapGoneHook(PixmapGoneHook hook)
{
    pixmapGoneHook = hook;
}

void LRDisplay::destroyPixmap(LRDrawable *&pixmap)
{
    // The root drawable is a static object and must not be deleted.
    if (pixmap == nullptr || pixmap == &rootDrawable)
        return;
    // The id is withdrawn first, so pixmapFromId no longer finds the pixmap, and then the hook
    // runs while pixmap and surface still exist. Pixmaps that were not given an id go without a
    // call to the hook.
    if (pixmap->id != 0) {
        namedPixmaps.erase(pixmap->id);
        if (pixmapGoneHook != nullptr)
            pixmapGoneHook(pixmap);
    }
    delete pixmap->surface;
    delete pixmap;
    pixmap = nullptr;
}

bool LRDisplay::getWindowGeometry(LRDrawable *, LRRect &rect)
{
    rect = LRRect{0, 0, 32, 32};
    return true;
}

bool LRDisplay::getPixmapGeometry(LRDrawable *pixmap, uint16_t &width, uint16_t &height, uint16_t &depth)
{
    if (pixmap != nullptr && pixmap->surface != nullptr) {
        width = pixmap->surface->getWidth();
        height = pixmap->surface->getHeight();
        depth = pixmap->surface->getDepth();
    } else {
        // Without a surface a fixed size is answered and the result is still true, so callers
        // cannot tell the two cases apart by it.
        width = 32;
        height = 32;
        depth = 8;
    }
    return true;
}

void LRDisplay::getTransferData(char *&data, uint32_t &length, LRDrawable *, int, int)
{
    // The caller receives a new[] array even though there is no data; its zero byte is not counted
    // in length.
    data = new char[1];
    data[0] = '\0';
    length = 0;
}

static LRImageBuffer *newImageBuffer(uint16_t depth, uint16_t width, uint16_t height, uint32_t bytesPerRow)
{
    // Widened before multiplying, so that a large image does not wrap at 32 bits where size_t is
    // wider. The pixels are left unset for the caller to fill.
    size_t size = size_t(bytesPerRow) * height;
    uint8_t *data = new (std::nothrow) uint8_t[size > 0 ? size : 1];
    if (data == nullptr)
        return nullptr;
    LRImageBuffer *image = new LRImageBuffer;
    image->width = width;
    image->height = height;
    image->depth = uint8_t(depth);
    image->bitsPerPixel = uint8_t(depth);
    image->bytesPerRow = bytesPerRow;
    image->data = data;
    return image;
}

LRImageBuffer *LRDisplay::createImage(uint16_t depth, uint16_t width, uint16_t height, bool clear,
                                      uint8_t fill, bool)
{
    // Rows are padded to whole 32-bit words: 33 pixels of 1 bit give (33 + 31) / 32 = 2 words, 8
    // bytes.
    uint32_t bytesPerRow = ((uint32_t(depth) * width + 31) / 32) * 4;
    LRImageBuffer *image = newImageBuffer(depth, width, height, bytesPerRow);
    if (image != nullptr && clear)
        memset(image->data, fill, size_t(bytesPerRow) * height);
    return image;
}

void LRDisplay::destroyImage(LRImageBuffer *image)
{
    if (image == nullptr)
        return;
    // An image with a pixmap frees that instead of data, so exactly one of the two is released
    // here.
    if (image->pixmap != nullptr)
        delete image->pixmap;
    else
        delete[] image->data;
    delete image;
}

LRImageBuffer *LRDisplay::copyImage(const LRImageBuffer *source, bool invert)
{
    LRImageBuffer *image = newImageBuffer(source->depth, source->width, source->height, source->bytesPerRow);
    if (image == nullptr)
        return nullptr;
    image->format = source->format;
    // newImageBuffer took the bits per pixel from the depth; sources where the two differ need
    // their own value back.
    image->bitsPerPixel = source->bitsPerPixel;
    size_t size = size_t(source->bytesPerRow) * source->height;
    if (invert) {
        // Inverts the stored bytes, row padding included, not the colours: in an 8-bit image
        // palette index 0 becomes 255.
        for (size_t i = 0; i < size; i++)
            image->data[i] = uint8_t(255 - source->data[i]);
    } else if (size > 0) {
        memcpy(image->data, source->data, size);
    }
    return image;
}

namespace {

// Copies a width x height block of pixels between two rows sets of the same
// bits per pixel (1, 8, 16 or 32); whole bytes are moved with memcpy.
void copyPixels(const uint8_t *from, uint32_t fromRow, int32_t fx, int32_t fy, uint8_t *to,
                uint32_t toRow, int32_t tx, int32_t ty, int32_t width, int32_t height, uint8_t bits)
{
    for (int32_t y = 0; y < height; y++) {
        const uint8_t *src = from + size_t(fy + y) * fromRow;
        uint8_t *dst = to + size_t(ty + y) * toRow;
        if (bits >= 8) {
            // memcpy needs source and target rows that do not overlap.
            size_t unit = bits / 8;
            memcpy(dst + size_t(tx) * unit, src + size_t(fx) * unit, size_t(width) * unit);
            continue;
        }
        for (int32_t x = 0; x < width; x++) {
            // The leftmost pixel is the highest bit of its byte: column 10 lies in byte 1 and is
            // reached by a shift of 7 - 2 = 5. On the target side only the one bit is changed, so
            // neighbours outside the block survive.
            bool on = (src[(fx + x) / 8] >> (7 - (fx + x) % 8)) & 1;
            uint8_t bit = uint8_t(0x80 >> ((tx + x) % 8));
            dst[(tx + x) / 8] = on ? uint8_t(dst[(tx + x) / 8] | bit) : uint8_t(dst[(tx + x) / 8] & ~bit);
        }
    }
}

// Clips a copy of width x height from (sx, sy) in a sw x sh area to (dx,
// dy) in a dw x dh area; false when nothing is left.
bool clipCopy(int32_t &sx, int32_t &sy, int32_t &dx, int32_t &dy, int32_t &width, int32_t &height,
              int32_t sw, int32_t sh, int32_t dw, int32_t dh)
{
    // Source and target move by the same amount, so pixels stay lined up. With sx -5, dx 0, width
    // 20, a source 10 wide and a target 20 wide, the shift is 5: sx becomes 0, dx 5, width 15, and
    // the limits below then cut the width to 10. The starts must be settled first, since those
    // limits are measured from them.
    int32_t shift = std::max({0, -sx, -dx});
    sx += shift, dx += shift, width -= shift;
    shift = std::max({0, -sy, -dy});
    sy += shift, dy += shift, height -= shift;
    width = std::min({width, sw - sx, dw - dx});
    height = std::min({height, sh - sy, dh - dy});
    return width > 0 && height > 0;
}

} // namespace

LRImageBuffer *LRDisplay::getImage(LRDrawable *drawable, int16_t x, int16_t y, uint16_t width,
                                   uint16_t height, bool)
{
    platform::Surface *surface = drawable != nullptr ? drawable->surface : nullptr;
    if (surface == nullptr) {
        // At 8 bits per pixel a row is the width rounded up to a multiple of 4: 5 becomes 8.
        uint32_t bytesPerRow = (uint32_t(width) + 3) & ~3u;
        LRImageBuffer *image = newImageBuffer(8, width, height, bytesPerRow);
        if (image != nullptr)
            memset(image->data, 0, size_t(bytesPerRow) * height);
        return image;
    }
    // Cleared first because the request may reach past the surface: the image keeps the size asked
    // for, and what lies outside stays 0.
    LRImageBuffer *image = createImage(surface->getDepth(), width, height, true, 0, false);
    if (image == nullptr)
        return nullptr;
    int32_t sx = x, sy = y, dx = 0, dy = 0, w = width, h = height;
    if (clipCopy(sx, sy, dx, dy, w, h, surface->getWidth(), surface->getHeight(), width, height))
        copyPixels(surface->getData(), surface->getRowBytes(), sx, sy, image->data, image->bytesPerRow,
                   dx, dy, w, h, surface->getDepth());
    return image;
}

namespace {

// The colour (0x00RRGGBB) of a pixel value of a buffer of 1, 8 or 32 bits.
uint32_t colorOfValue(uint32_t value, uint8_t bitsPerPixel)
{
    // A set bit is black and a clear one white; in the default case the top byte is dropped.
    switch (bitsPerPixel) {
    case 1: return value != 0 ? 0x000000 : 0xFFFFFF;
    case 8: return platform::standardPalette()[value & 0xFF];
    default: return value & 0xFFFFFF;
    }
}

bool convertibleDepth(uint8_t bitsPerPixel)
{
    return bitsPerPixel == 1 || bitsPerPixel == 8 || bitsPerPixel == 32;
}

} // namespace

void LRDisplay::putImage(LRImageBuffer *image, int16_t sx, int16_t sy, int16_t dx, int16_t dy,
                         uint16_t width, uint16_t height)
{
    platform::Surface *surface = drawTarget != nullptr ? drawTarget->surface : nullptr;
    if (image == nullptr || surface == nullptr || image->data == nullptr)
        return;
    uint8_t bits = image->bitsPerPixel == 24 ? 32 : image->bitsPerPixel;
    // Buffers of other depths than the target's are converted pixel by
    // pixel through their colours; depths without a colour model are left.
    bool same = surface->getDepth() == bits;
    if (!same && (!convertibleDepth(bits) || !convertibleDepth(surface->getDepth())))
        return;
    int32_t x0 = sx, y0 = sy, x1 = dx, y1 = dy, w = width, h = height;
    if (!clipCopy(x0, y0, x1, y1, w, h, image->width, image->height, surface->getWidth(),
                  surface->getHeight()))
        return;
    if (same) {
        copyPixels(image->data, image->bytesPerRow, x0, y0, surface->getData(), surface->getRowBytes(),
                   x1, y1, w, h, bits);
        return;
    }
    // Clipping has made the source coordinates non-negative and kept them inside the image, so the
    // casts to 16 bits lose nothing.
    for (int32_t y = 0; y < h; y++)
        for (int32_t x = 0; x < w; x++)
            surface->setColor(x1 + x, y1 + y,
                              colorOfValue(getPixel(image, uint16_t(x0 + x), uint16_t(y0 + y)), bits));
}

uint32_t LRDisplay::getPixmapId(LRDrawable *drawable)
{
    // 1 is the answer for whatever is not a pixmap with a surface.
    if (drawable == nullptr || drawable->kind != DK_PIXMAP || drawable->surface == nullptr)
        return 1;
    // Numbered at the first request and the same from then on. The map keeps a plain pointer
    // without owning the pixmap, which is why destroyPixmap has to erase the entry.
    if (drawable->id == 0) {
        drawable->id = ++lastPixmapId;
        namedPixmaps[drawable->id] = drawable;
    }
    return drawable->id;
}

bool LRDisplay::pixmapFromId(uint32_t id, LRDrawable *&pixmap)
{
    auto found = namedPixmaps.find(id);
    // An unknown id, or one whose pixmap was destroyed, gives null and false.
    pixmap = found != namedPixmaps.end() ? found->second : nullptr;
    return pixmap != nullptr;
}

bool LRDisplay::windowFromId(uint32_t, LRDrawable *&window)
{
    // The root drawable stands for whatever window id is given.
    window = &rootDrawable;
    return true;
}

// Without a sound device the beep settings are kept and read back.
void LRDisplay::getBeepProperty(uint16_t which, LRExecContext &ctxt)
{
    switch (which) {
    case P_BEEP_LOUDNESS: ctxt.setInt(beepLoudness); break;
    case P_BEEP_PITCH: ctxt.setInt(beepPitch); break;
    case P_BEEP_DURATION: ctxt.setInt(beepDuration); break;
    default: ctxt.clear(); break;
    }
}

void LRDisplay::setBeepProperty(uint16_t which, int32_t value)
{
    // For pitch and duration -1 stands for 1440 and 500, and other values are kept unchecked.
    // Loudness is held to 0 to 100, so -1 there becomes 0.
    switch (which) {
    case P_BEEP_LOUDNESS: beepLoudness = std::clamp(value, 0, 100); break;
    case P_BEEP_PITCH: beepPitch = value == -1 ? 1440 : value; break;
    case P_BEEP_DURATION: beepDuration = value == -1 ? 500 : value; break;
    default: break;
    }
}

void LRDisplay::getVendorString(LRExecContext &ctxt)
{
    ctxt.clear();
}

bool LRDisplay::checkAbortKey()
{
    // A script busy in a loop takes up a terminate request here.
    serviceSignalRequests();
    return LRinterrupt != 0;
}

bool readAbortKey()
{
    // False while there is no display.
    return LRdisplay != nullptr && LRdisplay->checkAbortKey();
}

bool waitForAnyEvent(double seconds)
{
    // Needs LRdisplay to be set. The answer is that of wait: true means the program is quitting,
    // not that an event came.
    return LRdisplay->wait(seconds, false, true);
}

void LRDisplay::queryKeysDown(LRExecContext &ctxt)
{
    ctxt.clear();
}

char *LRDisplay::fontForCharset(uint16_t, const char *fontName)
{
    if (fontName == nullptr)
        return nullptr;
    size_t n = strlen(fontName);
    // A new[] copy, zero byte included, which the caller owns.
    char *copy = new char[n + 1];
    memcpy(copy, fontName, n + 1);
    return copy;
}

void LRDisplay::updateMenubar(bool)
{
    // Menu bar groups and menu buttons are not built yet: there is no menu
    // to build.
}

bool LRDisplay::dispatchDueMessages(double &now, double &nextDue, bool dispatch)
{
    // Only messages sent here count in the answer; moves and sockets merely affect the times.
    bool sent = LRwindowevents != nullptr && LRwindowevents->sendDueMessages(now, nextDue, dispatch);
    if (LRwaitturn != nullptr && LRwaitturn->objectsMoving())
        LRwaitturn->stepMoves(now, nextDue);
    if (LRnsockets > 0) {
        double socketDue = checkSocketTimeouts(now);
        // A socket may bring the next due time forward but not put it off, so wait does not sleep
        // past a timeout.
        if (socketDue < nextDue)
            nextDue = socketDue;
    }
    return sent;
}

bool LRDisplay::wait(double seconds, bool dispatch, bool anyEvent)
{
    // The depth counts the waits running inside one another.
    struct Depth {
        // Tied to the scope, so the depth is taken back on each return below and also when an
        // exception passes through.
        Depth() { LRdisplaystate.enterWait(); }
        ~Depth() { LRdisplaystate.leaveWait(); }
    } depth;
    stopWait = false;
    double now = updateCurrentTime();
    // Zero or negative seconds put the deadline at now, so due work is still handled once before
    // returning.
    double deadline = now + (seconds > 0 ? seconds : 0);
    while (true) {
        // Starts again from the deadline each round, as a due time from the last round may have
        // been dealt with.
        double nextDue = deadline;
        bool dispatched = false;
        runGuarded([&] { dispatched = dispatchDueMessages(now, nextDue, dispatch); });
        runGuarded([&] {
            deliverSignals();
            serviceSignalRequests();
        });
        if (LRquitting)
            return true;
        bool activity = false;
        if (now < nextDue) {
            // Sleeps at most until the next due time: with the deadline 10 seconds off and a
            // message due in 2, it waits up to 2 and goes round again. After a message was sent it
            // only polls, since that message may have made new work due.
            runGuarded([&] { activity = waitForActivity(dispatched ? 0.0 : nextDue - now); });
            now = updateCurrentTime();
        }
        // Without anyEvent, messages and activity do not end the wait; only the deadline, stopWait
        // or quitting does.
        if (now >= deadline || (anyEvent && (dispatched || activity)))
            return false;
        // Looked at after the round's work, so a stop set by a message or signal takes effect in
        // that same round.
        if (stopWait)
            return false;
    }
}

void LRDisplay::queryMouse(int16_t &x, int16_t &y)
{
    // The mouse is kept relative to its stack's window, so the window's corner is added: 20 in a
    // window at x 100 gives 120.
    LRRect window = LRmousestack != nullptr ? stackWindowRect(LRmousestack) : LRRect{};
    x = int16_t(LRmousex + window.x);
    y = int16_t(LRmousey + window.y);
}

void LRDisplay::deliverSignals()
{
    // Signals are left alone while there is no LRwaitturn to take them.
    if (LRwaitturn != nullptr)
        LRwaitturn->deliverSignals();
}

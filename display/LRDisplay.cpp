#include "display/LRDisplay.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <new>
#include <string>

#include "core/LREngine.h"
#include "core/LRGlobals.h"
#include "core/LRNumbers.h"
#include "objects/LRObject.h"
#include "platform/Raster.h"
#include "script/LRExecContext.h"
#include "script/LRParameter.h"
#include "script/LRVariable.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"
#include "system/LRPlatform.h"
#include "system/LRSystem.h"

uint16_t LRmovespeed = 200;
uint16_t LRsyncrate = 9;
int16_t LRclickx = 0;
int16_t LRclicky = 0;
bool LRinterruptrequested = false;

// The root drawable of a display without windows.
static LRDrawable rootDrawable;

LRDisplay::LRDisplay()
{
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

LRDisplay::~LRDisplay()
{
    while (!pendingMessages.empty())
        removeMessage(pendingMessages.size() - 1, true);
}

LRDrawable *LRDisplay::getDrawTarget()
{
    return &rootDrawable;
}

LRDrawable *LRDisplay::getRootDrawable()
{
    return &rootDrawable;
}

// Pixmaps without an interface are memory surfaces, so that images can be
// drawn into and read back from scripts.
LRDrawable *LRDisplay::createPixmap(uint16_t width, uint16_t height, uint16_t depth)
{
    uint8_t d = depth == 0 ? uint8_t(getImageDepth()) : uint8_t(depth);
    platform::Surface *surface = new (std::nothrow) platform::Surface(width, height, d);
    if (surface == nullptr || !surface->valid()) {
        delete surface;
        return nullptr;
    }
    LRDrawable *pixmap = new LRDrawable;
    pixmap->kind = DK_PIXMAP;
    pixmap->surface = surface;
    return pixmap;
}

void LRDisplay::destroyPixmap(LRDrawable *&pixmap)
{
    if (pixmap == nullptr || pixmap == &rootDrawable)
        return;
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
        width = 32;
        height = 32;
        depth = 8;
    }
    return true;
}

void LRDisplay::getTransferData(char *&data, uint32_t &length, LRDrawable *, int, int)
{
    data = new char[1];
    data[0] = '\0';
    length = 0;
}

static LRImageBuffer *newImageBuffer(uint16_t depth, uint16_t width, uint16_t height, uint32_t bytesPerRow)
{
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
    image->bitsPerPixel = source->bitsPerPixel;
    size_t size = size_t(source->bytesPerRow) * source->height;
    if (invert) {
        for (size_t i = 0; i < size; i++)
            image->data[i] = uint8_t(255 - source->data[i]);
    } else if (size > 0) {
        memcpy(image->data, source->data, size);
    }
    return image;
}

LRImageBuffer *LRDisplay::getImage(LRDrawable *, int16_t, int16_t, uint16_t width, uint16_t height, bool)
{
    uint32_t bytesPerRow = (uint32_t(width) + 3) & ~3u;
    LRImageBuffer *image = newImageBuffer(8, width, height, bytesPerRow);
    if (image != nullptr)
        memset(image->data, 0, size_t(bytesPerRow) * height);
    return image;
}

bool LRDisplay::pixmapFromId(uint32_t, LRDrawable *&pixmap)
{
    pixmap = &rootDrawable;
    return true;
}

bool LRDisplay::windowFromId(uint32_t, LRDrawable *&window)
{
    window = &rootDrawable;
    return true;
}

void LRDisplay::getBeepProperty(uint16_t, LRExecContext &ctxt)
{
    ctxt.clear();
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

namespace {

// The abort checks between two looks at the clock, and the least time
// between two polls of the display for the abort key.
constexpr uint32_t kAbortChecksPerClockRead = 1024;
constexpr int64_t kAbortPollNanoseconds = 50'000'000;

} // namespace

bool LRDisplay::pollAbortKey()
{
    abortCountdown = kAbortChecksPerClockRead;
    int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count();
    if (now - lastAbortPoll < kAbortPollNanoseconds)
        return false;
    lastAbortPoll = now;
    return checkAbortKey();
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
    char *copy = new char[n + 1];
    memcpy(copy, fontName, n + 1);
    return copy;
}

void LRDisplay::updateMenubar(bool)
{
    // Menu bar groups and menu buttons are not built yet: there is no menu
    // to build.
}

uint16_t LRwaitdepth = 0;

bool LRDisplay::wait(double seconds, bool dispatch, bool anyEvent)
{
    // The depth counts the waits running inside one another.
    struct Depth {
        Depth() { LRwaitdepth++; }
        ~Depth() { LRwaitdepth--; }
    } depth;
    stopWait = false;
    double now = updateCurrentTime();
    double deadline = now + (seconds > 0 ? seconds : 0);
    while (true) {
        double nextDue = deadline;
        bool dispatched = dispatchDueMessages(now, nextDue, dispatch);
        deliverSignals();
        serviceSignalRequests();
        if (LRquitting)
            return true;
        bool activity = false;
        if (now < nextDue) {
            activity = waitForActivity(dispatched ? 0.0 : nextDue - now);
            now = updateCurrentTime();
        }
        if (now >= deadline || (anyEvent && (dispatched || activity)))
            return false;
        if (stopWait)
            return false;
    }
}

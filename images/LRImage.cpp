/*
 * Keeps an image control's decoded pixmaps in step with its life as a control. The first open may
 * build them and the last close frees them, while resizing rescales them and reopening makes them
 * afresh. With several frames, the image's own pixmap and mask pointers stand for those of the
 * current frame, so freeing and frame changes must treat them as shared. Objects using the image
 * as an icon are kept in a list and told when its frame changes or it is destroyed.
 */
#include "images/LRImage.h"
#include "images/LRDecodedPictures.h"

#include <algorithm>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "images/LRImageSelection.h"
#include "images/LRPatternCache.h"
#include "objects/LRGlobalProperties.h"
#include "platform/Raster.h"

uint16_t LRpaintcompression = PC_RLE;

LRImage::LRImage()
{
    flags &= ~(F_SHOW_BORDER | F_TRAVERSAL_ON);
}

// The copy takes the stored picture and its settings, but no frames, pixmaps or users, so it has
// to decode its own picture.
LRImage::LRImage(const LRImage &other)
    : LRControl(other), blocks(other.blocks), storedMask(other.storedMask), xhot(other.xhot),
      yhot(other.yhot), angle(other.angle), blendLevel(other.blendLevel),
      resizeQuality(other.resizeQuality), storedWidth(other.storedWidth),
      storedHeight(other.storedHeight), repeatCount(other.repeatCount), fileName(other.fileName)
{
    state &= ~IS_EDITED;
}

namespace {

// Frees what the display made once the display itself is gone (the engine
// shutting down): the heap buffers it hands out.
void freeBufferWithoutDisplay(LRImageBuffer *&buffer)
{
    if (buffer != nullptr) {
        delete[] buffer->data;
        delete buffer;
        buffer = nullptr;
    }
}

} // namespace

// The caller's pointer is nulled, so a second call on it does nothing.
void freePixmapWithoutDisplay(LRDrawable *&pixmap)
{
    if (pixmap != nullptr) {
        delete pixmap->surface;
        delete pixmap;
        pixmap = nullptr;
    }
}

LRImage::~LRImage()
{
    // A selection goes without drawing: the image's card may be going too.
    forgetSelectImage(this);
    LRDecodedPictures::forget(this);
    // Only the close that starts with a count of 1 lets the pixmaps go, so every open must be
    // undone.
    while (openCount != 0)
        close();
    forgetSupplied();
    forgetPaintImage(this);
    if (LRpatterncache != nullptr)
        LRpatterncache->imageDeleted(this);
    // Users are told from the last to the first; they drop their reference.
    while (!users.empty()) {
        // The user leaves the list before it is told, so a removeUser call made in response finds
        // nothing to erase.
        LRListNode *user = users.back();
        users.pop_back();
        user->iconDeleted();
    }
    if (LRdisplay != nullptr) {
        freePixmaps();
        return;
    }
    for (LRImageFrame &frame : frames) {
        // The image's pointers may be the current frame's own; clearing them here keeps the loops
        // below from freeing the same memory twice.
        if (frame.imagePixmap == imagePixmap)
            imagePixmap = nullptr, maskPixmap = nullptr, maskBuffer = nullptr;
        freeBufferWithoutDisplay(frame.mask);
        freePixmapWithoutDisplay(frame.maskPixmap);
        freePixmapWithoutDisplay(frame.imagePixmap);
    }
    for (LRDrawable **pixmap : {&imagePixmap, &maskPixmap, &unscaledImage, &unscaledMask})
        freePixmapWithoutDisplay(*pixmap);
    for (LRImageBuffer **buffer : {&maskBuffer, &alphaBuffer, &unscaledAlpha})
        freeBufferWithoutDisplay(*buffer);
}

void LRImage::open()
{
    LRControl::open();
    // The base class has already counted this open, so 1 means the first. Without either buffering
    // setting the pixmaps stay unmade here.
    if (openCount == 1 && imagePixmap == nullptr &&
        (LRbufferhiddenimages != 0 || getFlag(IF_ALWAYS_BUFFER)))
        openPixmaps();
    else if (openCount == 1 && frames.size() > 1)
        state |= IS_ANIMATION_ARMED; // frames decoded on import
}

void LRImage::close()
{
    endSelection();
    if (getStateBit(IS_MAGNIFIED))
        closeMagnifier(true);
    // Tested before the base class lowers the count, so 1 means the last close.
    if (openCount == 1 && imagePixmap != nullptr && LRdisplay != nullptr)
        closePixmaps();
    LRControl::close();
}

void LRImage::setRect(const LRRect &newRect)
{
    LRRect next = newRect;
    // An image of several frames can be moved but keeps its size: a 50 by 40 one given a 200 by
    // 100 rectangle takes only the new position.
    if (frames.size() > 1) {
        next.width = rect.width;
        next.height = rect.height;
    }
    bool resized = next.width != rect.width || next.height != rect.height;
    rect = next;
    if (resized && imagePixmap != nullptr && !(getStateBit(CS_SIZING) && getStateBit(IS_EDITED)))
        rescale();
}

LRControl *LRImage::clone(bool attachIt, int placement)
{
    // The copy is made from the stored blocks, so pending edits must reach them first.
    flushEdits();
    LRImage *copy = new LRImage(*this);
    if (attachIt)
        copy->attach(placement);
    return copy;
}

bool LRImage::intersectsRect(const LRRect &area)
{
    if (!getFlag(F_VISIBLE) && !LRshowinvisibles)
        return false;
    int32_t left = std::max<int32_t>(area.x, rect.x), top = std::max<int32_t>(area.y, rect.y);
    int32_t right = std::min<int32_t>(area.x + area.width, rect.x + rect.width);
    int32_t bottom = std::min<int32_t>(area.y + area.height, rect.y + rect.height);
    if (left >= right || top >= bottom)
        return false;
    // Only a one-pixel area, such as a mouse position, is tested against the mask; a larger one
    // hits on overlap alone.
    if (area.width > 1 || area.height > 1 || maskBuffer == nullptr)
        return true;
    int32_t x = area.x - rect.x, y = area.y - rect.y;
    // The mask can be smaller than the rectangle; points beyond it miss.
    if (x >= maskBuffer->width || y >= maskBuffer->height)
        return false;
    return LRDisplay::getPixel(maskBuffer, uint16_t(x), uint16_t(y)) != 0;
}

void LRImage::removeUser(LRListNode *user)
{
    auto found = std::find(users.begin(), users.end(), user);
    if (found != users.end())
        users.erase(found);
}

void LRImage::reopen(bool clearFormat)
{
    if (clearFormat)
        flags &= ~(IF_TRUE_COLOR | IF_FORMAT);
    if (openCount == 0) {
        pictureChanged();
        return;
    }
    uint8_t count = openCount;
    LRRect before = rect;
    // These bits and the mouse control are saved because closing may lose them.
    uint32_t kept = state & (uint32_t(CS_PRESSED) | CS_SELECTED | CS_KFOCUSED | CS_NO_MESSAGES);
    bool mouse = LRmousecontrol == this;
    state &= ~CS_SELECTED;
    while (openCount != 0)
        close();
    bool always = getFlag(IF_ALWAYS_BUFFER);
    // Forced on so that the first open below builds the pixmaps at once, whatever the image's own
    // setting.
    setFlag(IF_ALWAYS_BUFFER, true);
    while (openCount < count)
        open();
    setFlag(IF_ALWAYS_BUFFER, always);
    state |= kept;
    if (mouse)
        LRcontrolstate.setMouseControl(this);
    pictureChanged();
    // Opening may change the rectangle, so the old and new areas are both redrawn.
    LRRect both = before;
    rectUnion(both, before, rect);
    redraw(both, true);
}

void LRImage::pictureChanged()
{
    if (LRpatterncache != nullptr)
        LRpatterncache->imageChanged(this);
}

void LRImage::setCurrentFrame(int32_t frame)
{
    int32_t count = int32_t(frames.size());
    if (count == 0 || frame == currentFrame)
        return;
    if (frame < 0 || frame >= count) {
        // Zero repeats left stops at the end, and a negative count never runs down. With 2 left,
        // the first wrap goes on and the second leaves the shown frame in place.
        if (repeatsLeft == 0)
            return;
        if (getFlag(IF_PALINDROME)) {
            palindromeBackwards = !palindromeBackwards;
            // The end frame is not shown twice: with 4 frames, passing frame 3 goes to 2, and
            // passing frame 0 goes to 1.
            frame = palindromeBackwards ? count - 2 : 1;
        } else {
            frame = frame < 0 ? count - 1 : 0;
        }
        if (repeatsLeft > 0 && --repeatsLeft == 0)
            return;
    }
    // Needed for a palindrome of one frame, where the turn gives -1 or 1.
    frame = std::clamp(frame, int32_t(0), count - 1);
    currentFrame = int16_t(frame);
    LRImageFrame &shown = frames[size_t(frame)];
    maskBuffer = shown.mask;
    maskPixmap = shown.maskPixmap;
    imagePixmap = shown.imagePixmap;
    for (auto user = users.rbegin(); user != users.rend(); ++user)
        (*user)->iconChanged();
    redraw(rect, true);
}

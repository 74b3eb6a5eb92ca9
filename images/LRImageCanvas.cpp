// An image's canvas: cropping and extending it, turning the picture by its
// angle and scaling it to its rectangle, always from the unscaled pixels,
// and freeing pixmaps and stored data.
#include <algorithm>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "images/LRImage.h"
#include "images/LRDecodedPictures.h"
#include "platform/Raster.h"

namespace {

// The buffer scaled to width x height (nearest neighbour), or itself.
LRImageBuffer *scaledTo(LRImageBuffer *buffer, uint16_t width, uint16_t height)
{
    // The buffer passed in is used up: it is either handed back or destroyed below, so callers
    // keep only the result. Null passes through, which lets a failed rotateBitmap be nested
    // directly in the call.
    if (buffer == nullptr || (buffer->width == width && buffer->height == height))
        return buffer;
    LRImageBuffer *out = LRdisplay->createImage(buffer->bitsPerPixel, width, height, true, 0, false);
    if (out != nullptr)
        LRDisplay::scaleImage(buffer, out);
    // The old buffer goes even when the new one could not be made; the caller then gets null and
    // has nothing left to free.
    LRdisplay->destroyImage(buffer);
    return out;
}

} // namespace

// Copies a part of one pixmap into another of the same depth.
void copyPixmapPart(LRDrawable *from, LRDrawable *to, int16_t sx, int16_t sy, int16_t dx, int16_t dy,
                    uint16_t width, uint16_t height)
{
    // The part travels through an intermediate buffer. If it can't be read, the target pixmap
    // stays as it was.
    LRImageBuffer *part = LRdisplay->getImage(from, sx, sy, width, height, false);
    if (part == nullptr)
        return;
    LRdisplay->setDrawTarget(to, 0);
    LRdisplay->putImage(part, 0, 0, dx, dy, width, height);
    LRdisplay->resetDrawTarget();
    LRdisplay->destroyImage(part);
}

// The caller owns the pixmap returned; null means there was no source surface or no new pixmap.
LRDrawable *copyOfPixmap(LRDrawable *from)
{
    if (from == nullptr || from->surface == nullptr)
        return nullptr;
    platform::Surface *s = from->surface;
    LRDrawable *copy = LRdisplay->createPixmap(s->getWidth(), s->getHeight(), s->getDepth());
    if (copy != nullptr)
        copyPixmapPart(from, copy, 0, 0, 0, 0, s->getWidth(), s->getHeight());
    return copy;
}

// Where rect and the stored picture differ in size, finds which pixels show and where. The left
// and top edges stay aligned unless CS_SIZE_LEFT or CS_SIZE_TOP aligns the opposite ones. With
// CS_SIZE_LEFT, a stored width of 100 and rect.x 10, a rect 80 wide shows from sourceX 20 at x 10,
// and a rect 120 wide shows the whole width at x 30.
void LRImage::getDisplayedPart(LRRect &part, int16_t &sourceX, int16_t &sourceY) const
{
    part = rect;
    sourceX = sourceY = 0;
    if (rect.width != storedWidth) {
        if (getStateBit(CS_SIZE_LEFT)) {
            if (rect.width > storedWidth)
                part.x = int16_t(rect.x + rect.width - storedWidth);
            else
                sourceX = int16_t(storedWidth - rect.width);
        }
        part.width = std::min(rect.width, storedWidth);
    }
    if (rect.height != storedHeight) {
        if (getStateBit(CS_SIZE_TOP)) {
            if (rect.height > storedHeight)
                part.y = int16_t(rect.y + rect.height - storedHeight);
            else
                sourceY = int16_t(storedHeight - rect.height);
        }
        part.height = std::min(rect.height, storedHeight);
    }
}

int16_t centredOrigin(int16_t origin, uint16_t oldSize, uint16_t newSize)
{
    // Arithmetic halving: -1 / 2 is -1.
    return int16_t(origin + ((int32_t(oldSize) - newSize) >> 1) + ((oldSize % 2) && !(newSize % 2) ? 1 : 0));
}

// Gives the picture a new canvas without scaling it. With an area, in the same coordinates as
// rect, the canvas becomes that area and rect follows; with null, it becomes the current rect and
// keeps the part that getDisplayedPart reports.
void LRImage::crop(const LRRect *area)
{
    LRRect old = rect;
    uint16_t width = rect.width, height = rect.height;
    if (area != nullptr) {
        if (imagePixmap == nullptr)
            makePixmaps();
        width = area->width < 2 ? 1 : area->width;
        height = area->height < 2 ? 1 : area->height;
    }
    // The product is taken in 64 bits because two 16-bit sizes can overflow an int. Without
    // pixmaps there is nothing to copy, and just the stored size is recorded.
    if (imagePixmap == nullptr || imagePixmap->surface == nullptr ||
        uint64_t(width) * height > LR_MAX_IMAGE_PIXELS) {
        storedWidth = width;
        storedHeight = height;
        return;
    }
    LRDrawable *newImage = LRdisplay->createPixmap(width, height, 0);
    LRDrawable *newMask = LRdisplay->createPixmap(width, height, 1);
    // Both new pixmaps must exist before the old ones are touched, so a failed allocation leaves
    // the picture and its stored size unchanged.
    if (newImage == nullptr || newMask == nullptr) {
        LRdisplay->destroyPixmap(newImage);
        LRdisplay->destroyPixmap(newMask);
        return;
    }
    int16_t sx = 0, sy = 0, dx = 0, dy = 0;
    uint16_t w = storedWidth, h = storedHeight;
    if (area != nullptr) {
        // On each axis at most one of source and target offset is nonzero. With old.x 10, an area
        // at 15 skips 5 source columns, and an area at 4 leaves 6 empty columns before the
        // picture.
        int32_t offX = int32_t(area->x) - old.x, offY = int32_t(area->y) - old.y;
        sx = int16_t(std::max(offX, 0)), dx = int16_t(std::max(-offX, 0));
        sy = int16_t(std::max(offY, 0)), dy = int16_t(std::max(-offY, 0));
    } else {
        LRRect part;
        getDisplayedPart(part, sx, sy);
        // getDisplayedPart answers in rect's coordinates, while the new canvas starts at 0, so
        // rect's origin is taken off.
        dx = int16_t(part.x - rect.x), dy = int16_t(part.y - rect.y);
        w = part.width, h = part.height;
    }
    // A picture without a mask is opaque wherever it has pixels.
    LRImageBuffer *opaque = nullptr;
    if (maskPixmap == nullptr && (opaque = LRdisplay->createImage(1, w, h, true, 0xFF, false)) != nullptr) {
        LRdisplay->setDrawTarget(newMask, 0);
        LRdisplay->putImage(opaque, 0, 0, dx, dy, w, h);
        LRdisplay->resetDrawTarget();
        LRdisplay->destroyImage(opaque);
    } else if (maskPixmap != nullptr) {
        copyPixmapPart(maskPixmap, newMask, sx, sy, dx, dy, w, h);
    }
    copyPixmapPart(imagePixmap, newImage, sx, sy, dx, dy, w, h);
    // The old pixmaps were the source of the copies above and can go only now.
    dropPixmap(imagePixmap);
    dropPixmap(maskPixmap);
    imagePixmap = newImage;
    maskPixmap = newMask;
    // A hot spot at the centre stays at the centre: 16 of a 32 pixel width becomes 24 of 48. One
    // placed elsewhere keeps its number. The test needs the old stored size, so it comes before
    // the update.
    if (xhot == storedWidth / 2)
        xhot = int16_t(width / 2);
    if (yhot == storedHeight / 2)
        yhot = int16_t(height / 2);
    storedWidth = width;
    storedHeight = height;
    LRdisplay->destroyImage(maskBuffer);
    maskBuffer = LRdisplay->getImage(maskPixmap, 0, 0, width, height, false);
    freeAlpha();
    if (area != nullptr) {
        rect = LRRect{area->x, area->y, width, height};
        LRRect both;
        rectUnion(both, old, rect);
        redraw(both, true);
    }
    // This call copies rect's size into the stored size, so rect must already be the new one. It
    // also clears IS_EDITED, so the bit is set after it; with the encoded blocks gone, the pixmaps
    // are the picture, and mayDropPicture must refuse to drop them.
    freeDecodedData(true);
    state |= IS_EDITED;
}

// Turns the picture afresh from the set-aside unscaled pixels, so repeated turns do not add up
// their losses. Unless the location is locked, rect takes the turned size and keeps its centre.
void LRImage::applyAngle(uint16_t previousAngle)
{
    ownSupplied();
    if ((angle == 0 && previousAngle == 0) || (imagePixmap == nullptr && unscaledImage == nullptr))
        return;
    LRdisplay->setAsideUnscaled(imagePixmap, maskPixmap, alphaBuffer, unscaledImage, unscaledMask,
                                unscaledAlpha);
    LRdisplay->destroyImage(maskBuffer);
    maskBuffer = nullptr;
    uint16_t oldWidth = rect.width, oldHeight = rect.height, width = storedWidth, height = storedHeight;
    bool locked = getFlag(F_LOCK_LOCATION);
    // The other branch is reached only on a return to angle 0 from another angle with the location
    // unlocked, when the unscaled pixels themselves can be shown again.
    if (angle != 0 || previousAngle == 0 || locked) {
        LRImageBuffer *pixels = LRdisplay->getImage(unscaledImage, 0, 0, storedWidth, storedHeight, false);
        LRImageBuffer *turned = rotateBitmap(pixels, angle, 0);
        LRdisplay->destroyImage(pixels);
        if (turned == nullptr)
            return;
        // A locked image keeps its rect, so the turned picture is scaled into it instead of rect
        // growing.
        width = locked ? rect.width : turned->width;
        height = locked ? rect.height : turned->height;
        turned = scaledTo(turned, width, height);
        if (turned == nullptr)
            return;
        imagePixmap = pixmapFromBuffer(turned);
        LRdisplay->destroyImage(turned);
        if (unscaledAlpha != nullptr)
            alphaBuffer = scaledTo(rotateBitmap(unscaledAlpha, angle, 0), width, height);
        // The corners the turn uncovers are transparent, also for a picture
        // that had no mask.
        LRImageBuffer *mask = unscaledMask != nullptr
                                  ? LRdisplay->getImage(unscaledMask, 0, 0, storedWidth, storedHeight, false)
                                  : LRdisplay->createImage(1, storedWidth, storedHeight, true, 0xFF, false);
        // The mask gets the same turn and size as the pixels so that the two stay aligned.
        maskBuffer = scaledTo(rotateBitmap(mask, angle, 0), width, height);
        LRdisplay->destroyImage(mask);
        if (maskBuffer != nullptr)
            maskPixmap = pixmapFromBuffer(maskBuffer);
    } else {
        imagePixmap = unscaledImage;
        maskPixmap = unscaledMask;
        alphaBuffer = unscaledAlpha;
        // The pixmaps have moved back to the shown fields. Clearing the unscaled ones keeps a
        // single owner for each, as freePixmaps releases both sets.
        unscaledImage = unscaledMask = nullptr;
        unscaledAlpha = nullptr;
        if (maskPixmap != nullptr)
            maskBuffer = LRdisplay->getImage(maskPixmap, 0, 0, storedWidth, storedHeight, false);
    }
    // A rect at x 50 that grows from 100 to 140 wide moves to x 30.
    if (width != oldWidth || height != oldHeight) {
        rect.x = centredOrigin(rect.x, oldWidth, width);
        rect.y = centredOrigin(rect.y, oldHeight, height);
        rect.width = width;
        rect.height = height;
    }
}

// Fits the pixmaps to rect after a size change. A turned picture goes through applyAngle, which
// starts again from the unscaled pixels; an unturned one is resized to rect less its outside
// margin, and an empty or too large target leaves the pixmaps alone.
void LRImage::rescale()
{
    ownSupplied();
    if (angle != 0) {
        applyAngle(angle);
        return;
    }
    LRRect target;
    rectInset(target, rect, outsideMargin());
    if (target.width == 0 || target.height == 0 ||
        uint64_t(target.width) * target.height > LR_MAX_IMAGE_PIXELS)
        return;
    LRdisplay->resizeImagePixmaps(imagePixmap, maskPixmap, target.width, target.height, unscaledMask,
                                  unscaledImage, storedWidth, storedHeight, maskBuffer, alphaBuffer,
                                  unscaledAlpha, resizeQuality == 1);
}

void LRImage::freeAlpha()
{
    if (LRdisplay == nullptr)
        return;
    LRdisplay->destroyImage(alphaBuffer);
    LRdisplay->destroyImage(unscaledAlpha);
    alphaBuffer = unscaledAlpha = nullptr;
}

// Counts the stored size once per frame, or once without frames, plus rect's size when an unscaled
// original is held too. A 100 x 50 picture of four frames gives 20000. Masks and alpha are not
// counted.
uint64_t LRImage::heldPixels() const
{
    if (imagePixmap == nullptr)
        return 0;
    uint64_t stored = uint64_t(storedWidth) * storedHeight;
    uint64_t held = stored * std::max<size_t>(frames.size(), 1);
    if (unscaledImage != nullptr)
        held += uint64_t(rect.width) * rect.height;
    return held;
}

// A picture may go only while nothing has it open, edits, selects, magnifies or paints it; edited
// pixels may exist nowhere but in the pixmaps.
bool LRImage::mayDropPicture() const
{
    return openCount == 0 && !getStateBit(IS_EDITED) && !getStateBit(IS_SELECTION) && !getStateBit(IS_MAGNIFIED) &&
           LRpaintimage != this && LRselectimage != this;
}

void LRImage::freePixmaps()
{
    LRDecodedPictures::forget(this);
    if (LRdisplay == nullptr)
        return;
    for (LRImageFrame &frame : frames) {
        // The shown frame shares its pixmaps and mask with the image's own fields. They are
        // cleared first, or the releases after the loop would free them a second time.
        if (frame.imagePixmap == imagePixmap)
            imagePixmap = nullptr, maskPixmap = nullptr, maskBuffer = nullptr;
        LRdisplay->destroyImage(frame.mask);
        LRdisplay->destroyPixmap(frame.maskPixmap);
        LRdisplay->destroyPixmap(frame.imagePixmap);
    }
    frames.clear();
    currentFrame = 0;
    repeatsLeft = 0;
    LRdisplay->destroyImage(maskBuffer);
    maskBuffer = nullptr;
    freeAlpha();
    dropPixmap(unscaledImage);
    dropPixmap(unscaledMask);
    dropPixmap(imagePixmap);
    dropPixmap(maskPixmap);
}

// Drops the encoded data and format. With alsoFrames the pixels at rect's size also replace the
// unscaled original; the frames list itself is not touched. IS_EDITED is cleared at the end, so a
// caller that wants it must set it afterwards.
void LRImage::freeDecodedData(bool alsoFrames)
{
    blocks.clear();
    storedMask.clear();
    if (alsoFrames) {
        storedWidth = rect.width;
        storedHeight = rect.height;
        if (LRdisplay != nullptr) {
            // The shown pixels become the picture.
            dropPixmap(unscaledImage);
            dropPixmap(unscaledMask);
            LRdisplay->destroyImage(unscaledAlpha);
            unscaledAlpha = nullptr;
        }
    }
    flags &= ~IF_FORMAT;
    state &= ~IS_EDITED;
}

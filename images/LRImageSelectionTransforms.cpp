// Flipping and rotating the paint selection: the lifted pixels, or the
// selected part of the image. A rotation of a selection that is not lifted
// in an image whose location is not locked grows the canvas when the turned
// picture needs more room, keeping the image's centre; otherwise the turned
// picture is cut to the canvas.
#include <algorithm>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "images/LRImage.h"
#include "images/LRImageSelection.h"
#include "platform/Raster.h"

namespace {

// The selection's pixels and mask as they are: the lifted pixmaps whole, or
// the selected part of the image's.
struct LRSelectionSource {
    LRDrawable *image;
    LRDrawable *mask;
    LRRect area;
};

LRSelectionSource selectionSource(LRImage *image)
{
    if (image->getStateBit(IS_LIFTED))
        return {LRlifted.image, LRlifted.mask, LRRect{0, 0, LRselectionrect.width, LRselectionrect.height}};
    return {image->getImagePixmap(), image->getMaskPixmap(), LRselectionrect};
}

// Part of a buffer (from x, y) into a pixmap at (dx, dy).
void putInto(LRDrawable *to, LRImageBuffer *from, int16_t sx, int16_t sy, int16_t dx, int16_t dy, uint16_t width,
             uint16_t height)
{
    LRdisplay->setDrawTarget(to, 0);
    LRdisplay->putImage(from, sx, sy, dx, dy, width, height);
    LRdisplay->resetDrawTarget();
}

} // namespace

LRImageBuffer *flipBitmap(const LRImageBuffer *source, bool horizontal)
{
    LRImageBuffer *out = LRdisplay->copyImage(source, false);
    if (out == nullptr)
        return nullptr;
    uint16_t w = out->width, h = out->height;
    if (horizontal) {
        for (uint16_t y = 0; y < h; y++)
            for (uint16_t x = 0; x < w / 2; x++) {
                uint16_t across = uint16_t(w - 1 - x);
                uint32_t a = LRDisplay::getPixel(out, x, y), b = LRDisplay::getPixel(out, across, y);
                LRDisplay::setPixel(out, x, y, b);
                LRDisplay::setPixel(out, across, y, a);
            }
    } else {
        for (uint16_t y = 0; y < h / 2; y++)
            std::swap_ranges(out->data + size_t(y) * out->bytesPerRow, out->data + size_t(y + 1) * out->bytesPerRow,
                             out->data + size_t(h - 1 - y) * out->bytesPerRow);
    }
    return out;
}

void LRImage::flipSelection(bool horizontal)
{
    ownSupplied();
    if (LRselectimage != this)
        return;
    LRSelectionSource from = selectionSource(this);
    if (from.image == nullptr || from.mask == nullptr || from.area.width == 0 || from.area.height == 0)
        return;
    for (LRDrawable *pixmap : {from.image, from.mask}) {
        LRImageBuffer *pixels =
            LRdisplay->getImage(pixmap, from.area.x, from.area.y, from.area.width, from.area.height, false);
        LRImageBuffer *flipped = pixels != nullptr ? flipBitmap(pixels, horizontal) : nullptr;
        if (flipped != nullptr)
            putInto(pixmap, flipped, 0, 0, from.area.x, from.area.y, from.area.width, from.area.height);
        LRdisplay->destroyImage(pixels);
        LRdisplay->destroyImage(flipped);
    }
    refreshMaskBuffer();
    freeDecodedData(true);
    state |= IS_EDITED;
    redraw(rect, true);
}

void LRImage::growCanvas(uint16_t width, uint16_t height)
{
    LRRect old = rect;
    LRRect area{rect.x, rect.y, width, height};
    crop(&area);
    rect.x = centredOrigin(old.x, old.width, rect.width);
    rect.y = centredOrigin(old.y, old.height, rect.height);
    LRRect both;
    rectUnion(both, old, rect);
    redraw(both, true);
}

void LRImage::rotateSelection(int32_t degrees)
{
    ownSupplied();
    if (LRselectimage != this || imagePixmap == nullptr || maskPixmap == nullptr)
        return;
    bool lifted = getStateBit(IS_LIFTED);
    LRSelectionSource from = selectionSource(this);
    if (from.image == nullptr || from.mask == nullptr || from.area.width == 0 || from.area.height == 0)
        return;
    LRImageBuffer *pixels = LRdisplay->getImage(from.image, from.area.x, from.area.y, from.area.width,
                                                from.area.height, false);
    LRImageBuffer *mask = LRdisplay->getImage(from.mask, from.area.x, from.area.y, from.area.width,
                                              from.area.height, false);
    LRImageBuffer *turned = pixels != nullptr ? rotateBitmap(pixels, degrees, 0) : nullptr;
    LRImageBuffer *turnedMask = mask != nullptr ? rotateBitmap(mask, degrees, 0) : nullptr;
    LRdisplay->destroyImage(pixels);
    LRdisplay->destroyImage(mask);
    if (turned == nullptr || turnedMask == nullptr) {
        // Nothing changes when the turned picture cannot be made.
        LRdisplay->destroyImage(turned);
        LRdisplay->destroyImage(turnedMask);
        return;
    }
    makeAreaClear(from.image, from.mask, from.area);
    // Re-centred on the old centre, not above or left of the canvas.
    LRRect old = LRselectionrect;
    int x = std::max(0, old.x + (int(old.width) - turned->width) / 2);
    int y = std::max(0, old.y + (int(old.height) - turned->height) / 2);
    uint16_t canvasWidth = imagePixmap->surface->getWidth(), canvasHeight = imagePixmap->surface->getHeight();
    bool grown = false;
    if (!lifted && !getFlag(F_LOCK_LOCATION)) {
        int width = std::min(std::max<int>(canvasWidth, x + turned->width), 65535);
        int height = std::min(std::max<int>(canvasHeight, y + turned->height), 65535);
        if ((width != canvasWidth || height != canvasHeight) && uint64_t(width) * height <= LR_MAX_IMAGE_PIXELS) {
            growCanvas(uint16_t(width), uint16_t(height));
            canvasWidth = imagePixmap->surface->getWidth(), canvasHeight = imagePixmap->surface->getHeight();
            grown = true;
        }
    }
    x = std::min<int>(x, canvasWidth - 1), y = std::min<int>(y, canvasHeight - 1);
    LRRect to{int16_t(x), int16_t(y), uint16_t(std::min<int>(turned->width, canvasWidth - x)),
              uint16_t(std::min<int>(turned->height, canvasHeight - y))};
    // What does not fit is cut equally on both sides.
    int16_t sx = int16_t((turned->width - to.width) / 2), sy = int16_t((turned->height - to.height) / 2);
    LRimagestate.setSelectionRect(to);
    LRDrawable *intoImage = imagePixmap, *intoMask = maskPixmap;
    int16_t dx = to.x, dy = to.y;
    if (lifted) {
        if (!makeLiftedPixmaps(to.width, to.height, imagePixmap->surface->getDepth()))
            state &= ~IS_LIFTED;
        intoImage = LRlifted.image, intoMask = LRlifted.mask;
        dx = dy = 0;
    }
    if (intoImage != nullptr && intoMask != nullptr) {
        putInto(intoImage, turned, sx, sy, dx, dy, to.width, to.height);
        putInto(intoMask, turnedMask, sx, sy, dx, dy, to.width, to.height);
    }
    LRdisplay->destroyImage(turned);
    LRdisplay->destroyImage(turnedMask);
    refreshMaskBuffer();
    freeDecodedData(true);
    state |= IS_EDITED;
    redraw(rect, true);
    // The pixels before a growth do not fit the new canvas: undo starts
    // from the grown picture.
    if (grown)
        rememberForUndo(this);
}

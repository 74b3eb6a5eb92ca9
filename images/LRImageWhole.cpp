// Transforms of the whole picture for the flip, rotate and crop commands:
// the picture is decoded when closed, changed in its pixmaps and stored
// again.
#include <algorithm>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "images/LRImage.h"
#include "platform/Raster.h"

namespace {

// The buffer mirrored left to right or top to bottom.
void mirror(LRImageBuffer *buffer, bool horizontal)
{
    uint16_t w = buffer->width, h = buffer->height;
    if (horizontal) {
        for (uint16_t y = 0; y < h; y++)
            for (uint16_t x = 0; x < w / 2; x++) {
                uint32_t a = LRDisplay::getPixel(buffer, x, y), b = LRDisplay::getPixel(buffer, uint16_t(w - 1 - x), y);
                LRDisplay::setPixel(buffer, x, y, b);
                LRDisplay::setPixel(buffer, uint16_t(w - 1 - x), y, a);
            }
    } else {
        for (uint16_t y = 0; y < h / 2; y++)
            std::swap_ranges(buffer->data + size_t(y) * buffer->bytesPerRow,
                             buffer->data + size_t(y + 1) * buffer->bytesPerRow,
                             buffer->data + size_t(h - 1 - y) * buffer->bytesPerRow);
    }
}

} // namespace

bool LRImage::transformWhole(int flip, int32_t degrees)
{
    bool wasClosed = decodeForProperty();
    if (imagePixmap == nullptr || imagePixmap->surface == nullptr) {
        afterProperty(wasClosed);
        return false;
    }
    uint16_t w = imagePixmap->surface->getWidth(), h = imagePixmap->surface->getHeight();
    LRImageBuffer *pixels = LRdisplay->getImage(imagePixmap, 0, 0, w, h, false);
    LRImageBuffer *mask = maskPixmap != nullptr ? LRdisplay->getImage(maskPixmap, 0, 0, w, h, false)
                                                : LRdisplay->createImage(1, w, h, true, 0xFF, false);
    bool done = false;
    if (pixels != nullptr && mask != nullptr) {
        if (flip != 0) {
            mirror(pixels, flip == 1);
            mirror(mask, flip == 1);
        } else {
            LRImageBuffer *turned = rotateBitmap(pixels, degrees, 0);
            LRImageBuffer *turnedMask = rotateBitmap(mask, degrees, 0);
            LRdisplay->destroyImage(pixels);
            LRdisplay->destroyImage(mask);
            pixels = turned, mask = turnedMask;
        }
    }
    if (pixels != nullptr && mask != nullptr) {
        LRdisplay->destroyPixmap(imagePixmap);
        LRdisplay->destroyPixmap(maskPixmap);
        imagePixmap = pixmapFromBuffer(pixels);
        maskPixmap = pixmapFromBuffer(mask);
        LRdisplay->destroyImage(maskBuffer);
        maskBuffer = mask;
        mask = nullptr;
        freeAlpha();
        LRRect old = rect;
        // The centre stays where it was.
        rect.x = centredOrigin(rect.x, old.width, pixels->width);
        rect.y = centredOrigin(rect.y, old.height, pixels->height);
        rect.width = storedWidth = pixels->width;
        rect.height = storedHeight = pixels->height;
        freeDecodedData(true);
        state |= IS_EDITED;
        LRRect both;
        rectUnion(both, old, rect);
        redraw(both, true);
        done = true;
    }
    LRdisplay->destroyImage(pixels);
    LRdisplay->destroyImage(mask);
    afterProperty(wasClosed);
    return done;
}

void LRImage::cropWhole(const LRRect &area)
{
    bool wasClosed = decodeForProperty();
    crop(&area);
    afterProperty(wasClosed);
}

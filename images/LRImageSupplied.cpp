// Pixmaps a script gives an image by their ids (imagePixmapId,
// maskPixmapId): the image draws them but does not own them. It never
// frees them; it lets go of them when it closes, when the script sets the
// property empty, when it makes pixmaps of its own in their place, and when
// their owner destroys them (the display tells every borrower first).
#include <algorithm>

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRNumbers.h"
#include "display/LRDisplay.h"
#include "images/LRImage.h"
#include "platform/Raster.h"

namespace {

// Images holding a supplied pixmap.
std::vector<LRImage *> borrowers;

// The display id in the first word of the value; false when there is none.
bool firstWordId(LRStringRef value, uint32_t &id)
{
    std::string_view text = value.view();
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return false;
    size_t end = text.find_first_of(" \t", start);
    std::string_view word = text.substr(start, end == std::string_view::npos ? end : end - start);
    return stringToU32(LRStringRef(word), id) != 0 && id != 0;
}

} // namespace

void LRImage::pixmapGone(LRDrawable *pixmap)
{
    // Letting go changes the list: walk a copy.
    std::vector<LRImage *> holding = borrowers;
    for (LRImage *image : holding) {
        if (image->suppliedImage != pixmap && image->suppliedMask != pixmap)
            continue;
        if (image->suppliedImage == pixmap)
            image->releaseSupplied(image->imagePixmap);
        if (image->suppliedMask == pixmap)
            image->releaseSupplied(image->maskPixmap);
        if (image->openCount != 0)
            image->redraw(image->rect, true);
    }
}

void LRImage::releaseSupplied(LRDrawable *&pixmap)
{
    if (pixmap == nullptr)
        return;
    bool wasImage = pixmap == suppliedImage;
    if (wasImage) {
        suppliedImage = nullptr;
    } else if (pixmap == suppliedMask) {
        suppliedMask = nullptr;
        if (LRdisplay != nullptr)
            LRdisplay->destroyImage(maskBuffer);
        maskBuffer = nullptr;
    } else {
        return;
    }
    pixmap = nullptr;
    bool none = suppliedImage == nullptr && suppliedMask == nullptr;
    // The image's own picture has its own size.
    if (wasImage || none) {
        storedWidth = ownWidth;
        storedHeight = ownHeight;
    }
    if (none)
        borrowers.erase(std::remove(borrowers.begin(), borrowers.end(), this), borrowers.end());
}

void LRImage::dropPixmap(LRDrawable *&pixmap)
{
    if (pixmap != nullptr && (pixmap == suppliedImage || pixmap == suppliedMask))
        releaseSupplied(pixmap);
    else if (LRdisplay != nullptr)
        LRdisplay->destroyPixmap(pixmap);
}

void LRImage::forgetSupplied()
{
    if (suppliedImage != nullptr && imagePixmap == suppliedImage)
        releaseSupplied(imagePixmap);
    if (suppliedMask != nullptr && maskPixmap == suppliedMask)
        releaseSupplied(maskPixmap);
    suppliedImage = suppliedMask = nullptr;
    borrowers.erase(std::remove(borrowers.begin(), borrowers.end(), this), borrowers.end());
}

void LRImage::ownSupplied()
{
    if ((suppliedImage == nullptr && suppliedMask == nullptr) || LRdisplay == nullptr)
        return;
    LRDrawable *image = imagePixmap == suppliedImage ? copyOfPixmap(imagePixmap) : imagePixmap;
    LRDrawable *mask = maskPixmap == suppliedMask ? copyOfPixmap(maskPixmap) : maskPixmap;
    uint16_t width = storedWidth, height = storedHeight;
    forgetSupplied();
    imagePixmap = image;
    maskPixmap = mask;
    storedWidth = width;
    storedHeight = height;
    // The copied pixels are the picture now; the stored data is stale.
    state |= IS_EDITED;
}

LRExecStatus LRImage::setSuppliedPixmap(int which, LRStringRef value)
{
    if (openCount == 0)
        return execFailure(E_IMAGE_NOT_OPEN, 0, 0, value);
    bool mask = which == P_MASK_PIXMAP_ID;
    LRRect before = rect;
    if (value.length == 0) {
        if (mask) {
            if (suppliedMask != nullptr)
                releaseSupplied(maskPixmap);
        } else if (suppliedImage != nullptr) {
            releaseSupplied(imagePixmap);
            dropPixmap(maskPixmap);
            LRdisplay->destroyImage(maskBuffer);
            maskBuffer = nullptr;
        }
        redraw(rect, true);
        return ES_NORMAL;
    }
    uint32_t id = 0;
    LRDrawable *pixmap = nullptr;
    uint16_t width = 0, height = 0, depth = 0;
    if (!firstWordId(value, id) || !LRdisplay->pixmapFromId(id, pixmap) ||
        !LRdisplay->getPixmapGeometry(pixmap, width, height, depth) ||
        depth != (mask ? 1 : LRdisplay->getImageDepth()) || width == 0 || height == 0)
        return execFailure(E_IMAGE_BAD_PIXMAP_ID, 0, 0, value);
    LRDrawable *&current = mask ? maskPixmap : imagePixmap;
    if (pixmap == current)
        return ES_NORMAL;
    // One of the image's own pixmaps kept aside cannot also be lent to it.
    if (pixmap == unscaledImage || pixmap == unscaledMask || pixmap == imagePixmap || pixmap == maskPixmap)
        return execFailure(E_IMAGE_BAD_PIXMAP_ID, 0, 0, value);
    endSelection();
    flushEdits();
    detachFrames();
    freeAlpha();
    dropPixmap(unscaledMask);
    if (!mask) {
        dropPixmap(unscaledImage);
        // The image's own mask does not fit another picture.
        if (suppliedMask == nullptr) {
            dropPixmap(maskPixmap);
            LRdisplay->destroyImage(maskBuffer);
            maskBuffer = nullptr;
        }
    }
    dropPixmap(current);
    if (suppliedImage == nullptr && suppliedMask == nullptr) {
        ownWidth = storedWidth;
        ownHeight = storedHeight;
    }
    current = pixmap;
    (mask ? suppliedMask : suppliedImage) = pixmap;
    if (std::find(borrowers.begin(), borrowers.end(), this) == borrowers.end())
        borrowers.push_back(this);
    LRDisplay::setPixmapGoneHook(&LRImage::pixmapGone);
    if (mask)
        refreshMaskBuffer();
    storedWidth = rect.width = width;
    storedHeight = rect.height = height;
    for (auto user = users.rbegin(); user != users.rend(); ++user)
        (*user)->iconChanged();
    pictureChanged();
    LRRect both;
    rectUnion(both, before, rect);
    redraw(both, true);
    return ES_NORMAL;
}

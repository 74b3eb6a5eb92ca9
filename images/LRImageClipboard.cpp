// The image clipboard: copy, cut and delete of the paint selection (the
// whole picture without one), select-all, and paste of a clipboard picture
// as a floating selection; the editing commands and keys reach them here.
// Pictures go to the clipboard as PNG, which the system clipboard offers as
// image/png.
#include <algorithm>
#include <string>
#include <vector>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "images/LRImage.h"
#include "images/LRImageCodecs.h"
#include "images/LRImageSelection.h"
#include "objects/LRClipboardData.h"
#include "objects/LRGlobalProperties.h"
#include "platform/Raster.h"
#include "script/LRExecContext.h"
#include "stacks/LRStack.h"

namespace {

// The selected pixels (lifted or in place) with their mask as alpha.
bool selectedPixels(LRImage *image, LRDecodedImage &out)
{
    // Lifted pixels live in LRlifted's own pixmaps, which start at 0,0; a selection still in place
    // is read from the image's pixmaps at the selection rectangle's position.
    bool lifted = image->getStateBit(IS_LIFTED);
    LRDrawable *pixels = lifted ? LRlifted.image : image->getImagePixmap();
    LRDrawable *mask = lifted ? LRlifted.mask : image->getMaskPixmap();
    if (pixels == nullptr || mask == nullptr)
        return false;
    LRRect area = LRselectionrect;
    if (lifted)
        area.x = area.y = 0;
    const platform::Surface *p = pixels->surface, *m = mask->surface;
    // Clipping to the smaller of the two surfaces keeps the loops below inside both the pixels and
    // the mask.
    clipRectToBounds(area, area, 0, 0, std::min(p->getWidth(), m->getWidth()),
                     std::min(p->getHeight(), m->getHeight()));
    if (area.width == 0 || area.height == 0)
        return false;
    out = LRDecodedImage();
    out.width = area.width;
    out.height = area.height;
    out.frames.resize(1);
    LRDecodedFrame &frame = out.frames[0];
    frame.pixels.reserve(size_t(area.width) * area.height);
    frame.alpha.reserve(size_t(area.width) * area.height);
    for (int y = area.y; y < area.y + area.height; y++)
        for (int x = area.x; x < area.x + area.width; x++) {
            frame.pixels.push_back(p->getColor(x, y) & 0xFFFFFF);
            // The mask is one bit deep in effect, so the alpha is either 0 or 255.
            frame.alpha.push_back(m->getPixel(x, y) != 0 ? 0xFF : 0);
        }
    return true;
}

// The clipboard's picture (held, or offered by the system) decoded.
bool clipboardPicture(LRDecodedImage &picture)
{
    if (LRclipboarddata == nullptr || LRclipboarddata->getType() != TF_IMAGE)
        return false;
    LRExecContext value;
    LRclipboarddata->getElement(TF_IMAGE, value);
    // This is only a view of the bytes, so value has to stay alive until decodePNG has returned.
    std::string_view png = value.text.view();
    return !png.empty() && decodePNG(reinterpret_cast<const uint8_t *>(png.data()), png.size(), LRscreengamma,
                                     picture) &&
           !picture.frames.empty();
}

} // namespace

// Makes this image the holder of the one global selection, ending any other first, and switches to
// the select tool. Callers set the selection rectangle themselves after it answers true.
bool LRImage::takeSelection()
{
    ownSupplied();
    int saved = LRselectsavedtool;
    if (LRselectimage != nullptr)
        LRselectimage->endSelection();
    // The saved tool is read before the old selection ends and written back here, so ending it
    // can't change which tool is remembered. If another tool is active now, that one is remembered
    // instead.
    LRimagestate.setSelectSavedTool(saved);
    if (LRtool != T_SELECT) {
        LRimagestate.setSelectSavedTool(LRtool);
        LRtool = T_SELECT;
    }
    if (!beginPainting())
        return false;
    state |= IS_SELECTION;
    LRimagestate.setSelectImage(this);
    LRlifted.dashOffset = 0;
    scheduleMarquee(this);
    return true;
}

void LRImage::selectAll()
{
    if (!takeSelection())
        return;
    // The selection rectangle counts in the canvas's own pixels from 0,0, unlike rect, which the
    // redraw takes.
    LRimagestate.setSelectionRect(LRRect{0, 0, imagePixmap->surface->getWidth(), imagePixmap->surface->getHeight()});
    rememberForUndo(this);
    redraw(rect, true);
}

// Places the first frame as a lifted selection; the canvas pixels are not written here.
void LRImage::pasteImage(const LRDecodedImage &picture)
{
    // takeSelection comes last in the test, so an unusable picture leaves the current selection
    // and tool alone. The size check keeps every index computed below inside the pixel array.
    if (picture.frames.empty() || picture.width == 0 || picture.height == 0 ||
        picture.frames[0].pixels.size() < size_t(picture.width) * picture.height || !takeSelection())
        return;
    rememberForUndo(this);
    platform::Surface *canvas = imagePixmap->surface;
    // Centred in the image; a larger picture is cut equally on both sides.
    uint16_t width = std::min(picture.width, canvas->getWidth());
    uint16_t height = std::min(picture.height, canvas->getHeight());
    // On a canvas 200 wide, a picture 300 wide is read from column 50 and placed at 0; one 100
    // wide is read from column 0 and placed at 50.
    int sx = (picture.width - width) / 2, sy = (picture.height - height) / 2;
    LRimagestate.setSelectionRect(LRRect{int16_t((canvas->getWidth() - width) / 2), int16_t((canvas->getHeight() - height) / 2),
                             width, height});
    if (!makeLiftedPixmaps(width, height, canvas->getDepth())) {
        endSelection();
        return;
    }
    const LRDecodedFrame &frame = picture.frames[0];
    // A frame whose alpha is missing or too short counts as opaque.
    bool alpha = frame.alpha.size() >= frame.pixels.size();
    platform::Surface *pixels = LRlifted.image->surface, *mask = LRlifted.mask->surface;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            size_t at = size_t(y + sy) * picture.width + size_t(x + sx);
            pixels->setColor(x, y, frame.pixels[at]);
            // The mask has no partial coverage, so alpha is cut at half: 127 becomes clear and 128
            // set.
            mask->setPixel(x, y, !alpha || frame.alpha[at] >= 0x80 ? 1 : 0);
        }
    // The bit is set once the lifted pixmaps are filled, since selectedPixels reads LRlifted
    // instead of the image as soon as it is on.
    state |= IS_LIFTED;
    redraw(rect, true);
}

// The selection (else the whole picture) onto the clipboard as PNG.
bool LRImage::putOnClipboard()
{
    if (LRclipboarddata == nullptr)
        return false;
    flushEdits();
    LRDecodedImage picture;
    bool have = LRselectimage == this ? selectedPixels(this, picture) : decodedPixels(picture);
    std::vector<uint8_t> png;
    // Encoding comes before the clipboard is cleared, so a failure here leaves its former contents
    // in place. frames[0] is reached only when pixels were obtained.
    if (!have || !encodePNG(encodeInputOf(picture, picture.frames[0]), LRscreengamma, png))
        return false;
    LRclipboarddata->clear();
    LRStack *stack = getStack();
    LRclipboarddata->storeData(TF_IMAGE, std::string(png.begin(), png.end()),
                               stack != nullptr ? stack->getWindow() : nullptr);
    return true;
}

// The selection ends whether or not the copy succeeded.
void LRImage::copySelection()
{
    putOnClipboard();
    endSelection();
}

void LRImage::cutSelection()
{
    // Deleting waits for a successful copy, or the pixels would be lost. When this image holds no
    // selection, the whole picture is copied and deleteSelection returns without changing it.
    if (putOnClipboard())
        deleteSelection();
}

void LRImage::deleteSelection()
{
    if (LRselectimage != this || LRdisplay == nullptr)
        return;
    LRdisplay->clearClip();
    // The area is taken from the current selection, so it must be cleared before the selection
    // ends.
    clearSelectionArea();
    endSelection();
    redraw(rect, true);
}

// Replaces the picture with a single block of PICT data. The bytes are copied, so the caller keeps
// its buffer, and both rect and the stored size come from the frame.
void LRImage::setPICT(const LRRect &frame, const uint8_t *data, uint32_t size)
{
    endSelection();
    rect.width = storedWidth = frame.width;
    rect.height = storedHeight = frame.height;
    blocks.assign(1, std::vector<uint8_t>(data, data + size));
    storedMask.clear();
    flags = (flags & ~(IF_FORMAT | IF_TRUE_COLOR | IF_FILE_REFERENCE)) | IF_FORMAT_PICT;
    reopen(false);
}

void LRImage::setGIFData(const uint8_t *data, uint32_t size)
{
    endSelection();
    blocks.assign(1, std::vector<uint8_t>(data, data + size));
    storedMask.clear();
    setId(1);
    // The old format bits are cleared before the new one is set, or the two would mix.
    flags = (flags & ~(IF_FORMAT | IF_TRUE_COLOR | IF_FILE_REFERENCE)) | IF_FORMAT_GIF;
    reopen(false);
}

// Answers whether there was something to act on. For a paste, true means a picture was decoded and
// handed over, even if pasteImage then declined it.
bool editPaintSelection(LRPaintEdit action)
{
    if (action == PE_PASTE) {
        LRImage *into = LRselectimage;
        // Without a selection, a paste goes to the image being painted, but only while a paint
        // tool is chosen.
        if (into == nullptr && isPaintTool(LRtool))
            into = LRpaintimage;
        LRDecodedImage picture;
        if (into == nullptr || !clipboardPicture(picture))
            return false;
        into->pasteImage(picture);
        return true;
    }
    LRImage *image = LRselectimage;
    if (image == nullptr)
        return false;
    switch (action) {
    case PE_COPY: image->copySelection(); break;
    case PE_CUT: image->cutSelection(); break;
    default: image->deleteSelection(); break;
    }
    return true;
}

// Answers false both for a name that is not an editing key and for an editing key with nothing to
// act on.
bool paintSelectionKey(LRStringRef message)
{
    std::string_view name = message.view();
    if (name == "copyKey")
        return editPaintSelection(PE_COPY);
    if (name == "cutKey")
        return editPaintSelection(PE_CUT);
    if (name == "pasteKey")
        return editPaintSelection(PE_PASTE);
    if (name == "deleteKey" || name == "backspaceKey")
        return editPaintSelection(PE_DELETE);
    return false;
}

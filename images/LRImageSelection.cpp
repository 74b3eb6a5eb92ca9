// The paint selection: the select tool drags out a rectangle of an image,
// moves it (lifting the pixels into pixmaps of their own, the hole left
// white and transparent, or a copy left behind with the command key),
// stamps copies with command-clicks and drops the pixels back when it ends.
// A marquee of marching ants, black and white dashes of 4 pixels, shows the
// selection; the image's timer moves the dashes on.
#include <algorithm>
#include <vector>

#include "core/LRGlobals.h"
#include "core/LRRect.h"
#include "display/LRDisplay.h"
#include "images/LRImage.h"
#include "images/LRImageSelection.h"
#include "objects/LRGlobalProperties.h"
#include "objects/LRPendingMessages.h"
#include "platform/Raster.h"
#include "stacks/LRStack.h"

// Runs the paint selection from mouse press to landing, with one selection for the whole engine:
// its rectangle and owning image live in LRimagestate, its floating pixels in LRlifted. A press
// outside starts a rectangle that mouse moves stretch; a press inside lifts the pixels, and moves
// then shift only the rectangle. The image gets the floating pixels back when dropSelection copies
// them through their mask, which endSelection does before it frees the pixmaps. Rectangles are in
// image coordinates while drag points are in card coordinates, so rect.x and rect.y are added or
// subtracted between them.
LRLiftedSelection LRlifted;

namespace {

// The part of the area inside a surface.
bool clipToSurface(const platform::Surface *s, LRRect &area)
{
    // Cuts the caller's rectangle in place, and answers false for no surface or when nothing of
    // the rectangle is left.
    if (s == nullptr)
        return false;
    clipRectToBounds(area, area, 0, 0, s->getWidth(), s->getHeight());
    return area.width != 0 && area.height != 0;
}

} // namespace

// The area is cut to one surface and then the other, so the loop stays inside both even when their
// sizes differ.
void makeAreaClear(LRDrawable *image, LRDrawable *mask, LRRect area)
{
    if (image == nullptr || mask == nullptr || !clipToSurface(image->surface, area) ||
        !clipToSurface(mask->surface, area))
        return;
    platform::Surface *pixels = image->surface, *bits = mask->surface;
    uint32_t white = pixels->pixelFor(0xFFFFFF);
    for (int y = area.y; y < area.y + area.height; y++)
        for (int x = area.x; x < area.x + area.width; x++) {
            pixels->setPixel(x, y, white);
            bits->setPixel(x, y, 0);
        }
}

// Both pointers end as null, which is what the drawing and dropping code tests before using them.
void freeLiftedPixmaps()
{
    if (LRdisplay != nullptr) {
        LRdisplay->destroyPixmap(LRlifted.image);
        LRdisplay->destroyPixmap(LRlifted.mask);
    } else {
        freePixmapWithoutDisplay(LRlifted.image);
        freePixmapWithoutDisplay(LRlifted.mask);
    }
    LRlifted.image = LRlifted.mask = nullptr;
}

bool makeLiftedPixmaps(uint16_t width, uint16_t height, uint16_t depth)
{
    freeLiftedPixmaps();
    LRlifted.image = LRdisplay->createPixmap(width, height, depth);
    LRlifted.mask = LRdisplay->createPixmap(width, height, 1);
    // One pixmap may have been made when the other failed, so both are released; callers find
    // either a full pair or none.
    if (LRlifted.image == nullptr || LRlifted.mask == nullptr) {
        freeLiftedPixmaps();
        return false;
    }
    return true;
}

// marqueeTick calls this again after each step, so the marching stops by itself once the test here
// fails.
void scheduleMarquee(LRImage *image)
{
    LRStack *stack = image->getStack();
    if (LRdisplay != nullptr && stack != nullptr && stack->isShownInWindow())
        LRpendingmessages.addTimer(image, LRimageframemessage, int32_t(LRmovespeed));
}

// Only the owner and the saved tool are reset: the rectangle keeps its old value, and the image's
// own state bits are left to the caller.
void forgetSelectImage(const LRImage *image)
{
    if (LRselectimage != image)
        return;
    LRimagestate.endSelection();
    freeLiftedPixmaps();
}

// ---------------------------------------------------------------------------
// Lifting, dropping and ending

void LRImage::liftSelection(bool clearBehind)
{
    ownSupplied();
    if (imagePixmap == nullptr || maskPixmap == nullptr || getStateBit(IS_LIFTED))
        return;
    LRRect area = LRselectionrect;
    // Nothing has been altered up to here, so a selection outside the picture or a failed
    // allocation leaves the image as it was.
    if (!clipToSurface(imagePixmap->surface, area) ||
        !makeLiftedPixmaps(area.width, area.height, imagePixmap->surface->getDepth()))
        return;
    // The rectangle takes the clipped size, so that it matches the lifted pixmaps exactly.
    LRimagestate.setSelectionRect(area);
    copyPixmapPart(imagePixmap, LRlifted.image, area.x, area.y, 0, 0, area.width, area.height);
    copyPixmapPart(maskPixmap, LRlifted.mask, area.x, area.y, 0, 0, area.width, area.height);
    // The copies must be made first, since this wipes their source.
    if (clearBehind)
        makeAreaClear(imagePixmap, maskPixmap, area);
    state |= IS_LIFTED;
}

// Copies the floating pixels into the image but keeps them lifted, so the same selection can be
// stamped many times; endSelection does the freeing.
void LRImage::dropSelection()
{
    if (!getStateBit(IS_LIFTED) || LRlifted.image == nullptr || LRlifted.mask == nullptr ||
        imagePixmap == nullptr || maskPixmap == nullptr)
        return;
    const platform::Surface *from = LRlifted.image->surface, *through = LRlifted.mask->surface;
    platform::Surface *pixels = imagePixmap->surface, *bits = maskPixmap->surface;
    LRRect area = LRselectionrect;
    area.width = std::min(area.width, from->getWidth());
    area.height = std::min(area.height, from->getHeight());
    LRRect inside = area;
    if (!clipToSurface(pixels, inside) || !clipToSurface(bits, inside))
        return;
    bool sameDepth = from->getDepth() == pixels->getDepth();
    for (int y = inside.y; y < inside.y + inside.height; y++)
        for (int x = inside.x; x < inside.x + inside.width; x++) {
            // Offsets count from the uncut rectangle. With area.x at -3 the loop starts at x = 0
            // and reads lifted column 3, so the visible part stays in register.
            int lx = x - area.x, ly = y - area.y;
            // Transparent lifted pixels leave the image beneath untouched.
            if (through->getPixel(lx, ly) == 0)
                continue;
            bits->setPixel(x, y, 1);
            // Raw pixel values carry over only between equal depths; otherwise the colour is
            // converted.
            if (sameDepth)
                pixels->setPixel(x, y, from->getPixel(lx, ly));
            else
                pixels->setColor(x, y, from->getColor(lx, ly));
        }
    refreshMaskBuffer();
    freeDecodedData(true);
    state |= IS_EDITED;
}

void LRImage::endSelection()
{
    if (LRselectimage != this)
        return;
    state &= ~(IS_SELECTING | IS_MOVING_SELECTION);
    // Without a display the lifted pixels are freed and not dropped into the image.
    if (LRdisplay == nullptr) {
        // The engine is going away.
        state &= ~(IS_SELECTION | IS_LIFTED);
        forgetSelectImage(this);
        return;
    }
    if (getStateBit(IS_LIFTED))
        dropSelection();
    freeLiftedPixmaps();
    state &= ~(IS_SELECTION | IS_LIFTED);
    // The owner is cleared before the redraw, so drawMarquee finds no selection and the ants
    // vanish. The rectangle survives this call and still tells which area to redraw.
    LRimagestate.endSelection();
    // The marquee runs on the selected pixels' edge.
    redrawImageArea(LRselectionrect);
}

void LRImage::clearSelectionArea()
{
    ownSupplied();
    if (LRselectimage != this)
        return;
    // Lifted pixmaps have their own origin, hence 0, 0. Once cleared, their mask is all zero and a
    // later drop changes nothing.
    if (getStateBit(IS_LIFTED))
        makeAreaClear(LRlifted.image, LRlifted.mask, LRRect{0, 0, LRselectionrect.width, LRselectionrect.height});
    else
        makeAreaClear(imagePixmap, maskPixmap, LRselectionrect);
    refreshMaskBuffer();
    freeDecodedData(true);
    state |= IS_EDITED;
}

// ---------------------------------------------------------------------------
// Drawing

void LRImage::drawFloatingSelection(LRDisplay *display)
{
    if (LRselectimage != this)
        return;
    if (getStateBit(IS_LIFTED) && LRlifted.image != nullptr)
        display->drawImage(LRlifted.mask, LRlifted.image, 0, 0, LRselectionrect.width, LRselectionrect.height,
                           int16_t(rect.x + LRselectionrect.x), int16_t(rect.y + LRselectionrect.y), nullptr,
                           ink);
    drawMarquee(display);
}

void LRImage::drawMarquee(LRDisplay *display)
{
    if (LRselectimage != this || LRselectionrect.width == 0 || LRselectionrect.height == 0)
        return;
    // The outline runs round the selected pixels clockwise from the top
    // left; a pixel is black when its place plus the dash offset falls in
    // the first half of a period of 8, white in the second.
    int left = rect.x + LRselectionrect.x, top = rect.y + LRselectionrect.y;
    int right = left + LRselectionrect.width - 1, bottom = top + LRselectionrect.height - 1;
    // Each edge leaves out corners already listed, so no pixel appears twice and the dashes stay
    // even. A 4 by 3 selection gives 4 + 2 + 3 + 1 = 10 pixels.
    std::vector<LRPoint> outline;
    for (int x = left; x <= right; x++)
        outline.push_back(LRPoint{int16_t(x), int16_t(top)});
    for (int y = top + 1; y <= bottom; y++)
        outline.push_back(LRPoint{int16_t(right), int16_t(y)});
    // A selection one pixel high has its only row listed already; the test for the left edge does
    // the same for one pixel wide.
    if (bottom > top)
        for (int x = right - 1; x >= left; x--)
            outline.push_back(LRPoint{int16_t(x), int16_t(bottom)});
    if (right > left)
        for (int y = bottom - 1; y > top; y--)
            outline.push_back(LRPoint{int16_t(left), int16_t(y)});
    display->setFillStyle(FS_SOLID, nullptr, 0, 0);
    for (bool black : {true, false}) {
        display->setForeground(black ? *display->getBlack() : *display->getWhite());
        // At offset 0, pixels 0-3 are black and 4-7 white. At offset 1 the white starts at pixel
        // 3, so the dashes travel anticlockwise as the offset grows.
        for (size_t i = 0; i < outline.size(); i++)
            if ((((i + LRlifted.dashOffset) & 4) == 0) == black)
                display->fillRect(LRRect{outline[i].x, outline[i].y, 1, 1});
    }
    display->setBackground(*display->getWhite());
}

void LRImage::marqueeTick()
{
    // The pattern repeats every 8 pixels, so wrapping from 7 to 0 shows no jump.
    LRlifted.dashOffset = uint8_t((LRlifted.dashOffset + 1) & 7);
    LRRect area = LRselectionrect;
    redrawImageArea(area);
    scheduleMarquee(this);
}

// ---------------------------------------------------------------------------
// The select tool

void LRImage::selectMouseDown()
{
    // The rectangle and lifted pixmaps are shared, so another image must land its selection before
    // this one uses them.
    if (LRselectimage != nullptr && LRselectimage != this)
        LRselectimage->endSelection();
    bool command = (LRmodifiers & 2) != 0;
    if (LRselectimage == this) {
        if (pointInRect(LRselectionrect, mousex - rect.x, mousey - rect.y)) {
            LRlifted.startX = mousex, LRlifted.startY = mousey;
            snapToGrid(LRlifted.startX);
            snapToGrid(LRlifted.startY);
            if (!getStateBit(IS_LIFTED)) {
                // The undo state is taken before lifting, because lifting without the command key
                // blanks the area behind.
                rememberForUndo(this);
                liftSelection(!command);
            } else if (command) {
                // Each command-click leaves a copy where the selection is.
                dropSelection();
            }
            state |= IS_MOVING_SELECTION | IS_PAINTING;
            redrawImageArea(LRselectionrect);
            return;
        }
        // Read first, because endSelection resets it to 0. A nonzero tool is restored and the
        // click is used up; with 0 the same click goes on to begin a new selection.
        int saved = LRselectsavedtool;
        endSelection();
        if (saved != 0) {
            LRtool = saved;
            return;
        }
    }
    if (!beginPainting())
        return;
    int16_t x = mousex, y = mousey;
    snapToGrid(x);
    snapToGrid(y);
    LRlifted.startX = x, LRlifted.startY = y;
    // A new selection starts as a single pixel, in image coordinates, and is kept inside the
    // image.
    LRRect start{int16_t(x - rect.x), int16_t(y - rect.y), 1, 1};
    LRRect selection = start;
    constrainRectInside(selection, start, 0, 0, rect.width, rect.height);
    LRimagestate.setSelectionRect(selection);
    state |= IS_SELECTION | IS_SELECTING | IS_PAINTING;
    LRimagestate.setSelectImage(this);
    scheduleMarquee(this);
    redrawImageArea(LRselectionrect);
}

void LRImage::selectMouseMove()
{
    int16_t mx = mousex, my = mousey;
    snapToGrid(mx);
    snapToGrid(my);
    LRRect old = LRselectionrect, next;
    if (getStateBit(IS_MOVING_SELECTION)) {
        next = old;
        next.x = int16_t(next.x + mx - LRlifted.startX);
        next.y = int16_t(next.y + my - LRlifted.startY);
        constrainRectInside(next, next, 0, 0, rect.width, rect.height);
        // The drag point advances by the distance really moved, not by the mouse's. If a selection
        // at x = 5 is dragged 10 left from 100 and held at 0, the point becomes 95, so the pointer
        // must come back past 95 before the selection follows.
        LRlifted.startX = int16_t(LRlifted.startX + next.x - old.x);
        LRlifted.startY = int16_t(LRlifted.startY + next.y - old.y);
    } else {
        dragRectangle(next, LRlifted.startX - rect.x, LRlifted.startY - rect.y, mx - rect.x, my - rect.y);
        // Stretching cuts the rectangle at the image's edge, whereas moving shifts it back inside
        // with its size unchanged.
        clipRectToBounds(next, next, 0, 0, rect.width, rect.height);
    }
    if (next.x == old.x && next.y == old.y && next.width == old.width && next.height == old.height)
        return;
    LRimagestate.setSelectionRect(next);
    LRRect both;
    // The redraw spans both places, to erase the old outline and pixels as well as show the new
    // ones.
    rectUnion(both, old, next);
    redrawImageArea(both);
}

void LRImage::selectMouseUp()
{
    // Must be read before the bits are cleared on the next line.
    bool moving = getStateBit(IS_MOVING_SELECTION);
    state &= ~(IS_SELECTING | IS_MOVING_SELECTION);
    // A drag of 2 pixels or less in either direction counts as a plain click: 2 by 50 is
    // discarded, 3 by 3 is kept. A finished move never ends the selection, however small it is.
    if (!moving && (LRselectionrect.width <= 2 || LRselectionrect.height <= 2))
        endSelection();
}

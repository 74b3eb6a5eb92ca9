// The enlarged view of an image: the magnified area of the image, read
// from what its window shows, drawn into the magnifier control of the
// "Magnify" palette with every pixel a block of LRmagnification pixels;
// the mouse in the view paints on the image through the paint tools; a
// striped frame on the image marks the area and drags it.
#include <algorithm>
#include <string>

#include "core/LRGlobals.h"
#include "core/LRRect.h"
#include "display/LRDisplay.h"
#include "display/mac/LRMacDisplay.h"
#include "images/LRImage.h"
#include "images/LRMagnifier.h"
#include "objects/LRDispatch.h"
#include "objects/LRPendingMessages.h"
#include "script/LRPropertyList.h"
#include "platform/Raster.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"

// The timer message behind the moving stripes: openMagnifier queues the first, stepMagnifiedFrame
// queues the next while the view stays open, and closeMagnifier cancels what is pending.
const char LRmagnifiermessage[] = "internal2";

namespace {

// The frame's width around the area: its stripes and its grip.
constexpr int kFrameWidth = 8;
constexpr char kMagnifyStackName[] = "Magnify";
// The largest side of the palette.
constexpr int kMaxWindowSide = 32767;
// The view of an image shows at most this many image pixels across.
constexpr int kViewPixels = 32;

// Where the drag of the area was last (card coordinates).
int16_t dragX = 0, dragY = 0;
// The palette the engine made when no "Magnify" stack was open.
LRStack *madeStack = nullptr;

// At least 1, because the view code divides by it to get from view points to image pixels.
int factor()
{
    return std::max<int>(LRmagnification, 1);
}

// An image in a stack searches from that stack, any other from the dispatcher. Null makes
// openMagnifier build a palette.
LRStack *findMagnifyStack(LRImage *image)
{
    LRStringRef name(kMagnifyStackName);
    if (LRStack *own = image->getStack())
        return own->findStackByName(name);
    return LRdispatcher != nullptr ? LRdispatcher->findStackByName(name) : nullptr;
}

// A palette stack named "Magnify" whose one card holds a magnifier that
// fills it, placed to the right of the image's stack.
LRStack *makeMagnifyStack(LRImage *image)
{
    // Tested before anything is allocated, so giving up here leaves nothing behind.
    if (LRdispatcher == nullptr)
        return nullptr;
    auto *stack = new LRStack;
    stack->setName(kMagnifyStackName);
    auto *card = new LRCard;
    stack->insertCard(card);
    auto *view = new LRMagnifier;
    view->setId(stack->newId());
    view->setOwner(stack);
    stack->appendControl(view);
    card->addControl(view, false);
    if (LRStack *own = image->getStack()) {
        LRRect r = own->getRect();
        // The sum is made in int and capped to fit int16_t: x = 31900 with width 400 gives 32316,
        // so 32000 is used.
        stack->setRect(LRRect{int16_t(std::min(r.x + r.width + 16, 32000)), r.y, 256, 256});
    }
    LRdispatcher->appendStack(stack);
    // After appendStack the new stack may itself be the home stack, and it must not become its own
    // owner.
    if (LRStack *home = LRdispatcher->getHomeStack(); home != stack)
        stack->setOwner(home);
    // Lets openMagnifier tell this palette from a user's own "Magnify" stack, whose controls it
    // leaves alone.
    madeStack = stack;
    return stack;
}

// The part of the image inside its card, in image coordinates.
LRRect visiblePart(LRImage *image)
{
    // Without a stack the card equals the image's rectangle, so the whole image counts as visible.
    // An image at x = -20, 100 wide, on a wider card keeps 80 columns starting at image column 20.
    LRRect r = image->getRect(), card = r;
    if (LRStack *stack = image->getStack())
        card = LRRect{0, 0, stack->getRect().width, stack->getRect().height};
    LRRect part;
    rectIntersect(part, r, card);
    part.x = int16_t(part.x - r.x);
    part.y = int16_t(part.y - r.y);
    return part;
}

// The area kept inside the visible part of the image.
void constrainArea(LRImage *image, LRRect &area)
{
    LRRect inside = visiblePart(image);
    constrainRectInside(area, area, inside.x, inside.y, inside.width, inside.height);
}

// The area and its frame, in card coordinates.
LRRect frameBounds(const LRImage *image, const LRRect &area)
{
    LRRect r{int16_t(image->getRect().x + area.x), int16_t(image->getRect().y + area.y), area.width, area.height};
    // A negative inset grows the rectangle: an area at 10 with width 32 becomes 2 with width 48.
    rectInset(r, r, -kFrameWidth);
    return r;
}

// The tools under which the view may stay open; stepMagnifiedFrame closes it for a tool not listed
// here.
bool keepsView(int tool)
{
    switch (tool) {
    case T_BROWSE: case T_IMAGE: case T_POINTER: case T_BRUSH: case T_BUCKET: case T_CURVE:
    case T_DROPPER: case T_ERASER: case T_LASSO: case T_LINE: case T_OVAL: case T_PENCIL:
    case T_POLYGON: case T_RECTANGLE: case T_REGULAR: case T_ROUND_RECT: case T_SELECT: case T_SPRAY:
    case T_TEXT:
        return true;
    default:
        return false;
    }
}

// The tools that paint through the view (the dropper picks instead).
bool paintsInView(int tool)
{
    return keepsView(tool) && tool != T_BROWSE && tool != T_IMAGE && tool != T_POINTER &&
           tool != T_DROPPER;
}

void setStackSize(LRStack *stack, int which, int value)
{
    // The property is set as text, and the string lives until the call returns. The clamp matters
    // for big images: 5000 pixels at 8 times is 40000, set as 32767.
    std::string text = std::to_string(std::clamp(value, 1, kMaxWindowSide));
    stack->setPropertyText(which, LRStringRef(text.data(), uint32_t(text.size())));
}

} // namespace

// ---------------------------------------------------------------------------
// Opening and closing

void LRImage::openMagnifier(int16_t x, int16_t y)
{
    LRStack *magnify = findMagnifyStack(this);
    if (magnify == nullptr)
        magnify = makeMagnifyStack(this);
    if (magnify == nullptr)
        return;
    // The earlier image lets go before this one registers. Its palette stays open because it is
    // about to be used again.
    if (LRmagnifiedimage != nullptr && LRmagnifiedimage != this)
        LRmagnifiedimage->closeMagnifier(false);
    LRimagestate.setMagnifiedImage(this);
    state |= IS_MAGNIFIED;
    int f = factor();
    // The maximum comes from the whole image, the opening size from at most 32 pixels: at 8 times,
    // an image 200 wide gets a maximum of 1600 and a width of 256.
    setStackSize(magnify, P_MAX_WIDTH, rect.width * f);
    setStackSize(magnify, P_MAX_HEIGHT, rect.height * f);
    setStackSize(magnify, P_WIDTH, std::min<int>(rect.width, kViewPixels) * f);
    setStackSize(magnify, P_HEIGHT, std::min<int>(rect.height, kViewPixels) * f);
    // Read back instead of assumed, since the area must match the size the stack really has.
    LRRect size = magnify->getRect();
    if (magnify == madeStack && magnify->getControls() != nullptr)
        magnify->getControls()->setRect(LRRect{0, 0, size.width, size.height});
    LRRect area = LRmagnifiedarea;
    // As many image pixels as fit whole: 260 / 8 gives 32. At least 1, so the area is never empty.
    area.width = uint16_t(std::max(size.width / f, 1));
    area.height = uint16_t(std::max(size.height / f, 1));
    // Centres the area on the given image point, x = 100 with width 32 starting at 84, before
    // constrainArea pulls it back inside.
    area.x = int16_t(x - area.width / 2);
    area.y = int16_t(y - area.height / 2);
    constrainArea(this, area);
    LRimagestate.setMagnifiedArea(area);
    magnify->openWindow(WM_PALETTE);
    if (LRmagnifier != nullptr)
        LRmagnifier->redraw(LRmagnifier->getRect(), true);
    redraw(frameBounds(this, LRmagnifiedarea), true);
    if (LRdisplay != nullptr) {
        // Reopening the same image skips the close above, so a timer may still be queued; without
        // the cancel two would run and the stripes would move twice as fast.
        LRpendingmessages.cancelMessages(this, LRmagnifiermessage);
        LRpendingmessages.addTimer(this, LRmagnifiermessage, std::max<int32_t>(LRmovespeed, 1));
    }
}

void LRImage::closeMagnifier(bool closePalette)
{
    // Kept before the bit is cleared: it tells below whether there was a frame to erase.
    bool was = getStateBit(IS_MAGNIFIED);
    state &= ~(IS_MAGNIFIED | IS_DRAGGING_AREA);
    LRimagestate.forgetMagnifiedImage(this);
    if (LRdisplay != nullptr)
        LRpendingmessages.cancelMessages(this, LRmagnifiermessage);
    // The frame reaches outside the rectangle.
    if (was && openCount != 0)
        redraw(frameBounds(this, LRmagnifiedarea), true);
    // The palette of the open view: looking it up by name could load a
    // stack file.
    if (closePalette && LRmagnifier != nullptr)
        if (LRStack *magnify = LRmagnifier->getStack())
            magnify->close();
}

void LRImage::stepMagnifiedFrame()
{
    // A step that arrives after closing ends here and queues no further timer.
    if (!getStateBit(IS_MAGNIFIED))
        return;
    // A change of tool is noticed at the next step, not at the moment of the change.
    if (!keepsView(currentTool())) {
        closeMagnifier(true);
        return;
    }
    LRimagestate.stepMagnifyPhase();
    redraw(frameBounds(this, LRmagnifiedarea), true);
    if (LRdisplay != nullptr)
        LRpendingmessages.addTimer(this, LRmagnifiermessage, std::max<int32_t>(LRmovespeed, 1));
}

// ---------------------------------------------------------------------------
// Drawing

void LRImage::drawMagnifiedFrame(LRDisplay *display)
{
    LRRect area{int16_t(rect.x + LRmagnifiedarea.x), int16_t(rect.y + LRmagnifiedarea.y), LRmagnifiedarea.width,
                LRmagnifiedarea.height};
    display->setInk(INK_SRC_COPY);
    display->setFillStyle(FS_SOLID, nullptr, 0, 0);
    display->setLineAttributes(0, 1, 0, 2);
    // Goes from the outermost ring, 8 pixels out, to the innermost, 1 pixel out, so the rings lie
    // outside the area and leave its pixels uncovered.
    for (int n = kFrameWidth - 1; n >= 0; n--) {
        LRRect ring;
        rectInset(ring, area, -(n + 1));
        // Bit 1 of the sum makes stripes two rings wide. At phase 0 rings 2, 3, 6 and 7 are black;
        // at phase 1 rings 1, 2, 5 and 6 are, so the stripes move inwards.
        display->setForeground(((n + LRmagnifyphase) & 2) != 0 ? *display->getBlack() : *display->getWhite());
        display->drawRect(ring);
    }
}

void LRImage::updateMagnified(const LRRect &area)
{
    if (!getStateBit(IS_MAGNIFIED))
        return;
    // With no magnifier control left, the image drops its own side of the view.
    if (LRmagnifier == nullptr) {
        closeMagnifier(false);
        return;
    }
    // Card coordinates become view coordinates in three steps: relative to the area, clipped and
    // scaled, then moved to the control. With the image at 50, the area at 10 and factor 8, a
    // change at x = 65 is column 5 and lands 40 into the view.
    LRRect part{int16_t(area.x - rect.x - LRmagnifiedarea.x), int16_t(area.y - rect.y - LRmagnifiedarea.y),
                area.width, area.height};
    clipRectToBounds(part, part, 0, 0, LRmagnifiedarea.width, LRmagnifiedarea.height);
    if (part.width == 0 || part.height == 0)
        return;
    rectScale(part, part, factor());
    const LRRect &view = LRmagnifier->getRect();
    part.x = int16_t(part.x + view.x);
    part.y = int16_t(part.y + view.y);
    LRmagnifier->redraw(part, true);
}

// The area is measured from the view's corner, and originX and originY are where that corner lies
// in the draw target.
void LRImage::drawMagnified(LRDisplay *display, const LRRect &area, int16_t originX, int16_t originY)
{
    if (LRmagnifier == nullptr) {
        closeMagnifier(false);
        return;
    }
    // What the image's window shows, else the image's own pixels.
    LRStack *stack = getStack();
    LRDrawable *window = stack != nullptr ? stack->getWindow() : nullptr;
    platform::Surface *source = window != nullptr ? window->surface : nullptr;
    // In the window the image starts at its card position; in its own pixmap it starts at 0, so
    // the offsets are reset with the fallback.
    int left = rect.x, top = rect.y;
    if (source == nullptr) {
        source = imagePixmap != nullptr ? imagePixmap->surface : nullptr;
        left = top = 0;
    }
    LRDrawable *to = display->getDrawTarget();
    platform::Surface *target = to != nullptr ? to->surface : nullptr;
    if (source == nullptr || target == nullptr)
        return;
    int f = factor();
    LRRect part;
    // Beyond the last whole block nothing is drawn: a view 260 wide at factor 8 is painted up to
    // column 256.
    clipRectToBounds(part, area, 0, 0, LRmagnifiedarea.width * f, LRmagnifiedarea.height * f);
    // Equal depths copy raw pixel values. Otherwise the value travels as a colour, because the
    // same number can mean another colour at another depth.
    bool sameDepth = source->getDepth() == target->getDepth();
    // Starts at the block holding the first row: for part.y = 20 and factor 8 that is block 2,
    // rows 16 to 23, which y0 then cuts to start at 20.
    for (int iy = part.y / f; iy * f < part.y + part.height; iy++) {
        int sy = top + LRmagnifiedarea.y + iy;
        for (int ix = part.x / f; ix * f < part.x + part.width; ix++) {
            int sx = left + LRmagnifiedarea.x + ix;
            bool inside = sx >= 0 && sy >= 0 && sx < source->getWidth() && sy < source->getHeight();
            // Image pixels that fall outside the source surface are drawn with value 0 instead of
            // being read.
            uint32_t value = !inside ? 0 : sameDepth ? source->getPixel(sx, sy) : source->getColor(sx, sy);
            // The block, cut to the area drawn and to the target.
            int x0 = std::max<int>(ix * f, part.x), x1 = std::min<int>((ix + 1) * f, part.x + part.width);
            int y0 = std::max<int>(iy * f, part.y), y1 = std::min<int>((iy + 1) * f, part.y + part.height);
            for (int vy = y0; vy < y1; vy++) {
                int ty = originY + vy;
                if (ty < 0 || ty >= target->getHeight())
                    continue;
                for (int vx = x0; vx < x1; vx++) {
                    int tx = originX + vx;
                    if (tx < 0 || tx >= target->getWidth())
                        continue;
                    if (sameDepth)
                        target->setPixel(tx, ty, value);
                    else
                        target->setColor(tx, ty, value);
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------
// The mouse in the view

namespace {

// The image point under a view point.
void moveToViewPoint(LRImage *image, int16_t x, int16_t y)
{
    // The division gives all view points of a block the same pixel: at factor 8, x = 16 to 23 are
    // column 2. The result is in card coordinates, like mousex and mousey.
    int f = factor();
    image->setMousePoint(int16_t(image->getRect().x + LRmagnifiedarea.x + x / f),
                         int16_t(image->getRect().y + LRmagnifiedarea.y + y / f));
}

// Button 1 may end a polygon in any case, button 3 just when the polygon was begun with it. Both
// double-click handlers ask here, so they agree.
bool finishesPolygon(const LRImage *image, uint16_t button)
{
    return image->getStateBit(IS_POLYGON) &&
           (button == 1 || (button == 3 && image->getStateBit(IS_RIGHT_START)));
}

} // namespace

bool LRImage::magnifiedMouseMove(int16_t x, int16_t y)
{
    moveToViewPoint(this, x, y);
    if (getStateBit(IS_PAINTING))
        paintMouseMove();
    return true;
}

bool LRImage::magnifiedMouseDown(int16_t x, int16_t y, uint16_t button)
{
    // A second button pressed during a press is turned away; magnifiedMouseUp clears the bit.
    if (state & CS_PRESSED)
        return false;
    moveToViewPoint(this, x, y);
    int tool = currentTool();
    // Picks from the palette's window, at the control's position plus the view point. It returns
    // before CS_PRESSED is set, and the card is told even if there was no window to pick from.
    if (tool == T_DROPPER) {
        LRStack *viewStack = LRmagnifier != nullptr ? LRmagnifier->getStack() : nullptr;
        if (viewStack != nullptr && viewStack->getWindow() != nullptr && LRdisplay != nullptr) {
            const LRRect &view = LRmagnifier->getRect();
            LRdisplay->pickColor(viewStack->getWindow(), int16_t(view.x + x), int16_t(view.y + y), nullptr);
        }
        if (LRCard *card = getCard())
            card->message("colorChanged");
        return true;
    }
    // A click with this modifier closes the view instead of painting, and does so before a press
    // is recorded.
    if (LRmodifiers & 2) {
        state &= ~IS_RIGHT_START;
        closeMagnifier(true);
        return false;
    }
    state |= CS_PRESSED;
    // Button 2 is recorded as pressed and taken, but starts no paint.
    if (button == 2)
        return true;
    // Must stand before the painting test, which would swallow the click and lose the vertex if
    // painting is also under way.
    if (getStateBit(IS_POLYGON)) {
        addPolygonVertex(false);
        return true;
    }
    if (getStateBit(IS_PAINTING) || !paintsInView(tool))
        return true;
    // Set before painting starts and kept, so that finishesPolygon can later tell which button
    // began the shape.
    if (button == 3)
        state |= IS_RIGHT_START;
    else
        state &= ~IS_RIGHT_START;
    if (tool == T_POLYGON && LRdisplay != nullptr)
        LRdisplay->grabPointer();
    paintMouseDown();
    return true;
}

bool LRImage::magnifiedMouseUp(uint16_t)
{
    state &= ~CS_PRESSED;
    // A polygon spans several clicks, so a single release leaves it open; magnifiedDoubleUp ends
    // it.
    if (getStateBit(IS_PAINTING) && currentTool() != T_POLYGON) {
        paintMouseUp();
        state &= ~IS_RIGHT_START;
    }
    return true;
}

bool LRImage::magnifiedDoubleDown(uint16_t button)
{
    // Just reports whether the click will end the polygon; the work waits for the release in
    // magnifiedDoubleUp.
    return finishesPolygon(this, button);
}

bool LRImage::magnifiedDoubleUp(uint16_t button)
{
    if (!finishesPolygon(this, button))
        return false;
    paintMouseUp();
    state &= ~IS_RIGHT_START;
    return true;
}

// ---------------------------------------------------------------------------
// Dragging the area by its frame

bool LRImage::startAreaDrag()
{
    if (!getStateBit(IS_MAGNIFIED))
        return false;
    int x = mousex - rect.x, y = mousey - rect.y;
    LRRect around;
    rectInset(around, LRmagnifiedarea, -kFrameWidth);
    // A hit must lie in the frame, not in the area: with the area at x = 10 the left grip is
    // columns 2 to 9, and a press at column 12 returns false.
    if (pointInRect(LRmagnifiedarea, x, y) || !pointInRect(around, x, y))
        return false;
    state |= IS_DRAGGING_AREA | IS_PAINTING;
    dragX = mousex;
    dragY = mousey;
    return true;
}

void LRImage::moveArea()
{
    // The old area is kept for the comparison, the grip and the redraw below.
    LRRect before = LRmagnifiedarea, moved = before;
    // Added in int and clamped, so the cast back to int16_t cannot wrap.
    moved.x = int16_t(std::clamp(moved.x + mousex - dragX, -32768, 32767));
    moved.y = int16_t(std::clamp(moved.y + mousey - dragY, -32768, 32767));
    // Comes before the grip is moved, so the grip advances by the distance really covered. If the
    // mouse goes 10 and the area can go 3, the grip moves 3, and the mouse must come back 7 before
    // the area follows.
    constrainArea(this, moved);
    // The grip follows the area: a drag past the edge moves it no further.
    dragX = int16_t(dragX + moved.x - before.x);
    dragY = int16_t(dragY + moved.y - before.y);
    if (moved.x == before.x && moved.y == before.y)
        return;
    // Stored before the redraws, since drawMagnifiedFrame and drawMagnified read the area from
    // LRmagnifiedarea.
    LRimagestate.setMagnifiedArea(moved);
    LRRect both;
    // One redraw covers both places, erasing the old frame and drawing the new one.
    rectUnion(both, frameBounds(this, before), frameBounds(this, moved));
    redraw(both, true);
    // Moving the area shifts the whole picture in the view, so a partial update would not do.
    if (LRmagnifier != nullptr)
        LRmagnifier->redraw(LRmagnifier->getRect(), true);
}

void LRImage::endAreaDrag()
{
    state &= ~IS_DRAGGING_AREA;
}

/*
 * Connects the control to LRmagnifiedimage, the image currently enlarged: drawing and mouse events
 * are passed on to it, with positions made relative to the corner of rect. Opening registers the
 * control with LRimagestate, and the close that brings openCount to zero, or destruction, takes it
 * out again. While no image is magnified, mouse events answer false and nothing is drawn.
 */
#include "images/LRMagnifier.h"

#include "images/LRImage.h"
#include "stacks/LRRecordTags.h"
#include "stacks/LRStack.h"

LRMagnifier::~LRMagnifier()
{
    // Covers a control deleted without a last close, so that the shared state keeps no pointer to
    // it.
    LRimagestate.forgetMagnifier(this);
}

void LRMagnifier::open()
{
    LRControl::open();
    LRimagestate.setMagnifier(this);
    cursorSet = false;
    // Stacks draw straight into their windows: there is no offscreen
    // buffer to free.
}

void LRMagnifier::close()
{
    LRControl::close();
    // Read after the base class has closed, so a control that is still open elsewhere keeps its
    // view.
    if (openCount == 0) {
        if (LRmagnifiedimage != nullptr)
            LRmagnifiedimage->closeMagnifier(false);
        LRimagestate.forgetMagnifier(this);
    }
}

bool LRMagnifier::mouseMove(int16_t x, int16_t y)
{
    setMousePoint(x, y);
    if (LRmagnifiedimage == nullptr)
        return false;
    bool inside = pointInRect(rect, x, y);
    // A drag that began inside is still followed outside, so the image can get negative positions
    // or ones past the control's size.
    if (!inside && !(state & CS_PRESSED))
        return false;
    if (!cursorSet) {
        if (LRStack *stack = getStack())
            stack->setCursor(stack->chooseCursor(this), true);
        cursorSet = true;
    }
    LRmagnifiedimage->magnifiedMouseMove(int16_t(x - rect.x), int16_t(y - rect.y));
    return true;
}

void LRMagnifier::loseMouse()
{
    cursorSet = false;
}

bool LRMagnifier::mouseDown(uint16_t button)
{
    if (LRmagnifiedimage == nullptr)
        return false;
    state |= CS_PRESSED;
    return LRmagnifiedimage->magnifiedMouseDown(int16_t(mousex - rect.x), int16_t(mousey - rect.y), button);
}

bool LRMagnifier::mouseUp(uint16_t button)
{
    // Cleared even without an image, so that a view closed in mid-drag does not leave the control
    // pressed.
    state &= ~CS_PRESSED;
    return LRmagnifiedimage != nullptr && LRmagnifiedimage->magnifiedMouseUp(button);
}

bool LRMagnifier::doubleDown(uint16_t button)
{
    return LRmagnifiedimage != nullptr && LRmagnifiedimage->magnifiedDoubleDown(button);
}

bool LRMagnifier::doubleUp(uint16_t button)
{
    return LRmagnifiedimage != nullptr && LRmagnifiedimage->magnifiedDoubleUp(button);
}

void LRMagnifier::draw(LRDisplay *display, const LRRect &dirty)
{
    if (LRmagnifiedimage == nullptr)
        return;
    LRRect part;
    rectIntersect(part, dirty, rect);
    if (part.width == 0 || part.height == 0)
        return;
    // With rect.x 100 and dirty covering x 90 to 140, part starts at 100 and is 40 wide, so the
    // image is asked for x 0, width 40.
    LRmagnifiedimage->drawMagnified(
        display, LRRect{int16_t(part.x - rect.x), int16_t(part.y - rect.y), part.width, part.height}, rect.x,
        rect.y);
}

// The common record with the named property sets after it, as every
// object writes them: a magnifier's own sets are kept.
int LRMagnifier::save(LRStream *stream)
{
    return saveCommonRecord(TAG_MAGNIFIER, stream);
}

// Files whose magnifier has its named sets after the common record read
// with them too.
int LRMagnifier::load(LRStream *stream, const char *version)
{
    return loadCommonRecord(stream, version);
}

LRControl *LRMagnifier::clone(bool attachIt, int placement)
{
    return finishClone(new LRMagnifier(*this), attachIt, placement);
}

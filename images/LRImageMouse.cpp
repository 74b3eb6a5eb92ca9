// The mouse on an image: the browse tool sends the mouse messages, the
// pointer and image tools select and move it, the dropper picks a colour
// and the paint tools paint into it.
#include "core/LRGlobals.h"
#include "core/LRRect.h"
#include "display/LRDisplay.h"
#include "images/LRImage.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"

// Routes presses, moves, releases and double clicks on an image by the current tool. A press sets
// CS_PRESSED and may start a paint action; moves feed that action while IS_PAINTING is set, and
// the release clears CS_PRESSED and ends it. A polygon outlives its first click: IS_POLYGON stays
// set while further presses add vertices, until one closes it or a double click ends it.
bool isPaintTool(int tool)
{
    switch (tool) {
    case T_BRUSH: case T_BUCKET: case T_CURVE: case T_ERASER: case T_LINE: case T_OVAL:
    case T_PENCIL: case T_POLYGON: case T_RECTANGLE: case T_REGULAR: case T_ROUND_RECT:
    case T_SPRAY: case T_SELECT: case T_LASSO: case T_TEXT:
        return true;
    default:
        return false;
    }
}

bool LRImage::mouseDown(uint16_t button)
{
    // A second button pressed during a drag is refused, so IS_RIGHT_START keeps describing the
    // first one.
    if (state & CS_PRESSED)
        return false;
    if (state & CS_MENU_OPEN)
        return LRControl::mouseDown(button);
    state |= CS_PRESSED;
    if (button == 2) {
        messageWithNumber("mouseDown", 2);
        return true;
    }
    if (getStateBit(IS_POLYGON)) {
        bool right = getStateBit(IS_RIGHT_START);
        // The button opposite to the starting one closes the polygon: begun with button 1, right
        // is false and button 3 closes it. This must come before IS_RIGHT_START is rewritten
        // below.
        addPolygonVertex((button == 1 && right) || (button == 3 && !right));
        return true;
    }
    // paintMouseDown takes its erase flag from this bit, so it is set before the tool starts.
    if (button == 3)
        state |= IS_RIGHT_START;
    else
        state &= ~IS_RIGHT_START;
    int tool = currentTool();
    switch (tool) {
    case T_HELP:
        return true;
    case T_IMAGE:
    case T_POINTER:
        if (button != 1)
            break;
        if (getStateBit(IS_MAGNIFIED))
            closeMagnifier(true);
        flushEdits();
        pointerMouseDown(true);
        return true;
    case T_BROWSE:
        break;
    case T_DROPPER:
        // The colour under the point becomes the pen colour (the brush
        // colour with the command key).
        if (imagePixmap != nullptr)
            LRdisplay->pickColor(imagePixmap, int16_t(mousex - rect.x), int16_t(mousey - rect.y), nullptr);
        if (LRObject *card = getCard())
            card->message("colorChanged");
        return true;
    default:
        if (!isPaintTool(tool))
            return false;
        // The grab lasts across clicks; paintMouseUp releases it when the polygon ends.
        if (tool == T_POLYGON)
            LRdisplay->grabPointer();
        paintMouseDown();
        return true;
    }
    messageWithNumber("mouseDown", button);
    return true;
}

bool LRImage::mouseMove(int16_t x, int16_t y)
{
    if (!(flags & F_VISIBLE) && !LRshowinvisibles)
        return false;
    int tool = currentTool();
    if ((flags & F_DISABLED) && tool == T_BROWSE)
        return false;
    // Tested before the rectangle, so a stroke goes on when the pointer leaves the image.
    if (getStateBit(IS_PAINTING)) {
        setMousePoint(x, y);
        paintMouseMove();
        return true;
    }
    if (LRselectimage == this && tool != T_SELECT)
        endSelection();
    if (!isPaintTool(tool))
        return LRControl::mouseMove(x, y);
    // Paint tools take the whole rectangle, transparent pixels too.
    setMousePoint(x, y);
    bool inside = pointInRect(rect, x, y);
    if (inside && !getFlag(IF_FILE_REFERENCE))
        messageWithTwoNumbers("mouseMove", x, y);
    return inside || (state & CS_PRESSED) != 0;
}

bool LRImage::mouseUp(uint16_t button)
{
    if (!(state & CS_PRESSED))
        return false;
    state &= ~CS_PRESSED;
    if (state & CS_GRABBED) {
        endGrab(button);
        return true;
    }
    if (getStateBit(IS_DRAGGING_AREA)) {
        paintMouseUp();
        return true;
    }
    bool inside = pointInRect(rect, mousex, mousey);
    switch (currentTool()) {
    case T_BROWSE:
        messageWithNumber(inside ? "mouseUp" : "mouseRelease", button);
        return true;
    case T_HELP:
        message("help");
        return true;
    case T_IMAGE:
    case T_POINTER:
        if (button == 1) {
            flushEdits();
            pointerMouseUp();
            if (inside)
                messageWithNumber("mouseUp", button);
            return true;
        }
        messageWithNumber(inside ? "mouseUp" : "mouseRelease", button);
        return true;
    // The release leaves IS_PAINTING set, so moves keep drawing the rubber band from the last
    // vertex.
    case T_POLYGON:
        return true;
    default:
        // The bucket fills on the press and never sets IS_PAINTING, so its release has nothing to
        // end.
        if (getStateBit(IS_PAINTING))
            paintMouseUp();
        return true;
    }
}

bool LRImage::doubleDown(uint16_t button)
{
    // The second press of a double click adds no vertex; doubleUp then ends the polygon at the
    // last stored one.
    if (getStateBit(IS_POLYGON) && (button == 1 || (button == 3 && getStateBit(IS_RIGHT_START))))
        return true;
    return LRControl::doubleDown(button);
}

bool LRImage::doubleUp(uint16_t button)
{
    if (getStateBit(IS_POLYGON) && (button == 1 || (button == 3 && getStateBit(IS_RIGHT_START)))) {
        paintMouseUp();
        return true;
    }
    return LRControl::doubleUp(button);
}

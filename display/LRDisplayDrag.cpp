// The ends of a drag, handed to the objects above the display.
#include "display/LRDisplay.h"
#include "display/LRDragTarget.h"

LRDragTarget *LRdragtarget = nullptr;

LRDropResult LRDisplay::finishDrag(LRStack *target)
{
    dragPending = false;
    if (LRdragtarget != nullptr)
        return LRdragtarget->dragEnds(target);
    dropAccepted = false;
    return DR_NONE;
}

void LRDisplay::finishDragElsewhere(bool moved)
{
    dragPending = false;
    if (LRdragtarget != nullptr)
        LRdragtarget->dragEndsElsewhere(moved);
    dropAccepted = false;
}

// The objects a drag goes between, as the display sees them. The display
// carries a drag (over the engine's windows, and through the window
// system's to and from other programs) and hands its ends to the engine
// through this interface, each for a stack that is an opaque handle here,
// so the display layer needs neither the controls nor the fields. The
// dispatcher implements it and installs itself as LRdragtarget while it
// lives.
#pragma once

#include "display/LRDisplay.h"

class LRStack;

class LRDragTarget {
public:
    // The engine's own drag begins over the stack: the control the mouse
    // went down in is no longer pressed.
    virtual void dragBegins(LRStack *stack) = 0;
    // The drag ends: "dragEnd" to its source, once; then, with a target
    // stack and the drop accepted, "dragDrop" to the control under the
    // mouse (or the card), which takes the data; then the drag's data and
    // objects are forgotten. What the drop did with the data, for the
    // program it came from.
    virtual LRDropResult dragEnds(LRStack *target) = 0;
    // The engine's drag was dropped in another program, which moved or
    // copied the data: "dragEnd" to the source; a field's dragged text goes
    // when it moved and "dragEnd" was not handled.
    virtual void dragEndsElsewhere(bool moved) = 0;
    // Another program's drag is over a window: no object of the engine's
    // is its source.
    virtual void foreignDragOver() = 0;
    // Whether the copy key is held: a drop copies rather than moves.
    virtual bool dragCopies() = 0;

protected:
    ~LRDragTarget() = default;
};

// The engine's side of drags, or null while there is none.
extern LRDragTarget *LRdragtarget;

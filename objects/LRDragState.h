// The dispatcher's mouse state: the menu being tracked,
// and the source and destination of a drag and the field and character a drop
// goes to.
#pragma once

#include <cstdint>

#include "core/LRStateList.h"

class LRField;
class LRObject;


#define LR_DRAG_STATE_LIST(X)                                                                      \
    X(LRObject *, LRmenuobject, nullptr)                                                           \
    X(LRObject *, LRdragsource, nullptr)                                                           \
    X(LRObject *, LRdragdest, nullptr)                                                             \
    X(LRField *, LRdropfield, nullptr)                                                             \
    X(uint32_t, LRdropchar, 0)

// The button whose menu is being tracked (the stack of the last click is
// the display's state); the objects a drag started from and is over, and the field and
// character (from 1) of the last drop. Menus, drags and drops are carried by
// the windows of the display; without them these stay none.
// Reset forgets the objects without freeing them.
LR_STATE_STRUCT(LRDragValues, LR_DRAG_STATE_LIST)

class LRDragState : public LRStatePart<LRDragValues> {
public:
    // The first button to show its menu is the one tracked; it alone ends
    // the tracking.
    void menuShown(LRObject *button)
    {
        if (held.LRmenuobject == nullptr)
            held.LRmenuobject = button;
    }
    void menuHidden(LRObject *button)
    {
        if (held.LRmenuobject == button)
            held.LRmenuobject = nullptr;
    }

    void startDrag(LRObject *source) { held.LRdragsource = source; }
    // A drag from outside the engine has no source here.
    void forgetDragSource() { held.LRdragsource = nullptr; }
    // The source leaving the drag before it ends.
    void sourceLeft(LRObject *source)
    {
        if (held.LRdragsource == source)
            held.LRdragsource = nullptr;
    }
    void dropOn(LRObject *destination) { held.LRdragdest = destination; }
    // The field a drop went to, and the character where its text went in.
    void dropIntoField(LRField *field) { held.LRdropfield = field; }
    void dropAtChar(uint32_t at) { held.LRdropchar = at; }
    // The drag over: its objects are forgotten, the last drop's character
    // kept.
    void endDrag()
    {
        held.LRdragsource = nullptr;
        held.LRdragdest = nullptr;
        held.LRdropfield = nullptr;
    }
};

extern LRDragState &LRdragstate; // a part of the engine state (engine/LREngineState.h)
#define LR_STATE_INSTANCE LRdragstate
LR_DRAG_STATE_LIST(LR_STATE_READ_NAME)
#undef LR_STATE_INSTANCE

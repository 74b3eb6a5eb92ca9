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
LR_STATE_STRUCT(LRDragState, LR_DRAG_STATE_LIST)
extern LRDragState &LRdragstate; // a part of the engine state (engine/LREngineState.h)
#define LR_STATE_INSTANCE LRdragstate
LR_DRAG_STATE_LIST(LR_STATE_NAME)
#undef LR_STATE_INSTANCE

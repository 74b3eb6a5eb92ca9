// The fields' engine-wide state: the field with the focus, the field clicked
// in, the field of the last find, whether the caret is drawn, and the width of
// field scrollbars.
#pragma once

#include <cstdint>

#include "core/LRStateList.h"

class LRField;

#define LR_FIELD_STATE_LIST(X)                                                                     \
    X(LRField *, LRactivefield, nullptr)                                                           \
    X(LRField *, LRclickfield, nullptr)                                                            \
    X(LRField *, LRfoundfield, nullptr)                                                            \
    X(bool, LRcaretdrawn, false)                                                                   \
    X(uint16_t, LRscrollbarwidth, 20)

// LRfoundfield: The field holding the text focus, the field of the last click,
// and the field holding the text found by find; none while there is none.
// LRcaretdrawn: Whether the caret of the focused field is in its shown phase
// (it blinks every blinkRate milliseconds).
// LRscrollbarwidth: The width of embedded scrollbars of new fields.
// Reset forgets the fields without freeing them. The members are read
// everywhere through their engine-wide names, and changed only through the
// operations below.
LR_STATE_STRUCT(LRFieldValues, LR_FIELD_STATE_LIST)

class LRFieldState : public LRStatePart<LRFieldValues> {
public:
    void setActiveField(LRField *field) { held.LRactivefield = field; }
    void setClickField(LRField *field) { held.LRclickfield = field; }
    void setFoundField(LRField *field) { held.LRfoundfield = field; }
    void setCaretDrawn(bool drawn) { held.LRcaretdrawn = drawn; }
};

extern LRFieldState &LRfieldstate; // a part of the engine state (engine/LREngineState.h)
#define LR_STATE_INSTANCE LRfieldstate
LR_FIELD_STATE_LIST(LR_STATE_READ_NAME)
#undef LR_STATE_INSTANCE

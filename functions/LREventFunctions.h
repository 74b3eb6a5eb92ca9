// Mouse, keyboard and event functions: the last click, the mouse buttons
// and modifier keys as the display reports them, the interrupt request,
// the queued and moving things, and flushEvents.
#pragma once

#include <cstdint>

#include "functions/LRFunction.h"

// One line per queued message: its id, due time, message and the long id
// of its object.
class LRPendingmessagesFunction : public LRFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// The point of the last click: clickH, clickV and clickLoc.
class LRClickhFunction : public LRFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};
class LRClickvFunction : public LRFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};
class LRClicklocFunction : public LRFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// The long name of the stack of the last click.
class LRClickstackFunction : public LRFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// The pointer relative to the default stack's window: mouseH, mouseV and
// mouseLoc.
class LRMousePointFunction : public LRFunction {
public:
    explicit LRMousePointFunction(int pointPart) : part(pointPart) {}
    LRExecStatus eval(LRExecContext &ctxt) override;

private:
    int part; // 0 h, 1 v, 2 the point
};
class LRMousehFunction : public LRMousePointFunction {
public:
    LRMousehFunction() : LRMousePointFunction(0) {}
};
class LRMousevFunction : public LRMousePointFunction {
public:
    LRMousevFunction() : LRMousePointFunction(1) {}
};
class LRMouselocFunction : public LRMousePointFunction {
public:
    LRMouselocFunction() : LRMousePointFunction(2) {}
};

#define LR_MOUSE_FUNCTION(name)                              \
    class name : public LRFunction {                         \
    public:                                                  \
        LRExecStatus eval(LRExecContext &ctxt) override;     \
    }
// "r,g,b" of the screen pixel under the pointer.
LR_MOUSE_FUNCTION(LRMousecolorFunction);
// The short name of the stack under the mouse.
LR_MOUSE_FUNCTION(LRMousestackFunction);
// "control n" of the control under the mouse on the mouse stack's card.
LR_MOUSE_FUNCTION(LRMousecontrolFunction);
// The long ids of the objects a drag started from and is over.
LR_MOUSE_FUNCTION(LRDragsourceFunction);
LR_MOUSE_FUNCTION(LRDragdestinationFunction);
// What the clipboard holds: "objects", "text" or "empty".
LR_MOUSE_FUNCTION(LRClipboardFunction);
#undef LR_MOUSE_FUNCTION

// "down" or "up": whether mouse button n (default 0) is down.
class LRMouseFunction : public LRArgumentsFunction {
public:
    LRMouseFunction() : LRArgumentsFunction(AF_OPTIONAL, E_MOUSE_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// Whether a whole click is queued, taking it.
class LRMouseclickFunction : public LRFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// "down" or "up" from one bit of the display's modifier keys.
class LRModifierKeyFunction : public LRFunction {
public:
    explicit LRModifierKeyFunction(uint8_t modifierBit) : bit(modifierBit) {}
    LRExecStatus eval(LRExecContext &ctxt) override;

private:
    uint8_t bit;
};
class LRCmdkeyFunction : public LRModifierKeyFunction {
public:
    LRCmdkeyFunction() : LRModifierKeyFunction(2) {}
};
class LRAltkeyFunction : public LRModifierKeyFunction {
public:
    LRAltkeyFunction() : LRModifierKeyFunction(4) {}
};
class LRControlkeyFunction : public LRModifierKeyFunction {
public:
    LRControlkeyFunction() : LRModifierKeyFunction(8) {}
};
class LRCapslockkeyFunction : public LRModifierKeyFunction {
public:
    LRCapslockkeyFunction() : LRModifierKeyFunction(0x80) {}
};

// The keys now down, comma-separated.
class LRKeysdownFunction : public LRFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// Whether an interrupt was asked while the script could not be aborted.
class LRInterruptFunction : public LRFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// The long ids of the objects that move is moving, one per line.
class LRMovingcontrolsFunction : public LRFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// The keyword and one whole expression in which commas join texts; removes
// the queued events of the kind named.
class LRFlusheventsFunction : public LRFunction {
public:
    ~LRFlusheventsFunction() override;
    LRParseStatus parse(LRScanner &sp, bool the) override;
    LRExecStatus eval(LRExecContext &ctxt) override;

private:
    LRExpression *events = nullptr;
};

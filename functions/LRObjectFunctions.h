// Object and screen functions: me, the focused object, the menu button,
// the stack lists, existence, intersect, menus, globalLoc and localLoc, and
// the screen functions, which describe the display's main screen. The
// found functions are with the field functions.
#pragma once

#include "functions/LRFunction.h"

// "true" when the chunk names an object; never adds an error.
class LRExistenceFunction : public LRChunkFunction {
public:
    LRExistenceFunction() : LRChunkFunction(true) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// "(" object chunk "," object chunk ")": whether the two rectangles
// overlap with a width and a height.
class LRIntersectFunction : public LRFunction {
public:
    ~LRIntersectFunction() override;
    LRParseStatus parse(LRScanner &sp, bool the) override;
    LRExecStatus eval(LRExecContext &ctxt) override;

private:
    LRChunk *first = nullptr;
    LRChunk *second = nullptr;
};

// A point between the default stack's window and the screen.
class LRLocationFunction : public LRArgumentsFunction {
public:
    LRLocationFunction(LRErrorCode parseCode, LRErrorCode evalCode, int toScreen)
        : LRArgumentsFunction(AF_ONE, parseCode), failure(evalCode), sign(toScreen) {}
    LRExecStatus eval(LRExecContext &ctxt) override;

private:
    LRErrorCode failure;
    int sign; // 1 window to screen, -1 screen to window
};
class LRGloballocFunction : public LRLocationFunction {
public:
    LRGloballocFunction() : LRLocationFunction(E_GLOBALLOC_ARGS, E_GLOBALLOC_NOT_POINT, 1) {}
};
class LRLocallocFunction : public LRLocationFunction {
public:
    LRLocallocFunction() : LRLocationFunction(E_LOCALLOC_ARGS, E_LOCALLOC_NOT_POINT, -1) {}
};

// The text of the field or button whose script runs, the name of any
// other object. Only the bare word; "the me" is an error.
class LRMeFunction : public LRFunction {
public:
    LRParseStatus parse(LRScanner &sp, bool the) override;
    LRExecStatus eval(LRExecContext &ctxt) override;
};

#define LR_OBJECT_FUNCTION(name)                             \
    class name : public LRFunction {                         \
    public:                                                  \
        LRExecStatus eval(LRExecContext &ctxt) override;     \
    }
// The long id of the control with the keyboard focus in the focused
// stack, else of its card; empty when no stack has the focus.
LR_OBJECT_FUNCTION(LRFocusedobjectFunction);
// The name of the button whose menu is being tracked.
LR_OBJECT_FUNCTION(LRMenubuttonFunction);
// The short names of the main stacks, and of the open stacks, one per line.
LR_OBJECT_FUNCTION(LRMainstacksFunction);
LR_OBJECT_FUNCTION(LROpenstacksFunction);
#undef LR_OBJECT_FUNCTION

// Always empty.
class LRMenusFunction : public LRFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

#define LR_SCREEN_FUNCTION(name)                             \
    class name : public LRFunction {                         \
    public:                                                  \
        LRExecStatus eval(LRExecContext &ctxt) override;     \
    }
LR_SCREEN_FUNCTION(LRScreendepthFunction);
LR_SCREEN_FUNCTION(LRScreencolorsFunction);
LR_SCREEN_FUNCTION(LRScreenrectFunction);
LR_SCREEN_FUNCTION(LRScreenlocFunction);
LR_SCREEN_FUNCTION(LRScreennameFunction);
LR_SCREEN_FUNCTION(LRScreenvendorFunction);
LR_SCREEN_FUNCTION(LRScreentypeFunction);
#undef LR_SCREEN_FUNCTION

// Object, find and screen functions. So far: existence, menus and the
// screen functions, which describe the display's main screen.
#pragma once

#include "functions/LRFunction.h"

// "true" when the chunk names an object; never adds an error.
class LRExistenceFunction : public LRChunkFunction {
public:
    LRExistenceFunction() : LRChunkFunction(true) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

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

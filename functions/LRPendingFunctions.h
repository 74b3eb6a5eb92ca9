// The function classes whose evaluation is not built yet. Each parses its
// arguments in the form of its keyword, so that scripts using it compile,
// and fails when evaluated. A family's classes move to the family's own
// file when its evaluation is built.
#pragma once

#include "functions/LRFunction.h"

class LRHandler;

#define LR_PARAMETERLESS_FUNCTION(name) \
    class name : public LRFunction {    \
    }
#define LR_PENDING_FUNCTION(name, base, ...)    \
    class name : public base {                  \
    public:                                     \
        name() : base(__VA_ARGS__) {}           \
    }


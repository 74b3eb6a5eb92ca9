// The date and time functions: the current date and time, the clock in
// seconds, ticks and milliseconds, month and weekday names and the system's
// date format. Each takes no arguments; the property forms with modifiers
// ('the long date') are read by the property node.
#pragma once

#include "functions/LRFunction.h"

#define LR_DATE_FUNCTION(name)                            \
    class name : public LRFunction {                      \
    public:                                               \
        LRExecStatus eval(LRExecContext &ctxt) override;  \
    }

LR_DATE_FUNCTION(LRDateFunction);
LR_DATE_FUNCTION(LRDateformatFunction);
LR_DATE_FUNCTION(LRMillisecFunction);
LR_DATE_FUNCTION(LRMonthnamesFunction);
LR_DATE_FUNCTION(LRSecFunction);
LR_DATE_FUNCTION(LRTickFunction);
LR_DATE_FUNCTION(LRTimeFunction);
LR_DATE_FUNCTION(LRWeekdaynamesFunction);

#undef LR_DATE_FUNCTION

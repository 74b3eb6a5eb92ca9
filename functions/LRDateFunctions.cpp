/*
 * Puts the current date or time, a list of names, the date format or a clock reading into the
 * context, with no argument to evaluate and no failure to report. The three clock functions share
 * answerClock and differ only in the units per second they pass.
 */
#include "functions/LRDateFunctions.h"

#include <cmath>

#include "script/LRExecContext.h"
#include "system/LRDateTime.h"
#include "system/LRSystem.h"

LRExecStatus LRDateFunction::eval(LRExecContext &ctxt)
{
    currentDate(0, ctxt);
    return ES_NORMAL;
}

LRExecStatus LRDateformatFunction::eval(LRExecContext &ctxt)
{
    systemDateFormat(0, ctxt);
    return ES_NORMAL;
}

LRExecStatus LRMillisecFunction::eval(LRExecContext &ctxt)
{
    // One second counts as 1000 here, against 1 for seconds and 60 for ticks.
    answerClock(ctxt, 1000.0, false);
    return ES_NORMAL;
}

LRExecStatus LRMonthnamesFunction::eval(LRExecContext &ctxt)
{
    monthNames(0, ctxt);
    return ES_NORMAL;
}

LRExecStatus LRSecFunction::eval(LRExecContext &ctxt)
{
    answerClock(ctxt, 1.0, false);
    return ES_NORMAL;
}

LRExecStatus LRTickFunction::eval(LRExecContext &ctxt)
{
    answerClock(ctxt, 60.0, false);
    return ES_NORMAL;
}

LRExecStatus LRTimeFunction::eval(LRExecContext &ctxt)
{
    currentTime(0, ctxt);
    return ES_NORMAL;
}

LRExecStatus LRWeekdaynamesFunction::eval(LRExecContext &ctxt)
{
    weekdayNames(0, ctxt);
    return ES_NORMAL;
}

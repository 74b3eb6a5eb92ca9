#include "functions/LREventFunctions.h"

#include <cmath>
#include <cstdio>
#include <strings.h>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "script/LRExecContext.h"
#include "script/LRScanner.h"

LRExecStatus LRPendingmessagesFunction::eval(LRExecContext &ctxt)
{
    LRdisplay->listPendingMessages(ctxt);
    return ES_NORMAL;
}

LRExecStatus LRClickhFunction::eval(LRExecContext &ctxt)
{
    ctxt.setInt(LRclickx);
    return ES_NORMAL;
}

LRExecStatus LRClickvFunction::eval(LRExecContext &ctxt)
{
    ctxt.setInt(LRclicky);
    return ES_NORMAL;
}

LRExecStatus LRClicklocFunction::eval(LRExecContext &ctxt)
{
    char text[16];
    int n = snprintf(text, sizeof text, "%d,%d", LRclickx, LRclicky);
    ctxt.clear();
    ctxt.copyText(text, uint32_t(n));
    return ES_NORMAL;
}

static void upOrDown(LRExecContext &ctxt, bool down)
{
    ctxt.clear();
    ctxt.copyText(down ? "down" : "up", down ? 4 : 2);
}

LRExecStatus LRMouseFunction::eval(LRExecContext &ctxt)
{
    double button = 0;
    if (args[0] != nullptr && !evalNumber(args[0], ctxt, E_MOUSE_BUTTON, button))
        return ES_ERROR;
    button = button < 0 ? 0 : std::floor(button + 0.5);
    upOrDown(ctxt, LRdisplay->getMouseButton(button > 65535 ? 65535 : uint16_t(button)));
    return ES_NORMAL;
}

LRExecStatus LRMouseclickFunction::eval(LRExecContext &ctxt)
{
    setTruth(ctxt, LRdisplay->getMouseClick(0));
    return ES_NORMAL;
}

LRExecStatus LRModifierKeyFunction::eval(LRExecContext &ctxt)
{
    upOrDown(ctxt, (LRdisplay->queryModifiers() & bit) != 0);
    return ES_NORMAL;
}

LRExecStatus LRKeysdownFunction::eval(LRExecContext &ctxt)
{
    LRdisplay->queryKeysDown(ctxt);
    return ES_NORMAL;
}

LRExecStatus LRInterruptFunction::eval(LRExecContext &ctxt)
{
    setTruth(ctxt, LRinterruptrequested);
    return ES_NORMAL;
}

LRExecStatus LRMovingcontrolsFunction::eval(LRExecContext &ctxt)
{
    LRdisplay->getMovingControls(ctxt);
    return ES_NORMAL;
}

LRFlusheventsFunction::~LRFlusheventsFunction()
{
    delete events;
}

LRParseStatus LRFlusheventsFunction::parse(LRScanner &sp, bool the)
{
    setPosition(sp);
    if (the || sp.parseExpression(false, true, events) != PS_NORMAL) {
        return parseFailure(E_FLUSHEVENTS_ARGS, sp);
    }
    return PS_NORMAL;
}

LRExecStatus LRFlusheventsFunction::eval(LRExecContext &ctxt)
{
    // The event kinds in the order of their numbers.
    static const char *const kKinds[] = {"all",     "mousedown", "mouseup",  "keydown",   "keyup",
                                         "autokey", "disk",      "activate", "highlevel", "system"};
    if (!evalOperand(events, ctxt, E_FLUSHEVENTS_ARG))
        return ES_ERROR;
    makeText(ctxt);
    for (int kind = 0; kind < int(std::size(kKinds)); kind++)
        if (ctxt.text.length == strlen(kKinds[kind]) &&
            strncasecmp(ctxt.text.ptr, kKinds[kind], ctxt.text.length) == 0) {
            LRdisplay->flushEvents(kind);
            break;
        }
    ctxt.clear();
    return ES_NORMAL;
}

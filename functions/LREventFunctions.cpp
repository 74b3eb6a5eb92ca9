#include "functions/LREventFunctions.h"

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"

LRExecStatus LRPendingmessagesFunction::eval(LRExecContext &ctxt)
{
    LRdisplay->listPendingMessages(ctxt);
    return ES_NORMAL;
}

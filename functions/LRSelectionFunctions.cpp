#include "functions/LRSelectionFunctions.h"

#include "core/LRGlobals.h"
#include "objects/LRSelection.h"
#include "script/LRExecContext.h"

LRExecStatus LRSelectedgraphicFunction::eval(LRExecContext &ctxt)
{
    ctxt.clear();
    if (LRselection != nullptr)
        LRselection->getLongIds(ctxt);
    return ES_NORMAL;
}

#include "functions/LRInfoFunctions.h"

#include "display/LRDisplay.h"

LRExecStatus LRColornamesFunction::eval(LRExecContext &ctxt)
{
    LRDisplay::getColorNames(ctxt);
    return ES_NORMAL;
}

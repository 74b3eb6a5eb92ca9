#include "functions/LRInfoFunctions.h"

#include <string>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "script/LRExecContext.h"
#include "system/LRSerial.h"

LRExecStatus LRColornamesFunction::eval(LRExecContext &ctxt)
{
    LRDisplay::getColorNames(ctxt);
    return ES_NORMAL;
}

LRExecStatus LRDrivernamesFunction::eval(LRExecContext &ctxt)
{
    if (LRsecuremode)
        return fail(E_SECURE_MODE);
    if (args[0] != nullptr && !evalOperand(args[0], ctxt, E_DRIVERNAMES_ARG))
        return ES_ERROR;
    std::string list = listSerialPorts();
    ctxt.copyText(list.data(), uint32_t(list.size()));
    return ES_NORMAL;
}

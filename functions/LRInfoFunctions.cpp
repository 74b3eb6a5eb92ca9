#include "functions/LRInfoFunctions.h"

#include <string>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "script/LRExecContext.h"
#include "system/LRAppleEvents.h"
#include "system/LRSerial.h"
#include "system/LRSystem.h"

namespace {

void answerText(LRExecContext &ctxt, const std::string &text)
{
    ctxt.copyText(text.data(), uint32_t(text.size()));
}

} // namespace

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

LRExecStatus LRAlternatelanguagesFunction::eval(LRExecContext &ctxt)
{
    listAlternateLanguages(ctxt);
    return ES_NORMAL;
}

LRExecStatus LRMachineFunction::eval(LRExecContext &ctxt)
{
    answerText(ctxt, getMachineName());
    return ES_NORMAL;
}

LRExecStatus LRPlatformFunction::eval(LRExecContext &ctxt)
{
    ctxt.copyText("Linux", 5);
    return ES_NORMAL;
}

LRExecStatus LRProcessidFunction::eval(LRExecContext &ctxt)
{
    ctxt.setInt(getProcessId());
    return ES_NORMAL;
}

LRExecStatus LRProcessorFunction::eval(LRExecContext &ctxt)
{
    answerText(ctxt, getProcessorName());
    return ES_NORMAL;
}

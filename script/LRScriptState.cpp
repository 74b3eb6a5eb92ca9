/*
 * Sets up and tears down the error lists and variables that the whole engine shares, and links
 * globals into their list.
 */
#include "script/LRScriptState.h"

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "script/LRVariable.h"

void createScriptState()
{
    LRscriptstate.setParseErrors(new LRErrorList);
    LRscriptstate.setExecErrors(new LRErrorList);
    LRscriptstate.setResult(new LRVariable("LRresult"));
    LRscriptstate.setMessageVariables(new LRVariable("msg"), new LRVariable("each"));
}

void linkGlobal(LRVariable *variable)
{
    // The old head is hooked on first; once setGlobals has run it could no longer be reached
    // through LRglobals.
    variable->setNext(LRglobals);
    LRscriptstate.setGlobals(variable);
}

void deleteScriptState()
{
    delete LRresult;
    delete LRmsgvariable;
    delete LReachvariable;
    delete LRparseerrors;
    delete LRexecerrors;
    LRscriptstate.setResult(nullptr);
    LRscriptstate.setMessageVariables(nullptr, nullptr);
    LRscriptstate.setParseErrors(nullptr);
    LRscriptstate.setExecErrors(nullptr);
}

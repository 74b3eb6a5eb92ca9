#include "script/LRScriptState.h"

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "script/LRVariable.h"

void createScriptState()
{
    LRparseerrors = new LRErrorList;
    LRexecerrors = new LRErrorList;
    LRresult = new LRVariable("LRresult");
    LRmsgvariable = new LRVariable("msg");
    LReachvariable = new LRVariable("each");
}

void deleteScriptState()
{
    delete LRresult;
    delete LRmsgvariable;
    delete LReachvariable;
    delete LRparseerrors;
    delete LRexecerrors;
    LRresult = LRmsgvariable = LReachvariable = nullptr;
    LRparseerrors = LRexecerrors = nullptr;
}

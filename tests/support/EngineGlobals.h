// The globals of a small engine made without start-up: the error lists,
// the result, message and each variables and the plain display, with no
// interface. The unit tests' fixture and the fuzz programs start from it.
#pragma once

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "script/LRVariable.h"

inline void makeEngineGlobals()
{
    LRparseerrors = new LRErrorList;
    LRexecerrors = new LRErrorList;
    LRresult = new LRVariable("LRresult");
    LRmsgvariable = new LRVariable("msg");
    LReachvariable = new LRVariable("each");
    LRnoui = 1;
    LRdisplay = new LRDisplay;
}

// The globals of a small engine made without start-up: the script state
// start-up makes too (the error lists, the result, message and each
// variables), the plain display, with no interface, and the stacks' side of
// the menu bars and printing. The unit tests' fixture and the fuzz
// programs start from it.
#pragma once

#include "script/LRScriptState.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "script/LRVariable.h"
#include "stacks/LRStackMenubars.h"
#include "stacks/LRStackPrint.h"

inline void makeEngineGlobals()
{
    createScriptState();
    LRnoui = 1;
    LRscriptstate.makeConstantTexts();
    LRdisplay = new LRDisplay;
    LRmenuevents = &stackMenubars();
    LRprintevents = &stackPrinting();
}

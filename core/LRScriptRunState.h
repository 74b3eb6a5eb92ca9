// The state every script runs with: the constant texts, the bounds of
// recursion, the global variables, the result and message variables and
// the parse and execution error lists.
#pragma once

#include <cstdint>

#include "core/LRStateList.h"
#include "core/LRTypes.h"

class LRErrorList;
class LRVariable;

#define LR_SCRIPT_STATE_LIST(X)                                                                    \
    X(LRStringRef, LRtruestring, {})                                                               \
    X(LRStringRef, LRfalsestring, {})                                                              \
    X(LRStringRef, LRemptystring, {})                                                              \
    X(const char *, LRstackbase, nullptr)                                                          \
    X(uint32_t, LRrecursionlimit, 400000)                                                          \
    X(uint8_t, LRcheckrecursion, 1)                                                                \
    X(LRVariable *, LRglobals, nullptr)                                                            \
    X(LRVariable *, LRmsgvariable, nullptr)                                                        \
    X(LRVariable *, LReachvariable, nullptr)                                                       \
    X(LRVariable *, LRresult, nullptr)                                                             \
    X(LRVariable *, LRurlresult, nullptr)                                                          \
    X(LRVariable *, LRdialogdata, nullptr)                                                         \
    X(LRErrorList *, LRparseerrors, nullptr)                                                       \
    X(LRErrorList *, LRexecerrors, nullptr)                                                        \
    X(uint8_t, LRexplicitvariables, 0)

// The texts are null views until start-up points them at their texts;
// LRstackbase is where recursion depth is measured from, LRrecursionlimit
// the bytes of machine stack a script may use, LRglobals the head of the
// global variable list, and LRexplicitvariables makes undeclared words
// errors. The variables and error lists are made by createScriptState and
// freed by deleteScriptState: reset forgets them.
LR_STATE_STRUCT(LRScriptState, LR_SCRIPT_STATE_LIST)
extern LRScriptState &LRscriptstate; // a part of the engine state (engine/LREngineState.h)
#define LR_STATE_INSTANCE LRscriptstate
LR_SCRIPT_STATE_LIST(LR_STATE_NAME)
#undef LR_STATE_INSTANCE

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
// freed by deleteScriptState: reset forgets them. The members are read
// everywhere through their engine-wide names, and changed only through the
// operations below.
LR_STATE_STRUCT(LRScriptValues, LR_SCRIPT_STATE_LIST)

class LRScriptState : public LRStatePart<LRScriptValues> {
public:
    // The texts "true", "false" and the empty one, for the whole run.
    void makeConstantTexts()
    {
        held.LRtruestring = LRStringRef("true", 4);
        held.LRfalsestring = LRStringRef("false", 5);
        held.LRemptystring = LRStringRef("", 0);
    }
    void setStackBase(const char *base) { held.LRstackbase = base; }
    void setRecursionLimit(uint32_t bytes) { held.LRrecursionlimit = bytes; }
    void checkRecursion(bool on) { held.LRcheckrecursion = on; }
    void setExplicitVariables(bool on) { held.LRexplicitvariables = on; }

    // The head of the global variables, the newest.
    void setGlobals(LRVariable *head) { held.LRglobals = head; }
    void setMessageVariables(LRVariable *msg, LRVariable *each)
    {
        held.LRmsgvariable = msg;
        held.LReachvariable = each;
    }
    // Where the result goes, and the errors of compiling and running: a
    // caller may lend others for a while and put these back.
    void setResult(LRVariable *result) { held.LRresult = result; }
    void setParseErrors(LRErrorList *errors) { held.LRparseerrors = errors; }
    void setExecErrors(LRErrorList *errors) { held.LRexecerrors = errors; }
    void setUrlResult(LRVariable *result) { held.LRurlresult = result; }
    void setDialogData(LRVariable *data) { held.LRdialogdata = data; }
};

extern LRScriptState &LRscriptstate; // a part of the engine state (engine/LREngineState.h)
#define LR_STATE_INSTANCE LRscriptstate
LR_SCRIPT_STATE_LIST(LR_STATE_READ_NAME)
#undef LR_STATE_INSTANCE

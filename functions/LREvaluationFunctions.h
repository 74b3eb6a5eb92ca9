// The functions that evaluate text as an expression (value), ask the
// scripts for a URL's status, run a shell command, and report engine and
// system state: version, waitDepth, stackSpace, sysError, systemVersion,
// shiftKey and sound.
#pragma once

#include "core/LRErrorCodes.h"
#include "functions/LRFunction.h"

class LRHandler;

// "the value of" term, or "(" expression ["," object chunk] ")"; remembers
// the handler being compiled.
class LRValueFunction : public LRFunction {
public:
    ~LRValueFunction() override;
    LRParseStatus parse(LRScanner &sp, bool the) override;
    LRExecStatus eval(LRExecContext &ctxt) override;

private:
    LRHandler *handler = nullptr;
    LRExpression *expression = nullptr;
    LRChunk *object = nullptr;
};

class LRShellFunction : public LRArgumentsFunction {
public:
    LRShellFunction() : LRArgumentsFunction(AF_ONE, E_SHELL_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LRUrlstatusFunction : public LRArgumentsFunction {
public:
    LRUrlstatusFunction() : LRArgumentsFunction(AF_ONE, E_URLSTATUS_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

#define LR_STATE_FUNCTION(name)                                                                    \
    class name : public LRFunction {                                                               \
    public:                                                                                        \
        LRExecStatus eval(LRExecContext &ctxt) override;                                           \
    }
LR_STATE_FUNCTION(LRVersionFunction);
LR_STATE_FUNCTION(LRWaitdepthFunction);
LR_STATE_FUNCTION(LRStackspaceFunction);
LR_STATE_FUNCTION(LRSyserrorFunction);
LR_STATE_FUNCTION(LRSystemversionFunction);
LR_STATE_FUNCTION(LRShiftkeyFunction);
LR_STATE_FUNCTION(LRSoundFunction);
#undef LR_STATE_FUNCTION

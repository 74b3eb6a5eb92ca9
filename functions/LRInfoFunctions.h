// System, file, network and media information functions. So far:
// colorNames, driverNames, the platform, machine, processor and process id,
// and the installed scripting languages.
#pragma once

#include "functions/LRFunction.h"

// The colour names that colour texts may use, one per line.
class LRColornamesFunction : public LRFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// The serial ports, one line each: name, dial-in path, call-out path. An
// argument is evaluated and not used.
class LRDrivernamesFunction : public LRArgumentsFunction {
public:
    LRDrivernamesFunction() : LRArgumentsFunction(AF_OPTIONAL, E_DRIVERNAMES_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

#define LR_INFO_FUNCTION(name)                           \
    class name : public LRFunction {                     \
    public:                                              \
        LRExecStatus eval(LRExecContext &ctxt) override; \
    }

LR_INFO_FUNCTION(LRAlternatelanguagesFunction);
LR_INFO_FUNCTION(LRMachineFunction);
LR_INFO_FUNCTION(LRPlatformFunction);
LR_INFO_FUNCTION(LRProcessidFunction);
LR_INFO_FUNCTION(LRProcessorFunction);

#undef LR_INFO_FUNCTION

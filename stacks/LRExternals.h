// External modules: shared objects a stack lists in its externals property,
// one path per line, whose commands and functions scripts call when no
// handler of the message path answers them.
#pragma once

#include <cstdint>
#include <vector>

#include "core/LRTypes.h"
#include "script/LRHandler.h"
#include "system/LRExternalInterface.h"

class LRParameter;
class LRStack;
struct LRStringRef;

// One loaded module of a stack.
struct LRExternalModule {
    void *bundle = nullptr;
    unsigned int word = 0; // filled in by the module, never read
    const LRExternalEntry *table = nullptr;
    void (*freeResult)(void *) = nullptr;
};

// The loaded modules of a stack, in load order.
struct LRExternalModules {
    std::vector<LRExternalModule> modules;
};

// The callbacks handed to every module.
extern LRExternalCallback LRexternalcallbacks[LRX_CALLBACK_COUNT];

// The engine's execution status as a callback status word.
int toExternalStatus(LRExecStatus status);

// A loaded shared object, or null. A path without a slash is taken in the
// current folder, never searched for along the library path.
void *loadExternalBundle(const char *path);
// Unloads the bundle unless it exports "hlvdontunload".
void releaseExternalBundle(void *bundle);
// Loads the stack's modules once; nothing in secure mode.
void loadStackExternals(LRStack *stack);
// Lets the stack's modules go, the last loaded first.
void releaseStackExternals(LRStack *stack);
// A command (HK_MESSAGE) or function (HK_FUNCTION) no script handled:
// ES_NORMAL done, ES_PASS passed, ES_ERROR failed, ES_NOT_HANDLED when no
// module has it.
LRExecStatus dispatchExternal(LRStack *stack, LRHandlerKind kind, LRStringRef name, LRParameter *params);
LRExecStatus callExternalHandler(LRStack *stack, LRHandlerKind kind, LRStringRef name, LRParameter *params);

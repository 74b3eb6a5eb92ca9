#include "script/LRCallGate.h"

#include <cstdlib>

#include "core/LRInputState.h"
#include "core/LRLockState.h"
#include "core/LRMessageState.h"
#include "core/LRSystemSettingsState.h"
#include "script/LRDebuggerState.h"

static_assert(std::atomic<uint32_t>::is_always_lock_free, "signal handlers change the gate");

namespace {

uint32_t initialGate()
{
#ifdef LR_GENERAL_PATH
    return CG_GENERAL_PATH;
#else
    const char *wanted = std::getenv("LR_GENERAL_PATH");
    bool on = wanted != nullptr && wanted[0] != '\0' && wanted[0] != '0';
    uint32_t gate = on ? uint32_t(CG_GENERAL_PATH) : 0u;
    // The switch is the engine's own: scripts and the processes they start
    // do not see it.
    unsetenv("LR_GENERAL_PATH");
    return gate;
#endif
}

// Only the engine's thread clears a bit, and a signal handler only raises
// CG_ABORT: a bit already as wanted needs no atomic change.
void setBit(LRCallGateBit bit, bool on)
{
    if (((callGate() & bit) != 0) == on)
        return;
    if (on)
        LRcallgate.fetch_or(bit);
    else
        LRcallgate.fetch_and(~uint32_t(bit));
}

bool debuggerOn()
{
    return (LRtracing | LRhasbreakpoints) != 0;
}

bool watchedOn()
{
    return LRmessagemessages != 0 || LRtracestack != nullptr;
}

bool dynamicOn()
{
    return LRdynamiccard != nullptr || LRdynamicpath != 0;
}

bool abortOn()
{
    return (LRinterrupt | LRshutdownrequest | LRexittop) != 0;
}

// The abort bit, which a signal handler may raise at any time: cleared
// first and raised again when a flag was set meanwhile, so that a flag set
// never finds the bit clear.
void updateAbort()
{
    if (abortOn()) {
        setBit(CG_ABORT, true);
        return;
    }
    setBit(CG_ABORT, false);
    if (abortOn())
        setBit(CG_ABORT, true);
}

} // namespace

std::atomic<uint32_t> LRcallgate{initialGate()};

void setGeneralPath(bool on)
{
#ifdef LR_GENERAL_PATH
    on = true;
#endif
    setBit(CG_GENERAL_PATH, on);
}

void setTracing(uint8_t on)
{
    LRtracing = on;
    setBit(CG_DEBUGGER, debuggerOn());
}

void setHasBreakpoints(bool any)
{
    LRhasbreakpoints = any;
    setBit(CG_DEBUGGER, debuggerOn());
}

void setMessageMessages(uint8_t on)
{
    LRmessagestate.setMessageMessages(on);
    setBit(CG_WATCHED, watchedOn());
}

void setTracedStack(LRStack *stack)
{
    LRtracestack = stack;
    setBit(CG_WATCHED, watchedOn());
}

void frontScriptsChanged()
{
    setBit(CG_FRONT_SCRIPTS, LRfrontscripts != nullptr);
}

void setDynamicCard(LRCard *card)
{
    LRlockstate.setDynamicCard(card);
    setBit(CG_DYNAMIC_PATH, dynamicOn());
}

void setDynamicPath(uint8_t on)
{
    LRmessagestate.setDynamicPath(on);
    setBit(CG_DYNAMIC_PATH, dynamicOn());
}

void setExitTop(uint8_t on)
{
    LRlockstate.setExitTop(on != 0);
    updateAbort();
}

void setInterrupt(bool on)
{
    LRinputstate.setInterrupt(on);
    updateAbort();
}

void setShutdownRequest(bool on)
{
    LRinputstate.setShutdownRequest(on);
    updateAbort();
}

void raiseAbortFromSignal()
{
    LRcallgate.fetch_or(CG_ABORT);
}

void refreshCallGate()
{
    setBit(CG_DEBUGGER, debuggerOn());
    setBit(CG_WATCHED, watchedOn());
    setBit(CG_FRONT_SCRIPTS, LRfrontscripts != nullptr);
    setBit(CG_DYNAMIC_PATH, dynamicOn());
    updateAbort();
}

// The word that tells the interpreter's fast paths whether they may run.
// Each bit stands for an uncommon case of the call path: while the word
// is 0 a call and a statement list test nothing else of them; while it is
// not, they take the gated way, which looks at each case itself. A bit
// may stay set after its case ended (the gated way then finds nothing to
// do) but is never clear while its case holds: each state below changes
// through one operation here that updates its bit.
//
// With CG_GENERAL_PATH set, every call and statement takes the general
// path: expressions are evaluated, conditions made into values and read
// as booleans, parameters bound through contexts, handlers found along
// the message path and frames made afresh, so that what the fast paths
// give can be checked against it. The build option LR_GENERAL_PATH sets
// the bit for good; otherwise it is set when the environment variable
// LR_GENERAL_PATH is there and does not begin with 0 (read once, when the
// program starts, and taken out of the environment), and setGeneralPath
// changes it (the differential fuzz target runs each program both ways).
// Scripts compiled on the general path know no value without evaluating
// it (knownOrNone, script/LRExpression.h).
//
// Signal handlers raise CG_ABORT: the word changes only by atomic
// operations, so that no bit is lost between a handler and the engine.
#pragma once

#include <atomic>
#include <csignal>
#include <cstdint>

class LRCard;
class LRStack;

enum LRCallGateBit : uint32_t {
    CG_GENERAL_PATH = 0x1,  // the fast paths are off
    CG_DEBUGGER = 0x2,      // stepping (LRtracing) or breakpoints
    CG_WATCHED = 0x4,       // messages watched (messageMessages) or a stack traced (traceStack)
    CG_FRONT_SCRIPTS = 0x8, // a front script is inserted
    CG_DYNAMIC_PATH = 0x10, // a dynamic path: a dynamic card, or a call running on it
    CG_ABORT = 0x20,        // an interrupt or terminate signal, or an exit to top
};

extern std::atomic<uint32_t> LRcallgate;

// The word: 0 when no uncommon case holds.
inline uint32_t callGate()
{
    return LRcallgate.load(std::memory_order_relaxed);
}

inline bool generalPath()
{
    return (callGate() & CG_GENERAL_PATH) != 0;
}

// Sets or clears CG_GENERAL_PATH (a build with LR_GENERAL_PATH keeps it set).
void setGeneralPath(bool on);

// The operations that change the states behind the bits.
void setTracing(uint8_t on);                // LRtracing
void setHasBreakpoints(bool any);           // LRhasbreakpoints
void setMessageMessages(uint8_t on);        // LRmessagemessages
void setTracedStack(LRStack *stack);        // LRtracestack
void frontScriptsChanged();                 // after LRfrontscripts changed
void setDynamicCard(LRCard *card);          // LRdynamiccard
void setDynamicPath(uint8_t on);            // LRdynamicpath
void setExitTop(uint8_t on);                // LRexittop
void setInterrupt(bool on);                 // LRinterrupt (raised by the signal handler too)
void setShutdownRequest(bool on);           // LRshutdownrequest (likewise)
// For a signal handler, once it raised LRinterrupt or LRshutdownrequest
// (LRInputState): raises CG_ABORT, async-signal-safe.
void raiseAbortFromSignal();
// Every bit worked out again from the states (after a reset or a restore
// that assigned them together).
void refreshCallGate();

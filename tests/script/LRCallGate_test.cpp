/*
 * Checks that the bits callGate() returns follow the interpreter states behind them, where several
 * states may share one bit. Each state is switched through its setter, or raised the way a signal
 * does it, and gateHas() reads the bit before, during and after. The states are globals that
 * outlive a test, so each test clears what it set; one left on would make the next check for a
 * clear bit fail.
 */
#include "script/LRCallGate.h"

#include <gtest/gtest.h>

#include "core/LRGlobals.h"
#include "core/LRMessageState.h"
#include "core/LRSystemSettingsState.h"
#include "script/LRDebuggerState.h"

namespace {

bool gateHas(LRCallGateBit bit)
{
    return (callGate() & bit) != 0;
}

// The switches are plain function pointers, so the lambdas in the table cannot capture anything.
struct GateCase {
    const char *state;
    void (*on)();
    void (*off)();
    LRCallGateBit bit;
};

// Each state's operation sets its bit while the state holds and clears it
// once it ends.
TEST(LRCallGate, EachStateSetsItsBitWhileItHolds)
{
    // Only its address is used, as a non-null stack or card pointer; there is no such object
    // behind it, so nothing may read through it. It is static so that the lambdas can name it
    // without a capture.
    static int stackStandIn;
    const GateCase cases[] = {
        {"tracing", [] { setTracing(1); }, [] { setTracing(0); }, CG_DEBUGGER},
        {"breakpoints", [] { setHasBreakpoints(true); }, [] { setHasBreakpoints(false); }, CG_DEBUGGER},
        {"messageMessages", [] { setMessageMessages(1); }, [] { setMessageMessages(0); }, CG_WATCHED},
        {"traceStack", [] { setTracedStack(reinterpret_cast<LRStack *>(&stackStandIn)); },
         [] { setTracedStack(nullptr); }, CG_WATCHED},
        {"dynamic card", [] { setDynamicCard(reinterpret_cast<LRCard *>(&stackStandIn)); },
         [] { setDynamicCard(nullptr); }, CG_DYNAMIC_PATH},
        {"dynamic path", [] { setDynamicPath(1); }, [] { setDynamicPath(0); }, CG_DYNAMIC_PATH},
        {"exit to top", [] { setExitTop(1); }, [] { setExitTop(0); }, CG_ABORT},
        {"interrupt", [] { setInterrupt(true); }, [] { setInterrupt(false); }, CG_ABORT},
        {"terminate request", [] { setShutdownRequest(true); }, [] { setShutdownRequest(false); }, CG_ABORT},
        {"interrupt signal", [] {
             // The signal path takes two steps, the flag first and then the gate's bit, and is
             // undone by the ordinary setInterrupt(false).
             LRinputstate.raiseInterrupt();
             raiseAbortFromSignal();
         }, [] { setInterrupt(false); }, CG_ABORT},
    };
    for (const GateCase &c : cases) {
        SCOPED_TRACE(c.state);
        // Cases share bits, so this also catches a state that the case before failed to clear.
        EXPECT_FALSE(gateHas(c.bit));
        c.on();
        EXPECT_TRUE(gateHas(c.bit));
        c.off();
        EXPECT_FALSE(gateHas(c.bit));
    }
    EXPECT_EQ(LRinterrupt, 0);
}

// A bit two states share stays while either holds.
TEST(LRCallGate, ASharedBitStaysWhileEitherStateHolds)
{
    setTracing(1);
    setHasBreakpoints(true);
    // Clearing one state must look at the other before the bit goes: breakpoints still hold it
    // here.
    setTracing(0);
    EXPECT_TRUE(gateHas(CG_DEBUGGER));
    setHasBreakpoints(false);
    EXPECT_FALSE(gateHas(CG_DEBUGGER));

    setExitTop(1);
    LRinputstate.raiseInterrupt();
    raiseAbortFromSignal();
    EXPECT_EQ(LRinterrupt, 1);
    // The interrupt raised from the signal path has to count like one that was set normally, or
    // leaving the exit to top would drop a pending abort.
    setExitTop(0);
    EXPECT_TRUE(gateHas(CG_ABORT));
    setInterrupt(false);
    EXPECT_FALSE(gateHas(CG_ABORT));
}

// States assigned together (a reset, a restore) are read again whole.
TEST(LRCallGate, RefreshReadsEveryState)
{
    // These go to the state objects directly, not through the free setters used above, and the
    // gate is brought up to date by one refresh for both.
    LRmessagestate.setMessageMessages(1);
    LRlockstate.setExitTop(true);
    refreshCallGate();
    EXPECT_TRUE(gateHas(CG_WATCHED));
    EXPECT_TRUE(gateHas(CG_ABORT));
    LRmessagestate.setMessageMessages(0);
    LRlockstate.setExitTop(false);
    // The refresh has to clear bits as well as set them, so it cannot merely add what it finds to
    // the old value.
    refreshCallGate();
    EXPECT_FALSE(gateHas(CG_WATCHED));
    EXPECT_FALSE(gateHas(CG_ABORT));
}

} // namespace

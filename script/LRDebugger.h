// The hooks a debugger written in scripts uses, the stack of active
// execution contexts, and the message box writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/LRErrorCodes.h"
#include "core/LRSystemSettingsState.h"
#include "core/LRTypes.h"
#include "script/LRDebuggerState.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"

class LRExecContext;
class LRExpression;
class LRObject;
class LRStack;
class LRVariable;
struct LRDrawable;

inline bool debuggerActive()
{
    return (LRtracing | LRhasbreakpoints) != 0;
}

bool heldByDebugger(LRStack *stack);

// Before a statement: "trace" while stepping, else "traceBreak" for every
// breakpoint at that line of the context's object.
void debugTraceLine(LRExecContext &ctxt, uint32_t line, uint32_t column);
// The breakpoint command: sends "traceBreak" with the running handler's
// name, the line and the column to the context's object; when a handler
// takes it, the debugger's loop runs until traceReturn is set.
void debugTraceBreak(LRExecContext &ctxt, uint32_t line, uint32_t column);
// Sends "traceError" with the error list (the code at the line and
// column, and the object's long id), then keeps the errors of the calls
// unwinding from the failure out of the list for the rest of the event.
// True when the debugger held the script and did not abandon it.
bool debugTraceError(LRExecContext &ctxt, uint32_t line, uint32_t column, LRErrorCode code);
// After a failure: when the debugger's error hook applies (the debugger
// is active, no try block runs and lockErrorDialogs is clear), calls
// debugTraceError and answers whether to run the failed part again (the
// debugger held the script and steps on).
bool debugRetryAfterError(LRExecContext &ctxt, uint32_t line, uint32_t column, LRErrorCode code);
// Evaluates the expression into a context; after a failure the debugger's
// error hook may have it evaluated again (the code at the line and column
// of the statement running in the running context).
LRExecStatus evalAgainAfterError(LRExpression &e, LRExecContext &into, LRExecContext &running, uint32_t line,
                                 uint32_t column, LRErrorCode code, LRExecStatus failed);
inline LRExecStatus evalWithDebugRetry(LRExpression &e, LRExecContext &into, LRExecContext &running,
                                       uint32_t line, uint32_t column, LRErrorCode code)
{
    LRExecStatus stat = e.eval(into);
    return stat == ES_NORMAL ? stat : evalAgainAfterError(e, into, running, line, column, code, stat);
}
// The same for a condition: value is whether the expression gives "true"
// (evaluated again, after a failure, as evalAgainAfterError does).
LRExecStatus conditionAgainAfterError(LRExpression &e, LRExecContext &ctxt, uint32_t line, uint32_t column,
                                      LRErrorCode code, LRExecStatus failed, bool &value);
inline LRExecStatus evalConditionWithDebugRetry(LRExpression &e, LRExecContext &ctxt, uint32_t line,
                                                uint32_t column, LRErrorCode code, bool &value)
{
    LRExecStatus stat = e.evalCondition(ctxt, value);
    return stat == ES_NORMAL ? stat : conditionAgainAfterError(e, ctxt, line, column, code, stat, value);
}
// "traceDone" to the context's object.
void debugTraceDone(LRExecContext &ctxt);
// A variable was stored: "updateVariable" for the first watch that names
// it (and whose condition, when it has one, holds) in the running handler.
void debugWatchVariable(LRExecContext &ctxt, LRVariable &variable);
// Whether any variable is watched: stores must then go the full way.
inline bool debugWatching()
{
    return !LRwatchedvariables.empty();
}
void debugUpdateVariable(LRExecContext &ctxt, LRVariable &variable);
// Whether a handler of the object runs traced: traceStack names its stack,
// traceReturn is set, stepping is off and no debugger message is being
// delivered.
bool tracesHandlerOf(LRObject *object);

// Shows the context's value in the message box: on standard output when
// there is no user interface, else in the first field of the stack
// "Message Box", which is opened or brought to the front.
void writeMessageBox(LRExecContext &ctxt);

// Pushes a call's context on the list while it runs.
class LRContextListEntry {
public:
    LRContextListEntry(LRExecContext &ctxt, uint32_t line)
        : previousCurrent(LRcurrentcontext), previousCount(LRexecutioncontexts.size())
    {
        LRcurrentcontext = &ctxt;
        if (previousCount < LR_MAX_LISTED_CONTEXTS) {
            ctxt.line = line;
            LRexecutioncontexts.push_back(&ctxt);
        }
    }
    // Takes off the context if it was listed: the list is as the call
    // found it.
    ~LRContextListEntry()
    {
        LRexecutioncontexts.cutTo(previousCount);
        LRcurrentcontext = previousCurrent;
    }
    LRContextListEntry(const LRContextListEntry &) = delete;
    LRContextListEntry &operator=(const LRContextListEntry &) = delete;

private:
    LRExecContext *previousCurrent;
    size_t previousCount;
};

// The hooks a debugger written in scripts uses, the stack of active
// execution contexts, and the message box writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class LRExecContext;
class LRStack;

// The context of the running statement, and the contexts of the calls
// under way (only the first 100 are listed).
extern LRExecContext *LRcurrentcontext;
extern std::vector<LRExecContext *> LRexecutioncontexts;
constexpr size_t LR_MAX_LISTED_CONTEXTS = 100;

// Stepping or breakpoints make the interpreter call the debugger's hooks.
extern uint8_t LRtracing;
bool debuggerActive();

// How many debugger loops run inside one another.
extern int16_t LRdebugdepth;

// The breakpoint command: sends "traceBreak" with the running handler's
// name, the line and the column to the context's object; when a handler
// takes it, the debugger's loop runs until traceReturn is set.
void debugTraceBreak(LRExecContext &ctxt, uint32_t line, uint32_t column);

extern LRStack *LRmessageboxstack;
// Shows the context's value in the message box: on standard output when
// there is no user interface.
void writeMessageBox(LRExecContext &ctxt);

// Pushes a call's context on the list while it runs.
class LRContextListEntry {
public:
    LRContextListEntry(LRExecContext &ctxt, uint32_t line);
    ~LRContextListEntry();
    LRContextListEntry(const LRContextListEntry &) = delete;
    LRContextListEntry &operator=(const LRContextListEntry &) = delete;

private:
    LRExecContext *previousCurrent;
    bool listed;
};

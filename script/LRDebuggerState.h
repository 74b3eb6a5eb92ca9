// The debugger's state: the running context and the contexts under it,
// tracing, the depth of debugging, the debugger's window and the message box
// stack.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/LRStateList.h"

class LRExecContext;
class LRStack;
struct LRDrawable;

constexpr size_t LR_MAX_LISTED_CONTEXTS = 100;

// The contexts of the calls under way, oldest first, in room for the first
// LR_MAX_LISTED_CONTEXTS: a call lists its context and takes it off again
// with a store and a count, no allocation.
class LRContextList {
public:
    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    // Adds nothing to a full list.
    void push_back(LRExecContext *ctxt)
    {
        if (count < LR_MAX_LISTED_CONTEXTS)
            items[count++] = ctxt;
    }
    void pop_back() { count--; }
    // Takes the list back to its first n contexts.
    void cutTo(size_t n) { count = n; }
    LRExecContext *operator[](size_t i) const { return items[i]; }
    LRExecContext *const *begin() const { return items; }
    LRExecContext *const *end() const { return items + count; }
    bool operator==(const LRContextList &other) const
    {
        return size() == other.size() && std::equal(begin(), end(), other.begin());
    }

private:
    LRExecContext *items[LR_MAX_LISTED_CONTEXTS];
    size_t count = 0;
};

#define LR_DEBUGGER_STATE_LIST(X)                                                                  \
    X(LRExecContext *, LRcurrentcontext, nullptr)                                                  \
    X(LRContextList, LRexecutioncontexts, {})                                                  \
    X(uint8_t, LRtracing, 0)                                                                       \
    X(int16_t, LRdebugdepth, 0)                                                                    \
    X(LRDrawable *, LRdebugwindow, nullptr)                                                        \
    X(LRStack *, LRmessageboxstack, nullptr)

// LRcurrentcontext is the context of the running statement and
// LRexecutioncontexts the contexts of the calls under way (only the first 100
// are listed); with LRtracing stepping or breakpoints make the interpreter
// call the debugger's hooks; LRdebugdepth counts the debugger loops running
// inside one another; while a debugger loop holds a script, LRdebugwindow is
// the window of the stack being debugged: messages to its objects go no
// further than the front scripts. Reset forgets the contexts, the window and
// the stack without freeing them and empties the list of contexts.
LR_STATE_STRUCT(LRDebuggerState, LR_DEBUGGER_STATE_LIST)
extern LRDebuggerState &LRdebuggerstate; // a part of the engine state (engine/LREngineState.h)
#define LR_STATE_INSTANCE LRdebuggerstate
LR_DEBUGGER_STATE_LIST(LR_STATE_NAME)
#undef LR_STATE_INSTANCE

/*
 * Stops a script for a debugger written in scripts, keeps the list of active contexts and writes
 * message box text to standard output. A breakpoint lists its context, sends a message to the
 * context's object and, if a handler takes it, handles events until told to return. The
 * interpreter state and result variable are swapped out around this and put back afterwards.
 * Contexts are listed and removed in strict last-in, first-out order.
 */
#include "script/LRDebugger.h"

#include <cstdio>

#include "core/LREngine.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "objects/LRObject.h"
#include "objects/LRSystemSettings.h"
#include "script/LRExecContext.h"
#include "script/LRHandler.h"
#include "script/LRParameter.h"
#include "script/LRVariable.h"

LRExecContext *LRcurrentcontext = nullptr;
std::vector<LRExecContext *> LRexecutioncontexts;
uint8_t LRtracing = 0;
LRStack *LRmessageboxstack = nullptr;
int16_t LRdebugdepth = 0;

namespace {

// Sends the debugger's message and, when a handler takes it, waits for
// events until the debugger sets traceReturn (or the engine quits). The
// stopped script's per-event state and result are kept aside meanwhile;
// traceAbort abandons it.
void runDebugger(LRExecContext &ctxt, const char *message, LRParameter *params)
{
    uint8_t exitTop = LRexittop;
    LRInterpreterState state;
    saveInterpreterState(state);
    resetInterpreterState(true);
    LRtracing = 0;
    LRVariable *result = LRresult;
    // The debugger's handlers get a result variable of their own, so the stopped script's result
    // is untouched when its pointer is put back.
    LRresult = new LRVariable("LRdebugresult");
    // Both flags are cleared before the message is sent: a handler may set traceReturn while
    // handling it, and then the loop never waits.
    LRtraceabort = 0;
    LRtracereturn = 0;
    bool aborted = false;
    if (ctxt.object->message(LRStringRef(message), params, true, true) == ES_NORMAL) {
        if (++LRdebugdepth > 2)
            fprintf(stderr, "Debug depth %d\n", int(LRdebugdepth));
        while (!LRtracereturn) {
            resetInterpreterState(true);
            if (LRdisplay->wait(10, true, true) && LRquitting)
                break;
        }
        LRdebugdepth--;
        // With no traced object chosen, the object that was stopped becomes the traced one.
        if (LRtracedobject == nullptr)
            LRtracedobject = ctxt.object;
        aborted = LRtraceabort != 0;
        LRtraceabort = 0;
        if (!aborted && LRtracestack != nullptr)
            LRtracing = 1;
    }
    delete LRresult;
    LRresult = result;
    restoreInterpreterState(state);
    // Set after the restore so that an abort's 1 is not overwritten; otherwise the value from
    // entry returns.
    LRexittop = aborted ? 1 : exitTop;
}

} // namespace

void debugTraceBreak(LRExecContext &ctxt, uint32_t line, uint32_t column)
{
    if (ctxt.object == nullptr)
        return;
    // Decided once and remembered, so the pop matches the push: with 99 contexts listed this one
    // is added, with 100 it is neither added nor removed.
    bool listed = LRexecutioncontexts.size() < LR_MAX_LISTED_CONTEXTS;
    if (listed) {
        ctxt.line = uint16_t(line);
        LRexecutioncontexts.push_back(&ctxt);
    }
    LRParameter params[3];
    params[0].setText(ctxt.handler != nullptr ? ctxt.handler->getName() : LRStringRef());
    params[1].setNumber(line);
    params[2].setNumber(column);
    params[0].next = &params[1];
    params[1].next = &params[2];
    runDebugger(ctxt, "traceBreak", &params[0]);
    // The parameters are local, so the chain is taken apart before they are destroyed.
    params[0].next = params[1].next = nullptr;
    if (listed)
        LRexecutioncontexts.pop_back();
}

bool debuggerActive()
{
    // No debugger hooks are built yet: stepping and breakpoints never start.
    return LRtracing != 0;
}

void writeMessageBox(LRExecContext &ctxt)
{
    // Converts in place, so the caller's context holds text afterwards.
    if (ctxt.format == VF_NUMBER)
        ctxt.numberToText();
    if (LRnoui) {
        LRStringRef text = ctxt.format == VF_UNDEFINED || ctxt.format == VF_ARRAY ? LRStringRef() : ctxt.text;
        if (text.length != 0) {
            fwrite(text.ptr, 1, text.length, stdout);
            // Text already ending in a line feed gets no second one.
            if (text.ptr[text.length - 1] != '\n')
                fputc('\n', stdout);
        }
        return;
    }
    // The message box stack needs stack windows, which are not built yet.
}

LRContextListEntry::LRContextListEntry(LRExecContext &ctxt, uint32_t line)
    : previousCurrent(LRcurrentcontext), listed(LRexecutioncontexts.size() < LR_MAX_LISTED_CONTEXTS)
{
    LRcurrentcontext = &ctxt;
    if (listed) {
        ctxt.line = line;
        LRexecutioncontexts.push_back(&ctxt);
    }
}

// Entries must be destroyed in reverse order of creation, since the pop removes whichever context
// is last.
LRContextListEntry::~LRContextListEntry()
{
    if (listed)
        LRexecutioncontexts.pop_back();
    LRcurrentcontext = previousCurrent;
}

#include "script/LRDebugger.h"

#include <cstdio>

#include "core/LRGlobals.h"
#include "script/LRExecContext.h"

LRExecContext *LRcurrentcontext = nullptr;
std::vector<LRExecContext *> LRexecutioncontexts;
uint8_t LRtracing = 0;
LRStack *LRmessageboxstack = nullptr;

bool debuggerActive()
{
    // No debugger hooks are built yet: stepping and breakpoints never start.
    return LRtracing != 0;
}

void writeMessageBox(LRExecContext &ctxt)
{
    if (ctxt.format == VF_NUMBER)
        ctxt.numberToText();
    if (LRnoui) {
        LRStringRef text = ctxt.format == VF_UNDEFINED || ctxt.format == VF_ARRAY ? LRStringRef() : ctxt.text;
        if (text.length != 0) {
            fwrite(text.ptr, 1, text.length, stdout);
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

LRContextListEntry::~LRContextListEntry()
{
    if (listed)
        LRexecutioncontexts.pop_back();
    LRcurrentcontext = previousCurrent;
}

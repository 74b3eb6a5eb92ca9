#include "script/LRDebugger.h"

#include <cstdio>
#include <string>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRMacRoman.h"
#include "display/LRDisplay.h"
#include "fields/LRField.h"
#include "objects/LRObject.h"
#include "objects/LRPendingMessages.h"
#include "objects/LRSystemSettings.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRHandler.h"
#include "script/LROperators.h"
#include "script/LRParameter.h"
#include "script/LRVariable.h"
#include "stacks/LRCard.h"
#include "stacks/LREngineDialogs.h"
#include "stacks/LRInterpreterState.h"
#include "stacks/LRStack.h"
#include "script/LRCallGate.h"

namespace {

// Debugger messages being delivered: handlers they reach do not start
// tracing, and variables they store are not watched, so that the
// debugger's own scripts cannot set off hooks about themselves without end.
int deliveringMessages = 0;

// Lists the context for the debugger while it is stopped in it (when the
// list has room), with the line it stopped at.
class ListedWhileStopped {
public:
    ListedWhileStopped(LRExecContext &ctxt, uint32_t line)
        : listed(LRexecutioncontexts.size() < LR_MAX_LISTED_CONTEXTS)
    {
        if (listed) {
            ctxt.line = line;
            LRexecutioncontexts.push_back(&ctxt);
        }
    }
    ~ListedWhileStopped()
    {
        if (listed)
            LRexecutioncontexts.pop_back();
    }
    ListedWhileStopped(const ListedWhileStopped &) = delete;
    ListedWhileStopped &operator=(const ListedWhileStopped &) = delete;

private:
    bool listed;
};

// Chains a parameter array as the message's list while it is sent.
struct ParameterChain {
    ParameterChain(LRParameter *params, int n) : first(params), count(n)
    {
        for (int i = 0; i + 1 < n; i++)
            params[i].next = &params[i + 1];
    }
    ~ParameterChain()
    {
        for (int i = 0; i < count; i++)
            first[i].next = nullptr; // the array owns the records
    }
    LRParameter *first;
    int count;
};

// Without an interface, with no message pending and no socket open, no
// script can run any more to set traceReturn: the loop would never end.
bool nothingCanResume()
{
    return LRnoui && LRpendingmessages.getPendingCount() == 0 && LRnsockets == 0;
}

// Sends the debugger's message and, when a handler takes it, waits for
// events until the debugger sets traceReturn (or the engine quits). The
// stopped script's per-event state and result are kept aside meanwhile;
// traceAbort abandons it. True when the debugger held the script and let
// it go on.
bool runDebugger(LRExecContext &ctxt, const char *message, LRParameter *params)
{
    uint8_t exitTop = LRexittop;
    LRInterpreterState state;
    saveInterpreterState(state);
    resetInterpreterState(true);
    setTracing(0);
    LRObject *ofInterest = LRtracestack != nullptr ? static_cast<LRObject *>(LRtracestack) : ctxt.object;
    LRStack *debugged = ofInterest->getStack();
    LRDrawable *oldWindow = LRdebugwindow;
    LRdebugwindow = debugged != nullptr ? debugged->getWindow() : nullptr;
    LRVariable *result = LRresult;
    LRscriptstate.setResult(new LRVariable("LRdebugresult"));
    LRtraceabort = 0;
    LRtracereturn = 0;
    bool held = false, aborted = false;
    deliveringMessages++;
    LRExecStatus stat = ctxt.object->message(LRStringRef(message), params, true, true);
    deliveringMessages--;
    if (stat == ES_NORMAL) {
        held = true;
        if (++LRdebugdepth > 2)
            fprintf(stderr, "Debug depth %d\n", int(LRdebugdepth));
        while (!LRtracereturn && !LRquitting && !nothingCanResume()) {
            resetInterpreterState(true);
            LRdisplay->wait(10, true, true);
        }
        LRdebugdepth--;
        if (LRtracedobject == nullptr)
            LRmainloop.setTracedObject(ctxt.object);
        aborted = LRtraceabort != 0;
        LRtraceabort = 0;
        if (!aborted && LRtracestack != nullptr)
            setTracing(1);
    }
    LRdebugwindow = oldWindow;
    delete LRresult;
    LRscriptstate.setResult(result);
    restoreInterpreterState(state);
    setExitTop(aborted ? 1 : exitTop);
    return held && !aborted;
}

LRStringRef handlerName(const LRExecContext &ctxt)
{
    return ctxt.handler != nullptr ? ctxt.handler->getName() : LRStringRef();
}

// The common sender of "trace", "traceBreak" and "traceError": the
// handler's name, the line, the column and, with an error code, the text
// of the execution error list, which is emptied afterwards.
bool sendTraceMessage(LRExecContext &ctxt, const char *message, uint32_t line, uint32_t column,
                      LRErrorCode code)
{
    if (ctxt.object == nullptr)
        return false;
    ListedWhileStopped listed(ctxt, line);
    LRParameter params[4];
    params[0].setText(handlerName(ctxt));
    params[1].setNumber(line);
    params[2].setNumber(column);
    std::string errors;
    int n = 3;
    if (code != E_NONE) {
        // The debugger sees this failure even after an earlier one of the
        // event kept the unwinding errors out of the list.
        int16_t suppressed = LRsuppresserrors;
        LRlockstate.setSuppressedErrors(0);
        LRexecerrors->addAt(code, line, column);
        std::string longId = ctxt.object->getLongId();
        LRexecerrors->add(E_HANDLER_OF_OBJECT_FAILED, 0, 0, LRStringRef(longId));
        errors = std::string(LRexecerrors->getText().view());
        LRlockstate.setSuppressedErrors(suppressed);
        params[3].setText(LRStringRef(errors));
        n = 4;
    }
    ParameterChain chain(params, n);
    bool held = runDebugger(ctxt, message, &params[0]);
    if (code != E_NONE)
        LRexecerrors->clear();
    return held;
}

} // namespace

bool heldByDebugger(LRStack *stack)
{
    return LRdebugwindow != nullptr && stack != nullptr && stack->getWindow() == LRdebugwindow;
}

void debugTraceLine(LRExecContext &ctxt, uint32_t line, uint32_t column)
{
    if (LRtracing) {
        sendTraceMessage(ctxt, "trace", line, column, E_NONE);
        return;
    }
    // The debugger may change the list while it is stopped.
    for (size_t i = 0; i < LRbreakpoints.size(); i++)
        if (LRbreakpoints[i].object == ctxt.object && LRbreakpoints[i].line == line)
            sendTraceMessage(ctxt, "traceBreak", line, column, E_NONE);
}

void debugTraceBreak(LRExecContext &ctxt, uint32_t line, uint32_t column)
{
    sendTraceMessage(ctxt, "traceBreak", line, column, E_NONE);
}

bool debugTraceError(LRExecContext &ctxt, uint32_t line, uint32_t column, LRErrorCode code)
{
    bool held = sendTraceMessage(ctxt, "traceError", line, column, code);
    LRlockstate.suppressErrors();
    return held;
}

bool debugRetryAfterError(LRExecContext &ctxt, uint32_t line, uint32_t column, LRErrorCode code)
{
    if (!debuggerActive() || LRtrydepth > 0 || LRlockerrors)
        return false;
    return debugTraceError(ctxt, line, column, code) && LRtracing && !LRexittop;
}

LRExecStatus evalAgainAfterError(LRExpression &e, LRExecContext &into, LRExecContext &running, uint32_t line,
                                 uint32_t column, LRErrorCode code, LRExecStatus failed)
{
    LRExecStatus stat = failed;
    while (stat != ES_NORMAL && debugRetryAfterError(running, line, column, code)) {
        into.clear();
        stat = e.eval(into);
    }
    return stat;
}

LRExecStatus conditionAgainAfterError(LRExpression &e, LRExecContext &ctxt, uint32_t line, uint32_t column,
                                      LRErrorCode code, LRExecStatus failed, bool &value)
{
    LRExecStatus stat = evalAgainAfterError(e, ctxt, ctxt, line, column, code, failed);
    if (stat == ES_NORMAL)
        value = isTrueValue(ctxt);
    return stat;
}

void debugTraceDone(LRExecContext &ctxt)
{
    if (ctxt.object == nullptr)
        return;
    deliveringMessages++;
    ctxt.object->message(LRStringRef("traceDone"), nullptr, true, true);
    deliveringMessages--;
}

bool tracesHandlerOf(LRObject *object)
{
    return LRtracestack != nullptr && LRtracereturn && !LRtracing && deliveringMessages == 0 &&
           object->getStack() == LRtracestack;
}

void debugWatchVariable(LRExecContext &ctxt, LRVariable &variable)
{
    if (LRwatchedvariables.empty() || deliveringMessages > 0)
        return;
    LRStringRef running = handlerName(ctxt);
    for (const LRWatchedVariable &w : LRwatchedvariables) {
        if (w.object != nullptr && w.object != ctxt.object)
            continue;
        // An empty handler name watches the variable in every handler.
        if (!w.handler.empty() && !equalNoCase(LRStringRef(w.handler), running))
            continue;
        if (!equalNoCase(LRStringRef(w.variable), variable.getName()))
            continue;
        bool report = w.condition.empty();
        if (!report && ctxt.handler != nullptr) {
            LRExecContext condition(ctxt);
            condition.copyText(w.condition.data(), uint32_t(w.condition.size()));
            LRlockstate.suppressErrors();
            report = ctxt.handler->evalExpression(condition) == ES_NORMAL && isTrueValue(condition);
            LRlockstate.allowErrors();
        }
        if (report)
            debugUpdateVariable(ctxt, variable);
        return;
    }
}

void debugUpdateVariable(LRExecContext &ctxt, LRVariable &variable)
{
    if (ctxt.object == nullptr)
        return;
    ListedWhileStopped listed(ctxt, ctxt.line);
    // The value as text, without changing the storing context's value.
    LRExecContext value(ctxt);
    if (value.format == VF_NUMBER)
        value.numberToText();
    LRParameter params[3];
    params[0].setNumber(ctxt.line);
    params[1].setText(variable.getName());
    params[2].setText(value.format == VF_TEXT || value.format == VF_BOTH ? value.text : LRStringRef());
    ParameterChain chain(params, 3);
    runDebugger(ctxt, "updateVariable", &params[0]);
}

void writeMessageBox(LRExecContext &ctxt)
{
    if (ctxt.format == VF_NUMBER)
        ctxt.numberToText();
    LRStringRef text = ctxt.format == VF_UNDEFINED || ctxt.format == VF_ARRAY ? LRStringRef() : ctxt.text;
    if (LRnoui) {
        if (text.length != 0) {
            fwrite(text.ptr, 1, text.length, stdout);
            if (text.ptr[text.length - 1] != '\n')
                fputc('\n', stdout);
        }
        return;
    }
    ctxt.grabText();
    text = ctxt.format == VF_UNDEFINED || ctxt.format == VF_ARRAY ? LRStringRef() : ctxt.text;
    if (LRmessageboxstack == nullptr) {
        LRStack *from = ctxt.object != nullptr ? ctxt.object->getStack() : nullptr;
        if (from == nullptr)
            from = LRdefaultstack;
        if (from != nullptr) {
            LRlockstate.suppressErrors();
            LRmessageboxstack = from->findStackByName(LRStringRef("Message Box"));
            LRlockstate.allowErrors();
        }
    }
    // Without a stack of the name the engine shows its own palette.
    if (LRmessageboxstack == nullptr)
        LRmessageboxstack = makeEngineMessageBox();
    LRStack *box = LRmessageboxstack;
    if (box == nullptr)
        return;
    // Opening in its own mode again only brings it to the front.
    box->openWindow(box->getStyle() == 0 ? WM_MODELESS : box->getStyle() + 2);
    if (LRmessageboxstack != box)
        return; // its open handlers deleted it
    LRCard *card = box->findCard(CT_THIS, LRStringRef(), CT_CARD);
    LRControl *control = card != nullptr ? card->findControl(CT_FIELD, CT_FIRST, LRStringRef(), CT_CARD) : nullptr;
    if (control != nullptr && control->getType() == CT_FIELD)
        static_cast<LRField *>(control)->setText(0, text);
}

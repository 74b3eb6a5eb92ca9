// Running a handler of an object's own script, inline where a script's call
// finds its handler, so that a call costs no frame of its own between the
// call site and the handler; while messages are watched or a stack is
// traced the call takes LRHandlerOwner::runWatchedHandler. A call that
// found the call gate clear (script/LRCallGate.h) runs the handler open,
// asking about neither.
#pragma once

#include "core/LRMessageState.h"
#include "core/LRSystemSettingsState.h"
#include "script/LRDebugger.h"
#include "script/LRExecContext.h"
#include "script/LRHandler.h"
#include "script/LRHandlerOwner.h"
#include "script/LRCallGate.h"

[[gnu::always_inline]] inline LRExecStatus LRHandlerOwner::runCounted(LRObject *self, LRHandler *handler,
                                                                   LRParameter *params, bool traced, bool open)
{
    if (++nesting == 255)
        LRmessagestate.keepScripts();
    // The count comes down however the handler ends, one without memory
    // included.
    struct Nesting {
        uint32_t &count;
        ~Nesting() { count--; }
    } running{nesting};
    LRExecContext ctxt(self, hlist, handler);
    if (traced)
        setTracing(1);
    LRExecStatus stat = open ? handler->execOpen(ctxt, params) : handler->exec(ctxt, params);
    if (traced) {
        setTracing(0);
        debugTraceDone(ctxt);
    }
    if (stat == ES_ERROR)
        addHandlerFailure();
    return stat;
}

[[gnu::always_inline]] inline LRExecStatus LRHandlerOwner::runHandler(LRObject *self, LRHandler *handler,
                                                                   LRHandlerKind kind, LRStringRef msg,
                                                                   LRParameter *params)
{
    if (LRmessagemessages != 0 || LRtracestack != nullptr)
        return runWatchedHandler(handler, kind, msg, params);
    return runCounted(self, handler, params, false, false);
}

[[gnu::always_inline]] inline LRExecStatus LRHandlerOwner::handleWith(LRObject *self, LRHandler *handler,
                                                                   LRHandlerKind kind, LRStringRef msg,
                                                                   LRParameter *params, bool open)
{
    if (recursionLimitReached(self))
        return ES_ERROR;
    LRExecStatus stat = handler == nullptr ? ES_NOT_HANDLED
                        : open             ? runCounted(self, handler, params, false, true)
                                           : runHandler(self, handler, kind, msg, params);
    // A handler that ended, or exited to the top, ends the walk there.
    if (stat != ES_PASS && stat != ES_NOT_HANDLED && stat != ES_ERROR)
        return stat;
    return passOn(kind, msg, params, stat);
}

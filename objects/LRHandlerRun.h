// Running a handler of an object's own script, inline where a script's call
// finds its handler, so that a call costs no frame of its own between the
// call site and the handler; while messages are watched or a stack is
// traced the call takes LRObject::runWatchedHandler.
#pragma once

#include "objects/LRMessageState.h"
#include "objects/LRObject.h"
#include "objects/LRSystemSettingsState.h"
#include "script/LRDebugger.h"
#include "script/LRExecContext.h"
#include "script/LRHandler.h"

[[gnu::always_inline]] inline LRExecStatus LRObject::runCounted(LRHandler *handler, LRParameter *params,
                                                             bool traced)
{
    if (++nesting == 255)
        LRfreescripts = 0;
    // The count comes down however the handler ends, one without memory
    // included.
    struct Nesting {
        uint32_t &count;
        ~Nesting() { count--; }
    } running{nesting};
    LRExecContext ctxt(this, hlist, handler);
    if (traced)
        LRtracing = 1;
    LRExecStatus stat = handler->exec(ctxt, params);
    if (traced) {
        LRtracing = 0;
        debugTraceDone(ctxt);
    }
    if (stat == ES_ERROR)
        addHandlerFailure();
    return stat;
}

[[gnu::always_inline]] inline LRExecStatus LRObject::runHandler(LRHandler *handler, LRHandlerKind kind,
                                                             LRStringRef msg, LRParameter *params)
{
    if (LRmessagemessages != 0 || LRtracestack != nullptr)
        return runWatchedHandler(handler, kind, msg, params);
    return runCounted(handler, params, false);
}

[[gnu::always_inline]] inline LRExecStatus LRObject::handleWith(LRHandler *handler, LRHandlerKind kind,
                                                             LRStringRef msg, LRParameter *params)
{
    if (recursionLimitReached(this))
        return ES_ERROR;
    LRExecStatus stat = handler != nullptr ? runHandler(handler, kind, msg, params) : ES_NOT_HANDLED;
    // A handler that ended, or exited to the top, ends the walk there.
    if (stat != ES_PASS && stat != ES_NOT_HANDLED && stat != ES_ERROR)
        return stat;
    return continuePath(kind, msg, params, true, isCardLevel(), stat);
}

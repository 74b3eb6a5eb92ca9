#include "script/LRHandlerCall.h"

#include "script/LRAbortCheck.h"
#include "script/LRCallGate.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "script/LRHandlerOwner.h"
#include "script/LRHandlerRun.h"
#include "script/LRHandlerTable.h"
#include "script/LROperators.h"
#include "script/LRDebugger.h"
#include "script/LRExecContext.h"
#include "script/LRParameter.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"

bool evaluatesParameters(LRParameter *params)
{
    for (LRParameter *p = params; p != nullptr; p = p->next)
        if (p->getVariable() == nullptr)
            return true;
    return false;
}

bool evalCallParameter(LRParameter &p, LRExecContext &ctxt, LRExecContext &scratch, uint32_t line, uint32_t column,
                       LRErrorCode code)
{
    p.clearCache();
    LRExecStatus evaluated;
    while ((evaluated = p.eval(scratch)) != ES_NORMAL && debugRetryAfterError(ctxt, line, column, code))
        scratch.clear();
    if (evaluated != ES_NORMAL) {
        LRexecerrors->addAt(code, line, column);
        return false;
    }
    // A copy is made of text in the scratch context's buffer; a view of
    // foreign text stays valid while the script runs.
    if (scratch.format == VF_NUMBER)
        p.setNumber(scratch.number);
    else
        p.takeValue(scratch);
    return true;
}

LRCallChains::~LRCallChains()
{
    for (size_t i = 1; i < byDepth.size(); i++)
        LRParameter::deleteChain(byDepth[i]);
}

LRParameter *LRCallChains::addChain()
{
    byDepth.reserve(byDepth.size() + 1); // so that the new chain is never lost
    LRParameter *chain = LRParameter::shareChain(byDepth[0]);
    byDepth.push_back(chain);
    return chain;
}

void LRCallChains::trim()
{
    for (size_t i = kKept; i < byDepth.size(); i++)
        LRParameter::deleteChain(byDepth[i]);
    byDepth.resize(kKept);
}

void LRCallArguments::releaseLongCopies()
{
    for (LRParameter *p = chain; p != nullptr; p = p->next)
        if (p->holdsLongCopy())
            p->releaseCopy();
}

namespace {
// Whether nothing may come before a target's own script on the path: no
// front scripts, no dynamic path, and the fast paths on. What a call site
// found holds only while this does.
inline bool pathStartsAtTarget()
{
    return LRfrontscripts == nullptr && LRdynamiccard == nullptr && !generalPath();
}
} // namespace

inline bool LRCallSiteCache::find(LRObject *callee, LRHandlerKind kind, LRStringRef name, LRHandler *&own)
{
    // Without front scripts and a dynamic path nothing comes before the own
    // script of an object other than a closed card. Its answer, a handler
    // or none, holds while that script stays compiled as it was (a site
    // knows its target only with a table).
    if (holdsFor(callee) && pathStartsAtTarget()) {
        own = handler;
        return true;
    }
    bool known = findAgain(callee, kind, name);
    own = handler;
    return known;
}

inline bool LRCallSiteCache::findOpen(LRObject *callee, LRHandlerKind kind, LRStringRef name, LRHandler *&own)
{
    // The call gate is clear: no front scripts, no dynamic path.
    if (holdsFor(callee)) {
        own = handler;
        return true;
    }
    bool known = findAgain(callee, kind, name);
    own = handler;
    return known;
}

inline bool LRCallSiteCache::holdsFor(LRObject *callee) const
{
    return callee == target && targetOwner->getHandlerTable() == table && table->getSerial() == serial &&
           (!card || targetOwner->getOpenCount() != 0);
}

bool LRCallSiteCache::findAgain(LRObject *callee, LRHandlerKind kind, LRStringRef name)
{
    LRPathStart start = findPathStart(callee, kind, name);
    handler = start.handler;
    const LRHandlerTable *now = start.callee->getHandlerTable();
    bool known = now != nullptr && pathStartsAtTarget() && start.ownScriptFirst;
    target = known ? callee : nullptr;
    targetOwner = known ? start.callee : nullptr;
    table = known ? now : nullptr;
    serial = known ? now->getSerial() : 0;
    card = start.card;
    return known;
}

LRHandlerCall::~LRHandlerCall()
{
    LRParameter::deleteChain(parameters);
}

LRParseStatus LRHandlerCall::parse(LRScanner &sp)
{
    setPosition(sp);
    if (parseParameterList(sp, parameters) != PS_NORMAL) {
        return parseFailure(E_CALL_BAD_PARAM_LIST, sp);
    }
    evaluates = evaluatesParameters(parameters);
    if (evaluates)
        chains.start(parameters);
    return PS_NORMAL;
}

LRExecStatus LRHandlerCall::exec(LRExecContext &ctxt)
{
    // The count of the abort check first, so that it runs down whatever
    // the gate says.
    if (abortPollDue() || callGate() != 0)
        return execGated(ctxt);
    LRCallArguments arguments(parameters, chains, evaluates);
    LRParameter *args = arguments.get();
    if (evaluates && !evalArguments(arguments, ctxt))
        return ES_ERROR;
    LRContextListEntry listed(ctxt, line);
    LRObject *object = ctxt.object;
    LRHandler *own = nullptr;
    // Arguments that ran scripts may have set the gate.
    if (arguments.evaluated && callGate() != 0)
        return callGated(object, args);
    if (reached.findOpen(object, HK_MESSAGE, name, own))
        return finish(reached.callee()->handleWith(object, own, HK_MESSAGE, name, args, true));
    return finish(handleAlongPath(object, HK_MESSAGE, name, args));
}

bool LRHandlerCall::evalArguments(LRCallArguments &arguments, LRExecContext &ctxt)
{
    LRExecContext scratch(ctxt);
    return evalCallParameters(arguments.get(), ctxt, scratch, line, column, E_CALL_BAD_PARAM, arguments.evaluated);
}

LRExecStatus LRHandlerCall::execGated(LRExecContext &ctxt)
{
    if (abortCheckDue()) {
        return execFailure(E_CALL_INTERRUPTED, 0, 0);
    }
    LRCallArguments arguments(parameters, chains, evaluates);
    LRParameter *args = arguments.get();
    if (evaluates && !evalArguments(arguments, ctxt))
        return ES_ERROR;
    LRContextListEntry listed(ctxt, line);
    return callGated(ctxt.object, args);
}

LRExecStatus LRHandlerCall::callGated(LRObject *object, LRParameter *args)
{
    uint8_t oldDynamic = LRdynamicpath;
    setDynamicPath(LRdynamiccard != nullptr);
    LRExecStatus stat = ES_NOT_HANDLED;
    LRHandler *own = nullptr;
    bool known = reached.find(object, HK_MESSAGE, name, own);
    if (!known) {
        setDynamicPath(oldDynamic);
        stat = sendToFrontScripts(HK_MESSAGE, name, args);
        setDynamicPath(LRdynamiccard != nullptr);
    }
    if (stat == ES_PASS || stat == ES_NOT_HANDLED)
        stat = finish(known ? reached.callee()->handleWith(object, own, HK_MESSAGE, name, args)
                            : handleAlongPath(object, HK_MESSAGE, name, args));
    setDynamicPath(oldDynamic);
    return stat;
}

LRExecStatus LRHandlerCall::finish(LRExecStatus stat)
{
    switch (stat) {
    case ES_ERROR:
    case ES_PASS:
    case ES_NOT_HANDLED:
    case ES_NOT_FOUND:
        LRexecerrors->add(E_CALL_UNHANDLED_FAILED, line, column, name);
        return ES_ERROR;
    case ES_EXIT_HANDLER:
        return ES_NORMAL;
    default:
        return stat;
    }
}

LRUserFunction::~LRUserFunction()
{
    LRParameter::deleteChain(parameters);
}

LRParseStatus LRUserFunction::parse(LRScanner &sp, bool)
{
    object = sp.getObject();
    setPosition(sp);
    // Without a "(" the call has no parameters.
    LRCharClass cls;
    LRParseStatus stat = sp.next(cls);
    if (stat == PS_NORMAL)
        sp.backup();
    if (stat != PS_NORMAL || cls != CC_LPAREN)
        return stat == PS_ERROR ? PS_ERROR : PS_NORMAL;
    if (parseCallParameters(sp, parameters) != PS_NORMAL) {
        return parseFailure(E_CALL_BAD_PARAMS, sp);
    }
    evaluates = evaluatesParameters(parameters);
    if (evaluates)
        chains.start(parameters);
    return PS_NORMAL;
}

inline LRExecStatus LRUserFunction::finish(LRExecContext &ctxt, LRExecStatus stat, bool numberAlone)
{
    if (stat != ES_NORMAL && stat != ES_EXIT_HANDLER && stat != ES_PASS) {
        return fail(E_FUNCTION_CALL_FAILED, name);
    }
    // A number alone holds nothing borrowed.
    if (numberAlone && LRresult->getType() == VF_NUMBER) {
        setNumberValue(ctxt, LRresult->getValue().number);
        return ES_NORMAL;
    }
    return takeResult(ctxt);
}

LRExecStatus LRUserFunction::eval(LRExecContext &ctxt)
{
    if (abortPollDue() || callGate() != 0)
        return evalGated(ctxt);
    // The call's value goes into the context at the end: until then it
    // takes the parameters' values.
    LRCallArguments arguments(parameters, chains, evaluates);
    LRParameter *args = arguments.get();
    if (evaluates && !evalCallParameters(args, ctxt, ctxt, line, column, E_FUNCTION_BAD_ARGUMENT, arguments.evaluated))
        return ES_ERROR;
    LRExecStatus stat;
    {
        LRContextListEntry listed(ctxt, line);
        LRObject *target = object != nullptr ? object : ctxt.object;
        LRHandler *own = nullptr;
        // Arguments that ran scripts may have set the gate.
        if (arguments.evaluated && callGate() != 0)
            stat = callGated(target, args);
        else if (reached.findOpen(target, HK_FUNCTION, name, own))
            stat = reached.callee()->handleWith(target, own, HK_FUNCTION, name, args, true);
        else
            stat = handleAlongPath(target, HK_FUNCTION, name, args);
    }
    return finish(ctxt, stat, true);
}

LRExecStatus LRUserFunction::evalGated(LRExecContext &ctxt)
{
    if (abortCheckDue()) {
        return execFailure(E_CALL_INTERRUPTED, 0, 0);
    }
    setExitTop(0);
    LRCallArguments arguments(parameters, chains, evaluates);
    LRParameter *args = arguments.get();
    if (evaluates && !evalCallParameters(args, ctxt, ctxt, line, column, E_FUNCTION_BAD_ARGUMENT, arguments.evaluated))
        return ES_ERROR;
    LRExecStatus stat;
    {
        LRContextListEntry listed(ctxt, line);
        stat = callGated(object != nullptr ? object : ctxt.object, args);
    }
    return finish(ctxt, stat, !generalPath());
}

LRExecStatus LRUserFunction::callGated(LRObject *target, LRParameter *args)
{
    uint8_t oldDynamic = LRdynamicpath;
    setDynamicPath(LRdynamiccard != nullptr);
    LRHandler *own = nullptr;
    LRExecStatus stat;
    if (reached.find(target, HK_FUNCTION, name, own)) {
        stat = reached.callee()->handleWith(target, own, HK_FUNCTION, name, args);
    } else {
        setDynamicPath(oldDynamic);
        stat = sendToFrontScripts(HK_FUNCTION, name, args);
        setDynamicPath(LRdynamiccard != nullptr);
        if (stat == ES_PASS || stat == ES_NOT_HANDLED)
            stat = handleAlongPath(target, HK_FUNCTION, name, args);
    }
    setDynamicPath(oldDynamic);
    return stat;
}

LRExecStatus LRUserFunction::takeResult(LRExecContext &ctxt)
{
    // The value must outlive the result variable's next change.
    LRresult->fetch(ctxt, false);
    if (ctxt.format != VF_NUMBER)
        ctxt.grabText();
    if (ctxt.format == VF_ARRAY)
        ctxt.grabArray();
    return ES_NORMAL;
}

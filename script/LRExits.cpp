/*
 * Compiles and runs the statements that cut short a loop, switch or handler. Parsing settles the
 * target and keeps it in the node, so running one evaluates nothing and just answers a status to
 * its caller. Leaving everything with exit is the exception: it goes through a flag in the shared
 * LRlockstate.
 */
#include "script/LRExits.h"

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRMacRoman.h"
#include "script/LRHandler.h"
#include "script/LRKeywordLists.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"

// False when no handler is being compiled or the token is empty; the null test must precede
// getName.
bool isCompiledHandlerName(const LRScanner &sp)
{
    LRHandler *h = sp.getHandler();
    return h != nullptr && sp.getToken().length != 0 && equalNoCase(sp.getToken(), h->getName());
}

LRParseStatus LRExit::parse(LRScanner &sp)
{
    setPosition(sp);
    LRCharClass cls;
    if (sp.next(cls) != PS_NORMAL) {
        return parseFailure(E_EXIT_BAD_NAME, sp);
    }
    const LRKeyword *kw;
    // Keywords are tried first, so a handler that shares its name with one cannot be named here.
    if (cls == CC_WORD && sp.lookup(KT_EXIT, kw) == PS_NORMAL) {
        switch (kw->which) {
        case EXIT_REPEAT:
            status = ES_EXIT_REPEAT;
            return PS_NORMAL;
        case EXIT_SWITCH:
            status = ES_EXIT_SWITCH;
            return PS_NORMAL;
        case EXIT_TOP:
            status = ES_EXIT_ALL;
            return PS_NORMAL;
        default: // "to" and one of the top words
            if (sp.next(cls) != PS_NORMAL) {
                return parseFailure(E_EXIT_TO_NOTHING, sp);
            }
            // The same table serves again, so "exit to repeat" finds a keyword but is refused
            // because it is not EXIT_TOP.
            if (sp.lookup(KT_EXIT, kw) != PS_NORMAL || kw->which != EXIT_TOP) {
                return parseFailure(E_EXIT_BAD_NAME, sp);
            }
            status = ES_EXIT_ALL;
            return PS_NORMAL;
        }
    }
    if (!isCompiledHandlerName(sp)) {
        return parseFailure(E_EXIT_BAD_NAME, sp);
    }
    status = ES_EXIT_HANDLER;
    return PS_NORMAL;
}

LRExecStatus LRExit::exec(LRExecContext &)
{
    if (status == ES_EXIT_ALL) {
        // Every running handler, loop and block stops at its next check.
        LRlockstate.setExitTop(true);
        return ES_NORMAL;
    }
    // Only the repeat, switch and handler statuses get here.
    return LRExecStatus(status);
}

LRParseStatus LRNext::parse(LRScanner &sp)
{
    setPosition(sp);
    LRCharClass cls;
    if (sp.next(cls) != PS_NORMAL) {
        return parseFailure(E_NEXT_NOTHING, sp);
    }
    const LRKeyword *kw;
    if (sp.lookup(KT_EXIT, kw) != PS_NORMAL || kw->which != EXIT_REPEAT) {
        return parseFailure(E_NEXT_NOT_REPEAT, sp);
    }
    return PS_NORMAL;
}

LRExecStatus LRNext::exec(LRExecContext &)
{
    return ES_NEXT_REPEAT;
}

LRParseStatus LRPass::parse(LRScanner &sp)
{
    setPosition(sp);
    LRCharClass cls;
    if (sp.next(cls) != PS_NORMAL || !isCompiledHandlerName(sp)) {
        return parseFailure(E_PASS_BAD_NAME, sp);
    }
    // "to" is optional: without it toTop stays 0 and exec answers ES_PASS.
    if (sp.skipToken(KT_MAIN, TT_TO, PT_TO) == PS_NORMAL) {
        if (sp.next(cls) != PS_NORMAL) {
            return parseFailure(E_PASS_BAD_NAME, sp);
        }
        toTop = 1;
    }
    return PS_NORMAL;
}

LRExecStatus LRPass::exec(LRExecContext &)
{
    return toTop ? ES_PASS_ALL : ES_PASS;
}

LRExecStatus LRBreak::exec(LRExecContext &)
{
    // The same status as "exit switch", so callers cannot tell the two apart.
    return ES_EXIT_SWITCH;
}

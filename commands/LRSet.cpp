/*
 * Gives a property a new value. parse splits the statement at "to" into a property and an
 * expression, and exec evaluates the expression before it calls the property's set.
 */
#include "commands/LRSet.h"

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "objects/LRProperty.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"

LRSet::~LRSet()
{
    delete target;
    delete value;
}

LRParseStatus LRSet::parse(LRScanner &sp)
{
    setPosition(sp);
    if (sp.skipToken(KT_MAIN, TT_THE, 0) == PS_ERROR) {
        return parseFailure(E_SET_SCANNER, sp);
    }
    target = new LRProperty;
    if (target->parse(sp, true) != PS_NORMAL) {
        return parseFailure(E_SET_BAD_PROPERTY, sp);
    }
    // "to", or "relative" and "rel", which share its class.
    if (sp.skipToken(KT_MAIN, TT_TO, 0) != PS_NORMAL) {
        return parseFailure(E_SET_NO_TO, sp);
    }
    if (sp.parseExpression(false, true, value) != PS_NORMAL) {
        return parseFailure(E_SET_BAD_VALUE, sp);
    }
    return PS_NORMAL;
}

LRExecStatus LRSet::exec(LRExecContext &ctxt)
{
    if (value->eval(ctxt) != ES_NORMAL) {
        return fail(E_SET_EVAL_VALUE);
    }
    // The value is evaluated and its text grabbed before the result is cleared, because the value
    // may come from the result itself.
    ctxt.grabText();
    LRresult->clear(false);
    if (target->set(ctxt) != ES_NORMAL) {
        // The refused value goes into the error as detail; an array has no single text to show, so
        // it gives an empty one.
        return fail(E_SET_REFUSED, ctxt.format == VF_ARRAY ? LRStringRef() : ctxt.text);
    }
    return ES_NORMAL;
}

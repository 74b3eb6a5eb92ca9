/*
 * Evaluates an expression into the execution context and stores it from there in "it", whose
 * variable is looked up once, while parsing.
 */
#include "commands/LRGet.h"

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRScanner.h"
#include "script/LRVariableRef.h"

LRGet::~LRGet()
{
    delete value;
    delete it;
}

LRParseStatus LRGet::parse(LRScanner &sp)
{
    setPosition(sp);
    if (sp.parseExpression(false, true, value) != PS_NORMAL) {
        return parseFailure(E_GET_BAD_EXPR, sp);
    }
    return getItVariable(sp, it);
}

LRExecStatus LRGet::exec(LRExecContext &ctxt)
{
    if (value->eval(ctxt) != ES_NORMAL) {
        return fail(E_GET_EVAL);
    }
    if (it->set(ctxt, false) != ES_NORMAL) {
        // Only the error report needs text, so a number is converted after the store failed; an
        // array is reported as an empty string.
        if (ctxt.format == VF_NUMBER)
            ctxt.numberToText();
        return fail(E_GET_STORE, ctxt.format == VF_ARRAY ? LRStringRef() : ctxt.text);
    }
    return ES_NORMAL;
}

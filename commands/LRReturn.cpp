#include "commands/LRReturn.h"

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "script/LRArithmeticOperators.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"
#include "script/LRVariableRef.h"

LRReturn::~LRReturn()
{
    delete value;
    delete urlResult;
    // The variable reference belongs to the expression that held it.
}

LRParseStatus LRReturn::parse(LRScanner &sp)
{
    setPosition(sp);
    if (sp.parseExpression(false, true, value) != PS_NORMAL) {
        return parseFailure(E_RETURN_BAD_VALUE, sp);
    }
    if (!skipWord(sp, "with"))
        return PS_NORMAL;
    bool url = skipWord(sp, "url");
    bool cached = !url && skipWord(sp, "cachedurl");
    if (sp.parseExpression(false, true, urlResult) != PS_NORMAL) {
        return parseFailure(E_RETURN_BAD_VALUE, sp);
    }
    // A plain variable (after "url", or with neither word) is emptied once
    // its value has gone to the url result.
    if (!cached)
        urlVariable = dynamic_cast<LRVariableRef *>(urlResult);
    if (url && urlVariable == nullptr) {
        return parseFailure(E_RETURN_BAD_VALUE, sp);
    }
    return PS_NORMAL;
}

LRExecStatus LRReturn::exec(LRExecContext &ctxt)
{
    // A number known without evaluating goes straight into the result.
    double known;
    if (urlResult == nullptr && value->knownNumberAlone(known) && LRresult->setPlainNumber(known))
        return ES_EXIT_HANDLER;
    if (value->eval(ctxt) != ES_NORMAL) {
        return fail(E_RETURN_EVAL);
    }
    // Text built in the context's buffer moves into the result.
    if (!LRresult->moveText(ctxt, false))
        LRresult->set(ctxt, LRStringRef(), false, false, false);
    if (urlResult != nullptr) {
        if (urlResult->eval(ctxt) != ES_NORMAL) {
            return fail(E_RETURN_EVAL);
        }
        LRurlresult->set(ctxt, LRStringRef(), false, false, false);
        if (urlVariable != nullptr)
            urlVariable->remove(ctxt);
    }
    return ES_EXIT_HANDLER;
}

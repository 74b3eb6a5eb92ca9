/*
 * Runs the try and throw statements of scripts. Parsing sorts a try block into three statement
 * lists and a catch variable; running goes through the try list, after an error the catch list,
 * and then hands the status so far to runFinally. The caught error travels as text: throw puts it
 * in LRexecerrors, runTry copies it to the catch variable, and a pass puts it back. While
 * LRexittop is set, an error is not caught and simply ends the list.
 */
#include "script/LRTry.h"

#include <string>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRMessageState.h"
#include "script/LRBlockParser.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRHandler.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"
#include "script/LRVariableRef.h"

LRTry::~LRTry()
{
    deleteStatementList(tryStatements);
    deleteStatementList(catchStatements);
    deleteStatementList(finallyStatements);
    delete catchVariable;
}

// Accepts a word that is neither a main keyword nor a constant, and only inside a handler. A
// second catch in the same try is refused, because catchVariable is set by then. A variable the
// handler knows already is used before a new one is made.
LRParseStatus LRTry::parseCatchVariable(LRScanner &sp)
{
    LRCharClass cls;
    const LRKeyword *kw;
    LRExpression *constant = nullptr;
    LRHandler *h = sp.getHandler();
    bool ok = sp.next(cls) == PS_NORMAL && cls == CC_WORD && sp.lookup(KT_MAIN, kw) != PS_NORMAL &&
              catchVariable == nullptr && h != nullptr;
    // A successful lookup hands over an expression, which must be deleted here before the name is
    // refused.
    if (ok && sp.lookupConstant(constant) == PS_NORMAL) {
        delete constant;
        ok = false;
    }
    if (ok && h->findVariable(sp.getToken(), catchVariable) != PS_NORMAL &&
        h->newVariable(sp.getToken(), LRStringRef(), catchVariable) != PS_NORMAL)
        ok = false;
    if (!ok) {
        return parseFailure(E_BAD_NAME, sp);
    }
    return PS_NORMAL;
}

LRParseStatus LRTry::parse(LRScanner &sp)
{
    setPosition(sp);
    sp.skipLine();
    LRBlockParser block(S_TRY, tryStatements);
    // catch and finally turn the statements that follow to another list; for other keywords the
    // answer is BLOCK_NOT_OWN.
    return block.parse(sp, [&](const LRKeyword *kw) {
        if (kw->type == TT_CATCH) {
            if (parseCatchVariable(sp) != PS_NORMAL)
                return BLOCK_FAILED;
            block.appendTo(catchStatements);
            return BLOCK_ON;
        }
        if (kw->type != TT_FINALLY)
            return BLOCK_NOT_OWN;
        block.appendTo(finallyStatements);
        return BLOCK_ON;
    });
}

LRExecStatus LRTry::exec(LRExecContext &ctxt)
{
    // While a try runs, errors elsewhere are not offered to the debugger
    // and failed sends are not reported.
    LRmessagestate.enterTry();
    LRExecStatus stat = runTry(ctxt);
    LRmessagestate.leaveTry();
    return stat;
}

// The finally part, after the try or catch part ended with the remembered
// status.
LRExecStatus LRTry::runFinally(LRExecContext &ctxt, LRExecStatus remembered)
{
    for (LRStatement *s = finallyStatements; s != nullptr; s = s->next) {
        ctxt.line = s->line;
        LRExecStatus stat = s->run(ctxt);
        if (stat == ES_NORMAL || (stat == ES_ERROR && LRexittop)) {
            if (LRexittop)
                break;
            continue;
        }
        if (stat == ES_ERROR) {
            return fail(E_TRY_PART_FAILED);
        }
        // A status that is neither normal nor an error, such as a pass, ends the finally part
        // early and puts ES_NORMAL in place of the remembered status.
        LRexecerrors->clear();
        return ES_NORMAL;
    }
    return remembered;
}

LRExecStatus LRTry::runTry(LRExecContext &ctxt)
{
    LRExecStatus stat = ES_NORMAL;
    bool failed = false;
    for (LRStatement *s = tryStatements; s != nullptr && !failed; s = s->next) {
        ctxt.line = s->line;
        LRExecStatus result = s->run(ctxt);
        if (result == ES_ERROR && !LRexittop)
            failed = true;
        else if (result != ES_NORMAL && result != ES_ERROR) {
            stat = result;
            break;
        } else if (LRexittop)
            break;
    }
    if (!failed)
        return runFinally(ctxt, stat);

    // The error goes to the catch variable as the error list's text.
    std::string caught(LRexecerrors->getText().view());
    if (catchVariable != nullptr)
        catchVariable->getLiveVariable()->setText(LRStringRef(caught));
    LRparseerrors->clear();
    stat = ES_NORMAL;
    for (LRStatement *s = catchStatements; s != nullptr; s = s->next) {
        ctxt.line = s->line;
        LRExecStatus result = s->run(ctxt);
        if (result == ES_NORMAL || (result == ES_ERROR && LRexittop)) {
            if (LRexittop)
                break;
            continue;
        }
        // An error in the catch part is not caught again: the try fails at once and the finally
        // part does not run.
        if (result == ES_ERROR) {
            return fail(E_TRY_PART_FAILED);
        }
        if (result == ES_PASS) {
            // A pass rethrows the catch variable's current value.
            if (catchVariable != nullptr) {
                // The variable is evaluated into a separate context, not into ctxt; an array is
                // rethrown as empty text.
                LRExecContext value(ctxt);
                catchVariable->eval(value);
                if (value.format == VF_NUMBER)
                    value.numberToText();
                caught.assign(value.format == VF_ARRAY ? std::string_view() : value.text.view());
            }
            LRexecerrors->setText(LRStringRef(caught), false);
            LRexecerrors->addAt(E_TRY_PART_FAILED, line, column);
            // The finally part still runs, but its answer is dropped: a rethrow ends in ES_ERROR
            // whatever came back.
            runFinally(ctxt, ES_NORMAL);
            return ES_ERROR;
        }
        stat = result;
        break;
    }
    LRexecerrors->clear();
    return runFinally(ctxt, stat);
}

LRThrow::~LRThrow()
{
    delete value;
}

LRParseStatus LRThrow::parse(LRScanner &sp)
{
    setPosition(sp);
    if (sp.parseExpression(false, true, value) != PS_NORMAL) {
        return parseFailure(E_THROW_BAD_VALUE, sp);
    }
    return PS_NORMAL;
}

LRExecStatus LRThrow::exec(LRExecContext &ctxt)
{
    if (value->eval(ctxt) != ES_NORMAL) {
        return fail(E_THROW_EVAL);
    }
    if (ctxt.format == VF_NUMBER)
        ctxt.numberToText();
    // An array or an undefined value throws empty text. The bytes are copied into thrown before
    // the error list changes, so they no longer depend on the context.
    LRStringRef text = ctxt.format == VF_ARRAY || ctxt.format == VF_UNDEFINED ? LRStringRef() : ctxt.text;
    std::string thrown(text.view());
    // The entry only marks where the error happened, for the report of an
    // uncaught throw; the thrown text replaces it.
    LRexecerrors->addAt(E_THROW_EVAL, line, column);
    LRexecerrors->setText(LRStringRef(thrown), true);
    return ES_ERROR;
}

/*
 * Stores an evaluated source in a container or the message box. Parsing reads the source, then a
 * preposition and destination if there are any; a put without them leaves dest null, which sends
 * the value to the message box. For an "into" of a whole variable, parsing also keeps the
 * variable, so that a run can store straight into it without going through the chunk.
 */
#include "commands/LRPut.h"

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRKeywordLists.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"
#include "script/LRVariableRef.h"

LRPut::~LRPut()
{
    delete source;
    // intoVariable was obtained from dest and is not deleted here.
    delete dest;
}

LRParseStatus LRPut::parse(LRScanner &sp)
{
    setPosition(sp);
    if (sp.parseExpression(false, true, source) != PS_NORMAL) {
        return parseFailure(E_PUT_BAD_SOURCE, sp);
    }
    LRCharClass cls;
    LRParseStatus stat = sp.next(cls);
    if (stat != PS_NORMAL)
        return stat == PS_ERROR ? PS_ERROR : PS_NORMAL;
    const LRKeyword *kw;
    // A word that is no preposition belongs to whatever follows the statement, such as "else", so
    // it is put back. The range test relies on the order of the token types.
    if (sp.lookup(KT_MAIN, kw) != PS_NORMAL || kw->type < TT_PREP || kw->type > TT_FROM) {
        sp.backup();
        return PS_NORMAL;
    }
    switch (kw->which) {
    case PT_AFTER:
    case PT_BEFORE:
    case PT_INTO:
        preposition = kw->which;
        break;
    default:
        return parseFailure(E_PUT_BAD_PREPOSITION, sp);
    }
    // "message", "msg" and "box", up to two of them, are the message box.
    if (sp.skipToken(KT_SHOW, TT_PLAIN, TW_MESSAGE) == PS_NORMAL) {
        sp.skipToken(KT_SHOW, TT_PLAIN, TW_MESSAGE);
        return PS_NORMAL;
    }
    dest = new LRChunk(true);
    if (dest->parse(sp, false) != PS_NORMAL) {
        return parseFailure(E_PUT_BAD_DEST, sp);
    }
    // A text part, "before" or "after" keeps some of the old value, so those forms go through
    // dest->set.
    if (preposition == PT_INTO && !dest->hasTextParts())
        intoVariable = dest->getDestinationVariable();
    return PS_NORMAL;
}

LRExecStatus LRPut::exec(LRExecContext &ctxt)
{
    if (source->eval(ctxt) != ES_NORMAL) {
        return fail(E_PUT_EVAL_SOURCE);
    }
    if (intoVariable != nullptr && !generalPath()) {
        // A whole value put in replaces whatever it held; an element put
        // into an unset implicit local makes an array of nothing else.
        if (intoVariable->hasIndex())
            intoVariable->clearIfUnset();
        // Text built in the context's buffer moves into the variable.
        if (!intoVariable->moveText(ctxt) && intoVariable->set(ctxt, false) != ES_NORMAL) {
            dest->fail(E_CHUNK_NOT_TEXT);
            return fail(E_PUT_STORE);
        }
        return ES_NORMAL;
    }
    if (dest != nullptr) {
        if (dest->set(ctxt, preposition) != ES_NORMAL) {
            return fail(E_PUT_STORE);
        }
        return ES_NORMAL;
    }
    if (!LRmsgvariable->set(ctxt, LRStringRef(), false, true, preposition == PT_AFTER)) {
        return fail(E_PUT_STORE_MESSAGE);
    }
    return ES_NORMAL;
}

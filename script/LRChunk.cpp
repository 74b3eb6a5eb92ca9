#include "script/LRChunk.h"

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "script/LRExecContext.h"
#include "script/LRHandler.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRVariableRef.h"

LRChunk::~LRChunk()
{
    delete destvar;
}

LRParseStatus LRChunk::parse(LRScanner &sp, bool)
{
    setPosition(sp);
    LRCharClass cls;
    if (sp.next(cls) != PS_NORMAL || cls != CC_WORD || source != CS_DESTINATION) {
        // Object and text chunks are not built yet.
        return PS_ERROR;
    }
    const LRKeyword *kw;
    if (sp.lookup(KT_MAIN, kw) == PS_NORMAL)
        return PS_ERROR;
    LRHandler *handler = sp.getHandler();
    if (handler == nullptr)
        return PS_ERROR;
    LRStringRef word = sp.getToken();
    if (handler->findVariable(word, destvar) != PS_NORMAL)
        handler->newVariable(word, LRStringRef(), destvar);
    if (destvar->parseIndex(sp) != PS_NORMAL)
        return PS_ERROR;
    source = CS_VARIABLE;
    return PS_NORMAL;
}

LRExecStatus LRChunk::eval(LRExecContext &ctxt)
{
    return destvar != nullptr ? destvar->eval(ctxt) : ES_ERROR;
}

LRExecStatus LRChunk::set(LRExecContext &ctxt, int preposition)
{
    if (destvar == nullptr)
        return ES_ERROR;
    switch (preposition) {
    case PT_AFTER:
        destvar->clearIfUnset();
        return destvar->set(ctxt, true);
    case PT_BEFORE: {
        destvar->clearIfUnset();
        LRExecContext old(ctxt);
        if (destvar->eval(old) != ES_NORMAL)
            return ES_ERROR;
        if (old.format == VF_NUMBER)
            old.numberToText();
        ctxt.grabText();
        if (old.format != VF_ARRAY)
            ctxt.appendText(old.text, 0, false);
        return destvar->set(ctxt, false);
    }
    default:
        return destvar->set(ctxt, false);
    }
}

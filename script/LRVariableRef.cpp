/*
 * Carries out what a script does with a variable: reading, storing, emptying and removing it or
 * one of its elements. Parsing leaves index null after a plain name, and that null later picks the
 * whole variable over an element. The variable is looked up at each operation, so a local or
 * parameter leads to the running call. For an element the index is evaluated and turned into text,
 * which is the key.
 */
#include "script/LRVariableRef.h"

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "script/LRExecContext.h"
#include "script/LRHandler.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"

LRVariableRef::~LRVariableRef()
{
    delete index;
}

LRParseStatus LRVariableRef::parseIndex(LRScanner &sp)
{
    LRCharClass cls;
    LRParseStatus stat = sp.next(cls);
    // A token other than a bracket is handed back for the caller to read. Any status but an error
    // then counts as a name without an index.
    if (stat != PS_NORMAL || cls != CC_LBRACKET) {
        if (stat == PS_NORMAL)
            sp.backup();
        return stat == PS_ERROR ? PS_ERROR : PS_NORMAL;
    }
    // An element's number is not known without evaluating its index.
    knownValue = KV_NONE;
    if (sp.parseExpression(false, true, index) != PS_NORMAL) {
        return parseFailure(E_INDEX_BAD_EXPR, sp);
    }
    if (sp.next(cls) != PS_NORMAL || cls != CC_RBRACKET) {
        return parseFailure(E_INDEX_NO_RBRACKET, sp);
    }
    return PS_NORMAL;
}

// Evaluates the index into the context as text: the element's key.
LRExecStatus LRVariableRef::evalIndex(LRExecContext &ctxt)
{
    if (index->eval(ctxt) != ES_NORMAL) {
        return fail(E_STORE_ARRAY_IN_ELEMENT);
    }
    if (ctxt.format == VF_NUMBER)
        ctxt.numberToText();
    return ES_NORMAL;
}

LRExecStatus LRVariableRef::eval(LRExecContext &ctxt)
{
    LRVariable *v = getLiveVariable();
    if (index != nullptr) {
        if (evalIndex(ctxt) != ES_NORMAL)
            return ES_ERROR;
        v->fetch(ctxt, true);
        return ES_NORMAL;
    }
    v->fetch(ctxt, false);
    return ES_NORMAL;
}

LRExecStatus LRVariableRef::setElement(LRExecContext &ctxt, bool append)
{
    LRVariable *v = getLiveVariable();
    // The key is worked out in a context of its own: ctxt already holds the value to store, and
    // evaluating the index there would overwrite it.
    LRExecContext key(ctxt);
    if (evalIndex(key) != ES_NORMAL)
        return ES_ERROR;
    key.grabText();
    return v->set(ctxt, key.text, true, true, append) ? ES_NORMAL : ES_ERROR;
}

bool LRVariableRef::takeText(char *&block, uint32_t capacity, uint32_t length)
{
    return index == nullptr && getLiveVariable()->takeText(block, capacity, length);
}

bool LRVariableRef::moveWholeText(LRExecContext &ctxt)
{
    return index == nullptr && getLiveVariable()->moveText(ctxt, true);
}

void LRVariableRef::setText(LRStringRef text)
{
    getLiveVariable()->setTextView(text);
}

void LRVariableRef::clear()
{
    getLiveVariable()->clear(true);
}


LRExecStatus LRVariableRef::remove(LRExecContext &ctxt)
{
    LRVariable *v = getLiveVariable();
    if (index != nullptr) {
        if (evalIndex(ctxt) != ES_NORMAL)
            return ES_ERROR;
        v->remove(ctxt, true);
        return ES_NORMAL;
    }
    v->remove(ctxt, false);
    return ES_NORMAL;
}

/*
 * Answers what a running script asks about its language and surroundings: keyword lists, globals,
 * the handler's variables and parameters, the result variable, array keys and extents, and the
 * front or back script lists. The functions that depend on a handler take it from the scanner at
 * parse time and use it at evaluation, so the handler must still exist then. The key and extent
 * functions need the variable behind an operand, not its value, and reach it through
 * designatedVariable. Lists built entry by entry use a flag that holds back the separator before
 * the first one.
 */
#include "functions/LRScriptFunctions.h"

#include "objects/LRClipboardData.h"

#include "objects/LRObject.h"

#include <cmath>
#include <string>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "script/LRPropertyList.h"
#include "objects/LRScriptList.h"
#include "script/LRExecContext.h"
#include "script/LRHandler.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"
#include "script/LRVariableRef.h"

static LRExecStatus setListing(LRExecContext &ctxt, const std::string &names)
{
    ctxt.copyText(names.data(), uint32_t(names.size()));
    return ES_NORMAL;
}

LRExecStatus LRCommandnamesFunction::eval(LRExecContext &ctxt)
{
    std::string names;
    listCommandNames(names);
    return setListing(ctxt, names);
}

LRExecStatus LRFunctionnamesFunction::eval(LRExecContext &ctxt)
{
    std::string names;
    listKeywordNames(names, TT_FUNCTION);
    return setListing(ctxt, names);
}

LRExecStatus LRPropertynamesFunction::eval(LRExecContext &ctxt)
{
    std::string names;
    listKeywordNames(names, TT_PROPERTY);
    return setListing(ctxt, names);
}

LRExecStatus LRConstantnamesFunction::eval(LRExecContext &ctxt)
{
    std::string names;
    listConstantNames(names);
    return setListing(ctxt, names);
}

LRExecStatus LRGlobalnamesFunction::eval(LRExecContext &ctxt)
{
    ctxt.clear();
    bool first = true;
    for (LRVariable *g = LRglobals; g != nullptr; g = g->getNext()) {
        // A global with neither a buffer nor an array is left out. The flag is cleared only after
        // an append, so skipping the first globals does not produce a leading comma.
        if (g->getValue().buffer == nullptr && !g->isArray())
            continue;
        ctxt.appendText(g->getName(), SEP_COMMA, first);
        first = false;
    }
    return ES_NORMAL;
}

LRParseStatus LRHandlerFunction::parse(LRScanner &sp, bool the)
{
    handler = sp.getHandler();
    return parseParameterless(sp, the);
}

LRExecStatus LRHandlerFunction::variableNames(LRExecContext &ctxt, bool withGlobals)
{
    if (handler == nullptr)
        setConstant(ctxt, LRemptystring);
    else
        handler->getVariableNames(ctxt, withGlobals);
    return ES_NORMAL;
}

LRExecStatus LRLocalnamesFunction::eval(LRExecContext &ctxt)
{
    return variableNames(ctxt, false);
}

LRExecStatus LRVariablenamesFunction::eval(LRExecContext &ctxt)
{
    return variableNames(ctxt, true);
}

LRExecStatus LRParamcountFunction::eval(LRExecContext &ctxt)
{
    ctxt.setUInt(handler != nullptr ? handler->getParamCount() : 0);
    return ES_NORMAL;
}

LRExecStatus LRParamsFunction::eval(LRExecContext &ctxt)
{
    ctxt.clear();
    if (handler == nullptr)
        return ES_NORMAL;
    bool isFunction = handler->getKind() == HK_FUNCTION;
    uint32_t count = handler->getParamCount();
    // The text takes the shape of a call: a function foo with the values 1 and 2 gives
    // foo("1","2"), another handler kind gives foo "1","2". Without parameters these become foo()
    // and foo.
    ctxt.appendText(handler->getName(), SEP_NONE, true);
    if (isFunction)
        ctxt.appendText(LRStringRef("(", 1), SEP_NONE, true);
    else if (count > 0)
        ctxt.appendText(LRStringRef(" ", 1), SEP_NONE, true);
    // Parameters are fetched into a second context because ctxt holds the text built so far, which
    // a fetched value would replace.
    LRExecContext value(ctxt);
    for (uint32_t i = 1; i <= count; i++) {
        if (handler->getParam(i, value) != ES_NORMAL)
            return fail(E_PARAM_NOT_NUMBER);
        makeText(value);
        if (i > 1)
            ctxt.appendText(LRStringRef(",", 1), SEP_NONE, true);
        ctxt.appendText(LRStringRef("\"", 1), SEP_NONE, true);
        ctxt.appendText(value.text, SEP_NONE, true);
        ctxt.appendText(LRStringRef("\"", 1), SEP_NONE, true);
    }
    if (isFunction)
        ctxt.appendText(LRStringRef(")", 1), SEP_NONE, true);
    return ES_NORMAL;
}

LRParseStatus LRParamFunction::parse(LRScanner &sp, bool the)
{
    handler = sp.getHandler();
    return LRArgumentsFunction::parse(sp, the);
}

LRExecStatus LRParamFunction::eval(LRExecContext &ctxt)
{
    if (!evalOperand(args[0], ctxt, E_PARAM_ARG))
        return ES_ERROR;
    // Only text is put through textToNumber; arrays and undefined values are refused first, and
    // the remaining formats are read from ctxt.number directly. The error carries the operand only
    // when it is text.
    if (ctxt.format == VF_ARRAY || ctxt.format == VF_UNDEFINED ||
        (ctxt.format == VF_TEXT && !ctxt.textToNumber()))
        return fail(E_PARAM_ARG, ctxt.format == VF_TEXT ? ctxt.text : LRStringRef());
    // Half up, negative numbers becoming 0, kept to 32 bits (a call may
    // carry more than 65,535 arguments).
    double x = std::floor(ctxt.number + 0.5);
    // 2.5 becomes 3, -2.5 becomes 0, and 4294967297 wraps to 1. Infinity and NaN become 0, and
    // fmod runs before the cast because converting a double beyond the integer's range is
    // undefined.
    uint32_t n = x <= 0 || !std::isfinite(x) ? 0 : uint32_t(uint64_t(std::fmod(x, 4294967296.0)));
    if (handler == nullptr || handler->getParam(n, ctxt) != ES_NORMAL) {
        makeText(ctxt);
        return fail(E_PARAM_NOT_NUMBER, ctxt.text);
    }
    return ES_NORMAL;
}

LRExecStatus LRResultFunction::eval(LRExecContext &ctxt)
{
    // Without a result variable the answer is the empty string, not an error.
    if (LRresult == nullptr) {
        setConstant(ctxt, LRemptystring);
        return ES_NORMAL;
    }
    LRresult->fetch(ctxt, false);
    return ES_NORMAL;
}

LRKeysFunction::~LRKeysFunction()
{
    delete source;
}

LRParseStatus LRKeysFunction::parse(LRScanner &sp, bool the)
{
    setPosition(sp);
    bool parenthesis = false;
    // Two forms are accepted, "keys of x" with or without a leading "the", and "keys(x)". The
    // parenthesis is refused after "the", so "the keys(x)" fails with E_ARG_NO_OF.
    if (sp.skipToken(KT_MAIN, TT_OF, 0) != PS_NORMAL) {
        if (the || sp.skipToken(KT_MAIN, TT_LPAREN, 0) != PS_NORMAL) {
            return parseFailure(E_ARG_NO_OF, sp);
        }
        parenthesis = true;
    }
    // Once "the" is consumed there is no way back to an ordinary expression, so what follows must
    // be one of the two data properties. That branch sets property and leaves source unset; the
    // other does the reverse.
    if (sp.skipToken(KT_MAIN, TT_THE, 0) == PS_NORMAL) {
        const LRKeyword *kw;
        LRCharClass cls;
        if (sp.next(cls) != PS_NORMAL || sp.lookup(KT_MAIN, kw) != PS_NORMAL ||
            kw->type != TT_PROPERTY ||
            (kw->which != P_DRAG_DATA && kw->which != P_CLIPBOARD_DATA)) {
            return parseFailure(E_KEYS_ARGS, sp);
        }
        property = kw->which;
    } else if (sp.parseExpression(true, false, source) != PS_NORMAL) {
        return parseFailure(E_KEYS_ARGS, sp);
    }
    if (parenthesis)
        sp.skipToken(KT_MAIN, TT_RPAREN, 0);
    return PS_NORMAL;
}

// The live variable an operand designates, or null.
static LRVariable *designatedVariable(LRExpression *operand)
{
    // An absent operand, one that is no variable reference and a reference without a live variable
    // all give null, and each caller reports that with its own error code.
    LRVariableRef *ref = operand != nullptr ? operand->getVariable() : nullptr;
    return ref != nullptr ? ref->getLiveVariable() : nullptr;
}

LRExecStatus LRKeysFunction::eval(LRExecContext &ctxt)
{
    // A nonzero property decides the path, since source is not parsed in that case. Missing drag
    // or clipboard data gives an empty answer, while an operand without a variable is an error.
    if (property != 0) {
        LRClipboardData *data = property == P_DRAG_DATA ? LRdragdata : LRclipboarddata;
        ctxt.clear();
        if (data != nullptr)
            data->getKeys(ctxt);
        return ES_NORMAL;
    }
    LRVariable *v = designatedVariable(source);
    if (v == nullptr)
        return fail(E_KEYS_NOT_ARRAY);
    v->getKeys(ctxt);
    return ES_NORMAL;
}

LRExecStatus LRExtentsFunction::eval(LRExecContext &ctxt)
{
    LRVariable *v = designatedVariable(args[0]);
    if (v == nullptr)
        return fail(E_EXTENTS_NOT_ARRAY);
    v->getExtents(ctxt);
    return ES_NORMAL;
}

LRExecStatus LRScriptListFunction::eval(LRExecContext &ctxt)
{
    // The long ids of the objects whose entries are not removed, in ring
    // order, one per line.
    LRScriptListEntry *head = frontScripts ? LRfrontscripts : LRbackscripts;
    ctxt.clear();
    bool first = true;
    // The list is a ring without a null end, so the walk stops on returning to head, and the test
    // comes after the body so that head itself is visited. A removed head leaves first set, which
    // keeps the next id free of a leading line break.
    if (head != nullptr) {
        LRListNode *node = head;
        do {
            LRScriptListEntry *entry = static_cast<LRScriptListEntry *>(node);
            if (!entry->removed) {
                std::string longId = entry->object->getLongId();
                ctxt.appendText(LRStringRef(longId), SEP_LINE, first);
                first = false;
            }
            node = node->getNext();
        } while (node != head);
    }
    return ES_NORMAL;
}

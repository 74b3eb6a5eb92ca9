/*
 * Parses and runs the convert command, which rewrites a date or time from one form into another.
 * Parsing reads the operand, an optional "from" form and a required "to" form. Running evaluates
 * the operand, lets convertDateTime change the value in place, and stores it in the container or
 * in "it". After a successful parse either container or source is set, not both, and exec chooses
 * by whether container is null.
 */
#include "commands/LRConvert.h"

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"
#include "script/LRVariableRef.h"
#include "system/LRDateTime.h"

LRConvert::~LRConvert()
{
    delete container;
    delete source;
    delete it;
}

// "convert" (container | expression) ["from" form] "to" form
LRParseStatus LRConvert::parse(LRScanner &sp)
{
    setPosition(sp);
    if (parseOperand(sp) != PS_NORMAL)
        return PS_ERROR;
    if (sp.skipToken(KT_MAIN, TT_FROM, 0) == PS_NORMAL &&
        parseForm(sp, fromForm, secondFromForm) != PS_NORMAL)
        return PS_ERROR;
    if (sp.skipToken(KT_MAIN, TT_TO, 0) != PS_NORMAL) {
        LRparseerrors->addAtToken(E_CONVERT_NO_TO, sp);
        return PS_ERROR;
    }
    return parseForm(sp, toForm, secondToForm);
}

// A container when one can be read there, else an expression whose value
// goes into "it".
LRParseStatus LRConvert::parseOperand(LRScanner &sp)
{
    LRScanner start(sp);
    container = new LRChunk(true);
    // Failing to read a container is no mistake yet, as the same text may still be an expression.
    LRlockstate.suppressErrors();
    LRParseStatus stat = container->parse(sp, false);
    LRlockstate.allowErrors();
    if (stat == PS_NORMAL) {
        // A container counts only when "from" or "to" comes next. In "x + 60 to seconds", x can be
        // read as a container but "+" follows, so the text is read again as an expression. The
        // word found is put back for parse.
        LRScanner after(sp);
        if (sp.skipToken(KT_MAIN, TT_FROM, 0) == PS_NORMAL || sp.skipToken(KT_MAIN, TT_TO, 0) == PS_NORMAL) {
            sp.restore(after);
            return PS_NORMAL;
        }
    }
    delete container;
    // Must be null again, because exec tests it to choose between the two operands.
    container = nullptr;
    sp.restore(start);
    if (sp.parseExpression(false, true, source) != PS_NORMAL) {
        LRparseerrors->addAtToken(E_CONVERT_OPERAND, sp);
        return PS_ERROR;
    }
    return getItVariable(sp, it);
}

// One form, or two joined by "and": [english | system] [adjective]
// (date | time), or seconds or dateItems.
LRParseStatus LRConvert::parseForm(LRScanner &sp, uint16_t &form, uint16_t &secondForm)
{
    // These collect the words before a date or time word, and needBase is true while a form is
    // still incomplete.
    uint16_t adjective = 0, names = 0;
    bool needBase = true;
    while (secondForm == 0) {
        LRCharClass cls;
        LRParseStatus stat = sp.next(cls);
        if (stat == PS_ERROR)
            return PS_ERROR;
        if (stat != PS_NORMAL) {
            if (!needBase)
                return PS_NORMAL;
            LRparseerrors->addAtToken(E_CONVERT_NO_FORM, sp);
            return PS_ERROR;
        }
        if (sp.getToken().view() == "and") {
            // Only a date or time form can be joined; this also refuses an "and" with no form
            // before it.
            if (form == 0 || form == DTF_SECONDS || form == DTF_DATEITEMS) {
                LRparseerrors->addAtToken(E_CONVERT_AND_FIRST, sp);
                return PS_ERROR;
            }
            needBase = true;
            continue;
        }
        const LRKeyword *kw;
        if (sp.lookup(KT_DATEFORMS, kw) != PS_NORMAL) {
            // After a complete form an unknown word ends the form and is handed back, which is how
            // the "to" after a "from" form reaches parse.
            if (!needBase) {
                sp.backup();
                return PS_NORMAL;
            }
            LRparseerrors->addAtToken(E_CONVERT_BAD_FORM, sp);
            return PS_ERROR;
        }
        switch (kw->which) {
        case DTF_SHORT: case DTF_ABBREVIATED: case DTF_LONG: case DTF_INTERNET:
            adjective = kw->which;
            needBase = true;
            break;
        case DTF_ENGLISH: case DTF_SYSTEM:
            names = kw->which;
            needBase = true;
            break;
        case DTF_SECONDS: case DTF_DATEITEMS:
            // These forms stand alone, so they cannot be the second of a pair.
            if (form != 0) {
                LRparseerrors->addAtToken(E_CONVERT_BAD_FORM, sp);
                return PS_ERROR;
            }
            form = kw->which;
            return PS_NORMAL;
        default: {
            // The form is the sum of its parts, with DTF_SHORT when no adjective was given. The
            // adjective is reset afterwards but names is kept: in "english long date and time" the
            // time is short and still english.
            uint16_t value = uint16_t(kw->which + (adjective != 0 ? adjective : uint16_t(DTF_SHORT)) + names);
            if (form == 0)
                form = value;
            else
                secondForm = value;
            adjective = 0;
            needBase = false;
            break;
        }
        }
    }
    return PS_NORMAL;
}

LRExecStatus LRConvert::exec(LRExecContext &ctxt)
{
    LRresult->clear(false);
    LRExecContext value(ctxt);
    LRExecStatus stat = container != nullptr ? container->eval(value) : source->eval(value);
    if (stat != ES_NORMAL) {
        LRexecerrors->addAt(E_CONVERT_EVAL, line, column);
        return ES_ERROR;
    }
    // An unreadable date is no script error: the result says so and the operand is left unchanged.
    if (!convertDateTime(value, fromForm, secondFromForm, toForm, secondToForm)) {
        LRresult->setText(LRStringRef("invalid date"));
        return ES_NORMAL;
    }
    stat = container != nullptr ? container->set(value, PT_INTO) : it->set(value, false);
    if (stat != ES_NORMAL) {
        LRexecerrors->add(E_CONVERT_STORE, line, column, value.text);
        return ES_ERROR;
    }
    return ES_NORMAL;
}

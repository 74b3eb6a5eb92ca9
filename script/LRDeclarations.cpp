/*
 * Parses the declaration statements while a script compiles and registers the declared names. Both
 * parse methods loop over a comma-separated list: nextName reads a name, the name is registered,
 * and afterName decides whether another follows. Names go to the scanner's handler when it has
 * one, otherwise to its handler table. Constants take the same path as locals, with isConstant
 * selecting the lookups, the error codes and the need for a value. An error stops the list at
 * once, and the names before it stay registered.
 */
#include "script/LRDeclarations.h"

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "script/LRExpression.h"
#include "script/LRHandler.h"
#include "script/LRHandlerTable.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"
#include "script/LRVariableRef.h"

// Whether the word just read may name a declared variable or constant: a
// word that is neither a main-table keyword nor a constant.
static bool isDeclarableName(LRScanner &sp, LRCharClass cls)
{
    if (cls != CC_WORD)
        return false;
    const LRKeyword *kw;
    if (sp.lookup(KT_MAIN, kw) == PS_NORMAL)
        return false;
    // The lookup may hand back a node that belongs to the caller. Only the status matters here, so
    // the node is deleted before returning.
    LRExpression *constant = nullptr;
    bool isConstantName = sp.lookupConstant(constant) == PS_NORMAL;
    delete constant;
    return !isConstantName;
}

// The next name of the list: PS_NORMAL with the name as the token, PS_EOL
// at the end of the line or text, or PS_ERROR after recording code.
static LRParseStatus nextName(LRScanner &sp, LRErrorCode code)
{
    LRCharClass cls;
    LRParseStatus stat = sp.next(cls);
    // The end is accepted here even straight after a comma or the keyword, so an empty list and a
    // trailing comma both end the statement without an error.
    if (stat == PS_EOL || stat == PS_EOF)
        return PS_EOL;
    if (stat != PS_NORMAL || !isDeclarableName(sp, cls)) {
        return parseFailure(code, sp);
    }
    return PS_NORMAL;
}

// After a name: a comma continues (PS_NORMAL), the end of the line or text
// ends (PS_EOL); anything else is E_LIST_SCANNER.
static LRParseStatus afterName(LRScanner &sp)
{
    LRCharClass cls;
    LRParseStatus stat = sp.next(cls);
    if (stat == PS_EOL || stat == PS_EOF)
        return PS_EOL;
    if (stat == PS_NORMAL && cls == CC_COMMA)
        return PS_NORMAL;
    return parseFailure(E_LIST_SCANNER, sp);
}

// Registers each name as soon as it is read. There is no check for a name declared earlier, unlike
// LRLocal::parse.
LRParseStatus LRGlobal::parse(LRScanner &sp)
{
    setPosition(sp);
    while (true) {
        LRParseStatus stat = nextName(sp, E_GLOBAL_BAD_NAME);
        // PS_EOL is only a signal between the helpers and this loop. To the caller the end of the
        // list is success, so it becomes PS_NORMAL.
        if (stat != PS_NORMAL)
            return stat == PS_EOL ? PS_NORMAL : PS_ERROR;
        LRStringRef name = sp.getToken();
        if (sp.getHandler() != nullptr)
            sp.getHandler()->newGlobal(name);
        else if (sp.getHandlerTable() != nullptr)
            sp.getHandlerTable()->newGlobal(name);
        stat = afterName(sp);
        if (stat != PS_NORMAL)
            return stat == PS_EOL ? PS_NORMAL : PS_ERROR;
    }
}

LRExecStatus LRGlobal::exec(LRExecContext &)
{
    return ES_NORMAL;
}

// Looks the name up without declaring it. With neither a handler nor a table, found stays
// PS_NO_MATCH and the name counts as new; parse then rejects it on its own check.
bool LRLocal::isDeclared(LRScanner &sp, LRStringRef name) const
{
    LRHandler *h = sp.getHandler();
    LRHandlerTable *table = sp.getHandlerTable();
    // Under LRexplicitvariables a name already in LRglobals is taken for locals and constants
    // alike, so this test comes before the split between them.
    if (LRexplicitvariables && LRVariable::findInList(LRglobals, name) != nullptr)
        return true;
    // A constant is compared with other constants only; the variable lookup further down is not
    // reached for it.
    if (isConstant) {
        LRExpression *node = nullptr;
        LRParseStatus found = PS_NO_MATCH;
        if (h != nullptr)
            found = h->findConstant(name, node);
        else if (table != nullptr)
            found = table->findConstant(name, node);
        delete node;
        return found == PS_NORMAL;
    }
    // A "$" variable counts when it exists; looking it up must not make it.
    if (name.length > 0 && name.ptr[0] == '$')
        return LRVariable::findInList(LRglobals, name) != nullptr;
    // As with the constant's node, the reference found belongs to this method and serves only to
    // prove that the name exists.
    LRVariableRef *ref = nullptr;
    LRParseStatus found = PS_NO_MATCH;
    if (h != nullptr)
        found = h->findVariable(name, ref);
    else if (table != nullptr)
        found = table->findVariable(name, ref);
    delete ref;
    return found == PS_NORMAL;
}

// Reads the token after the equals sign into value without evaluating it. Under
// LRexplicitvariables only a quoted string or a number is accepted; otherwise any single token
// will do, so an unquoted word becomes its own text.
LRParseStatus LRLocal::parseInitialValue(LRScanner &sp, LRStringRef &value)
{
    const LRErrorCode code = isConstant ? E_CONSTANT_BAD_VALUE : E_LOCAL_BAD_VALUE;
    LRCharClass cls;
    if (sp.next(cls) != PS_NORMAL) {
        return parseFailure(code, sp);
    }
    if (cls == CC_MINUS && !LRexplicitvariables) {
        // A negative number: its text runs from the sign to the number's end.
        const char *sign = sp.getTokenStart();
        if (sp.next(cls) != PS_NORMAL || cls != CC_NUMBER) {
            return parseFailure(code, sp);
        }
        LRStringRef number = sp.getToken();
        // The view spans two tokens, so sign and number.ptr must point into the same script text.
        // For -12 the number starts 1 past the sign and has length 2, giving 1 + 2 = 3 characters.
        value = LRStringRef(sign, uint32_t(number.ptr + number.length - sign));
        return PS_NORMAL;
    }
    if (LRexplicitvariables && cls != CC_QUOTE && cls != CC_NUMBER) {
        return parseFailure(code, sp);
    }
    value = sp.getToken();
    return PS_NORMAL;
}

LRParseStatus LRLocal::parse(LRScanner &sp)
{
    setPosition(sp);
    LRHandler *h = sp.getHandler();
    LRHandlerTable *table = sp.getHandlerTable();
    while (true) {
        LRParseStatus stat = nextName(sp, E_BAD_NAME);
        if (stat != PS_NORMAL)
            return stat == PS_EOL ? PS_NORMAL : PS_ERROR;
        // Taken before the scanner moves on, because the next call to sp.next replaces the current
        // token.
        LRStringRef name = sp.getToken();
        if (isDeclared(sp, name)) {
            return parseFailure(E_NAME_DECLARED, sp);
        }
        LRStringRef value;
        bool hasValue = false;
        LRCharClass cls;
        stat = sp.next(cls);
        if (stat == PS_NORMAL && cls == CC_OPERATOR && sp.getTokenBuffer().view() == "=") {
            if (parseInitialValue(sp, value) != PS_NORMAL)
                return PS_ERROR;
            hasValue = true;
        } else if (stat == PS_NORMAL) {
            // Whatever is not an equals sign goes back to the scanner, so that afterName below can
            // read it as the comma or reject it.
            sp.backup();
        }
        if (isConstant && !hasValue) {
            return parseFailure(E_CONSTANT_NO_EQUALS, sp);
        }
        if (h == nullptr && table == nullptr) {
            return parseFailure(E_BAD_NAME, sp);
        }
        if (isConstant) {
            if (h != nullptr)
                h->newConstant(name, value);
            else
                table->newConstant(name, value);
        } else {
            // The handler or table hands back a reference for use in expressions. A declaration
            // needs none, so it is deleted whether or not the call succeeded. Without an initial
            // value, the empty value is passed.
            LRVariableRef *ref = nullptr;
            LRParseStatus declared = h != nullptr ? h->newVariable(name, value, ref)
                                                  : table->newVariable(name, value, ref);
            delete ref;
            if (declared != PS_NORMAL) {
                return parseFailure(E_BAD_NAME, sp);
            }
        }
        stat = afterName(sp);
        if (stat != PS_NORMAL)
            return stat == PS_EOL ? PS_NORMAL : PS_ERROR;
    }
}

LRExecStatus LRLocal::exec(LRExecContext &)
{
    return ES_NORMAL;
}

/*
 * Turns a script's text into handlers and declarations, and answers lookups by name for handlers,
 * variables and constants. Compiling reads the text from the top: each handler is parsed whole and
 * then appended to the list and index of its kind, while a declaration outside a handler adds to
 * the script's own locals, globals or constants. Names resolve against what has been declared so
 * far. The table owns its handlers and script locals, but only points to globals, which are linked
 * into a list shared beyond it.
 */
#include "script/LRHandlerTable.h"

#include <memory>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRMacRoman.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRFactories.h"
#include "script/LRStatement.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRScriptState.h"
#include "script/LRVariable.h"
#include "script/LRVariableRef.h"

// The number in a declaration word's keyword row goes straight to newStatement in parse, so a
// change to these enum values has to be matched in the keyword table.
static_assert(S_CONSTANT == 16 && S_GLOBAL == 42 && S_LOCAL == 55,
              "the declaration words of the handler table carry statement numbers");

// Frees the handlers and the script locals. The variables in scriptGlobals are left alone, since
// they sit in LRglobals and other scripts may use them.
LRHandlerTable::~LRHandlerTable()
{
    deleteHandlers(onHandlers);
    deleteHandlers(functionHandlers);
    deleteHandlers(getpropHandlers);
    deleteHandlers(setpropHandlers);
    while (scriptLocals != nullptr) {
        LRVariable *next = scriptLocals->getNext();
        delete scriptLocals;
        scriptLocals = next;
    }
}

void LRHandlerTable::deleteHandlers(LRHandler *&first)
{
    while (first != nullptr) {
        LRHandler *next = first->next;
        delete first;
        first = next;
    }
}

LRHandler **LRHandlerTable::listOf(LRHandlerKind kind)
{
    switch (kind) {
    case HK_MESSAGE:
        return &onHandlers;
    case HK_FUNCTION:
        return &functionHandlers;
    case HK_GETPROP:
        return &getpropHandlers;
    case HK_SETPROP:
        return &setpropHandlers;
    default:
        return nullptr;
    }
}

// Takes ownership of the handler and adds it at the end of its kind's list, so the list keeps the
// order of the script.
void LRHandlerTable::appendHandler(LRHandlerKind kind, LRHandler *handler)
{
    LRHandler **head = listOf(kind);
    int slot = kindSlot(kind);
    if (head == nullptr || slot < 0)
        return;
    LRHandler *&last = lastHandlers[slot];
    (last != nullptr ? last->next : *head) = handler;
    last = handler;
    // emplace leaves an existing entry as it is. Of two handlers with the same name the earlier
    // one stays the one found, which the lastFound shortcut in findHandler depends on.
    handlerIndex[slot].emplace(handler->getName(), handler);
}

bool LRHandlerTable::hasHandlers() const
{
    return onHandlers || functionHandlers || getpropHandlers || setpropHandlers;
}

// The slower way of findHandler, taken when the name's bytes differ from the handler found last.
// The index ignores case, so a call written MOUSEUP finds a handler named mouseUp here. A miss
// leaves both handler and lastFound unchanged.
LRExecStatus LRHandlerTable::findIndexed(LRHandlerKind kind, LRStringRef wanted, LRHandler *&handler) const
{
    int slot = kindSlot(kind);
    if (slot < 0)
        return ES_NOT_FOUND;
    auto found = handlerIndex[slot].find(wanted);
    if (found == handlerIndex[slot].end())
        return ES_NOT_FOUND;
    handler = found->second;
    lastFound[slot] = handler;
    return ES_NORMAL;
}

// Stops at the first error, and handlers appended before it stay in the table. Reaching the end of
// the text is the one successful way out.
LRParseStatus LRHandlerTable::parse(LRObject *owner, const char *script)
{
    object = owner;
    LRScanner sp(owner, this, script);
    while (true) {
        LRCharClass cls;
        LRParseStatus stat = sp.next(cls);
        if (stat == PS_EOF)
            return PS_NORMAL;
        if (stat == PS_ERROR) {
            return parseFailure(E_SCRIPT_SCANNER, sp);
        }
        if (stat == PS_EOL) {
            if (sp.skipLine() == PS_ERROR) {
                return parseFailure(E_SCRIPT_BAD_LINE, sp);
            }
            continue;
        }
        const LRKeyword *kw;
        if (cls == CC_WORD && sp.lookup(KT_HANDLERS, kw) == PS_NORMAL) {
            if (kw->type == TT_HANDLER) {
                LRHandlerKind kind = LRHandlerKind(kw->which);
                // A handler whose compiling cannot get its memory goes.
                std::unique_ptr<LRHandler> handler(new LRHandler(kind));
                if (handler->parse(sp, kind == HK_GETPROP || kind == HK_SETPROP) != PS_NORMAL) {
                    return parseFailure(E_SCRIPT_BAD_HANDLER, sp);
                }
                // Released only after a successful parse, so a handler that failed is deleted and
                // never enters a list.
                appendHandler(kind, handler.release());
                continue;
            }
            if (kw->type == TT_DECLARATION) {
                // With no handler in the scanner the declaration declares
                // into this table; the statement itself is not kept.
                LRStatement *declaration = newStatement(kw->which);
                LRParseStatus declared = declaration->parse(sp);
                delete declaration;
                if (declared != PS_NORMAL) {
                    return parseFailure(E_SCRIPT_BAD_DECLARATION, sp);
                }
                continue;
            }
        }
        // Anything else outside a handler is ignored to the end of its line.
        sp.skipLine();
    }
}

// The search order decides what hides what: script locals, then globals, then the built-in msg and
// each. A script local named msg therefore hides the built-in one. Every hit allocates a new
// reference for the caller.
LRParseStatus LRHandlerTable::findVariable(LRStringRef wanted, LRVariableRef *&ref)
{
    for (LRVariable *v = scriptLocals; v != nullptr; v = v->getNext())
        if (equalNoCase(v->getName(), wanted)) {
            ref = new LRVariableRef(v);
            return PS_NORMAL;
        }
    for (LRVariable *g : scriptGlobals)
        if (equalNoCase(g->getName(), wanted)) {
            ref = new LRVariableRef(g);
            return PS_NORMAL;
        }
    if (equalNoCase(wanted, LRStringRef("msg", 3))) {
        ref = new LRVariableRef(LRmsgvariable);
        return PS_NORMAL;
    }
    if (equalNoCase(wanted, LRStringRef("each", 4))) {
        ref = new LRVariableRef(LReachvariable);
        return PS_NORMAL;
    }
    return PS_NO_MATCH;
}

LRParseStatus LRHandlerTable::newVariable(LRStringRef varName, LRStringRef initialValue,
                                          LRVariableRef *&ref)
{
    LRVariable *v = new LRVariable(varName, false);
    v->setTextView(initialValue);
    // Appending at the end keeps declaration order, which appendVariableNames shows.
    LRVariable **tail = &scriptLocals;
    while (*tail != nullptr)
        tail = &(*tail)->nextLink();
    *tail = v;
    ref = new LRVariableRef(v);
    return PS_NORMAL;
}

LRParseStatus LRHandlerTable::findConstant(LRStringRef wanted, LRExpression *&node)
{
    for (const LRConstantPair &c : constants)
        if (equalNoCase(c.name, wanted)) {
            node = new LRStringLiteral(c.value);
            return PS_NORMAL;
        }
    return PS_NO_MATCH;
}

void LRHandlerTable::newConstant(LRStringRef constantName, LRStringRef value)
{
    constants.push_back({constantName, value});
}

// Several scripts naming the same global share one variable: it is created only when LRglobals has
// none of that name.
void LRHandlerTable::newGlobal(LRStringRef globalName)
{
    LRVariable *v = LRVariable::findInList(LRglobals, globalName);
    if (v == nullptr) {
        v = new LRVariable(globalName, true);
        linkGlobal(v);
    }
    scriptGlobals.push_back(v);
}

void LRHandlerTable::appendVariableNames(LRExecContext &ctxt)
{
    bool first = true;
    for (LRVariable *v = scriptLocals; v != nullptr; v = v->getNext()) {
        ctxt.appendText(v->getName(), SEP_COMMA, first);
        first = false;
    }
}

// Pass first as false to continue a list that already holds names, such as the one
// appendVariableNames wrote.
void LRHandlerTable::appendGlobalNames(LRExecContext &ctxt, bool first)
{
    for (LRVariable *g : scriptGlobals) {
        ctxt.appendText(g->getName(), SEP_COMMA, first);
        first = false;
    }
}

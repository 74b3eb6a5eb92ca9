// The two ways a script calls a handler of its own: a statement that starts
// with a word that is no command (a message along the message path), and a
// function call in an expression.
#pragma once

#include "script/LRArithmeticOperators.h"
#include "script/LRExpression.h"
#include "script/LRKeywordLists.h"
#include "script/LRParameter.h"
#include "script/LRStatement.h"

class LRObject;
class LRParameter;
class LRHandler;
class LRHandlerTable;

// What a call site found in its target's own script (a handler, or none),
// kept while the target's script stays compiled as it was, so that the
// next call from there runs that handler, or goes on past the target's
// level, without looking again.
class LRCallSiteCache {
public:
    // Whether the target's own script comes first on the path, with its
    // handler for the call (null for none); false when the call must walk
    // the whole path.
    bool find(LRObject *callee, LRHandlerKind kind, LRStringRef name, LRHandler *&own);

private:
    // Looks along the path again; the handler found is kept.
    bool findAgain(LRObject *callee, LRHandlerKind kind, LRStringRef name);

    LRObject *target = nullptr;
    const LRHandlerTable *table = nullptr;
    uint64_t serial = 0;
    LRHandler *handler = nullptr;
    bool card = false;
};

class LRHandlerCall : public LRStatement {
public:
    explicit LRHandlerCall(LRStringRef handlerName) : name(handlerName) {}
    ~LRHandlerCall() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRStringRef name;
    LRParameter *parameters = nullptr;
    LRCallSiteCache reached;
    bool evaluates = false; // some parameter is more than a variable
};

class LRUserFunction : public LRExpression {
public:
    explicit LRUserFunction(LRStringRef functionName) : name(functionName) {}
    ~LRUserFunction() override;
    LRParseStatus parse(LRScanner &sp, bool the) override;
    LRExecStatus eval(LRExecContext &ctxt) override;

private:
    // The call where the call site knows no handler: front scripts, then
    // the whole message path from the target.
    LRExecStatus callAlongPath(LRObject *target, uint8_t oldDynamic);
    // The result variable's value, any but a number alone, made the
    // context's own.
    LRExecStatus takeResult(LRExecContext &ctxt);

    LRObject *object = nullptr;
    LRStringRef name;
    LRParameter *parameters = nullptr;
    LRCallSiteCache reached;
    bool evaluates = false; // some parameter is more than a variable
};

// Whether some parameter of the list designates no variable (and so is
// evaluated at each call).
bool evaluatesParameters(LRParameter *params);
// Evaluates (in the scratch context) and caches one parameter; answers
// false (after recording the code) when it fails.
bool evalCallParameter(LRParameter &p, LRExecContext &ctxt, LRExecContext &scratch, uint32_t line, uint32_t column,
                       LRErrorCode code);
// Evaluates (in the scratch context) and caches every parameter that
// designates no variable; answers false (after recording the code) when
// one fails. The sum or difference of literals and variables holding
// numbers is cached as a number without evaluating it; once a parameter
// is evaluated, evaluated becomes the list (whose long texts the call
// must free when it ends).
inline bool evalCallParameters(LRParameter *params, LRExecContext &ctxt, LRExecContext &scratch, uint32_t line,
                               uint32_t column, LRErrorCode code, LRParameter *&evaluated)
{
    for (LRParameter *p = params; p != nullptr; p = p->next) {
        if (p->getVariable() != nullptr)
            continue;
        double known;
        if (p->expression != nullptr && knownSumInline(*p->expression, known)) {
            p->setNumber(known);
            continue;
        }
        evaluated = params;
        if (!evalCallParameter(*p, ctxt, scratch, line, column, code))
            return false;
    }
    return true;
}

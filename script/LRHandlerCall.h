// The two ways a script calls a handler of its own: a statement that starts
// with a word that is no command (a message along the message path), and a
// function call in an expression.
#pragma once

#include "script/LRExpression.h"
#include "script/LRKeywordLists.h"
#include "script/LRStatement.h"

class LRObject;
class LRParameter;
class LRHandler;
class LRHandlerTable;

// The handler a call site reached in its target's own script, kept while
// the target's script stays compiled as it was, so that the next call from
// there finds it without walking the path.
class LRCallSiteCache {
public:
    // The target's own handler that the call reaches first, or null when
    // the call must walk the path.
    LRHandler *find(LRObject *callee, LRHandlerKind kind, LRStringRef name);

private:
    LRHandler *findAgain(LRObject *callee, LRHandlerKind kind, LRStringRef name);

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
    LRObject *object = nullptr;
    LRStringRef name;
    LRParameter *parameters = nullptr;
    LRCallSiteCache reached;
    bool evaluates = false; // some parameter is more than a variable
};

// Whether some parameter of the list designates no variable (and so is
// evaluated at each call).
bool evaluatesParameters(LRParameter *params);
// Evaluates (in the scratch context) and caches every parameter that
// designates no variable; answers false (after recording the code) when
// one fails.
bool evalCallParameters(LRParameter *params, LRExecContext &ctxt, LRExecContext &scratch, uint32_t line,
                        uint32_t column, LRErrorCode code);

// The two ways a script calls a handler of its own: a statement that starts
// with a word that is no command (a message along the message path), and a
// function call in an expression.
#pragma once

#include "script/LRExpression.h"
#include "script/LRStatement.h"

class LRObject;
class LRParameter;

class LRHandlerCall : public LRStatement {
public:
    explicit LRHandlerCall(LRStringRef handlerName) : name(handlerName) {}
    ~LRHandlerCall() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRStringRef name;
    LRParameter *parameters = nullptr;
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
    bool evaluates = false; // some parameter is more than a variable
};

// Whether some parameter of the list designates no variable (and so is
// evaluated at each call).
bool evaluatesParameters(LRParameter *params);
// Evaluates and caches every parameter that designates no variable;
// answers false (after recording the code) when one fails.
bool evalCallParameters(LRParameter *params, LRExecContext &ctxt, uint32_t line, uint32_t column,
                        LRErrorCode code);

// Arithmetic operator nodes: "+", "-", "*", "/", div, mod and "^". The
// first six also work element by element on arrays.
#pragma once

#include "script/LRExpression.h"

// The execution error codes of one arithmetic operator.
struct LRArithmeticCodes {
    int op;          // the operator number, as LRVariable::arithmetic takes it
    LRErrorCode leftFailed;  // the left operand is no number
    LRErrorCode rightFailed; // the right operand is no number
    LRErrorCode arrayRight;  // only the right operand is an array (0: allowed)
    LRErrorCode elementwise; // the element-wise operation failed
    LRErrorCode zeroDivisor; // the divisor is 0 (0: no such check)
    LRErrorCode overflow;    // errno was set or the result is positive infinity
};

// Evaluates a node's operands and applies its arithmetic operator.
LRExecStatus evalArithmetic(LRExpression &node, LRExecContext &ctxt, const LRArithmeticCodes &codes);

// "+"; also the unary plus (no left operand).
class LRPlusOperator : public LRExpression {
public:
    LRPlusOperator() { precedence = 10; }
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// "-"; also the unary minus (no left operand).
class LRMinusOperator : public LRExpression {
public:
    LRMinusOperator() { precedence = 10; }
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LRTimesOperator : public LRExpression {
public:
    LRTimesOperator() { precedence = 11; }
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// "/".
class LROverOperator : public LRExpression {
public:
    LROverOperator() { precedence = 11; }
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// div: the quotient truncated toward zero.
class LRDivOperator : public LRExpression {
public:
    LRDivOperator() { precedence = 11; }
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// mod: the remainder with the sign of the left operand.
class LRModOperator : public LRExpression {
public:
    LRModOperator() { precedence = 11; }
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// "^": right-associative power.
class LRPowerOperator : public LRExpression {
public:
    LRPowerOperator() { precedence = 12; }
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// Logical operator nodes (and, or, not) and the bit operations (bitand,
// bitor, bitxor, bitnot) on 32-bit unsigned integers.
#pragma once

#include "script/LRExpression.h"

// and: evaluates its right operand only when the left one is true.
class LRAndOperator : public LRChainOperator {
public:
    LRAndOperator() { precedence = 3; }

protected:
    LRExecStatus combine(LRExecContext &ctxt, bool hasLeft) override;
    void leftFailed() override;
};

// or: evaluates its right operand only when the left one is not true.
class LROrOperator : public LRChainOperator {
public:
    LROrOperator() { precedence = 2; }

protected:
    LRExecStatus combine(LRExecContext &ctxt, bool hasLeft) override;
    void leftFailed() override;
};

// not, no: "false" when the operand is true, else "true".
class LRNotOperator : public LRExpression {
public:
    LRNotOperator() { precedence = 13; }
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LRBitAndOperator : public LRExpression {
public:
    LRBitAndOperator() { precedence = 6; }
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LRBitXorOperator : public LRExpression {
public:
    LRBitXorOperator() { precedence = 5; }
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LRBitOrOperator : public LRExpression {
public:
    LRBitOrOperator() { precedence = 4; }
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// bitnot: the complement.
class LRBitNotOperator : public LRExpression {
public:
    LRBitNotOperator() { precedence = 13; }
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// Logical operator nodes (and, or, not) and the bit operations (bitand,
// bitor, bitxor, bitnot) on 32-bit unsigned integers.
#pragma once

#include "script/LRExpression.h"

// and: evaluates its right operand only when the left one is true.
class LRAndOperator : public LRChainOperator {
protected:
    LRExecStatus combine(LRExecContext &ctxt, bool hasLeft) override;
    void leftFailed() override;
};

// or: evaluates its right operand only when the left one is not true.
class LROrOperator : public LRChainOperator {
protected:
    LRExecStatus combine(LRExecContext &ctxt, bool hasLeft) override;
    void leftFailed() override;
};

// not, no: "false" when the operand is true, else "true".
class LRNotOperator : public LRExpression {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LRBitAndOperator : public LRExpression {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LRBitXorOperator : public LRExpression {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LRBitOrOperator : public LRExpression {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// bitnot: the complement.
class LRBitNotOperator : public LRExpression {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

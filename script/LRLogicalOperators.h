// Logical operator nodes (and, or, not) and the bit operations (bitand,
// bitor, bitxor, bitnot) on 32-bit unsigned integers.
#pragma once

#include "script/LRExpression.h"

// and: evaluates its right operand only when the left one is true.
class LRAndOperator : public LRChainOperator {
public:
    // A left operand that is no link of a longer chain is tested as a
    // condition too.
    LRExecStatus evalCondition(LRExecContext &ctxt, bool &value) override;

protected:
    LRExecStatus combine(LRExecContext &ctxt, bool hasLeft) override;
    void leftFailed() override;
};

// or: evaluates its right operand only when the left one is not true.
class LROrOperator : public LRChainOperator {
public:
    LRExecStatus evalCondition(LRExecContext &ctxt, bool &value) override;

protected:
    LRExecStatus combine(LRExecContext &ctxt, bool hasLeft) override;
    void leftFailed() override;
};

// not, no: "false" when the operand is true, else "true".
class LRNotOperator : public LRExpression {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
    LRExecStatus evalCondition(LRExecContext &ctxt, bool &value) override;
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

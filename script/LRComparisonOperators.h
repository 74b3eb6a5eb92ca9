// Comparison operator nodes ("=", "<>", "<", "<=", ">", ">=") and contains.
#pragma once

#include "script/LRExpression.h"

// Compares the operands and tests the result; the kinds of test.
enum LRComparisonTest : int {
    CT_LESS,
    CT_LESS_EQUAL,
    CT_GREATER_EQUAL,
    CT_GREATER,
    CT_NOT_EQUAL,
    CT_EQUAL,
};

// Compares the node's operands and sets "true" or "false" by the test; code
// is recorded after compare's own when an operand fails.
LRExecStatus evalComparison(LRExpression &node, LRExecContext &ctxt, LRComparisonTest test, LRErrorCode code);

class LRLessThanOperator : public LRExpression {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LRLessEqualOperator : public LRExpression {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LRGreaterEqualOperator : public LRExpression {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LRGreaterThanOperator : public LRExpression {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LRNotEqualOperator : public LRExpression {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LREqualOperator : public LRExpression {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// contains: the right text occurs in the left text.
class LRContainsOperator : public LRExpression {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// Comparison operator nodes ("=", "<>", "<", "<=", ">", ">=") and contains.
#pragma once

#include "core/LRErrorCodes.h"
#include "script/LRExpression.h"

// Compares the operands and tests the result; the kinds of test, as the
// outcomes each accepts: less 1, equal 2, greater 4.
enum LRComparisonTest : int {
    CT_LESS = 1,
    CT_LESS_EQUAL = 3,
    CT_GREATER_EQUAL = 6,
    CT_GREATER = 4,
    CT_NOT_EQUAL = 5,
    CT_EQUAL = 2,
};

// "=", "<>", "<", "<=", ">" and ">=": compares the operands and tests the
// result; code is recorded after compare's own when an operand fails.
class LRComparisonOperator : public LRExpression {
public:
    LRComparisonOperator(LRComparisonTest comparisonTest, LRErrorCode failedCode)
        : test(comparisonTest), code(failedCode)
    {
    }
    // Sets "true" or "false".
    LRExecStatus eval(LRExecContext &ctxt) override;
    // The same test, with no text made.
    LRExecStatus evalCondition(LRExecContext &ctxt, bool &value) override;

private:
    // evalCondition where an operand's number is not known.
    LRExecStatus evalConditionEvaluated(LRExecContext &ctxt, bool &value);

    LRComparisonTest test;
    LRErrorCode code;
};

class LRLessThanOperator : public LRComparisonOperator {
public:
    LRLessThanOperator() : LRComparisonOperator(CT_LESS, E_LESS_OPERANDS) {}
};

class LRLessEqualOperator : public LRComparisonOperator {
public:
    LRLessEqualOperator() : LRComparisonOperator(CT_LESS_EQUAL, E_LESS_EQUAL_OPERANDS) {}
};

class LRGreaterEqualOperator : public LRComparisonOperator {
public:
    LRGreaterEqualOperator() : LRComparisonOperator(CT_GREATER_EQUAL, E_GREATER_EQUAL_OPERANDS) {}
};

class LRGreaterThanOperator : public LRComparisonOperator {
public:
    LRGreaterThanOperator() : LRComparisonOperator(CT_GREATER, E_GREATER_OPERANDS) {}
};

class LRNotEqualOperator : public LRComparisonOperator {
public:
    LRNotEqualOperator() : LRComparisonOperator(CT_NOT_EQUAL, E_NOT_EQUAL_OPERANDS) {}
};

class LREqualOperator : public LRComparisonOperator {
public:
    LREqualOperator() : LRComparisonOperator(CT_EQUAL, E_EQUAL_OPERANDS) {}
};

// contains: the right text occurs in the left text.
class LRContainsOperator : public LRExpression {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

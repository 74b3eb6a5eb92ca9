// Comparison operator nodes ("=", "<>", "<", "<=", ">", ">=") and contains.
#pragma once

#include "core/LRErrorCodes.h"
#include "script/LRExpression.h"
#include "script/LRVariableRef.h"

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

// Whether the test accepts a comparison's outcome (negative, 0 or
// positive, as compareNumbers gives it): the outcome picks the bit.
inline bool passes(LRComparisonTest test, int16_t result)
{
    int outcome = result < 0 ? 0 : (result == 0 ? 1 : 2);
    return ((test >> outcome) & 1) != 0;
}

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
    // For a comparison of a parameter and a number literal
    // (KV_COMPARISON): true and the outcome when the parameter holds a
    // number further from the literal than the tolerances, or the
    // literal's own number; false when the comparison must be evaluated.
    bool knownOutcome(bool &value) const
    {
        double a;
        if (!static_cast<const LRVariableRef *>(left)->parameterNumber(a))
            return false;
        if (std::fabs(a - number) > apart)
            value = a < number ? passesLess : passesGreater;
        else if (a == number)
            value = passesEqual;
        else
            return false;
        return true;
    }
    // For a comparison of two parameters (KV_PARAMETERS_COMPARED): true
    // and the outcome when both hold numbers.
    bool knownParametersOutcome(bool &value) const
    {
        double a, b;
        if (!static_cast<const LRVariableRef *>(left)->parameterNumber(a) ||
            !static_cast<const LRVariableRef *>(right)->parameterNumber(b))
            return false;
        int16_t outcome = compareNumbers(a, b);
        value = outcome < 0 ? passesLess : (outcome == 0 ? passesEqual : passesGreater);
        return true;
    }

private:
    // evalCondition where an operand's number is not known.
    LRExecStatus evalConditionEvaluated(LRExecContext &ctxt, bool &value);
    // Makes a comparison of a parameter and a number literal a
    // KV_COMPARISON, and one of two parameters a KV_PARAMETERS_COMPARED,
    // whose outcome is read with no virtual call.
    void noteKnownOperands();

    LRComparisonTest test;
    LRErrorCode code;
    // The literal's number, its unequalDistance and whether the test
    // accepts a number less than, equal to or greater than it
    // (KV_COMPARISON).
    double number = 0.0;
    double apart = 0.0;
    bool passesLess = false;
    bool passesEqual = false;
    bool passesGreater = false;
    bool operandsNoted = false; // noteKnownOperands has looked at them
};

// The outcome of a condition known without evaluating it: a
// KV_COMPARISON whose parameter holds a number (knownOutcome), a
// KV_PARAMETERS_COMPARED whose parameters do.
inline bool knownCondition(const LRExpression &condition, bool &value)
{
    if (condition.knownValue == KV_COMPARISON)
        return static_cast<const LRComparisonOperator &>(condition).knownOutcome(value);
    return condition.knownValue == KV_PARAMETERS_COMPARED &&
           static_cast<const LRComparisonOperator &>(condition).knownParametersOutcome(value);
}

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

/*
 * Evaluates comparisons and text containment, giving either a boolean value or a bare condition. A
 * condition is answered first from what the node has recorded about its operands, then from two
 * numbers readable without evaluation, and otherwise by evaluating both sides. The first
 * comparison of two such numbers also records the operands' kinds, so that later runs can use the
 * recorded outcomes.
 */
#include "script/LRComparisonOperators.h"

#include <cmath>

#include "core/LRNumbers.h"
#include "script/LRExecContext.h"
#include "script/LROperators.h"
#include "script/LRVariableRef.h"

LRExecStatus LRComparisonOperator::evalCondition(LRExecContext &ctxt, bool &value)
{
    // The general path makes the condition's value and reads it.
    if (generalPath())
        return LRExpression::evalCondition(ctxt, value);
    if (knownCondition(*this, value))
        return ES_NORMAL;
    // Two numbers known without evaluating are compared at once.
    double a, b;
    if (left != nullptr && right != nullptr && left->knownNumber(a) && right->knownNumber(b)) {
        if (!operandsNoted)
            noteKnownOperands();
        value = passes(test, compareNumbers(a, b));
        return ES_NORMAL;
    }
    return evalConditionEvaluated(ctxt, value);
}

// Runs at most once per node, after evalCondition has checked that both operands exist. Unless the
// left operand is a parameter, knownValue stays as it was.
void LRComparisonOperator::noteKnownOperands()
{
    // An infinite literal is not equal even to itself: it is compared in
    // full.
    operandsNoted = true;
    if (left->knownValue != KV_PARAMETER)
        return;
    // For CT_LESS_EQUAL (3), the outcomes -1, 0 and 1 test bits 0, 1 and 2, giving true, true and
    // false.
    passesLess = passes(test, -1);
    passesEqual = passes(test, 0);
    passesGreater = passes(test, 1);
    if (right->knownValue == KV_PARAMETER) {
        knownValue = KV_PARAMETERS_COMPARED;
        return;
    }
    if (right->knownValue != KV_NUMBER || !std::isfinite(static_cast<const LRLiteral *>(right)->number))
        return;
    number = static_cast<const LRLiteral *>(right)->number;
    // A number within this distance of the literal, but not identical to it, still gets the full
    // comparison.
    apart = unequalDistance(number);
    knownValue = KV_COMPARISON;
}

LRExecStatus LRComparisonOperator::evalConditionEvaluated(LRExecContext &ctxt, bool &value)
{
    int16_t result = 0;
    if (left == nullptr || right == nullptr || compare(ctxt, result) != ES_NORMAL)
        return operatorError(*this, code);
    value = passes(test, result);
    return ES_NORMAL;
}

LRExecStatus LRComparisonOperator::eval(LRExecContext &ctxt)
{
    bool value;
    // On the general path evalCondition would make the value first, leading back here, so the
    // operands are evaluated directly.
    LRExecStatus stat = generalPath() ? evalConditionEvaluated(ctxt, value)
                                      : LRComparisonOperator::evalCondition(ctxt, value);
    if (stat != ES_NORMAL)
        return ES_ERROR;
    setBooleanValue(ctxt, value);
    return ES_NORMAL;
}

LRExecStatus LRContainsOperator::eval(LRExecContext &ctxt)
{
    // The right operand first, so that the left one gets the second context.
    if (!evalTextOperand(right, ctxt))
        return operatorError(*this, E_CONTAINS_RIGHT);
    // An array counts as empty text, on either side.
    if (ctxt.format == VF_ARRAY)
        ctxt.clear();
    ctxt.grabText();
    LRExecContext other(ctxt);
    if (!evalTextOperand(left, other))
        return operatorError(*this, E_CONTAINS_LEFT);
    LRStringRef whole = other.format == VF_ARRAY ? LRStringRef() : other.text;
    uint32_t offset;
    setBooleanValue(ctxt, findText(ctxt.text, whole, offset, ctxt.caseSensitive) != 0);
    return ES_NORMAL;
}

#include "script/LRComparisonOperators.h"

#include "core/LRNumbers.h"
#include "script/LRExecContext.h"
#include "script/LROperators.h"

LRExecStatus evalComparison(LRExpression &node, LRExecContext &ctxt, LRComparisonTest test, LRErrorCode code)
{
    int16_t result = 0;
    if (node.left == nullptr || node.right == nullptr || node.compare(ctxt, result) != ES_NORMAL)
        return operatorError(node, code);
    bool value = false;
    switch (test) {
    case CT_LESS:
        value = result < 0;
        break;
    case CT_LESS_EQUAL:
        value = result <= 0;
        break;
    case CT_GREATER_EQUAL:
        value = result >= 0;
        break;
    case CT_GREATER:
        value = result > 0;
        break;
    case CT_NOT_EQUAL:
        value = result != 0;
        break;
    case CT_EQUAL:
        value = result == 0;
        break;
    }
    setBooleanValue(ctxt, value);
    return ES_NORMAL;
}

LRExecStatus LRLessThanOperator::eval(LRExecContext &ctxt)
{
    return evalComparison(*this, ctxt, CT_LESS, E_LESS_OPERANDS);
}

LRExecStatus LRLessEqualOperator::eval(LRExecContext &ctxt)
{
    return evalComparison(*this, ctxt, CT_LESS_EQUAL, E_LESS_EQUAL_OPERANDS);
}

LRExecStatus LRGreaterEqualOperator::eval(LRExecContext &ctxt)
{
    return evalComparison(*this, ctxt, CT_GREATER_EQUAL, E_GREATER_EQUAL_OPERANDS);
}

LRExecStatus LRGreaterThanOperator::eval(LRExecContext &ctxt)
{
    return evalComparison(*this, ctxt, CT_GREATER, E_GREATER_OPERANDS);
}

LRExecStatus LRNotEqualOperator::eval(LRExecContext &ctxt)
{
    return evalComparison(*this, ctxt, CT_NOT_EQUAL, E_NOT_EQUAL_OPERANDS);
}

LRExecStatus LREqualOperator::eval(LRExecContext &ctxt)
{
    return evalComparison(*this, ctxt, CT_EQUAL, E_EQUAL_OPERANDS);
}

LRExecStatus LRContainsOperator::eval(LRExecContext &ctxt)
{
    // The right operand first, so that the left one gets the second context.
    if (!evalTextOperand(right, ctxt))
        return operatorError(*this, E_CONTAINS_RIGHT);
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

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
    return evalComparison(*this, ctxt, CT_LESS, LRErrorCode(283));
}

LRExecStatus LRLessEqualOperator::eval(LRExecContext &ctxt)
{
    return evalComparison(*this, ctxt, CT_LESS_EQUAL, LRErrorCode(282));
}

LRExecStatus LRGreaterEqualOperator::eval(LRExecContext &ctxt)
{
    return evalComparison(*this, ctxt, CT_GREATER_EQUAL, LRErrorCode(234));
}

LRExecStatus LRGreaterThanOperator::eval(LRExecContext &ctxt)
{
    return evalComparison(*this, ctxt, CT_GREATER, LRErrorCode(235));
}

LRExecStatus LRNotEqualOperator::eval(LRExecContext &ctxt)
{
    return evalComparison(*this, ctxt, CT_NOT_EQUAL, LRErrorCode(338));
}

LRExecStatus LREqualOperator::eval(LRExecContext &ctxt)
{
    return evalComparison(*this, ctxt, CT_EQUAL, LRErrorCode(181));
}

LRExecStatus LRContainsOperator::eval(LRExecContext &ctxt)
{
    // The right operand first, so that the left one gets the second context.
    if (!evalTextOperand(right, ctxt))
        return operatorError(*this, LRErrorCode(121));
    if (ctxt.format == VF_ARRAY)
        ctxt.clear();
    ctxt.grabText();
    LRExecContext other(ctxt);
    if (!evalTextOperand(left, other))
        return operatorError(*this, LRErrorCode(120));
    LRStringRef whole = other.format == VF_ARRAY ? LRStringRef() : other.text;
    uint32_t offset;
    setBooleanValue(ctxt, findText(ctxt.text, whole, offset, ctxt.caseSensitive) != 0);
    return ES_NORMAL;
}

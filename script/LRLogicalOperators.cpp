#include "script/LRLogicalOperators.h"

#include <cmath>

#include "script/LRCallGate.h"
#include "script/LRExecContext.h"
#include "script/LROperators.h"

namespace {

// Evaluates an operand as a logical value.
bool evalLogical(LRExpression *operand, LRExecContext &ctxt, bool &value)
{
    return operand != nullptr && !operandTooDeep(*operand) && operand->evalCondition(ctxt, value) == ES_NORMAL;
}

// A number as a 32-bit unsigned integer: negative numbers give 0, others
// are rounded, and numbers from 2^32 up give the largest value.
uint32_t toBits(double x)
{
    if (!(x >= 0.0))
        return 0;
    double rounded = std::trunc(x + 0.5);
    return rounded >= 4294967296.0 ? 4294967295u : uint32_t(rounded);
}

// Reads an operand as a number and turns it into bits. Arrays are no
// numbers here.
bool evalBits(LRExpression *operand, LRExecContext &ctxt, uint32_t &bits)
{
    if (!evalNumberOperand(operand, ctxt) || ctxt.format == VF_ARRAY)
        return false;
    bits = toBits(ctxt.number);
    return true;
}

// and, or: with the left value in the context, the right operand is read
// only while the left one leaves the answer open (true for and, false for
// or).
LRExecStatus combineLogical(const LRExpression &node, LRExecContext &ctxt, bool hasLeft, bool open,
                            LRErrorCode leftCode, LRErrorCode rightCode)
{
    if (!hasLeft)
        return operatorError(node, leftCode);
    bool value = isTrueValue(ctxt);
    if (value == open && !evalLogical(node.right, ctxt, value))
        return operatorError(node, rightCode);
    setBooleanValue(ctxt, value);
    return ES_NORMAL;
}

// and, or as a condition when the left operand is no link of the chain
// (the errors and their places as the chain gives them); false, with
// nothing done, when the chain must be walked instead.
bool conditionLogical(const LRExpression &node, LRExecContext &ctxt, bool open, LRErrorCode leftCode,
                      LRErrorCode rightCode, bool &value, LRExecStatus &stat)
{
    LRExpression *left = node.left;
    if (left == nullptr || left->asChain() != nullptr)
        return false;
    if (operandTooDeep(node) || left->evalCondition(ctxt, value) != ES_NORMAL)
        stat = operatorError(node, leftCode);
    else if (value == open && !evalLogical(node.right, ctxt, value))
        stat = operatorError(node, rightCode);
    else
        stat = ES_NORMAL;
    return true;
}

enum BitOperation { BIT_AND, BIT_OR, BIT_XOR };

LRExecStatus evalBitOperation(const LRExpression &node, LRExecContext &ctxt, BitOperation op,
                              LRErrorCode leftCode, LRErrorCode rightCode)
{
    uint32_t a, b;
    if (!evalBits(node.left, ctxt, a))
        return operatorError(node, leftCode);
    LRExecContext other(ctxt);
    if (!evalBits(node.right, other, b))
        return operatorError(node, rightCode);
    uint32_t r = op == BIT_AND ? (a & b) : op == BIT_OR ? (a | b) : (a ^ b);
    setNumberValue(ctxt, double(r));
    return ES_NORMAL;
}

} // namespace

void LRAndOperator::leftFailed()
{
    operatorError(*this, E_AND_LEFT);
}

LRExecStatus LRAndOperator::combine(LRExecContext &ctxt, bool hasLeft)
{
    return combineLogical(*this, ctxt, hasLeft, true, E_AND_LEFT, E_AND_RIGHT);
}

LRExecStatus LRAndOperator::evalCondition(LRExecContext &ctxt, bool &value)
{
    LRExecStatus stat;
    if (!generalPath() && conditionLogical(*this, ctxt, true, E_AND_LEFT, E_AND_RIGHT, value, stat))
        return stat;
    return LRExpression::evalCondition(ctxt, value);
}

LRExecStatus LROrOperator::evalCondition(LRExecContext &ctxt, bool &value)
{
    LRExecStatus stat;
    if (!generalPath() && conditionLogical(*this, ctxt, false, E_OR_LEFT, E_OR_RIGHT, value, stat))
        return stat;
    return LRExpression::evalCondition(ctxt, value);
}

void LROrOperator::leftFailed()
{
    operatorError(*this, E_OR_LEFT);
}

LRExecStatus LROrOperator::combine(LRExecContext &ctxt, bool hasLeft)
{
    return combineLogical(*this, ctxt, hasLeft, false, E_OR_LEFT, E_OR_RIGHT);
}

LRExecStatus LRNotOperator::evalCondition(LRExecContext &ctxt, bool &value)
{
    if (!evalLogical(right, ctxt, value))
        return operatorError(*this, E_NOT_OPERAND);
    value = !value;
    return ES_NORMAL;
}

LRExecStatus LRNotOperator::eval(LRExecContext &ctxt)
{
    bool value;
    if (!evalLogical(right, ctxt, value))
        return operatorError(*this, E_NOT_OPERAND);
    setBooleanValue(ctxt, !value);
    return ES_NORMAL;
}

LRExecStatus LRBitAndOperator::eval(LRExecContext &ctxt)
{
    return evalBitOperation(*this, ctxt, BIT_AND, E_BITAND_LEFT, E_BITAND_RIGHT);
}

LRExecStatus LRBitXorOperator::eval(LRExecContext &ctxt)
{
    return evalBitOperation(*this, ctxt, BIT_XOR, E_BITXOR_LEFT, E_BITXOR_RIGHT);
}

LRExecStatus LRBitOrOperator::eval(LRExecContext &ctxt)
{
    return evalBitOperation(*this, ctxt, BIT_OR, E_BITOR_LEFT, E_BITOR_RIGHT);
}

LRExecStatus LRBitNotOperator::eval(LRExecContext &ctxt)
{
    uint32_t bits;
    if (!evalBits(right, ctxt, bits))
        return operatorError(*this, E_BITNOT_OPERAND);
    setNumberValue(ctxt, double(~bits));
    return ES_NORMAL;
}

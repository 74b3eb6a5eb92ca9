#include "script/LRArithmeticOperators.h"

#include <cerrno>
#include <cmath>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "script/LRExecContext.h"
#include "script/LROperators.h"
#include "script/LRVariable.h"

namespace {

const LRArithmeticCodes kPlus = {AO_PLUS, 394, 395, 0, 8, 0, 396};
const LRArithmeticCodes kMinus = {AO_MINUS, 312, 313, 314, 311, 0, 315};
const LRArithmeticCodes kTimes = {AO_TIMES, 594, 595, 0, 593, 0, 596};
const LRArithmeticCodes kOver = {AO_OVER, 375, 376, 377, 374, 379, 378};
const LRArithmeticCodes kDiv = {AO_DIV, 155, 156, 157, 154, 159, 158};
const LRArithmeticCodes kMod = {AO_MOD, 318, 319, 320, 317, 322, 321};

LRExecStatus fail(const LRExpression &node, int code)
{
    errno = 0;
    return operatorError(node, code);
}

// Combines an array with the other operand (a number or a second array)
// element by element into a new array that the context then owns.
LRExecStatus arrayArithmetic(const LRExpression &node, LRExecContext &ctxt, LRExecContext &other,
                             const LRArithmeticCodes &codes)
{
    bool leftArray = ctxt.format == VF_ARRAY;
    LRVariable *source = leftArray ? ctxt.arrayValue : other.arrayValue;
    LRVariable *result = source != nullptr ? new LRVariable(*source) : new LRVariable;
    if (!result->arithmetic(leftArray ? other : ctxt, codes.op)) {
        delete result;
        return fail(node, codes.elementwise);
    }
    errno = 0;
    ctxt.setArray(result, true);
    return ES_NORMAL;
}

// The operator on the two numbers, into the context.
LRExecStatus combineNumbers(const LRExpression &node, LRExecContext &ctxt, double a, double b,
                            const LRArithmeticCodes &codes)
{
    double r = 0.0;
    if (codes.zeroDivisor != 0 && b == 0.0)
        return fail(node, codes.zeroDivisor);
    errno = 0;
    bool infinite = false;
    switch (codes.op) {
    case AO_PLUS:
        r = a + b;
        break;
    case AO_MINUS:
        r = a - b;
        break;
    case AO_TIMES:
        r = a * b;
        infinite = r == HUGE_VAL;
        break;
    case AO_OVER:
        r = a / b;
        infinite = r == HUGE_VAL;
        break;
    case AO_DIV:
        r = a / b;
        infinite = r == HUGE_VAL;
        r = r >= 0.0 ? std::floor(r) : std::ceil(r);
        break;
    case AO_MOD:
        infinite = a / b == HUGE_VAL;
        r = std::fmod(a, b);
        break;
    }
    if (errno != 0 || infinite)
        return fail(node, codes.overflow);
    setNumberValue(ctxt, r);
    return ES_NORMAL;
}

} // namespace

LRExecStatus evalArithmetic(LRExpression &node, LRExecContext &ctxt, const LRArithmeticCodes &codes)
{
    if (node.left == nullptr) {
        // A sign: the left value is 0.
        setNumberValue(ctxt, 0.0);
    } else if (!evalNumberOperand(node.left, ctxt)) {
        return fail(node, codes.leftFailed);
    }
    // A right operand whose number is known needs no context of its own.
    double known;
    if (ctxt.format != VF_ARRAY && node.right != nullptr && node.right->knownNumber(known))
        return combineNumbers(node, ctxt, ctxt.number, known, codes);
    LRExecContext other(ctxt);
    if (!evalNumberOperand(node.right, other))
        return fail(node, codes.rightFailed);

    bool leftArray = ctxt.format == VF_ARRAY, rightArray = other.format == VF_ARRAY;
    if (rightArray && !leftArray && codes.arrayRight != 0)
        return fail(node, codes.arrayRight);
    if (leftArray || rightArray)
        return arrayArithmetic(node, ctxt, other, codes);

    return combineNumbers(node, ctxt, ctxt.number, other.number, codes);
}

LRExecStatus LRPlusOperator::eval(LRExecContext &ctxt)
{
    return evalArithmetic(*this, ctxt, kPlus);
}

LRExecStatus LRMinusOperator::eval(LRExecContext &ctxt)
{
    return evalArithmetic(*this, ctxt, kMinus);
}

LRExecStatus LRTimesOperator::eval(LRExecContext &ctxt)
{
    return evalArithmetic(*this, ctxt, kTimes);
}

LRExecStatus LROverOperator::eval(LRExecContext &ctxt)
{
    return evalArithmetic(*this, ctxt, kOver);
}

LRExecStatus LRDivOperator::eval(LRExecContext &ctxt)
{
    return evalArithmetic(*this, ctxt, kDiv);
}

LRExecStatus LRModOperator::eval(LRExecContext &ctxt)
{
    return evalArithmetic(*this, ctxt, kMod);
}

LRExecStatus LRPowerOperator::eval(LRExecContext &ctxt)
{
    if (!evalNumberOperand(left, ctxt) || ctxt.format == VF_ARRAY)
        return fail(*this, 400);
    double a = ctxt.number;
    LRExecContext other(ctxt);
    if (!evalNumberOperand(right, other) || other.format == VF_ARRAY)
        return fail(*this, 401);
    errno = 0;
    double r = std::pow(a, other.number);
    if (errno != 0)
        return fail(*this, 402);
    setNumberValue(ctxt, r);
    return ES_NORMAL;
}

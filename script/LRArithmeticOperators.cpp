#include "script/LRArithmeticOperators.h"

#include <cerrno>
#include <cmath>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "script/LRExecContext.h"
#include "script/LROperators.h"
#include "script/LRVariable.h"

namespace {

const LRArithmeticCodes kPlus = {AO_PLUS, LRErrorCode(394), LRErrorCode(395), E_NONE, LRErrorCode(8), E_NONE, LRErrorCode(396)};
const LRArithmeticCodes kMinus = {AO_MINUS, LRErrorCode(312), LRErrorCode(313), LRErrorCode(314), LRErrorCode(311), E_NONE, LRErrorCode(315)};
const LRArithmeticCodes kTimes = {AO_TIMES, LRErrorCode(594), LRErrorCode(595), E_NONE, LRErrorCode(593), E_NONE, LRErrorCode(596)};
const LRArithmeticCodes kOver = {AO_OVER, LRErrorCode(375), LRErrorCode(376), LRErrorCode(377), LRErrorCode(374), LRErrorCode(379), LRErrorCode(378)};
const LRArithmeticCodes kDiv = {AO_DIV, LRErrorCode(155), LRErrorCode(156), LRErrorCode(157), LRErrorCode(154), LRErrorCode(159), LRErrorCode(158)};
const LRArithmeticCodes kMod = {AO_MOD, LRErrorCode(318), LRErrorCode(319), LRErrorCode(320), LRErrorCode(317), LRErrorCode(322), LRErrorCode(321)};

LRExecStatus arithmeticFailure(const LRExpression &node, LRErrorCode code)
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
        return arithmeticFailure(node, codes.elementwise);
    }
    errno = 0;
    ctxt.setArray(result, true);
    return ES_NORMAL;
}

} // namespace

LRExecStatus evalArithmetic(LRExpression &node, LRExecContext &ctxt, const LRArithmeticCodes &codes)
{
    if (node.left == nullptr) {
        // A sign: the left value is 0.
        setNumberValue(ctxt, 0.0);
    } else if (!evalNumberOperand(node.left, ctxt)) {
        return arithmeticFailure(node, codes.leftFailed);
    }
    LRExecContext other(ctxt);
    if (!evalNumberOperand(node.right, other))
        return arithmeticFailure(node, codes.rightFailed);

    bool leftArray = ctxt.format == VF_ARRAY, rightArray = other.format == VF_ARRAY;
    if (rightArray && !leftArray && codes.arrayRight != 0)
        return arithmeticFailure(node, codes.arrayRight);
    if (leftArray || rightArray)
        return arrayArithmetic(node, ctxt, other, codes);

    double a = ctxt.number, b = other.number, r = 0.0;
    if (codes.zeroDivisor != 0 && b == 0.0)
        return arithmeticFailure(node, codes.zeroDivisor);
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
        return arithmeticFailure(node, codes.overflow);
    setNumberValue(ctxt, r);
    return ES_NORMAL;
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
        return arithmeticFailure(*this, LRErrorCode(400));
    double a = ctxt.number;
    LRExecContext other(ctxt);
    if (!evalNumberOperand(right, other) || other.format == VF_ARRAY)
        return arithmeticFailure(*this, LRErrorCode(401));
    errno = 0;
    double r = std::pow(a, other.number);
    if (errno != 0)
        return arithmeticFailure(*this, LRErrorCode(402));
    setNumberValue(ctxt, r);
    return ES_NORMAL;
}

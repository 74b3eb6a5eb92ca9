#include "script/LRArithmeticOperators.h"

#include <cerrno>
#include <cmath>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "script/LRExecContext.h"
#include "script/LROperators.h"
#include "script/LRVariable.h"
#include "script/LRVariableRef.h"

namespace {

const LRArithmeticCodes kPlus = {AO_PLUS, E_PLUS_LEFT, E_PLUS_RIGHT,
                                 E_NONE, E_ADD_ELEMENTWISE, E_NONE, E_PLUS_OVERFLOW};
const LRArithmeticCodes kMinus = {AO_MINUS, E_MINUS_LEFT, E_MINUS_RIGHT,
                                  E_MINUS_ARRAY_RIGHT, E_MINUS_ELEMENTWISE, E_NONE, E_MINUS_OVERFLOW};
const LRArithmeticCodes kTimes = {AO_TIMES, E_TIMES_LEFT, E_TIMES_RIGHT,
                                  E_NONE, E_TIMES_ELEMENTWISE, E_NONE, E_TIMES_OVERFLOW};
const LRArithmeticCodes kOver = {AO_OVER, E_OVER_LEFT, E_OVER_RIGHT,
                                 E_OVER_ARRAY_RIGHT, E_OVER_ELEMENTWISE, E_OVER_BY_ZERO, E_OVER_OVERFLOW};
const LRArithmeticCodes kDiv = {AO_DIV, E_DIV_LEFT, E_DIV_RIGHT,
                                E_DIV_ARRAY_RIGHT, E_DIV_ELEMENTWISE, E_DIV_BY_ZERO, E_DIV_OVERFLOW};
const LRArithmeticCodes kMod = {AO_MOD, E_MOD_LEFT, E_MOD_RIGHT,
                                E_MOD_ARRAY_RIGHT, E_MOD_ELEMENTWISE, E_MOD_BY_ZERO, E_MOD_OVERFLOW};

LRExecStatus arithmeticFailure(const LRExpression &node, LRErrorCode code)
{
    errno = 0;
    return operatorError(node, code);
}

// Combines the source array (none: an empty one) with the operand (a
// number or a second array) element by element into a new array that the
// context then owns.
LRExecStatus arrayArithmetic(const LRExpression &node, LRExecContext &into, const LRVariable *source,
                             LRExecContext &operand, const LRArithmeticCodes &codes)
{
    LRVariable *result = source != nullptr ? new LRVariable(*source) : new LRVariable;
    if (!result->arithmetic(operand, codes.op)) {
        delete result;
        return arithmeticFailure(node, codes.elementwise);
    }
    errno = 0;
    into.setArray(result, true);
    return ES_NORMAL;
}

// mod of two integers below 2^53 in magnitude as an integer remainder:
// fmod's result to the bit (its sign the left operand's, -0 for a zero
// remainder of a negative or -0 left operand), without the library's
// loop. False, off the fast paths or for any other operands.
inline bool integerRemainder(double a, double b, double &r)
{
    constexpr double kExact = 9007199254740992.0; // 2^53
    if (generalPath() || !(std::fabs(a) < kExact && std::fabs(b) < kExact))
        return false;
    int64_t ia = int64_t(a), ib = int64_t(b);
    if (double(ia) != a || double(ib) != b || ib == 0)
        return false;
    int64_t m = ia % ib;
    r = m != 0 ? double(m) : (std::signbit(a) ? -0.0 : 0.0);
    return true;
}

// The operators other than "+" and "-" on two numbers; false, with the
// error to record, when the operator fails.
bool computeOther(double a, double b, const LRArithmeticCodes &codes, double &r, LRErrorCode &code)
{
    if (codes.zeroDivisor != 0 && b == 0.0) {
        code = codes.zeroDivisor;
        return false;
    }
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
        if (integerRemainder(a, b, r))
            return true;
        infinite = a / b == HUGE_VAL;
        r = std::fmod(a, b);
        break;
    }
    if (errno != 0 || infinite) {
        code = codes.overflow;
        return false;
    }
    return true;
}

// The operators other than "+" and "-" on two numbers, into the context.
LRExecStatus combineOtherNumbers(const LRExpression &node, LRExecContext &ctxt, double a, double b,
                                 const LRArithmeticCodes &codes)
{
    double r = 0.0;
    LRErrorCode code = E_NONE;
    if (!computeOther(a, b, codes, r, code))
        return arithmeticFailure(node, code);
    setNumberValue(ctxt, r);
    return ES_NORMAL;
}

// The operand of an arithmetic node inside any parentheses.
const LRExpression *insideParentheses(const LRExpression *e)
{
    while (e != nullptr && dynamic_cast<const LRGroupingOperator *>(e) != nullptr)
        e = e->right;
    return e;
}

// How deep arithmetic nested in arithmetic is read as known.
constexpr int kKnownArithmeticDepth = 32;

// The operator on the two numbers, into the context.
inline LRExecStatus combineNumbers(const LRExpression &node, LRExecContext &ctxt, double a, double b,
                                   const LRArithmeticCodes &codes)
{
    // A sum or a difference of doubles sets no errno.
    if (codes.op == AO_PLUS) {
        setNumberValue(ctxt, a + b);
        return ES_NORMAL;
    }
    if (codes.op == AO_MINUS) {
        setNumberValue(ctxt, a - b);
        return ES_NORMAL;
    }
    return combineOtherNumbers(node, ctxt, a, b, codes);
}

} // namespace

inline bool LRArithmeticOperator::evalRight(LRExecContext &ctxt, bool depthChecked)
{
    // The left number is kept aside by the caller and the right operand
    // evaluated into the same context; the line it ran at stays the
    // statement's.
    uint32_t line = ctxt.line;
    bool evaluated = depthChecked ? evalCheckedNumberOperand(right, ctxt) : evalNumberOperand(right, ctxt);
    ctxt.line = line;
    return evaluated;
}

inline LRExecStatus LRArithmeticOperator::combineWithRight(LRExecContext &ctxt, double left, bool evaluated)
{
    if (!evaluated)
        return arithmeticFailure(*this, codes.rightFailed);
    if (ctxt.format != VF_ARRAY)
        return combineNumbers(*this, ctxt, left, ctxt.number, codes);
    return combineNumberWithArray(ctxt, left);
}

LRExecStatus LRArithmeticOperator::eval(LRExecContext &ctxt)
{
    // Arithmetic of literals and variables holding numbers is worked out
    // without contexts; anything else (or a failure) goes the long way.
    if (!arithmeticNoted)
        noteArithmetic(kKnownArithmeticDepth);
    double r;
    if (knownValue == KV_ARITHMETIC && knownArithmetic(r)) {
        setNumberValue(ctxt, r);
        return ES_NORMAL;
    }
    // A sign, or a left operand that is itself an operator, goes along
    // the chain.
    if (left == nullptr || left->precedence != PR_OPERAND)
        return LRChainOperator::eval(ctxt);
    double a, b;
    if (left->knownNumber(a)) {
        if (right != nullptr && right->knownNumber(b)) {
            if (knownValue == KV_NONE)
                noteKnownOperands();
            return combineNumbers(*this, ctxt, a, b, codes);
        }
        setNumberValue(ctxt, a);
        return combineWithNumber(ctxt, false);
    }
    if (operandTooDeep(*this) || left->eval(ctxt) != ES_NORMAL) {
        leftFailed();
        return ES_ERROR;
    }
    if (ctxt.format != VF_NUMBER || ctxt.arrayValue != nullptr)
        return LRArithmeticOperator::combine(ctxt, true);
    // A number alone on the left: the depth checked for it holds for the
    // right operand, evaluated at the same depth (here, when it must be).
    if (right == nullptr || right->knownValue != KV_NONE)
        return combineWithNumber(ctxt, true);
    a = ctxt.number;
    bool evaluated = evalRight(ctxt, true);
    return combineWithRight(ctxt, a, evaluated);
}

bool LRExpression::knownSum(double &out) const
{
    if (knownValue == KV_ARITHMETIC)
        return static_cast<const LRArithmeticOperator *>(this)->knownArithmetic(out);
    if (knownValue == KV_PARAMETER_SUM)
        return static_cast<const LRArithmeticOperator *>(this)->parameterSum(out);
    if (knownValue != KV_SUM && knownValue != KV_DIFFERENCE)
        return false;
    // Both operands are literals or variables.
    double a, b;
    if (!left->knownOperand(a) || !right->knownOperand(b))
        return false;
    out = knownValue == KV_SUM ? a + b : a - b;
    return true;
}

void LRArithmeticOperator::noteKnownOperands()
{
    // A sum or difference of a literal or variable and another one is
    // read as a known number from now on (no virtual call, no context).
    auto plain = [](const LRExpression *e) { return e->knownValue == KV_NUMBER || isVariableKind(e->knownValue); };
    if (!plain(left) || !plain(right) || (codes.op != AO_PLUS && codes.op != AO_MINUS))
        return;
    knownValue = codes.op == AO_PLUS ? KV_SUM : KV_DIFFERENCE;
    // A parameter and a literal: the parameter's number and an offset.
    if (left->knownValue == KV_PARAMETER && right->knownValue == KV_NUMBER) {
        double number = static_cast<const LRLiteral *>(right)->number;
        offset = codes.op == AO_PLUS ? number : -number;
        knownValue = KV_PARAMETER_SUM;
    }
}

bool LRArithmeticOperator::knownArithmetic(double &out) const
{
    double a, b;
    if (!knownLeft->knownNumber(a) || !knownRight->knownNumber(b))
        return false;
    if (codes.op == AO_PLUS) {
        out = a + b;
        return true;
    }
    if (codes.op == AO_MINUS) {
        out = a - b;
        return true;
    }
    LRErrorCode code;
    return computeOther(a, b, codes, out, code);
}

bool LRArithmeticOperator::noteArithmetic(int depth)
{
    if (knownValue != KV_NONE) {
        arithmeticNoted = true;
        return knownValue >= KV_SUM && !isComparisonKind(knownValue);
    }
    if (arithmeticNoted || depth <= 0)
        return false;
    arithmeticNoted = true;
    if (generalPath() || left == nullptr || right == nullptr)
        return false;
    // A sum or difference of two plain operands has its own kind.
    noteKnownOperands();
    if (knownValue != KV_NONE)
        return true;
    auto known = [depth](const LRExpression *e) {
        if (e == nullptr)
            return false;
        if (e->knownValue == KV_NUMBER || isVariableKind(e->knownValue) || e->knownValue == KV_LENGTH)
            return true;
        auto *op = dynamic_cast<LRArithmeticOperator *>(const_cast<LRExpression *>(e));
        return op != nullptr && op->noteArithmetic(depth - 1);
    };
    const LRExpression *a = insideParentheses(left), *b = insideParentheses(right);
    if (!known(a) || !known(b))
        return false;
    knownLeft = a;
    knownRight = b;
    knownValue = KV_ARITHMETIC;
    return true;
}

void LRArithmeticOperator::leftFailed()
{
    arithmeticFailure(*this, codes.leftFailed);
}

LRExecStatus LRArithmeticOperator::combine(LRExecContext &ctxt, bool hasLeft)
{
    const LRExpression &node = *this;
    if (!hasLeft) {
        // A sign: the left value is 0.
        setNumberValue(ctxt, 0.0);
    } else if (!numberOperandValue(ctxt)) {
        return arithmeticFailure(node, codes.leftFailed);
    }
    if (ctxt.format != VF_ARRAY && ctxt.arrayValue == nullptr)
        return combineWithNumber(ctxt, false);
    LRExecContext other(ctxt);
    if (!evalNumberOperand(node.right, other))
        return arithmeticFailure(node, codes.rightFailed);
    bool leftArray = ctxt.format == VF_ARRAY, rightArray = other.format == VF_ARRAY;
    if (rightArray && !leftArray && codes.arrayRight != 0)
        return arithmeticFailure(node, codes.arrayRight);
    if (leftArray)
        return arrayArithmetic(node, ctxt, ctxt.arrayValue, other, codes);
    if (rightArray)
        return arrayArithmetic(node, ctxt, other.arrayValue, ctxt, codes);
    return combineNumbers(node, ctxt, ctxt.number, other.number, codes);
}

LRExecStatus LRArithmeticOperator::combineWithNumber(LRExecContext &ctxt, bool depthChecked)
{
    const LRExpression &node = *this;
    double left = ctxt.number;
    // A right operand whose number is known is not evaluated.
    double known;
    if (node.right != nullptr && node.right->knownNumber(known))
        return combineNumbers(node, ctxt, left, known, codes);
    bool evaluated = evalRight(ctxt, depthChecked);
    return combineWithRight(ctxt, left, evaluated);
}

LRExecStatus LRArithmeticOperator::combineNumberWithArray(LRExecContext &ctxt, double left)
{
    if (codes.arrayRight != 0)
        return arithmeticFailure(*this, codes.arrayRight);
    LRExecContext number(ctxt);
    setNumberValue(number, left);
    return arrayArithmetic(*this, ctxt, ctxt.arrayValue, number, codes);
}

LRPlusOperator::LRPlusOperator() : LRArithmeticOperator(kPlus) {}

LRMinusOperator::LRMinusOperator() : LRArithmeticOperator(kMinus) {}

LRTimesOperator::LRTimesOperator() : LRArithmeticOperator(kTimes) {}

LROverOperator::LROverOperator() : LRArithmeticOperator(kOver) {}

LRDivOperator::LRDivOperator() : LRArithmeticOperator(kDiv) {}

LRModOperator::LRModOperator() : LRArithmeticOperator(kMod) {}

LRExecStatus LRPowerOperator::eval(LRExecContext &ctxt)
{
    if (!evalNumberOperand(left, ctxt) || ctxt.format == VF_ARRAY)
        return arithmeticFailure(*this, E_POWER_LEFT);
    double a = ctxt.number;
    LRExecContext other(ctxt);
    if (!evalNumberOperand(right, other) || other.format == VF_ARRAY)
        return arithmeticFailure(*this, E_POWER_RIGHT);
    errno = 0;
    double r = std::pow(a, other.number);
    if (errno != 0)
        return arithmeticFailure(*this, E_POWER_FAULT);
    setNumberValue(ctxt, r);
    return ES_NORMAL;
}

#include "functions/LRMathFunctions.h"

#include "functions/LRMath.h"
#include "script/LRExecContext.h"
#include "script/LRVariable.h"
#include "script/LRVariableRef.h"

namespace {

void setNumber(LRExecContext &ctxt, double x)
{
    ctxt.number = x;
    ctxt.format = VF_NUMBER;
}

double truncate(double x)
{
    return truncNumber(x);
}

bool annuityOf(double rate, double periods, double &result)
{
    result = annuity(rate, periods);
    return true;
}

bool compoundOf(double rate, double periods, double &result)
{
    result = compound(rate, periods);
    return true;
}

} // namespace

LRExecStatus LRDomainFunction::eval(LRExecContext &ctxt)
{
    double x, result;
    if (!evalNumber(args[0], ctxt, argumentError, x))
        return ES_ERROR;
    bool ok = mathFunction(function, x, result);
    setNumber(ctxt, result); // a failed result stays as the library gave it
    return ok ? ES_NORMAL : fail(domainError);
}

LRAbsFunction::LRAbsFunction() : LRNumberFunction(LRErrorCode(3), absNumber, LRErrorCode(3)) {}
LRTruncFunction::LRTruncFunction() : LRNumberFunction(LRErrorCode(424), truncate, LRErrorCode(602)) {}
LRRandomFunction::LRRandomFunction() : LRNumberFunction(LRErrorCode(304), randomNumber, LRErrorCode(469)) {}

LRExecStatus LRNumberFunction::eval(LRExecContext &ctxt)
{
    double x;
    if (!evalNumber(args[0], ctxt, argumentError, x))
        return ES_ERROR;
    setNumber(ctxt, compute(x));
    return ES_NORMAL;
}

LRAnnuityFunction::LRAnnuityFunction() : LRTwoNumberFunction(LRErrorCode(10), annuityOf, LRErrorCode(19), LRErrorCode(18), E_NONE) {}
LRCompoundFunction::LRCompoundFunction() : LRTwoNumberFunction(LRErrorCode(55), compoundOf, LRErrorCode(113), LRErrorCode(112), E_NONE) {}
LRAtan2Function::LRAtan2Function() : LRTwoNumberFunction(LRErrorCode(22), mathAtan2, LRErrorCode(31), LRErrorCode(32), LRErrorCode(33)) {}

LRExecStatus LRTwoNumberFunction::eval(LRExecContext &ctxt)
{
    double a, b, result;
    if (!evalNumber(args[0], ctxt, firstError, a) || !evalNumber(args[1], ctxt, secondError, b))
        return ES_ERROR;
    bool ok = compute(a, b, result);
    setNumber(ctxt, result);
    return ok || domainError == 0 ? ES_NORMAL : fail(domainError);
}

LRExecStatus LRRoundingFunction::eval(LRExecContext &ctxt)
{
    double digits = 0, x;
    if (args[1] != nullptr && !evalNumber(args[1], ctxt, LRErrorCode(516), digits))
        return ES_ERROR;
    if (!evalNumber(args[0], ctxt, LRErrorCode(516), x))
        return ES_ERROR;
    setNumber(ctxt, even ? statRoundNumber(x, digits) : roundNumber(x, digits));
    return ES_NORMAL;
}

LRAverageFunction::LRAverageFunction() : LRStatisticFunction(LRErrorCode(24), SK_AVERAGE, LRErrorCode(36)) {}
LRMaxFunction::LRMaxFunction() : LRStatisticFunction(LRErrorCode(239), SK_MAX, LRErrorCode(306)) {}
LRMedianFunction::LRMedianFunction() : LRStatisticFunction(LRErrorCode(243), SK_MEDIAN, LRErrorCode(309)) {}
LRMinFunction::LRMinFunction() : LRStatisticFunction(LRErrorCode(245), SK_MIN, LRErrorCode(316)) {}
LRStandarddeviationFunction::LRStandarddeviationFunction()
    : LRStatisticFunction(LRErrorCode(400), SK_STANDARD_DEVIATION, LRErrorCode(574)) {}
LRSumFunction::LRSumFunction() : LRStatisticFunction(LRErrorCode(408), SK_SUM, LRErrorCode(584)) {}

LRExecStatus LRStatisticFunction::eval(LRExecContext &ctxt)
{
    if (!evalStatistic(kind, params, ctxt, line, column))
        return fail(failure);
    return ES_NORMAL;
}

// The variable an argument designates, or null.
static LRVariable *argumentVariable(LRExpression *argument)
{
    LRVariableRef *ref = argument != nullptr ? argument->getVariable() : nullptr;
    return ref != nullptr ? ref->getLiveVariable() : nullptr;
}

LRExecStatus LRMatrixmultiplyFunction::eval(LRExecContext &ctxt)
{
    LRVariable *left = argumentVariable(args[0]);
    LRVariable *right = argumentVariable(args[1]);
    if (left == nullptr || right == nullptr)
        return fail(LRErrorCode(304));
    LRVariable *product = new LRVariable;
    if (!product->matrixMultiply(*left, *right)) {
        delete product;
        return fail(LRErrorCode(305));
    }
    ctxt.setArray(product, true);
    return ES_NORMAL;
}

LRExecStatus LRTransposeFunction::eval(LRExecContext &ctxt)
{
    LRVariable *source = argumentVariable(args[0]);
    if (source == nullptr)
        return fail(LRErrorCode(600));
    LRVariable *result = new LRVariable;
    if (!result->transpose(*source)) {
        delete result;
        return fail(LRErrorCode(601));
    }
    ctxt.setArray(result, true);
    return ES_NORMAL;
}

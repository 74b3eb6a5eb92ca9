#include "functions/LRMathFunctions.h"

#include <cmath>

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

LRAbsFunction::LRAbsFunction() : LRNumberFunction(3, absNumber, 3) {}
LRTruncFunction::LRTruncFunction() : LRNumberFunction(424, truncate, 602) {}
LRRandomFunction::LRRandomFunction() : LRNumberFunction(304, randomNumber, 469) {}

LRExecStatus LRNumberFunction::eval(LRExecContext &ctxt)
{
    double x;
    if (!evalNumber(args[0], ctxt, argumentError, x))
        return ES_ERROR;
    setNumber(ctxt, compute(x));
    return ES_NORMAL;
}

LRAnnuityFunction::LRAnnuityFunction() : LRTwoNumberFunction(10, annuityOf, 19, 18, 0) {}
LRCompoundFunction::LRCompoundFunction() : LRTwoNumberFunction(55, compoundOf, 113, 112, 0) {}
LRAtan2Function::LRAtan2Function() : LRTwoNumberFunction(22, mathAtan2, 31, 32, 33) {}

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
    if (args[1] != nullptr && !evalNumber(args[1], ctxt, 516, digits))
        return ES_ERROR;
    if (!evalNumber(args[0], ctxt, 516, x))
        return ES_ERROR;
    double r = even ? statRoundNumber(x, digits) : roundNumber(x, digits);
    setNumber(ctxt, r);
    // Digits so large or small that the factor overflows, or a value that
    // is not a number, give no number.
    return std::isnan(r) ? fail(516) : ES_NORMAL;
}

LRAverageFunction::LRAverageFunction() : LRStatisticFunction(24, SK_AVERAGE, 36) {}
LRMaxFunction::LRMaxFunction() : LRStatisticFunction(239, SK_MAX, 306) {}
LRMedianFunction::LRMedianFunction() : LRStatisticFunction(243, SK_MEDIAN, 309) {}
LRMinFunction::LRMinFunction() : LRStatisticFunction(245, SK_MIN, 316) {}
LRStandarddeviationFunction::LRStandarddeviationFunction()
    : LRStatisticFunction(400, SK_STANDARD_DEVIATION, 574) {}
LRSumFunction::LRSumFunction() : LRStatisticFunction(408, SK_SUM, 584) {}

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
        return fail(304);
    LRVariable *product = new LRVariable;
    if (!product->matrixMultiply(*left, *right)) {
        delete product;
        return fail(305);
    }
    ctxt.setArray(product, true);
    return ES_NORMAL;
}

LRExecStatus LRTransposeFunction::eval(LRExecContext &ctxt)
{
    LRVariable *source = argumentVariable(args[0]);
    if (source == nullptr)
        return fail(600);
    LRVariable *result = new LRVariable;
    if (!result->transpose(*source)) {
        delete result;
        return fail(601);
    }
    ctxt.setArray(result, true);
    return ES_NORMAL;
}

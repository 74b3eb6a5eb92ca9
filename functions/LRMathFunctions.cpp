/*
 * Connects the mathematical script functions to the calculations in LRMath. The numeric eval
 * methods read their operands into local doubles, compute, and leave the number in the context,
 * failing afterwards if a domain test did. Small classes supply just a constructor that pairs
 * error codes with a function pointer or statistic kind, and the shared eval of their base does
 * the work. The matrix functions differ: they work on variables and answer with a new array.
 */
#include "functions/LRMathFunctions.h"

#include <cmath>

#include "functions/LRMath.h"
#include "script/LRExecContext.h"
#include "script/LRVariable.h"
#include "script/LRVariableRef.h"

namespace {

// Sets value and format without clearing the context, so it is called once the operands are safely
// in local variables.
void setNumber(LRExecContext &ctxt, double x)
{
    ctxt.number = x;
    ctxt.format = VF_NUMBER;
}

double truncate(double x)
{
    return truncNumber(x);
}

// Gives the formula the same shape as mathAtan2, so that LRTwoNumberFunction can call either. It
// reports success for any input, as there is no domain test.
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

LRAbsFunction::LRAbsFunction() : LRNumberFunction(E_ABS_ARGS, absNumber, E_ABS_ARG) {}
LRTruncFunction::LRTruncFunction() : LRNumberFunction(E_TRUNC_ARGS, truncate, E_TRUNC_ARG) {}
LRRandomFunction::LRRandomFunction() : LRNumberFunction(E_RANDOM_ARGS, randomNumber, E_RANDOM_ARG) {}

LRExecStatus LRNumberFunction::eval(LRExecContext &ctxt)
{
    double x;
    if (!evalNumber(args[0], ctxt, argumentError, x))
        return ES_ERROR;
    setNumber(ctxt, compute(x));
    return ES_NORMAL;
}

// The error codes follow the operand order: argument count, first operand, second operand, domain.
// E_NONE stands in the domain place because annuityOf does not report failure.
LRAnnuityFunction::LRAnnuityFunction()
    : LRTwoNumberFunction(E_ANNUITY_ARGS, annuityOf, E_ANNUITY_RATE, E_ANNUITY_PERIODS, E_NONE) {}
LRCompoundFunction::LRCompoundFunction()
    : LRTwoNumberFunction(E_COMPOUND_ARGS, compoundOf, E_COMPOUND_RATE, E_COMPOUND_PERIODS, E_NONE) {}
// The first script argument is y and the second x, matching the parameter order of mathAtan2.
LRAtan2Function::LRAtan2Function()
    : LRTwoNumberFunction(E_ATAN2_ARGS, mathAtan2, E_ATAN2_Y, E_ATAN2_X, E_ATAN2_DOMAIN) {}

LRExecStatus LRTwoNumberFunction::eval(LRExecContext &ctxt)
{
    double a, b, result;
    // The second operand is not evaluated when the first fails, and each has its own error code,
    // so a script can tell which was wrong.
    if (!evalNumber(args[0], ctxt, firstError, a) || !evalNumber(args[1], ctxt, secondError, b))
        return ES_ERROR;
    bool ok = compute(a, b, result);
    setNumber(ctxt, result);
    // The number is already in the context when a domain failure is reported. A domainError of 0
    // means that the function has none, and the call then succeeds whatever compute answered.
    return ok || domainError == 0 ? ES_NORMAL : fail(domainError);
}

LRExecStatus LRRoundingFunction::eval(LRExecContext &ctxt)
{
    double digits = 0, x;
    // The optional digits are evaluated before the value, which matters when the operands have
    // side effects. Without them digits stays 0 and the value rounds to a whole number.
    if (args[1] != nullptr && !evalNumber(args[1], ctxt, E_ROUND_ARG, digits))
        return ES_ERROR;
    if (!evalNumber(args[0], ctxt, E_ROUND_ARG, x))
        return ES_ERROR;
    // The two modes differ only on ties: 2.5 gives 2 when even is set and 3 otherwise.
    double r = even ? statRoundNumber(x, digits) : roundNumber(x, digits);
    setNumber(ctxt, r);
    // Digits so large or small that the factor overflows, or a value that
    // is not a number, give no number.
    return std::isnan(r) ? fail(E_ROUND_ARG) : ES_NORMAL;
}

LRAverageFunction::LRAverageFunction() : LRStatisticFunction(E_AVERAGE_ARGS, SK_AVERAGE, E_AVERAGE_ARG) {}
LRMaxFunction::LRMaxFunction() : LRStatisticFunction(E_MAX_ARGS, SK_MAX, E_MAX_ARG) {}
LRMedianFunction::LRMedianFunction() : LRStatisticFunction(E_MEDIAN_ARGS, SK_MEDIAN, E_MEDIAN_ARG) {}
LRMinFunction::LRMinFunction() : LRStatisticFunction(E_MIN_ARGS, SK_MIN, E_MIN_ARG) {}
LRStandarddeviationFunction::LRStandarddeviationFunction()
    : LRStatisticFunction(E_STDDEV_ARGS, SK_STANDARD_DEVIATION, E_STDDEV_ARG) {}
LRSumFunction::LRSumFunction() : LRStatisticFunction(E_SUM_ARGS, SK_SUM, E_SUM_ARG) {}

LRExecStatus LRStatisticFunction::eval(LRExecContext &ctxt)
{
    // evalStatistic has already added the error that describes the cause, so the code given here
    // comes after it and names the function.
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

// Both operands must designate live variables; an expression that has only a value is refused as
// not an array. The product is built in a new variable, so neither operand is its target, even
// when both name the same one. It is deleted here if the multiplication fails, and left to the
// context after setArray.
LRExecStatus LRMatrixmultiplyFunction::eval(LRExecContext &ctxt)
{
    LRVariable *left = argumentVariable(args[0]);
    LRVariable *right = argumentVariable(args[1]);
    if (left == nullptr || right == nullptr)
        return fail(E_MATRIXMULTIPLY_NOT_ARRAY);
    LRVariable *product = new LRVariable;
    if (!product->matrixMultiply(*left, *right)) {
        delete product;
        return fail(E_MATRIXMULTIPLY_ARG);
    }
    ctxt.setArray(product, true);
    return ES_NORMAL;
}

LRExecStatus LRTransposeFunction::eval(LRExecContext &ctxt)
{
    LRVariable *source = argumentVariable(args[0]);
    if (source == nullptr)
        return fail(E_TRANSPOSE_NOT_ARRAY);
    LRVariable *result = new LRVariable;
    // A failed transposition must delete the new variable, as the context has not received it yet;
    // the source is passed separately and is not the target.
    if (!result->transpose(*source)) {
        delete result;
        return fail(E_TRANSPOSE_ARG);
    }
    ctxt.setArray(result, true);
    return ES_NORMAL;
}

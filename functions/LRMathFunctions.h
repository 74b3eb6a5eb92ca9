// The mathematical and statistical functions: absolute value, rounding and
// truncation, the trigonometric, exponential and logarithmic functions,
// annuity and compound, random numbers, the list statistics and the two
// matrix functions. Each leaves a number in the context (the matrix
// functions an array).
#pragma once

#include "functions/LRFunction.h"
#include "functions/LRMath.h"

// One argument through a library function with a domain test: the first
// code when the argument fails or is no number, the second when the
// library reports an error or the result is not a number.
class LRDomainFunction : public LRArgumentsFunction {
public:
    LRDomainFunction(LRErrorCode parseError, int mathFunction, LRErrorCode argumentCode,
                     LRErrorCode domainCode)
        : LRArgumentsFunction(AF_ONE, parseError, PE_AT_NODE), function(mathFunction),
          argumentError(argumentCode), domainError(domainCode) {}
    LRExecStatus eval(LRExecContext &ctxt) override;

private:
    int function;
    LRErrorCode argumentError;
    LRErrorCode domainError;
};

// class, parse error, LRMathFunction, argument error, domain error.
#define LR_DOMAIN_FUNCTIONS(X)                  \
    X(LRAcosFunction, E_ACOS_ARGS, MF_ACOS, E_ACOS_ARG, E_ACOS_DOMAIN)         \
    X(LRAsinFunction, E_ASIN_ARGS, MF_ASIN, E_ASIN_ARG, E_ASIN_DOMAIN)      \
    X(LRAtanFunction, E_ATAN_ARGS, MF_ATAN, E_ATAN_ARG, E_ATAN_DOMAIN)      \
    X(LRCosFunction, E_COS_ARGS, MF_COS, E_COS_ARG, E_COS_DOMAIN)      \
    X(LRExpFunction, E_EXP_ARGS, MF_EXP, E_EXP_ARG, E_EXP_DOMAIN)     \
    X(LRExp1Function, E_EXP1_ARGS, MF_EXP1, E_EXP1_ARG, E_EXP1_DOMAIN)   \
    X(LRExp10Function, E_EXP10_ARGS, MF_EXP10, E_EXP10_ARG, E_EXP10_DOMAIN)  \
    X(LRExp2Function, E_EXP2_ARGS, MF_EXP2, E_EXP2_ARG, E_EXP2_DOMAIN)   \
    X(LRLnFunction, E_LN_ARGS, MF_LN, E_LN_ARG, E_LN_DOMAIN)       \
    X(LRLn1Function, E_LN1_ARGS, MF_LN1, E_LN1_ARG, E_LN1_DOMAIN)     \
    X(LRLog10Function, E_LOG10_ARGS, MF_LOG10, E_LOG10_ARG, E_LOG10_DOMAIN) \
    X(LRLog2Function, E_LOG2_ARGS, MF_LOG2, E_LOG2_ARG, E_LOG2_DOMAIN)   \
    X(LRSinFunction, E_SIN_ARGS, MF_SIN, E_SIN_ARG, E_SIN_DOMAIN)     \
    X(LRSqrtFunction, E_SQRT_ARGS, MF_SQRT, E_SQRT_ARG, E_SQRT_DOMAIN)   \
    X(LRTanFunction, E_TAN_ARGS, MF_TAN, E_TAN_ARG, E_TAN_DOMAIN)

#define LR_DECLARE_DOMAIN_FUNCTION(Name, parseError, function, argumentError, domainError)      \
    class Name : public LRDomainFunction {                                                      \
    public:                                                                                     \
        Name() : LRDomainFunction(parseError, function, argumentError, domainError) {}          \
    };
LR_DOMAIN_FUNCTIONS(LR_DECLARE_DOMAIN_FUNCTION)
#undef LR_DECLARE_DOMAIN_FUNCTION

// One number to one number, without a domain test.
class LRNumberFunction : public LRArgumentsFunction {
public:
    LRNumberFunction(LRErrorCode parseError, double (*numberFunction)(double), LRErrorCode argumentCode)
        : LRArgumentsFunction(AF_ONE, parseError, PE_AT_NODE), compute(numberFunction),
          argumentError(argumentCode) {}
    LRExecStatus eval(LRExecContext &ctxt) override;

private:
    double (*compute)(double);
    LRErrorCode argumentError;
};

class LRAbsFunction : public LRNumberFunction {
public:
    LRAbsFunction();
};

class LRTruncFunction : public LRNumberFunction {
public:
    LRTruncFunction();
};

class LRRandomFunction : public LRNumberFunction {
public:
    LRRandomFunction();
};

// Two numbers to one: annuity(rate, periods), compound(rate, periods),
// atan2(y, x). The computation answers false for a domain error.
class LRTwoNumberFunction : public LRArgumentsFunction {
public:
    using Compute = bool (*)(double, double, double &);
    LRTwoNumberFunction(LRErrorCode parseError, Compute twoNumberFunction, LRErrorCode firstCode,
                        LRErrorCode secondCode, LRErrorCode domainCode)
        : LRArgumentsFunction(AF_TWO, parseError, PE_AT_NODE), compute(twoNumberFunction),
          firstError(firstCode), secondError(secondCode), domainError(domainCode) {}
    LRExecStatus eval(LRExecContext &ctxt) override;

private:
    Compute compute;
    LRErrorCode firstError;
    LRErrorCode secondError;
    LRErrorCode domainError;
};

class LRAnnuityFunction : public LRTwoNumberFunction {
public:
    LRAnnuityFunction();
};

class LRCompoundFunction : public LRTwoNumberFunction {
public:
    LRCompoundFunction();
};

class LRAtan2Function : public LRTwoNumberFunction {
public:
    LRAtan2Function();
};

// round(x [, digits]) half away from zero; statRound half to even.
class LRRoundingFunction : public LRArgumentsFunction {
public:
    explicit LRRoundingFunction(bool toEven)
        : LRArgumentsFunction(AF_ONE_OR_TWO, E_ROUND_ARGS, PE_AT_NODE), even(toEven) {}
    LRExecStatus eval(LRExecContext &ctxt) override;

private:
    bool even;
};

class LRRoundFunction : public LRRoundingFunction {
public:
    LRRoundFunction() : LRRoundingFunction(false) {}
};

class LRStatroundFunction : public LRRoundingFunction {
public:
    LRStatroundFunction() : LRRoundingFunction(true) {}
};

// The list statistics over one array, one comma-separated list or one value
// per argument.
class LRStatisticFunction : public LRListFunction {
public:
    LRStatisticFunction(LRErrorCode parseError, int statisticKind, LRErrorCode failureCode)
        : LRListFunction(parseError, 0), kind(statisticKind), failure(failureCode) {}
    LRExecStatus eval(LRExecContext &ctxt) override;

private:
    int kind;
    LRErrorCode failure;
};

class LRAverageFunction : public LRStatisticFunction {
public:
    LRAverageFunction();
};

class LRMaxFunction : public LRStatisticFunction {
public:
    LRMaxFunction();
};

class LRMedianFunction : public LRStatisticFunction {
public:
    LRMedianFunction();
};

class LRMinFunction : public LRStatisticFunction {
public:
    LRMinFunction();
};

class LRStandarddeviationFunction : public LRStatisticFunction {
public:
    LRStandarddeviationFunction();
};

class LRSumFunction : public LRStatisticFunction {
public:
    LRSumFunction();
};

// matrixMultiply(a, b) and transpose(a) over array variables keyed "row,column".
class LRMatrixmultiplyFunction : public LRArgumentsFunction {
public:
    LRMatrixmultiplyFunction() : LRArgumentsFunction(AF_TWO, E_MATRIXMULTIPLY_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LRTransposeFunction : public LRArgumentsFunction {
public:
    LRTransposeFunction() : LRArgumentsFunction(AF_ONE, E_TRANSPOSE_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

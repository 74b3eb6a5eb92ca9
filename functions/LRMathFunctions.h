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
    LRDomainFunction(LRErrorCode parseError, int mathFunction, LRErrorCode argumentCode, LRErrorCode domainCode)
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
    X(LRAcosFunction, LRErrorCode(5), MF_ACOS, LRErrorCode(6), LRErrorCode(7))         \
    X(LRAsinFunction, LRErrorCode(18), MF_ASIN, LRErrorCode(26), LRErrorCode(27))      \
    X(LRAtanFunction, LRErrorCode(23), MF_ATAN, LRErrorCode(34), LRErrorCode(35))      \
    X(LRCosFunction, LRErrorCode(64), MF_COS, LRErrorCode(129), LRErrorCode(130))      \
    X(LRExpFunction, LRErrorCode(120), MF_EXP, LRErrorCode(195), LRErrorCode(196))     \
    X(LRExp1Function, LRErrorCode(100), MF_EXP1, LRErrorCode(184), LRErrorCode(185))   \
    X(LRExp10Function, LRErrorCode(99), MF_EXP10, LRErrorCode(182), LRErrorCode(183))  \
    X(LRExp2Function, LRErrorCode(101), MF_EXP2, LRErrorCode(186), LRErrorCode(187))   \
    X(LRLnFunction, LRErrorCode(215), MF_LN, LRErrorCode(286), LRErrorCode(287))       \
    X(LRLn1Function, LRErrorCode(214), MF_LN1, LRErrorCode(284), LRErrorCode(285))     \
    X(LRLog10Function, LRErrorCode(224), MF_LOG10, LRErrorCode(291), LRErrorCode(292)) \
    X(LRLog2Function, LRErrorCode(225), MF_LOG2, LRErrorCode(293), LRErrorCode(294))   \
    X(LRSinFunction, LRErrorCode(382), MF_SIN, LRErrorCode(548), LRErrorCode(549))     \
    X(LRSqrtFunction, LRErrorCode(387), MF_SQRT, LRErrorCode(554), LRErrorCode(555))   \
    X(LRTanFunction, LRErrorCode(415), MF_TAN, LRErrorCode(588), LRErrorCode(589))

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
        : LRArgumentsFunction(AF_ONE_OR_TWO, LRErrorCode(354), PE_AT_NODE), even(toEven) {}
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
    LRMatrixmultiplyFunction() : LRArgumentsFunction(AF_TWO, LRErrorCode(238)) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LRTransposeFunction : public LRArgumentsFunction {
public:
    LRTransposeFunction() : LRArgumentsFunction(AF_ONE, LRErrorCode(423)) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

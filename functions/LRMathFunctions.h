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
    LRDomainFunction(uint16_t parseError, int mathFunction, int argumentCode, int domainCode)
        : LRArgumentsFunction(AF_ONE, parseError, PE_AT_NODE), function(mathFunction),
          argumentError(argumentCode), domainError(domainCode) {}
    LRExecStatus eval(LRExecContext &ctxt) override;

private:
    int function;
    int argumentError;
    int domainError;
};

// class, parse error, LRMathFunction, argument error, domain error.
#define LR_DOMAIN_FUNCTIONS(X)                  \
    X(LRAcosFunction, 5, MF_ACOS, 6, 7)         \
    X(LRAsinFunction, 18, MF_ASIN, 26, 27)      \
    X(LRAtanFunction, 23, MF_ATAN, 34, 35)      \
    X(LRCosFunction, 64, MF_COS, 129, 130)      \
    X(LRExpFunction, 120, MF_EXP, 195, 196)     \
    X(LRExp1Function, 100, MF_EXP1, 184, 185)   \
    X(LRExp10Function, 99, MF_EXP10, 182, 183)  \
    X(LRExp2Function, 101, MF_EXP2, 186, 187)   \
    X(LRLnFunction, 215, MF_LN, 286, 287)       \
    X(LRLn1Function, 214, MF_LN1, 284, 285)     \
    X(LRLog10Function, 224, MF_LOG10, 291, 292) \
    X(LRLog2Function, 225, MF_LOG2, 293, 294)   \
    X(LRSinFunction, 382, MF_SIN, 548, 549)     \
    X(LRSqrtFunction, 387, MF_SQRT, 554, 555)   \
    X(LRTanFunction, 415, MF_TAN, 588, 589)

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
    LRNumberFunction(uint16_t parseError, double (*numberFunction)(double), int argumentCode)
        : LRArgumentsFunction(AF_ONE, parseError, PE_AT_NODE), compute(numberFunction),
          argumentError(argumentCode) {}
    LRExecStatus eval(LRExecContext &ctxt) override;

private:
    double (*compute)(double);
    int argumentError;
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
    LRTwoNumberFunction(uint16_t parseError, Compute twoNumberFunction, int firstCode,
                        int secondCode, int domainCode)
        : LRArgumentsFunction(AF_TWO, parseError, PE_AT_NODE), compute(twoNumberFunction),
          firstError(firstCode), secondError(secondCode), domainError(domainCode) {}
    LRExecStatus eval(LRExecContext &ctxt) override;

private:
    Compute compute;
    int firstError;
    int secondError;
    int domainError;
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
        : LRArgumentsFunction(AF_ONE_OR_TWO, 354, PE_AT_NODE), even(toEven) {}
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
    LRStatisticFunction(uint16_t parseError, int statisticKind, int failureCode)
        : LRListFunction(parseError, 0), kind(statisticKind), failure(failureCode) {}
    LRExecStatus eval(LRExecContext &ctxt) override;

private:
    int kind;
    int failure;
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
    LRMatrixmultiplyFunction() : LRArgumentsFunction(AF_TWO, 238) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LRTransposeFunction : public LRArgumentsFunction {
public:
    LRTransposeFunction() : LRArgumentsFunction(AF_ONE, 423) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

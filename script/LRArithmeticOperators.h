// Arithmetic operator nodes: "+", "-", "*", "/", div, mod and "^". The
// first six also work element by element on arrays.
#pragma once

#include "script/LRExpression.h"
#include "script/LRVariableRef.h"

// The execution error codes of one arithmetic operator.
struct LRArithmeticCodes {
    int op;          // the operator number, as LRVariable::arithmetic takes it
    LRErrorCode leftFailed;  // the left operand is no number
    LRErrorCode rightFailed; // the right operand is no number
    LRErrorCode arrayRight;  // only the right operand is an array (0: allowed)
    LRErrorCode elementwise; // the element-wise operation failed
    LRErrorCode zeroDivisor; // the divisor is 0 (0: no such check)
    LRErrorCode overflow;    // errno was set or the result is positive infinity
};

// "+", "-", "*", "/", div and mod: a link of a left-associative chain.
class LRArithmeticOperator : public LRChainOperator {
public:
    explicit LRArithmeticOperator(const LRArithmeticCodes &operatorCodes) : codes(operatorCodes) {}
    // A single link: two operands whose numbers are known (literals,
    // variables holding numbers) combine at once, a known left number is
    // not fetched; a longer chain goes along its links.
    LRExecStatus eval(LRExecContext &ctxt) override;
    // knownSum for a KV_PARAMETER_SUM.
    bool parameterSum(double &out) const
    {
        double a;
        if (!static_cast<const LRVariableRef *>(left)->parameterNumber(a))
            return false;
        out = a + offset;
        return true;
    }
    // knownSum for KV_ARITHMETIC: the operator on its operands' known
    // numbers; false when one is not known or the operator would fail
    // (the node is then evaluated, and fails as it does).
    bool knownArithmetic(double &out) const;

protected:
    LRExecStatus combine(LRExecContext &ctxt, bool hasLeft) override;
    void leftFailed() override;
    bool takesNumbers() const override { return true; }

private:
    // Makes a "+" or "-" of two plain operands a known sum or difference.
    void noteKnownOperands();
    // Makes the node KV_ARITHMETIC when its operands (looked at through
    // parentheses, down at most depth levels) are plain or such
    // arithmetic; whether the node's number is so known.
    bool noteArithmetic(int depth);
    // combine with a number (no array) in the context; the depth need not
    // be checked again for the right operand when it was just checked.
    LRExecStatus combineWithNumber(LRExecContext &ctxt, bool depthChecked);
    // Evaluates the right operand to be read as a number, keeping the
    // context's line; false when it fails.
    bool evalRight(LRExecContext &ctxt, bool depthChecked);
    // With the left number and the right operand's value in the context
    // (evaluated false: it failed), the operator's value.
    LRExecStatus combineWithRight(LRExecContext &ctxt, double left, bool evaluated);
    // combineWithRight where the right operand gave an array.
    LRExecStatus combineNumberWithArray(LRExecContext &ctxt, double left);

    const LRArithmeticCodes &codes;
    // The literal's number, negated for a difference (KV_PARAMETER_SUM):
    // subtracting a number is adding its negation.
    double offset = 0.0;
    // KV_ARITHMETIC: the operands, inside any parentheses.
    const LRExpression *knownLeft = nullptr;
    const LRExpression *knownRight = nullptr;
    bool arithmeticNoted = false;
};

// knownSum with a parameter's sum read inline.
inline bool knownSumInline(const LRExpression &e, double &out)
{
    if (e.knownValue == KV_PARAMETER_SUM)
        return static_cast<const LRArithmeticOperator &>(e).parameterSum(out);
    return e.knownSum(out);
}

inline bool LRExpression::knownNumberAlone(double &out) const
{
    if (isVariableKind(knownValue))
        return static_cast<const LRVariableRef *>(this)->variableNumberAlone(out);
    return knownValue >= KV_SUM && knownSumInline(*this, out);
}

// "+"; also the unary plus (no left operand).
class LRPlusOperator : public LRArithmeticOperator {
public:
    LRPlusOperator();
};

// "-"; also the unary minus (no left operand).
class LRMinusOperator : public LRArithmeticOperator {
public:
    LRMinusOperator();
};

class LRTimesOperator : public LRArithmeticOperator {
public:
    LRTimesOperator();
};

// "/".
class LROverOperator : public LRArithmeticOperator {
public:
    LROverOperator();
};

// div: the quotient truncated toward zero.
class LRDivOperator : public LRArithmeticOperator {
public:
    LRDivOperator();
};

// mod: the remainder with the sign of the left operand.
class LRModOperator : public LRArithmeticOperator {
public:
    LRModOperator();
};

// "^": right-associative power.
class LRPowerOperator : public LRExpression {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

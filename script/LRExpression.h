// Compiled expression nodes: the base class, the literal nodes and the
// argument-list parsers that every function node uses.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/LRNumbers.h"
#include "core/LRTypes.h"
#include "script/LRCallGate.h"
#include "script/LROperatorList.h"

class LRScanner;
class LRExecContext;
class LRVariableRef;
class LRParameter;
class LRChainOperator;

// What a node's value is known to be without evaluating the node.
enum LRKnownValue : uint8_t {
    KV_NONE = 0,     // it must be evaluated
    KV_NUMBER = 1,   // an LRLiteral with a number: that number
    KV_VARIABLE = 2, // an LRVariableRef (no element): the variable's number, when it holds one
    KV_TEXT = 3,     // an LRStringLiteral: its text
    // An LRVariableRef to a parameter of its handler (no element), read
    // as KV_VARIABLE is.
    KV_PARAMETER = 4,
    // A "+" or "-" of two operands that are each a number literal or a
    // variable: their sum or difference, when both numbers are known.
    KV_SUM = 5,
    KV_DIFFERENCE = 6,
    // A "+" or "-" of a parameter and a number literal: the parameter's
    // number, when it holds one, plus the node's offset.
    KV_PARAMETER_SUM = 7,
    // A comparison of a parameter and a number literal: its outcome (not
    // a number), when the parameter holds a number.
    KV_COMPARISON = 8,
    // Arithmetic ("+", "-", "*", "/", div, mod) whose operands are, within
    // parentheses or not, number literals, variables or such arithmetic:
    // its number, when every variable holds one and nothing fails.
    KV_ARITHMETIC = 9,
    // The length function of a whole variable: the length of its text,
    // when it holds text. Not a number alone: the length's
    // value comes with its digits.
    KV_LENGTH = 10,
    // A comparison of two parameters: its outcome (not a number), when
    // both hold numbers.
    KV_PARAMETERS_COMPARED = 11,
};

// The kind a node is made with: none on the general path, where no value
// is known without evaluating (and so no operator notes known operands).
inline LRKnownValue knownOrNone(LRKnownValue kind)
{
    return generalPath() ? KV_NONE : kind;
}

// Whether a node of that kind is a comparison, whose known value is an
// outcome, not a number.
inline bool isComparisonKind(LRKnownValue kind)
{
    return kind == KV_COMPARISON || kind == KV_PARAMETERS_COMPARED;
}

// Whether a node of that kind is an LRVariableRef to a whole variable.
inline bool isVariableKind(LRKnownValue kind)
{
    return kind == KV_VARIABLE || kind == KV_PARAMETER;
}

// Two numbers compared: equal within a relative tolerance of ten double
// epsilons, else negative or positive.
inline int16_t compareNumbers(double a, double b)
{
    double m = std::min(std::fabs(a), std::fabs(b));
    double d = std::fabs(a - b);
    const double tolerance = 2.220446049250313e-15;
    // Numbers apart by more than both tolerances are not equal.
    if (d >= tolerance && d > m * 1e-14)
        return a < b ? -1 : 1;
    bool equal;
    if (m < tolerance)
        equal = d < tolerance;
    else if (d == 0.0)
        equal = true;
    else if (d > m * 1e-14)
        equal = false; // d / m is past the tolerance: no division needed
    else
        equal = d / m < tolerance;
    return equal ? 0 : (a < b ? -1 : 1);
}

// The distance past which a number is unequal to b for compareNumbers:
// both tolerances, with b's own standing for the smaller magnitude.
inline double unequalDistance(double b)
{
    return std::max(2.220446049250313e-15, std::fabs(b) * 1e-14);
}

class LRExpression {
public:
    LRExpression() = default;
    LRExpression(const LRExpression &) = delete;
    LRExpression &operator=(const LRExpression &) = delete;
    // Deletes both operands.
    virtual ~LRExpression();

    // Answers PS_ERROR, PS_NORMAL or PS_OPERAND_READ; the flag tells that
    // "the" came before the node's keyword.
    virtual LRParseStatus parse(LRScanner &sp, bool the);
    // Leaves the node's value in the context. The base records nothing.
    virtual LRExecStatus eval(LRExecContext &ctxt);
    // Evaluates the node as a condition: value is whether it gives "true"
    // (in any case). The context's value is then no longer the node's:
    // comparisons make no text. Errors as eval records them.
    virtual LRExecStatus evalCondition(LRExecContext &ctxt, bool &value);
    // The variable the node designates (reference parameters), or null.
    virtual LRVariableRef *getVariable() { return nullptr; }
    // true and the number the node would evaluate to when that is known
    // without evaluating it (a number literal, a plain variable holding a
    // number); false otherwise. No virtual call: the node's knownValue
    // says where to look (defined in LRVariableRef.h, which knows both).
    inline bool knownNumber(double &out) const;
    // knownNumber for a number literal or a variable alone.
    inline bool knownOperand(double &out) const;
    // knownNumber for KV_LENGTH (defined with the length function).
    bool knownLength(double &out) const;
    // knownNumber for a known sum or difference (false for any other
    // node), whose value is a number alone: a literal's has its own text.
    bool knownSum(double &out) const;
    // The number the node would evaluate to when that value is a number
    // alone (no text of its own) known without evaluating the node: a
    // known sum or difference, a plain variable holding just a number
    // (defined in LRArithmeticOperators.h, which knows the sums).
    inline bool knownNumberAlone(double &out) const;
    // The text of a quoted text or a word standing for itself, without
    // evaluating it; null for any other node.
    inline const LRStringRef *knownText() const;
    // The node as a link of a left-associative chain, or null.
    virtual LRChainOperator *asChain() { return nullptr; }

    void setPosition(const LRScanner &sp);
    // Raising an error in one call: adds code to LRexecerrors at this
    // node's line and column (with the token, when given) and answers
    // ES_ERROR; the scanner form adds it to LRparseerrors at the scanner's
    // token and answers PS_ERROR.
    LRExecStatus fail(LRErrorCode code, LRStringRef token = LRStringRef()) const;
    static LRParseStatus fail(LRErrorCode code, const LRScanner &sp);


    // Argument lists of function nodes.
    LRParseStatus parseArgumentList(LRScanner &sp, LRExpression **args, uint16_t &count);
    static void deleteArguments(LRExpression **args, uint16_t count);
    LRParseStatus parseNoArguments(LRScanner &sp);
    LRParseStatus parseOptionalArgument(LRScanner &sp, LRExpression *&arg, bool the);
    LRParseStatus parseOneArgument(LRScanner &sp, LRExpression *&arg, bool the);
    LRParseStatus parseOneOrTwoArguments(LRScanner &sp, LRExpression *&a, LRExpression *&b, bool the);
    LRParseStatus parseTwoArguments(LRScanner &sp, LRExpression *&a, LRExpression *&b);
    LRParseStatus parseTwoOrThreeArguments(LRScanner &sp, LRExpression *&a, LRExpression *&b,
                                           LRExpression *&c);
    LRParseStatus parseThreeArguments(LRScanner &sp, LRExpression *&a, LRExpression *&b,
                                      LRExpression *&c);
    LRParseStatus parseFourOrFiveArguments(LRScanner &sp, LRExpression *args[5], uint16_t &count);
    LRParseStatus parseSixArguments(LRScanner &sp, LRExpression *args[6]);
    LRParseStatus parseCallParameters(LRScanner &sp, LRParameter *&params);

    // Evaluates both operands and compares them: negative, 0 or positive.
    // Operands whose numbers are known are not evaluated (defined in
    // LRVariableRef.h beside knownNumber).
    inline LRExecStatus compare(LRExecContext &ctxt, int16_t &result);
    uint32_t line = 0;
    uint32_t column = 0;
    int32_t precedence = PR_OPERAND;
    LRKnownValue knownValue = KV_NONE;
    LRExpression *parent = nullptr;
    LRExpression *left = nullptr;
    LRExpression *right = nullptr;

private:
    // compare's operands evaluated, for those whose numbers are not known.
    LRExecStatus compareEvaluated(LRExecContext &ctxt, int16_t &result);
    LRParseStatus parseFixedList(LRScanner &sp, LRExpression **args, uint16_t minCount,
                                 uint16_t maxCount, uint16_t &count);
};

// A left-associative binary operator. A chain of them ("1 + 2 + 3 ...",
// "a & b & c ...") hangs down the left of the tree; it is evaluated from
// its first operand up along the parent links, so that a chain of any
// length takes no more machine stack than one operator.
class LRChainOperator : public LRExpression {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
    LRChainOperator *asChain() final { return this; }

protected:
    // With the left operand's value in the context (none when hasLeft is
    // false), evaluates the right operand and combines the two; records
    // the node's own errors.
    virtual LRExecStatus combine(LRExecContext &ctxt, bool hasLeft) = 0;
    // Records that the left operand failed.
    virtual void leftFailed() = 0;
    // Whether the link reads only the number of its left operand.
    virtual bool takesNumbers() const { return false; }
};

// Joins the text of its operands with a separator (an LRSeparator,
// inserted even after an empty left text); a missing right operand is the
// empty text. The codes are recorded when the left or the right operand
// fails.
class LRConcatenation : public LRChainOperator {
public:
    LRConcatenation(int separatorKind, LRErrorCode leftFailedCode, LRErrorCode rightFailedCode)
        : separator(separatorKind), leftCode(leftFailedCode), rightCode(rightFailedCode)
    {
        precedence = PR_CONCAT;
    }

protected:
    LRExecStatus combine(LRExecContext &ctxt, bool hasLeft) override;
    void leftFailed() override;

private:
    int separator;
    LRErrorCode leftCode, rightCode;
};

// A number literal or a built-in constant: its text and number.
class LRLiteral : public LRExpression {
public:
    LRLiteral(LRStringRef literalText, double literalNumber) : text(literalText), number(literalNumber)
    {
        if (number != LRnonumber)
            knownValue = knownOrNone(KV_NUMBER);
    }
    LRExecStatus eval(LRExecContext &ctxt) override;

    LRStringRef text;
    double number;
};

// A quoted string, an unquoted word used as its own text, a script constant
// or the empty operand before a comma.
class LRStringLiteral : public LRExpression {
public:
    explicit LRStringLiteral(LRStringRef literalText) : text(literalText) { knownValue = knownOrNone(KV_TEXT); }
    LRParseStatus parse(LRScanner &sp, bool the) override;
    LRExecStatus eval(LRExecContext &ctxt) override;

    LRStringRef text;
};

inline const LRStringRef *LRExpression::knownText() const
{
    return knownValue == KV_TEXT ? &static_cast<const LRStringLiteral *>(this)->text : nullptr;
}

// Joins its two operands with a comma.
class LRComma : public LRConcatenation {
public:
    LRComma();
};

// Evaluates an expression into a text of the caller's own (a number in the
// number format); false when it fails or gives an array.
bool evalTextCopy(LRExpression *e, LRExecContext &ctxt, std::string &out);

// Operator nodes. Each takes its operands from the node's left and right; a
// unary operator has only a right operand. This header holds the group and
// the concatenations together with the value helpers that every operator
// family shares; the arithmetic, comparison, logical and is families have
// headers of their own, included here.
#pragma once

#include "core/LRScriptRunState.h"
#include "core/LRStackDepth.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"

// Every operator family, for the node factory.
#include "script/LRArithmeticOperators.h"
#include "script/LRComparisonOperators.h"
#include "script/LRIsOperators.h"
#include "script/LRLogicalOperators.h"

// Evaluates an operand to be read as text: a number-only value is formatted
// with the context's number format. Records nothing.
bool evalTextOperand(LRExpression *operand, LRExecContext &ctxt);
// Whether the value's text is "true" in any case (numbers never are).
bool isTrueValue(const LRExecContext &ctxt);
// Lends the constant text "true" or "false" to the context.
inline void setBooleanValue(LRExecContext &ctxt, bool value)
{
    if (ctxt.arrayValue != nullptr)
        ctxt.clear();
    ctxt.text = value ? LRtruestring : LRfalsestring;
    ctxt.format = VF_TEXT;
}
// Makes the value a number only.
inline void setNumberValue(LRExecContext &ctxt, double value)
{
    if (ctxt.arrayValue != nullptr)
        ctxt.clear();
    ctxt.number = value;
    ctxt.format = VF_NUMBER;
}
// Whether evaluating an operand nested below the node would take the
// machine stack past the recursion limit; records the recursion error at
// the node when it would.
// Records the recursion error at the node; answers true.
bool recursionError(const LRExpression &node);
inline bool operandTooDeep(const LRExpression &node)
{
    return recursionTooDeep() && recursionError(node);
}
// The reading of a value evaluated into the context as a number: a
// text-only value must convert; numbers and arrays are taken as they are.
inline bool numberOperandValue(LRExecContext &ctxt)
{
    if (ctxt.format == VF_UNDEFINED)
        ctxt.clear();
    return ctxt.format != VF_TEXT || ctxt.textToNumber();
}
// Evaluates an operand to be read as a number (numberOperandValue), where
// the depth was checked at the node. Records nothing.
inline bool evalCheckedNumberOperand(LRExpression *operand, LRExecContext &ctxt)
{
    return operand != nullptr && operand->eval(ctxt) == ES_NORMAL && numberOperandValue(ctxt);
}
// Evaluates an operand to be read as a number (numberOperandValue).
// Records nothing but the recursion error.
inline bool evalNumberOperand(LRExpression *operand, LRExecContext &ctxt)
{
    return operand != nullptr && !operandTooDeep(*operand) && evalCheckedNumberOperand(operand, ctxt);
}
// Records the execution error at the node's position and answers ES_ERROR.
LRExecStatus operatorError(const LRExpression &node, LRErrorCode code);

// An open parenthesis: the value of the group inside.
class LRGroupingOperator : public LRExpression {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// "&": the left text followed by the right text.
class LRConcatOperator : public LRConcatenation {
public:
    LRConcatOperator();
};

// "&&": the left text, a space and the right text.
class LRConcatSpaceOperator : public LRConcatenation {
public:
    LRConcatSpaceOperator();
};

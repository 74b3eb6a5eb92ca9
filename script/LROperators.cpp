#include "script/LROperators.h"

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRMacRoman.h"
#include "script/LRExecContext.h"

bool evalNumberOperand(LRExpression *operand, LRExecContext &ctxt)
{
    if (operand == nullptr || operand->eval(ctxt) != ES_NORMAL)
        return false;
    if (ctxt.format == VF_UNDEFINED)
        ctxt.clear();
    return ctxt.format != VF_TEXT || ctxt.textToNumber();
}

bool evalTextOperand(LRExpression *operand, LRExecContext &ctxt)
{
    if (operand == nullptr || operand->eval(ctxt) != ES_NORMAL)
        return false;
    if (ctxt.format == VF_UNDEFINED)
        ctxt.clear();
    else if (ctxt.format == VF_NUMBER)
        ctxt.numberToText();
    return true;
}

bool isTrueValue(const LRExecContext &ctxt)
{
    if (ctxt.format != VF_TEXT && ctxt.format != VF_BOTH)
        return false;
    return equalNoCase(ctxt.text, LRStringRef("true", 4));
}

void setBooleanValue(LRExecContext &ctxt, bool value)
{
    if (ctxt.arrayValue != nullptr)
        ctxt.clear();
    ctxt.text = value ? LRtruestring : LRfalsestring;
    ctxt.format = VF_TEXT;
}

void setNumberValue(LRExecContext &ctxt, double value)
{
    if (ctxt.arrayValue != nullptr)
        ctxt.clear();
    ctxt.number = value;
    ctxt.format = VF_NUMBER;
}

LRExecStatus operatorError(const LRExpression &node, LRErrorCode code)
{
    return execFailure(code, node.line, node.column);
}

LRExecStatus LRGroupingOperator::eval(LRExecContext &ctxt)
{
    if (right == nullptr || right->eval(ctxt) != ES_NORMAL)
        return operatorError(*this, E_GROUPING_FAILED);
    return ES_NORMAL;
}

LRExecStatus LRConcatOperator::eval(LRExecContext &ctxt)
{
    return concatenate(ctxt, SEP_NONE, E_CONCAT_LEFT, E_CONCAT_RIGHT);
}

LRExecStatus LRConcatSpaceOperator::eval(LRExecContext &ctxt)
{
    return concatenate(ctxt, SEP_SPACE, E_CONCAT_SPACE_LEFT, E_CONCAT_SPACE_RIGHT);
}

/*
 * Gives operator nodes shared ways to read an operand and report failure, and defines the group
 * and the set-up of the two concatenations. An operand's value arrives in the caller's context and
 * is converted there. A failed read answers false, and the calling node then names the failure
 * through operatorError.
 */
#include "script/LROperators.h"

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRMacRoman.h"
#include "core/LRStackDepth.h"
#include "script/LRExecContext.h"

bool recursionError(const LRExpression &node)
{
    LRexecerrors->addAt(E_RECURSION_LIMIT, node.line, node.column);
    return true;
}

bool evalTextOperand(LRExpression *operand, LRExecContext &ctxt)
{
    if (operand == nullptr || operandTooDeep(*operand) || operand->eval(ctxt) != ES_NORMAL)
        return false;
    if (ctxt.format == VF_UNDEFINED)
        ctxt.clear();
    else if (ctxt.format == VF_NUMBER)
        ctxt.numberToText();
    return true;
}

bool isTrueValue(const LRExecContext &ctxt)
{
    // Only four-byte text gets past this, so a matching pointer alone identifies the lent constant
    // below.
    if ((ctxt.format != VF_TEXT && ctxt.format != VF_BOTH) || ctxt.text.length != 4)
        return false;
    // The constant a comparison lends needs no comparing.
    if (ctxt.text.ptr == LRtruestring.ptr)
        return true;
    return equalNoCase(ctxt.text, LRStringRef("true", 4));
}

LRExecStatus operatorError(const LRExpression &node, LRErrorCode code)
{
    return execFailure(code, node.line, node.column);
}

LRExecStatus LRGroupingOperator::eval(LRExecContext &ctxt)
{
    // The depth is tested at the group itself, before its content can nest further.
    if (right == nullptr || operandTooDeep(*this) || right->eval(ctxt) != ES_NORMAL)
        return operatorError(*this, E_GROUPING_FAILED);
    return ES_NORMAL;
}

LRConcatOperator::LRConcatOperator() : LRConcatenation(SEP_NONE, E_CONCAT_LEFT, E_CONCAT_RIGHT) {}

LRConcatSpaceOperator::LRConcatSpaceOperator() : LRConcatenation(SEP_SPACE, E_CONCAT_SPACE_LEFT, E_CONCAT_SPACE_RIGHT) {}

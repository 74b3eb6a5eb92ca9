#include "script/LRFactories.h"

#include "commands/LRCommandTable.h"
#include "functions/LRFunctionTable.h"
#include "script/LRExpression.h"
#include "script/LRKeywords.h"
#include "script/LROperators.h"

LRStatement *newStatement(uint16_t which)
{
    return makeCommandStatement(which);
}

LRExpression *newFunction(uint16_t which)
{
    return makeFunction(which);
}

// Precedences of the operator numbers.
static const int32_t kOperatorPrecedence[27] = {
    14, 1, 13, 13, 12, 13, 11, 11, 11, 11, 10, 10, 9, 9, 8, 8, 8, 8, 8, 7, 7, 7, 6, 5, 4, 3, 2,
};

LRExpression *newOperator(uint16_t which)
{
    LRExpression *node;
    switch (which) {
    case 1:
        node = new LRGroupingOperator;
        break;
    case 2:
        node = new LRNotOperator;
        break;
    case 3:
        node = new LRBitNotOperator;
        break;
    case 4:
        node = new LRPowerOperator;
        break;
    case 5:
        node = new LRThereIsOperator;
        break;
    case 6:
        node = new LRTimesOperator;
        break;
    case 7:
        node = new LROverOperator;
        break;
    case 8:
        node = new LRDivOperator;
        break;
    case 9:
        node = new LRModOperator;
        break;
    case 10:
        node = new LRPlusOperator;
        break;
    case 11:
        node = new LRMinusOperator;
        break;
    case 12:
        node = new LRConcatOperator;
        break;
    case 13:
        node = new LRConcatSpaceOperator;
        break;
    case 14:
        node = new LRLessThanOperator;
        break;
    case 15:
        node = new LRLessEqualOperator;
        break;
    case 16:
        node = new LRGreaterEqualOperator;
        break;
    case 17:
        node = new LRGreaterThanOperator;
        break;
    case 18:
        node = new LRContainsOperator;
        break;
    case 19:
        node = new LRNotEqualOperator;
        break;
    case 20:
        node = new LREqualOperator;
        break;
    case 21:
        node = new LRIsOperator;
        break;
    case 22:
        node = new LRBitAndOperator;
        break;
    case 23:
        node = new LRBitXorOperator;
        break;
    case 24:
        node = new LRBitOrOperator;
        break;
    case 25:
        node = new LRAndOperator;
        break;
    case 26:
        node = new LROrOperator;
        break;
    default:
        node = new LRExpression;
        break;
    }
    node->precedence = which <= 26 ? kOperatorPrecedence[which] : 14;
    return node;
}

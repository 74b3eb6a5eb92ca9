#include "script/LRFactories.h"

#include "commands/LRPut.h"
#include "functions/LRFunctionTable.h"
#include "script/LRExpression.h"
#include "script/LRKeywords.h"
#include "script/LROperators.h"
#include "script/LRPendingNodes.h"
#include "script/LRStatement.h"

LRStatement *newStatement(uint16_t which)
{
    switch (which) {
    case S_PUT:
        return new LRPut;
    case S_UNDEFINED:
    case 83:
    case 114:
        return new LRStatement;
    default:
        // Commands whose classes are not built yet: they parse to the end
        // of their line and fail when run.
        return which <= S_WRITE ? new LRPendingCommand : new LRStatement;
    }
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
    default:
        node = new LRExpression;
        break;
    }
    node->precedence = which <= 26 ? kOperatorPrecedence[which] : 14;
    return node;
}

#include "script/LRFactories.h"

#include "commands/LRPut.h"
#include "commands/LRReturn.h"
#include "script/LRDeclarations.h"
#include "script/LRExits.h"
#include "script/LRIf.h"
#include "script/LRRepeat.h"
#include "script/LRSwitch.h"
#include "script/LRTry.h"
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
    case S_RETURN:
        return new LRReturn;
    case S_GLOBAL:
        return new LRGlobal;
    case S_LOCAL:
        return new LRLocal;
    case S_CONSTANT:
        return new LRConstant;
    case S_IF:
        return new LRIf;
    case S_REPEAT:
        return new LRRepeat;
    case S_EXIT:
        return new LRExit;
    case S_NEXT:
        return new LRNext;
    case S_PASS:
        return new LRPass;
    case S_BREAK:
        return new LRBreak;
    case S_SWITCH:
        return new LRSwitch;
    case S_TRY:
        return new LRTry;
    case S_THROW:
        return new LRThrow;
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
    (void)which;
    // Function classes are not built yet: they parse their arguments and
    // fail when evaluated.
    return new LRPendingFunction;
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

// Operator nodes. Each takes its operands from the node's left and right.
#pragma once

#include "script/LRExpression.h"

// An open parenthesis: the value of the group inside.
class LRGroupingOperator : public LRExpression {
public:
    LRGroupingOperator() { precedence = 1; }
    LRExecStatus eval(LRExecContext &ctxt) override;
};

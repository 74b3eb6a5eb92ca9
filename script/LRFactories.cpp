#include "script/LRFactories.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "commands/LRCommandTable.h"
#include "functions/LRFunctionTable.h"
#include "script/LRExpression.h"
#include "script/LRKeywords.h"
#include "script/LROperatorList.h"
#include "script/LROperators.h"

LRStatement *newStatement(uint16_t which)
{
    return makeCommandStatement(which);
}

LRExpression *newFunction(uint16_t which)
{
    return makeFunction(which);
}

namespace {

using LROperatorMaker = LRExpression *(*)();

template <class T> LRExpression *make()
{
    return new T;
}

struct LROperatorRow {
    LROperatorMaker maker;
    LRPrecedence precedence;
};

constexpr uint16_t kOperatorNumbers[] = {
#define LR_OPERATOR_NUMBER_OF(name, number, ...) number,
    LR_OPERATORS(LR_OPERATOR_NUMBER_OF)
#undef LR_OPERATOR_NUMBER_OF
};
constexpr size_t kOperatorCount =
    *std::max_element(std::begin(kOperatorNumbers), std::end(kOperatorNumbers)) + 1;

// The class and precedence of every operator number of the list; a plain
// operand node for the numbers between.
constexpr std::array<LROperatorRow, kOperatorCount> kOperators = [] {
    std::array<LROperatorRow, kOperatorCount> rows{};
    rows.fill({make<LRExpression>, PR_OPERAND});
#define LR_OPERATOR_MAKER(name, number, cls, precedence, ...) rows[number] = {make<cls>, precedence};
    LR_OPERATORS(LR_OPERATOR_MAKER)
#undef LR_OPERATOR_MAKER
    return rows;
}();

} // namespace

LRExpression *newOperator(uint16_t which)
{
    const LROperatorRow row = which < kOperatorCount ? kOperators[which] : kOperators[OP_UNDEFINED];
    LRExpression *node = row.maker();
    node->precedence = row.precedence;
    return node;
}

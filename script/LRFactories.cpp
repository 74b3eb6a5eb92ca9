/*
 * Makes the empty syntax-tree node for a statement, function or operator number. Statements and
 * functions are handed on to the makers of their own tables, while operators are resolved here.
 * For those, the operator list expands at compile time into rows of maker and precedence, which
 * are spread into an array indexed by operator number. newOperator then needs one lookup, one call
 * through the row's maker and one store of the precedence.
 */
#include "script/LRFactories.h"

#include "commands/LRCommandTable.h"
#include "core/LRNumberIndex.h"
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

// One instance per class gives each row the same function pointer type, LROperatorMaker, although
// the classes created differ.
template <class T> LRExpression *make()
{
    return new T;
}

struct LROperatorRow {
    LROperatorMaker maker;
    LRPrecedence precedence;
};

constexpr LRNumbered<LROperatorRow> kRows[] = {
#define LR_OPERATOR_ROW(name, number, cls, precedence, ...) {number, {make<cls>, precedence}},
    LR_OPERATORS(LR_OPERATOR_ROW)
#undef LR_OPERATOR_ROW
};
constexpr size_t kOperatorCount = indexSize(kRows);

// The class and precedence of every operator number of the list; a plain
// operand node for the numbers between.
constexpr auto kOperators =
    indexByNumber<kOperatorCount>(kRows, LROperatorRow{make<LRExpression>, PR_OPERAND});

} // namespace

LRExpression *newOperator(uint16_t which)
{
    // The bound check keeps the index inside the array: a number at or past its end takes the
    // OP_UNDEFINED row. An unused number below the end needs no check, since its slot already
    // holds the plain operand node.
    const LROperatorRow row = which < kOperatorCount ? kOperators[which] : kOperators[OP_UNDEFINED];
    LRExpression *node = row.maker();
    node->precedence = row.precedence;
    return node;
}

// Every operator number: the name the code uses, the class the operator
// factory makes, its precedence, the token type of its keywords and the
// keywords themselves (the Mac Roman signs 0xAD, 0xB2 and 0xB3 beside their
// two-byte spellings). The scanner's main keyword table, the operator
// factory and the expression parser all read from this one list.
#pragma once

#include <cstdint>

// How tightly an operator binds: a node binds under every node of a lower
// level.
enum LRPrecedence : int32_t {
    PR_GROUP = 1,       // an open parenthesis
    PR_OR = 2,
    PR_AND = 3,
    PR_BIT_OR = 4,
    PR_BIT_XOR = 5,
    PR_BIT_AND = 6,
    PR_EQUALITY = 7,    // =, <>, is
    PR_COMPARISON = 8,  // <, <=, >=, >, contains, is in
    PR_CONCAT = 9,      // &, && and the comma
    PR_SUM = 10,
    PR_PRODUCT = 11,
    PR_POWER = 12,      // associates to the right
    PR_UNARY = 13,      // not, bitnot, there is, a sign
    PR_OPERAND = 14,    // an operand or a closed group
};

// name, number, class, precedence, token type, spellings (in byte order).
#define LR_OPERATORS(X)                                                                            \
    X(OP_UNDEFINED, 0, LRExpression, PR_OPERAND, TT_PLAIN)                                         \
    X(OP_GROUPING, 1, LRGroupingOperator, PR_GROUP, TT_LPAREN, "(")                                \
    X(OP_NOT, 2, LRNotOperator, PR_UNARY, TT_UNOP, "no", "not")                                    \
    X(OP_BIT_NOT, 3, LRBitNotOperator, PR_UNARY, TT_UNOP, "bitnot")                                \
    X(OP_POWER, 4, LRPowerOperator, PR_POWER, TT_BINOP, "^")                                       \
    X(OP_THERE_IS, 5, LRThereIsOperator, PR_UNARY, TT_UNOP, "there")                               \
    X(OP_TIMES, 6, LRTimesOperator, PR_PRODUCT, TT_BINOP, "*")                                     \
    X(OP_OVER, 7, LROverOperator, PR_PRODUCT, TT_BINOP, "/")                                       \
    X(OP_DIV, 8, LRDivOperator, PR_PRODUCT, TT_BINOP, "div")                                       \
    X(OP_MOD, 9, LRModOperator, PR_PRODUCT, TT_BINOP, "mod")                                       \
    X(OP_PLUS, 10, LRPlusOperator, PR_SUM, TT_PLUSMINUS, "+")                                      \
    X(OP_MINUS, 11, LRMinusOperator, PR_SUM, TT_PLUSMINUS, "-")                                    \
    X(OP_CONCAT, 12, LRConcatOperator, PR_CONCAT, TT_BINOP, "&")                                   \
    X(OP_CONCAT_SPACE, 13, LRConcatSpaceOperator, PR_CONCAT, TT_BINOP, "&&")                       \
    X(OP_LESS_THAN, 14, LRLessThanOperator, PR_COMPARISON, TT_BINOP, "<")                          \
    X(OP_LESS_EQUAL, 15, LRLessEqualOperator, PR_COMPARISON, TT_BINOP, "<=", "\xB2")               \
    X(OP_GREATER_EQUAL, 16, LRGreaterEqualOperator, PR_COMPARISON, TT_BINOP, ">=", "\xB3")         \
    X(OP_GREATER_THAN, 17, LRGreaterThanOperator, PR_COMPARISON, TT_BINOP, ">")                    \
    X(OP_CONTAINS, 18, LRContainsOperator, PR_COMPARISON, TT_BINOP, "contains")                    \
    X(OP_NOT_EQUAL, 19, LRNotEqualOperator, PR_EQUALITY, TT_BINOP, "<>", "\xAD")                   \
    X(OP_EQUAL, 20, LREqualOperator, PR_EQUALITY, TT_BINOP, "=")                                   \
    X(OP_IS, 21, LRIsOperator, PR_EQUALITY, TT_BINOP, "is")                                        \
    X(OP_BIT_AND, 22, LRBitAndOperator, PR_BIT_AND, TT_BINOP, "bitand")                            \
    X(OP_BIT_XOR, 23, LRBitXorOperator, PR_BIT_XOR, TT_BINOP, "bitxor")                            \
    X(OP_BIT_OR, 24, LRBitOrOperator, PR_BIT_OR, TT_BINOP, "bitor")                                \
    X(OP_AND, 25, LRAndOperator, PR_AND, TT_BINOP, "and")                                          \
    X(OP_OR, 26, LROrOperator, PR_OR, TT_BINOP, "or")

enum LROperatorNumber : uint16_t {
#define LR_OPERATOR_NUMBER(name, number, ...) name = number,
    LR_OPERATORS(LR_OPERATOR_NUMBER)
#undef LR_OPERATOR_NUMBER
};

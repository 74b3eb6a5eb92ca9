// The is operator with its forms (is not, is among, is in, is within, the
// is-a type tests) and the existence test there is.
#pragma once

#include <cstdint>

#include "script/LRExpression.h"
#include "script/LRKeywordLists.h"

class LRChunk;

// Forms of is and there is.
enum LRIsForm : int32_t {
    IF_AMONG = 1,
    IF_NOT_AMONG = 2,
    IF_IS = 3,
    IF_IN = 4,
    IF_IS_NOT = 5,
    IF_NOT_IN = 6,
    IF_WITHIN = 7,
    IF_NOT_WITHIN = 8,
};

class LRIsOperator : public LRExpression {
public:
    // Reads the words after is; answers PS_OPERAND_READ after a type word
    // (the tested operand is then the node's right one).
    LRParseStatus parse(LRScanner &sp, bool the) override;
    LRExecStatus eval(LRExecContext &ctxt) override;
    // is and is not as a condition make no text.
    LRExecStatus evalCondition(LRExecContext &ctxt, bool &value) override;
    // is and is not as a condition: the operands compared.
    LRExecStatus compareCondition(LRExecContext &ctxt, bool &value);

    int32_t form = IF_IS;
    int32_t typeCheck = IT_NONE;
    int32_t chunkType = 0; // the plural chunk word after among

private:
    LRExecStatus evalTypeCheck(LRExecContext &ctxt);
    bool isAmong(LRExecContext &ctxt, LRStringRef whole);
};

class LRThereIsOperator : public LRExpression {
public:
    ~LRThereIsOperator() override;
    // Reads "is", its own operand and answers PS_OPERAND_READ.
    LRParseStatus parse(LRScanner &sp, bool the) override;
    LRExecStatus eval(LRExecContext &ctxt) override;

    int32_t form = IF_IS;
    LRChunk *chunk = nullptr; // an object to look for, owned
    int32_t kind = TK_NONE;
};

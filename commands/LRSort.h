// The sort command: the lines or items of a container or field, or the
// cards of a stack, by their text or a key expression.
#pragma once

#include "script/LRStatement.h"

class LRChunk;
class LRExpression;

class LRSort : public LRStatement {
public:
    ~LRSort() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRParseStatus parseContainer(LRScanner &sp);
    LRExecStatus sortValue(LRExecContext &ctxt);

    LRChunk *container = nullptr;
    LRExpression *key = nullptr;
    int unit = 56;  // 43 cards, 44 marked cards, 57 lines, 58 items, 56 none given
    int order = 11; // 11 ascending, 12 descending
    int type = 7;   // 7 text, 8 numeric, 9 international, 10 dateTime
};

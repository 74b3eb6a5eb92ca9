// The put command: a value into, after or before a container, or into the
// message box.
#pragma once

#include "script/LRStatement.h"

class LRExpression;
class LRChunk;

class LRPut : public LRStatement {
public:
    ~LRPut() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRExpression *source = nullptr;
    LRChunk *dest = nullptr; // null: the message box
    int preposition = 0;     // 0 none, 1 after, 4 before, 7 into
};

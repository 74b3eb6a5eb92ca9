// The put command: a value into, after or before a container, or into the
// message box.
#pragma once

#include "script/LRStatement.h"

class LRExpression;
class LRChunk;
class LRVariableRef;

class LRPut : public LRStatement {
public:
    ~LRPut() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRExpression *source = nullptr;
    LRChunk *dest = nullptr; // null: the message box
    // "into" a variable or an element of one, with no chunk of it: stored
    // straight, as the chunk would store it.
    LRVariableRef *intoVariable = nullptr;
    int preposition = 0;     // 0 none, 1 after, 4 before, 7 into
};

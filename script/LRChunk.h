// The expression node of a chunk phrase. Only a variable as the
// destination of put is here so far.
#pragma once

#include "script/LRExpression.h"

class LRVariableRef;

enum LRChunkSource : int {
    CS_PARTS = 0,
    CS_DESTINATION = 1,
    CS_VARIABLE = 2,
    CS_EXPRESSION = 3,
};

class LRChunk : public LRExpression {
public:
    explicit LRChunk(bool destination) : source(destination ? CS_DESTINATION : CS_PARTS) {}
    ~LRChunk() override;

    LRParseStatus parse(LRScanner &sp, bool the) override;
    LRExecStatus eval(LRExecContext &ctxt) override;
    // Puts the context's value into, after (1) or before (4) the container.
    LRExecStatus set(LRExecContext &ctxt, int preposition);

private:
    LRChunkSource source;
    LRVariableRef *destvar = nullptr;
};

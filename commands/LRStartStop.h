// The start and stop commands (stop also as release): players, background
// editing, moving objects, sound and recording; start using and stop using
// of library stacks parse, and fail when run until library stacks exist.
#pragma once

#include "script/LRStatement.h"

class LRChunk;
class LRExpression;

class LRStart : public LRStatement {
public:
    ~LRStart() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

protected:
    bool stop = false;
    uint32_t kind = 0;

private:
    LRParseStatus parseUsing(LRScanner &sp);
    LRExecStatus execStop(LRExecContext &ctxt);

    LRChunk *object = nullptr;
    LRExpression *stackName = nullptr;
};

class LRStop : public LRStart {
public:
    LRStop() { stop = true; }
};

// The start and stop commands (stop also as release): library stacks
// (start using, stop using, and the library command), players, background
// editing, moving objects, sound and recording.
#pragma once

#include "script/LRStatement.h"

class LRChunk;
class LRExpression;
class LRStack;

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
    LRExecStatus execUsing(LRExecContext &ctxt);
    LRStack *findLibraryStack(LRExecContext &ctxt);

    LRChunk *object = nullptr;
    LRExpression *stackName = nullptr;
};

class LRStop : public LRStart {
public:
    LRStop() { stop = true; }
};

// library stack: start using it.
class LRLibrary : public LRStart {
public:
    LRLibrary() { kind = 7; }
};

// The save command: a stack (its main stack with every substack) written
// to its file, or to a new file name after "as"; and the compact command,
// which compacts a stack's per-card data.
#pragma once

#include "script/LRStatement.h"

class LRChunk;
class LRExpression;

class LRSave : public LRStatement {
public:
    ~LRSave() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRChunk *target = nullptr;
    LRExpression *fileName = nullptr; // null: the stack's own file
};

class LRCompact : public LRStatement {
public:
    ~LRCompact() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRChunk *target = nullptr;
};

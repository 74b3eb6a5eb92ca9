// The edit command, which asks the script editor for an object's script,
// and define and undefine, which are accepted and change nothing.
#pragma once

#include "script/LRStatement.h"

class LRChunk;

class LREdit : public LRStatement {
public:
    ~LREdit() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRChunk *object = nullptr;
};

class LRDefine : public LRStatement {
public:
    ~LRDefine() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

protected:
    uint8_t defining = 1;

private:
    LRChunk *object = nullptr;
};

class LRUndefine : public LRDefine {
public:
    LRUndefine() { defining = 0; }
};

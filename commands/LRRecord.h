// The record command: record sound into a file until stop recording.
#pragma once

#include "script/LRStatement.h"

class LRExpression;

class LRRecord : public LRStatement {
public:
    ~LRRecord() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRExpression *file = nullptr;
};

// The rename command: a file or folder takes a new path.
#pragma once

#include "script/LRStatement.h"

class LRExpression;

class LRRename : public LRStatement {
public:
    ~LRRename() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRExpression *from = nullptr;
    LRExpression *to = nullptr;
};

// The replace command: every occurrence of a text in a container becomes
// another text.
#pragma once

#include "script/LRStatement.h"

class LRChunk;
class LRExpression;

class LRReplace : public LRStatement {
public:
    ~LRReplace() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRExpression *pattern = nullptr;
    LRExpression *replacement = nullptr;
    LRChunk *container = nullptr;
};

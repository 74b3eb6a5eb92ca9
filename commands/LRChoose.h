// The choose command: the current tool, named by tool words or by the
// text of an expression.
#pragma once

#include <cstdint>

#include "script/LRStatement.h"

class LRExpression;

class LRChoose : public LRStatement {
public:
    ~LRChoose() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    uint16_t tool = 0;                 // from the tool words; 0 with an expression
    LRExpression *toolName = nullptr;  // the expression whose text names the tool
};

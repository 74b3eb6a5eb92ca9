// The switch statement: cases that fall through to the next until a break,
// a default, and a switch without a value that takes the first true case.
#pragma once

#include <cstdint>
#include <vector>

#include "script/LRStatement.h"

class LRExpression;

class LRSwitch : public LRStatement {
public:
    ~LRSwitch() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRExpression *value = nullptr;
    std::vector<LRExpression *> caseExpressions;
    LRStatement *statements = nullptr;   // one chain for all cases
    std::vector<int32_t> caseStarts;     // index of each case's first statement
    int32_t defaultStart = -1;
};

// The set command: a global or object property to a value.
#pragma once

#include "script/LRStatement.h"

class LRExpression;
class LRProperty;

class LRSet : public LRStatement {
public:
    ~LRSet() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRProperty *target = nullptr;
    LRExpression *value = nullptr;
};

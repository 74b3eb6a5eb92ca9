// The get command: a value into the handler variable "it".
#pragma once

#include "script/LRStatement.h"

class LRExpression;
class LRVariableRef;

class LRGet : public LRStatement {
public:
    ~LRGet() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRExpression *value = nullptr;
    LRVariableRef *it = nullptr;
};

// The return statement: ends the handler, leaving a value in the result
// and optionally a URL's data in the url result.
#pragma once

#include "script/LRStatement.h"

class LRExpression;
class LRVariableRef;

class LRReturn : public LRStatement {
public:
    ~LRReturn() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRExpression *value = nullptr;
    LRExpression *urlResult = nullptr;       // "with [cachedurl] expression"
    LRVariableRef *urlVariable = nullptr;    // "with [url] variable": emptied afterwards
};

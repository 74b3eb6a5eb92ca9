// Reply and request: the answer to the Apple event being handled, and
// questions to another program or about the current Apple event.
#pragma once

#include "script/LRStatement.h"

class LRExpression;
class LRVariableRef;

class LRReply : public LRStatement {
public:
    ~LRReply() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRExpression *data = nullptr;
    LRExpression *keyword = nullptr;
    bool error = false;
};

class LRRequest : public LRStatement {
public:
    ~LRRequest() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRExpression *expression = nullptr; // the program form's expression
    LRExpression *target = nullptr;     // the program name, or the keyword
    LRVariableRef *it = nullptr;
    int item = 0; // Apple-event form: 2 class, 3 data, 4 id, 6 return id, 7 sender
};

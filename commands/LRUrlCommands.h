// load, unload and post: URL work handed to the scripts' URL handlers
// ("loadURL", "unloadURL", "postURL") of the object whose script runs.
#pragma once

#include "script/LRStatement.h"

class LRExpression;
class LRVariableRef;

class LRLoad : public LRStatement {
public:
    ~LRLoad() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRExpression *url = nullptr;
    LRExpression *message = nullptr; // null: no "with"
};

class LRUnload : public LRStatement {
public:
    ~LRUnload() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRExpression *url = nullptr;
};

class LRPost : public LRStatement {
public:
    ~LRPost() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRExpression *data = nullptr;
    LRExpression *url = nullptr;
    LRVariableRef *it = nullptr;
};

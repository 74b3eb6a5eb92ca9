// The launch command: an application starts, optionally with a document,
// or a document opens in the desktop's application for it.
#pragma once

#include "script/LRStatement.h"

class LRExpression;

class LRLaunch : public LRStatement {
public:
    ~LRLaunch() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRExpression *document = nullptr; // null without "with"
    LRExpression *application = nullptr;
};

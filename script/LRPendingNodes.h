// Stand-ins for commands and functions whose classes are not built yet.
// They parse as a command or function does, so that scripts using them
// load, and fail when run.
#pragma once

#include "script/LRExpression.h"
#include "script/LRStatement.h"

// Reads the rest of its line; running it fails.
class LRPendingCommand : public LRStatement {
public:
    LRParseStatus parse(LRScanner &sp) override;
};

// Reads "of" and one term after "the", or a parenthesised argument list;
// evaluating it fails.
class LRPendingFunction : public LRExpression {
public:
    ~LRPendingFunction() override;
    LRParseStatus parse(LRScanner &sp, bool the) override;

private:
    LRExpression *args[6] = {};
    uint16_t count = 0;
};

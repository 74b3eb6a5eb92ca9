// The statements that leave a loop, a switch, a handler or every running
// handler: exit, next repeat, pass and break.
#pragma once

#include <cstdint>

#include "script/LRStatement.h"

class LRExit : public LRStatement {
public:
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    int32_t status = ES_EXIT_HANDLER; // ES_EXIT_ALL: exit to top
};

class LRNext : public LRStatement {
public:
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;
};

class LRPass : public LRStatement {
public:
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    int32_t toTop = 0;
};

class LRBreak : public LRStatement {
public:
    LRExecStatus exec(LRExecContext &ctxt) override;
};

// Whether the token just read names the handler being compiled.
bool isCompiledHandlerName(const LRScanner &sp);

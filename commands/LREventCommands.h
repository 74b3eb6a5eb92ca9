// Commands that act on the flow of events and time. So far: accept, which
// opens a listening socket; wait, which pauses the handler for a time, until
// or while a condition holds, or for the next event, optionally letting
// messages run; beep.
#pragma once

#include <cstdint>

#include "script/LRStatement.h"

class LRExpression;

class LRAccept : public LRStatement {
public:
    ~LRAccept() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRExpression *port = nullptr;
    LRExpression *message = nullptr;
    uint8_t datagram = 0;
    uint8_t secure = 0;
    uint8_t verify = 0;
};

class LRWait : public LRStatement {
public:
    ~LRWait() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRExecStatus waitForCondition(LRExecContext &ctxt);

    uint16_t form = 2;           // 2 for, 5 until, 6 while
    LRExpression *expression = nullptr;
    uint16_t unit = 211;         // ticks
    bool withMessages = false;
};

class LRBeep : public LRStatement {
public:
    ~LRBeep() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRExpression *count = nullptr;
};

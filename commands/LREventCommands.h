// Commands that act on the flow of events and time. So far: accept, which
// opens a listening socket; wait, which pauses the handler for a time, until
// or while a condition holds, or for the next event, optionally letting
// messages run; move, which glides a control along a path; beep.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/LRRect.h"

#include "script/LRStatement.h"

class LRExpression;
class LRObject;

// The value as a number; false when it fails (notNumber clear) or is no
// number (notNumber set).
bool evalReal(LRExpression *expression, LRExecContext &ctxt, double &out, bool &notNumber);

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
    // One wait of the display for the statement: ES_NORMAL once it ended,
    // else the statement fails (aborted, or a message the wait dispatched
    // nested too deep to run, whose errors are listed first).
    LRExecStatus displayWait(double seconds, bool dispatch, bool anyEvent);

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

class LRChunk;

// Moves a control along a path, or a straight line in a time, waiting for
// the end unless "without waiting".
class LRMove : public LRStatement {
public:
    ~LRMove() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    // The path as text: false (with the error added) when it is no point
    // or point list; an empty path is no error.
    bool readPath(LRExecContext &ctxt, LRObject *object, const std::string &text, std::vector<LRPoint> &path);

    LRChunk *object = nullptr;
    LRExpression *from = nullptr;
    LRExpression *destination = nullptr;
    LRExpression *delay = nullptr;
    uint16_t unit = 211;
    bool relative = false;
    bool messages = true;
    bool waiting = true;
};

// The open, close and kill commands: files, devices and processes opened by
// name into the engine's tables, closed again, and signals sent to
// processes. open and close also cover stacks (open stack is go) and the
// print job and sockets; printing parses and fails when run until it
// exists.
#pragma once

#include <cstdint>
#include <string>

#include "core/LRErrorCodes.h"
#include "script/LRKeywordLists.h"
#include "script/LRStatement.h"

class LRChunk;
class LRExpression;
class LRGo;


// Makes the value text: a number is written in the number format.
void makeText(LRExecContext &value);
// Evaluates a name operand into a text; false (with the code recorded)
// when it does not evaluate.
bool evalName(LRExpression *expression, LRExecContext &ctxt, LRErrorCode code, uint16_t line,
              uint16_t column, std::string &name);
// The optional "secure", or else "datagram" or "datagrams", of open and
// accept.
void parseSocketForm(LRScanner &sp, uint8_t &secure, uint8_t &datagram);
// The optional "with verification" (which keeps the flag) or "without
// verification" (which clears it) of open and accept.
LRParseStatus parseVerification(LRScanner &sp, uint8_t &verify);

class LROpen : public LRStatement {
public:
    ~LROpen() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRParseStatus parseMode(LRScanner &sp);
    LRParseStatus parseWith(LRScanner &sp);
    void openFile(const std::string &path);
    LRExecStatus openSocket(LRExecContext &ctxt, const std::string &socketName);

    LRExpression *name = nullptr;
    LRExpression *message = nullptr;
    uint16_t kind = OT_NONE;
    uint32_t mode = 5;
    uint8_t textMode = 1;
    uint8_t dialog = 0;
    uint8_t datagram = 0;
    LRGo *go = nullptr;
    uint8_t sheet = 0;
    uint8_t secure = 0;
    uint8_t verification = 1;
};

class LRClose : public LRStatement {
public:
    ~LRClose() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    uint16_t kind = OT_STACK;
    LRExpression *name = nullptr;
    LRChunk *stack = nullptr;
};

class LRKill : public LRStatement {
public:
    ~LRKill() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRExecStatus killProcess(uint32_t index, int signal);

    LRExpression *signal = nullptr;
    LRExpression *process = nullptr;
};

// The read, write and seek commands: data moved between scripts and the
// files, devices, processes and sockets that open made, and the standard streams,
// as text (to a terminator, a count of lines, items or words, the end)
// or as big-endian binary numbers; seek repositions an open file.
#pragma once

#include <cstdint>
#include <string>

#include "script/LRStatement.h"

class LRExpression;
class LRTextBuffer;
class LRVariableRef;
struct LRStream;

// How a read ended.
enum LRReadOutcome : int {
    RO_DONE = 0,
    RO_ERROR = 2,
    RO_END = 3,
    RO_TIMED_OUT = 4,
    RO_NO_MEMORY = 5, // the data would not fit in memory
};

class LRRead : public LRStatement {
public:
    ~LRRead() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    // The stream to read and its text flag; false to end the statement
    // with stat.
    bool findSource(LRExecContext &ctxt, LRStream *&stream, int &process, bool &text,
                    LRExecStatus &stat);
    bool positionFile(LRExecContext &ctxt, LRStream *stream, LRExecStatus &stat);
    bool evalTimeout(LRExecContext &ctxt, double &seconds);
    // The count of a for read, rounded (negative counts are 0).
    bool evalCount(LRExecContext &value, uint32_t &count);
    int readUntil(LRStream *stream, int process, uint32_t count, const std::string &terminator,
                  LRTextBuffer &data, bool words, double deadline);
    int readBinaryUnits(LRStream *stream, int process, uint32_t count, LRTextBuffer &data,
                        double deadline, LRExecContext &ctxt);
    // The data read into "it" (line ends converted for a text-mode
    // source), its block taken over where the variable can.
    LRExecStatus putIntoIt(LRExecContext &ctxt, LRTextBuffer &data, bool text);
    LRExecStatus readSocket(LRExecContext &ctxt);

    uint16_t kind = 0;
    LRExpression *name = nullptr;
    uint16_t form = 0;
    LRExpression *condition = nullptr; // the count or the terminator
    uint16_t unit = 1;
    LRExpression *timeout = nullptr;
    uint16_t timeoutUnit = 0;
    LRVariableRef *it = nullptr;
    LRExpression *at = nullptr;        // the position
    LRExpression *message = nullptr;   // the message of a socket read
};

class LRWrite : public LRStatement {
public:
    ~LRWrite() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    bool findDestination(LRExecContext &ctxt, LRStream *&stream, int &process, bool &text,
                         LRExecStatus &stat);
    // 0 written, 2 a write failed, 1 an item is no number.
    int writeData(LRStream *stream, LRStringRef data, LRExecContext &ctxt);
    LRExecStatus writeSocket(LRExecContext &ctxt);

    LRExpression *data = nullptr;
    uint16_t kind = 0;
    LRExpression *name = nullptr;
    uint16_t unit = 1;
    LRExpression *at = nullptr;
    bool message = false;
};

class LRSeek : public LRStatement {
public:
    ~LRSeek() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    uint16_t way = 0;
    LRExpression *position = nullptr;
    LRExpression *file = nullptr;
};

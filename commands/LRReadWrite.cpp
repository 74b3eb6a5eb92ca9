/*
 * Parses and runs the script commands that read from, write to and position files, drivers,
 * processes, sockets and the standard streams. A command's parse fills in operand expressions that
 * its exec then evaluates, so exec relies on a parse that succeeded. A read finds its source,
 * gathers bytes in one LRTextBuffer until a count, terminator, end or deadline, and hands that
 * buffer to the "it" variable; sockets take their own path. What goes wrong on a stream during a
 * read or write is told as text in LRresult with normal status, while an operand that does not
 * evaluate gives ES_ERROR. Stream flags link the commands: a file write sets SF_WRITTEN, and a
 * later read or seek clears it.
 */
#include "commands/LRReadWrite.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <unistd.h>

#include "commands/LROpenClose.h"
#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRNumbers.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRKeywordLists.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"
#include "script/LRVariableRef.h"
#include "system/LRBinary.h"
#include "system/LRProcess.h"
#include "system/LRSocket.h"
#include "system/LRStream.h"
#include "system/LRStreamTables.h"
#include "system/LRSystem.h"

namespace {

// The forms of read.
constexpr uint16_t kFormFor = 2;
constexpr uint16_t kFormUntil = 5;
// This form has neither count nor terminator. readSocket accepts it; for other sources exec ends
// with E_READ_FORM.
constexpr uint16_t kFormWith = 7;


// As the first byte of a terminator it asks for everything to the end; in data written to a
// text-mode process it closes that process's input.
constexpr char kEndOfText = 4; // the eof constant

// Bytes asked for at once when reading to the end, and between two looks
// at the clock while a source keeps sending.
constexpr uint32_t kReadBlock = 65536;
// Sixteen full blocks: 16 * 65536 = 1048576 bytes.
constexpr size_t kClockBytes = 1 << 20;

void setResult(const char *text)
{
    LRresult->setText(LRStringRef(text));
}

// The target kind after "from" or "to".
LRParseStatus parseTarget(LRScanner &sp, uint16_t &kind, LRErrorCode nothing, LRErrorCode notTarget)
{
    LRCharClass cls;
    if (sp.next(cls) != PS_NORMAL)
        return parseFailure(nothing, sp);
    const LRKeyword *kw;
    if (sp.lookup(KT_OPENTARGETS, kw) != PS_NORMAL)
        return parseFailure(notTarget, sp);
    // Set only once the word is known to be a target, so a failed parse leaves the caller's kind
    // as it was.
    kind = kw->which;
    return PS_NORMAL;
}

// "message", "msg" or "box" before a message expression.
void skipMessageBox(LRScanner &sp)
{
    // The words are tried in turn, so at most one is skipped. Finding none is no error: the
    // message expression may follow directly.
    if (!LRStatement::skipWord(sp, "message") && !LRStatement::skipWord(sp, "msg"))
        LRStatement::skipWord(sp, "box");
}

bool isEndWord(const LRExecContext &value)
{
    // The caller must have run makeText first. The length is tested before the first byte, since
    // an empty text has none. A text that merely begins with byte 4 counts as the end too.
    LRStringRef t = value.text;
    return (t.length > 0 && t.ptr[0] == kEndOfText) ||
           (t.length == 3 && strncasecmp(t.ptr, "eof", 3) == 0);
}

// The unit's size in bytes (1 for the units read as characters).
uint32_t unitSize(uint16_t unit)
{
    // The default also covers U_INT1 and U_UINT1, so a size of 1 does not tell numbers from
    // characters; readBinaryUnits tests those two by name.
    switch (unit) {
    case U_INT2: case U_UINT2: return 2;
    case U_INT4: case U_UINT4: case U_REAL4: return 4;
    case U_INT8: case U_UINT8: case U_REAL8: return 8;
    default: return 1;
    }
}

bool isWhite(char c)
{
    // Six ASCII bytes compared directly: the answer does not vary with the locale, and a char with
    // a negative value can be passed, which isspace does not allow.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

uint64_t bigEndian(const unsigned char *p, uint32_t n)
{
    // Shifting builds the value from the most significant byte down, whatever the byte order of
    // the machine: bytes 01 02 give (1 << 8) | 2 = 258. n may be at most 8.
    uint64_t v = 0;
    for (uint32_t i = 0; i < n; i++)
        v = (v << 8) | p[i];
    return v;
}

// The binary values as comma-separated text.
void formatUnits(std::string_view bytes, uint16_t unit, LRExecContext &ctxt, std::string &text)
{
    uint32_t size = unitSize(unit);
    const unsigned char *p = reinterpret_cast<const unsigned char *>(bytes.data());
    // The largest double takes 309 digits before the point with %f, besides the sign and decimals.
    // Longer text is cut by snprintf and again by the append below.
    char number[400];
    // Only whole units are formatted: 5 bytes of a 2-byte unit give two numbers, and the last byte
    // is dropped.
    for (size_t at = 0; at + size <= bytes.size(); at += size) {
        uint64_t v = bigEndian(p + at, size);
        int n = 0;
        switch (unit) {
        // The narrowing cast brings the sign back: byte FF is 255 in v and prints as -1 here,
        // while U_UINT1 goes to the default case and prints 255.
        case U_INT1: n = snprintf(number, sizeof number, "%d", int(int8_t(v))); break;
        case U_INT2: n = snprintf(number, sizeof number, "%d", int(int16_t(v))); break;
        case U_INT4: n = snprintf(number, sizeof number, "%d", int(int32_t(v))); break;
        case U_INT8: n = snprintf(number, sizeof number, "%lld", (long long)int64_t(v)); break;
        case U_REAL4:
        case U_REAL8: {
            double x;
            if (unit == U_REAL4) {
                // The bits are copied into the float, not converted as a number: 0x3F800000
                // becomes 1.0, where a cast would give 1065353216.
                uint32_t bits = uint32_t(v);
                float f;
                memcpy(&f, &bits, 4);
                x = f;
            } else {
                memcpy(&x, &v, 8);
            }
            n = snprintf(number, sizeof number, "%0*.*f", int(ctxt.numberWidth), int(ctxt.maxDecimals), x);
            // snprintf returns the length it wanted, not what it stored. Trimming a number that
            // did not fit would reach past the array, so it is skipped.
            if (n > 0 && n < int(sizeof number))
                n = int(trimTrailingZeros(number, uint32_t(n), ctxt.maxDecimals, ctxt.minDecimals));
            break;
        }
        default: n = snprintf(number, sizeof number, "%llu", (unsigned long long)v); break;
        }
        // The comma goes in front of a number once there is text, so none leads or trails. This
        // relies on the caller passing an empty string.
        if (!text.empty())
            text += ',';
        if (n > 0)
            text.append(number, size_t(n < int(sizeof number) ? n : int(sizeof number) - 1));
    }
}

// Clears what a pipe or terminal reported, so that it can be read again.
void clearStreamState(LRStream *stream)
{
    // A stream may have no FILE behind it, and then there are no stdio flags to clear.
    if (stream != nullptr && stream->file != nullptr)
        clearerr(stream->file);
}

// After a short read: whether to wait for more (the source is a process
// still running, or a stream with nothing waiting yet), and the outcome
// when not.
enum LRShortRead { SR_WAIT, SR_END, SR_ERROR };

LRShortRead afterShortRead(LRStream *stream, int process, int status)
{
    if (process >= 0) {
        // A running process may still write, so even an end of data from it is only a pause.
        if (processIsRunning(uint32_t(process)))
            return SR_WAIT;
        // An ended process: what it wrote before it ended is still there.
        return status == 3 ? SR_END : SR_WAIT;
    }
    if (status == 3)
        return SR_END;
    // errno must still be the one the failed read left, so nothing that could change it may come
    // between that read and this test. EAGAIN and EWOULDBLOCK mean that no data is waiting yet,
    // EINTR that a signal cut the call short.
    bool again = stream->file != nullptr && ferror(stream->file) &&
                 (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
    return again ? SR_WAIT : SR_ERROR;
}

// The stream of the open file, driver or process the name designates:
// its input for reading, its output for writing. False with the result
// set when there is none ("file is not open for read" and the like), or
// with stat ES_ERROR when the name does not evaluate.
bool findNamedStream(LRExpression *name, LRExecContext &ctxt, uint16_t kind, bool reading,
                     LRErrorCode code, uint16_t line, uint16_t column, LRStream *&stream,
                     int &process, bool &text, LRExecStatus &stat)
{
    std::string path;
    if (!evalName(name, ctxt, code, line, column, path)) {
        stat = ES_ERROR;
        return false;
    }
    bool isProcess = kind == OT_PROCESS;
    uint32_t index;
    bool found = isProcess ? findProcess(path.c_str(), index) : findOpenFile(path.c_str(), index);
    const LRStreamEntry *entry = found ? (isProcess ? &LRprocesses[index] : &LRfiles[index]) : nullptr;
    // An entry opened only in the other direction has a null stream here and is then reported just
    // like one that is not open at all.
    stream = entry == nullptr ? nullptr : reading ? entry->input : entry->output;
    if (stream == nullptr) {
        static const char *const kNotOpen[2][2] = {
            {"file is not open for write", "file is not open for read"},
            {"process is not open for write", "process is not open for read"}};
        // The two flags pick the text: a write to a process takes [1][0]. stat keeps the ES_NORMAL
        // its callers set beforehand, so the script goes on and can look at the result.
        setResult(kNotOpen[isProcess][reading]);
        return false;
    }
    text = entry->textMode != 0;
    // Written only for a process. Callers preset -1, and later code takes process >= 0 to mean
    // that the stream belongs to one.
    if (isProcess)
        process = int(index);
    return true;
}

// The open socket the name designates; false with "socket is not open"
// in the result when there is none, or with stat ES_ERROR when the name
// does not evaluate.
bool findNamedSocket(LRExpression *name, LRExecContext &ctxt, LRErrorCode code, uint16_t line,
                     uint16_t column, uint32_t &index, LRExecStatus &stat)
{
    std::string socketName;
    // Failure is assumed until the name has evaluated. After that, a missing socket is told only
    // in the result, with normal status.
    stat = ES_ERROR;
    if (!evalName(name, ctxt, code, line, column, socketName))
        return false;
    stat = ES_NORMAL;
    if (findSocket(socketName, index))
        return true;
    setResult("socket is not open");
    return false;
}

// Positions the stream at the position the operand gives: the end for
// eof, from the end for a negative number, else that number less base
// from the start. False when the operand does not evaluate (stat
// ES_ERROR) or the positioning failed ("error seeking in file").
bool positionStream(LRExpression *at, LRExecContext &ctxt, LRStream *stream, int64_t base,
                    LRErrorCode code, uint16_t line, uint16_t column, LRExecStatus &stat)
{
    LRExecContext value(ctxt);
    if (at->eval(value) != ES_NORMAL) {
        LRexecerrors->addAt(code, line, column);
        stat = ES_ERROR;
        return false;
    }
    makeText(value);
    int moved;
    int32_t n;
    // The end word is looked for before the number, since "eof" is not one. For numbers, a read
    // (base 1) at 1 goes to offset 0 and a write (base 0) at 0 goes there too; -10 means ten bytes
    // before the end for both.
    if (isEndWord(value))
        moved = seekStreamFromEnd(stream, 0);
    else if (!value.getInt(n, line, column, code))
        moved = 2;
    else
        moved = n < 0 ? seekStreamFromEnd(stream, n) : seekStreamTo(stream, int64_t(n) - base);
    if (moved != 0) {
        setResult("error seeking in file");
        stat = ES_NORMAL;
        return false;
    }
    return true;
}

} // namespace

LRRead::~LRRead()
{
    // The command owns these operands. Deleting a null pointer does nothing, so operands a form
    // leaves out need no test.
    delete name;
    delete condition;
    delete timeout;
    delete it;
    delete at;
    delete message;
}

// Takes the clauses in a fixed order: from, target, name, at, then for, until or with, and after
// for or until an optional timeout and message. Each optional clause is tried once, at its place.
LRParseStatus LRRead::parse(LRScanner &sp)
{
    setPosition(sp);
    if (sp.skipToken(KT_MAIN, TT_FROM, PT_FROM) != PS_NORMAL)
        return fail(E_READ_NO_FROM, sp);
    if (parseTarget(sp, kind, E_READ_NOTHING, E_READ_NOT_TARGET) != PS_NORMAL)
        return PS_ERROR;
    if (kind != OT_STDIN && sp.parseExpression(false, true, name) != PS_NORMAL)
        return fail(E_READ_BAD_NAME, sp);
    // The clause is optional, but once "at" is there an expression must follow. It is accepted
    // after any target; findSource uses it for files and drivers.
    if (sp.skipToken(KT_MAIN, TT_PREP, PT_AT) == PS_NORMAL &&
        sp.parseExpression(false, true, at) != PS_NORMAL)
        return fail(E_READ_BAD_AT, sp);
    LRCharClass cls;
    if (sp.next(cls) != PS_NORMAL)
        return fail(E_READ_NO_FORM, sp);
    const LRKeyword *kw;
    if (sp.lookup(KT_REPEAT, kw) != PS_NORMAL)
        return fail(E_READ_NOT_FORM, sp);
    form = kw->which;
    // A read with just a message ends here: no count, unit or timeout can follow.
    if (form == kFormWith) {
        skipMessageBox(sp);
        if (sp.parseExpression(false, true, message) != PS_NORMAL)
            return fail(E_READ_BAD_MESSAGE, sp);
        return getItVariable(sp, it);
    }
    // Leaves condition null. For until, that becomes an empty terminator, which takes what is
    // there now without waiting; for a count, evalCount rejects it.
    if (skipWord(sp, "no") || skipWord(sp, "not")) {
        sp.skipToken(KT_MISC, TT_CHUNK, MISC_MESSAGE_WORD);
    } else {
        if (sp.parseExpression(false, true, condition) != PS_NORMAL)
            return fail(E_READ_BAD_COUNT, sp);
        // The unit is optional. A word that is no unit may open the next clause, such as the
        // timeout, so it is put back and unit keeps its preset value.
        if (form == kFormFor && sp.next(cls) == PS_NORMAL) {
            if (sp.lookup(KT_UNITS, kw) == PS_NORMAL)
                unit = kw->which;
            else
                sp.backup();
        }
    }
    if (parseDelay(sp, timeout, timeoutUnit) != PS_NORMAL)
        return fail(E_READ_BAD_TIMEOUT, sp);
    if (skipWord(sp, "with")) {
        skipMessageBox(sp);
        if (sp.parseExpression(false, true, message) != PS_NORMAL)
            return fail(E_READ_BAD_MESSAGE, sp);
    }
    return getItVariable(sp, it);
}

bool LRRead::evalTimeout(LRExecContext &ctxt, double &seconds)
{
    // About 136 years, given when the script sets no limit. exec then uses HUGE_VAL as the
    // deadline and leaves this number aside.
    seconds = 4294967295.0;
    if (timeout == nullptr)
        return true;
    LRExecContext value(ctxt);
    if (timeout->eval(value) != ES_NORMAL) {
        LRexecerrors->addAt(E_READ_TIMEOUT, line, column);
        return false;
    }
    if (!value.getReal(seconds, line, column, E_READ_TIMEOUT_NOT_NUMBER))
        return false;
    // Two units are scaled to seconds and others are taken as they are: 500 with the first gives
    // 0.5, and 120 with the second gives 2.
    if (timeoutUnit == 118)
        seconds /= 1000.0;
    else if (timeoutUnit == 211)
        seconds /= 60.0;
    return true;
}

bool LRRead::evalCount(LRExecContext &value, uint32_t &count)
{
    double n = 0;
    if (condition == nullptr || condition->eval(value) != ES_NORMAL ||
        !value.getReal(n, line, column, E_READ_COUNT)) {
        // Only a missing operand is reported here; getReal was given the error code to report
        // with.
        if (condition == nullptr)
            LRexecerrors->addAt(E_READ_COUNT, line, column);
        return false;
    }
    // Rounded to the nearest whole number, then limited before the cast, because converting a
    // double outside the range of uint32_t is undefined: 2.5 gives 3, -1 gives 0 and 5e9 gives
    // 4294967295.
    n = std::floor(n + 0.5);
    count = n < 0 ? 0 : n > 4294967295.0 ? 4294967295u : uint32_t(n);
    return true;
}

bool LRRead::positionFile(LRExecContext &ctxt, LRStream *stream, LRExecStatus &stat)
{
    if (at == nullptr) {
        // Without a position the read carries on where the stream stands. stdio demands a flush or
        // a positioning between writing and then reading the same stream, and this flag says that
        // one is due.
        if (stream->flags & LRStream::SF_WRITTEN) {
            stream->flags &= uint16_t(~LRStream::SF_WRITTEN);
            syncStream(stream);
        }
        return true;
    }
    // The positioning below separates the write from the read by itself, so no sync is needed
    // here.
    stream->flags &= uint16_t(~LRStream::SF_WRITTEN);
    // Read positions count from 1.
    return positionStream(at, ctxt, stream, 1, E_READ_AT, line, column, stat);
}

bool LRRead::findSource(LRExecContext &ctxt, LRStream *&stream, int &process, bool &text,
                        LRExecStatus &stat)
{
    // These presets hold for standard input: no process to wait for, no line-end conversion, and
    // normal status if the read ends early.
    stat = ES_NORMAL;
    process = -1;
    text = false;
    switch (kind) {
    case OT_STDIN:
        // Unless LRnoui is set, a terminal is not read at all: the command ends at once with "eof"
        // and an empty variable instead of blocking the program.
        if (!LRnoui && isatty(STDIN_FILENO)) {
            setResult("eof");
            it->clear();
            return false;
        }
        stream = LRstdinstream;
        return true;
    case OT_FILE:
    case OT_DRIVER:
        // The stream is only valid once it has been found, so positioning comes second. If either
        // fails, exec returns before anything is stored in "it".
        return findNamedStream(name, ctxt, kind, true, E_STREAM_NAME, line, column, stream,
                               process, text, stat) &&
               positionFile(ctxt, stream, stat);
    case OT_PROCESS:
        return findNamedStream(name, ctxt, kind, true, E_STREAM_NAME, line, column, stream,
                               process, text, stat);
    default:
        return false; // nothing to read from: "it" is left alone
    }
}

// Reads in one of three ways: blocks for an empty or end terminator, single bytes for words, or up
// to the terminator's last byte. A successful read goes round again; a short one falls to the
// shared code at the bottom of the loop, which ends the read or waits. A count of 0 sets no limit,
// so a caller that wants nothing must not come here.
int LRRead::readUntil(LRStream *stream, int process, uint32_t count, const std::string &terminator,
                      LRTextBuffer &data, bool words, double deadline)
{
    bool toEnd = !terminator.empty() && terminator[0] == kEndOfText;
    bool lineEnd = terminator == "\n";
    char last = terminator.empty() ? '\0' : terminator.back();
    // For lines a carriage return stops the reading as well. Otherwise this repeats the last byte,
    // leaving a single one to stop at.
    char also = lineEnd ? '\r' : last;
    uint32_t matches = 0;
    bool inWord = false;
    int fd = stream->file != nullptr ? fileno(stream->file) : -1;
    // A source that never pauses still ends at the time limit: the clock is
    // read after every block of bytes.
    size_t sinceClock = 0;
    while (count == 0 || matches < count) {
        // push in the word branch returns nothing that is checked there, so a full buffer is
        // noticed here on the next turn.
        if (data.failed())
            return RO_NO_MEMORY;
        if (sinceClock >= kClockBytes) {
            sinceClock = 0;
            if (deadline != HUGE_VAL && updateCurrentTime() >= deadline)
                return RO_TIMED_OUT;
        }
        int status;
        size_t before = data.size();
        if (toEnd || terminator.empty()) {
            // n is first the space granted, which may be less than asked, and after readStream the
            // number of bytes that came. Committing it before looking at the status keeps what a
            // short read did deliver.
            uint32_t n = uint32_t(data.reserveUpTo(kReadBlock));
            if (n == 0)
                return RO_NO_MEMORY;
            status = readStream(data.room(), 1, n, stream);
            data.commit(n);
            sinceClock += n;
            if (status == 0)
                continue;
        } else if (words) {
            char c;
            uint32_t n = 1;
            status = readStream(&c, 1, n, stream);
            sinceClock++;
            if (status == 0) {
                // White space before a word is dropped, and the one byte that ends it is kept and
                // counted. Two words from "  ab  cd " give "ab cd ". A word cut off by the end of
                // the data stays in the buffer uncounted.
                if (!isWhite(c)) {
                    inWord = true;
                    data.push(c);
                } else if (inWord) {
                    inWord = false;
                    data.push(c);
                    matches++;
                }
                continue;
            }
        } else {
            // This stops at each byte equal to the terminator's last one, which need not be a full
            // match. With "END" it stops at every D, and the comparison below counts only data
            // that ends in all three letters; otherwise reading goes on in the same buffer.
            status = readStreamUntil(stream, last, also, data);
            sinceClock += data.size() - before;
            if (data.failed())
                return RO_NO_MEMORY;
            if (status == 0) {
                if (lineEnd && data.back() == '\r') {
                    // A carriage return ends the line; a line feed after it
                    // is consumed with it and left out of the data.
                    char c;
                    uint32_t n = 1;
                    if (readStream(&c, 1, n, stream) == 0 && c != '\n')
                        unreadStreamByte(stream, c);
                    // The look ahead may have met the end or an empty pipe. Clearing that leaves
                    // it to the next read, if there is one, so that a complete line is not
                    // reported as an end.
                    clearStreamState(stream);
                    matches++;
                } else if (data.size() >= terminator.size() &&
                           memcmp(data.data() + data.size() - terminator.size(), terminator.data(),
                                  terminator.size()) == 0) {
                    matches++;
                }
                continue;
            }
        }
        // An interrupt ends the read before the waiting below, which could otherwise go on to the
        // deadline.
        if (status == 2 && LRinterrupt)
            return RO_ERROR;
        // An empty terminator asks only for what is there now, so the first short read finishes
        // it.
        if (terminator.empty() && !toEnd)
            return RO_END;
        LRShortRead next = afterShortRead(stream, process, status);
        if (next == SR_END)
            return RO_END;
        if (next == SR_ERROR)
            return RO_ERROR;
        clearStreamState(stream);
        // The clock is read just below, so the count of bytes since the last look starts over.
        sinceClock = 0;
        double now = updateCurrentTime();
        if (now >= deadline)
            return RO_TIMED_OUT;
        // Waits a quarter of a second at most, so that a process that has ended or a passed
        // deadline is noticed soon. With 0.1 seconds left it waits only 0.1.
        double pause = deadline - now < 0.25 ? deadline - now : 0.25;
        if (!waitForPipe(fd, pause)) {
            LRexecerrors->addAt(E_READ_INTERRUPTED, line, column);
            return RO_ERROR;
        }
    }
    // The push that completed the last word may have failed just as the count was reached, after
    // the test at the top of the loop.
    return data.failed() ? RO_NO_MEMORY : RO_DONE;
}

int LRRead::readBinaryUnits(LRStream *stream, int process, uint32_t count, LRTextBuffer &data,
                            double deadline, LRExecContext &ctxt)
{
    // Worked out in 64 bits: 4294967295 units of 8 bytes would overflow 32.
    uint64_t wanted = uint64_t(count) * unitSize(unit);
    // Units read as characters go straight into data. Numbers, including the one-byte ones, are
    // gathered in a buffer of their own, since their text replaces the bytes.
    bool raw = unitSize(unit) == 1 && unit != U_INT1 && unit != U_UINT1;
    LRTextBuffer units;
    LRTextBuffer &bytes = raw ? data : units;
    int fd = stream->file != nullptr ? fileno(stream->file) : -1;
    int outcome = RO_DONE;
    while (bytes.size() < wanted) {
        uint64_t left = wanted - bytes.size();
        // Never asks for more than is left, so bytes after the last wanted unit stay in the stream
        // for the next read.
        uint32_t n = uint32_t(bytes.reserveUpTo(left < kReadBlock ? size_t(left) : kReadBlock));
        if (n == 0) {
            outcome = RO_NO_MEMORY;
            break;
        }
        int status = readStream(bytes.room(), 1, n, stream);
        bytes.commit(n);
        if (status == 0) {
            if (deadline != HUGE_VAL && updateCurrentTime() >= deadline) {
                outcome = RO_TIMED_OUT;
                break;
            }
            continue;
        }
        if (status == 2 && LRinterrupt) {
            outcome = RO_ERROR;
            break;
        }
        LRShortRead next = afterShortRead(stream, process, status);
        if (next != SR_WAIT) {
            outcome = next == SR_END ? RO_END : RO_ERROR;
            break;
        }
        clearStreamState(stream);
        double now = updateCurrentTime();
        if (now >= deadline) {
            outcome = RO_TIMED_OUT;
            break;
        }
        if (!waitForPipe(fd, deadline - now < 0.25 ? deadline - now : 0.25)) {
            LRexecerrors->addAt(E_READ_INTERRUPTED, line, column);
            outcome = RO_ERROR;
            break;
        }
    }
    if (raw)
        return outcome;
    // Reached after a timeout, error or end as well: the whole units that did arrive are still
    // turned into text, and the outcome is passed on unless that text cannot be stored.
    std::string formatted;
    // An empty buffer may have no block, so an empty string stands in for the null pointer.
    formatUnits(std::string_view(units.data() ? units.data() : "", units.size()), unit, ctxt, formatted);
    return data.append(formatted.data(), formatted.size()) ? outcome : RO_NO_MEMORY;
}

LRExecStatus LRRead::exec(LRExecContext &ctxt)
{
    double seconds;
    // Evaluated before the result is cleared, so a bad timeout leaves the previous result in
    // place.
    if (!evalTimeout(ctxt, seconds))
        return ES_ERROR;
    LRresult->clear(false);
    if (kind == OT_SOCKET)
        return readSocket(ctxt);
    LRStream *stream = nullptr;
    int process;
    bool text;
    LRExecStatus stat;
    if (!findSource(ctxt, stream, process, text, stat))
        return stat;
    // Without a timeout the clock is never read.
    double deadline = timeout == nullptr ? HUGE_VAL : updateCurrentTime() + seconds;
    LRTextBuffer data;
    int outcome;
    LRExecContext value(ctxt);
    if (form == kFormFor) {
        uint32_t count;
        if (!evalCount(value, count))
            return ES_ERROR;
        // Caught here because readUntil takes a count of 0 as no limit and would read on to the
        // end.
        if (count == 0)
            outcome = RO_DONE;
        else if (unit == U_ITEM)
            outcome = readUntil(stream, process, count, ",", data, false, deadline);
        else if (unit == U_LINE)
            outcome = readUntil(stream, process, count, "\n", data, false, deadline);
        else if (unit == U_WORD)
            outcome = readUntil(stream, process, count, " ", data, true, deadline);
        else
            outcome = readBinaryUnits(stream, process, count, data, deadline, ctxt);
    } else if (form == kFormUntil) {
        std::string terminator;
        if (condition != nullptr) {
            if (condition->eval(value) != ES_NORMAL) {
                LRexecerrors->addAt(E_READ_TERMINATOR, line, column);
                return ES_ERROR;
            }
            makeText(value);
            terminator.assign(value.text.view());
        }
        // A file read to its end needs no waiting or deadline and is taken in one call. Processes
        // and standard input can pause, so they go through readUntil.
        if (!terminator.empty() && terminator[0] == kEndOfText && process < 0 && kind != OT_STDIN) {
            int read = readStreamToEnd(stream, data);
            // A failed buffer outranks the read's own status. Reading everything counts as RO_END,
            // so the script finds "eof" in the result even on success.
            outcome = data.failed() ? RO_NO_MEMORY : read == 0 ? RO_END : RO_ERROR;
        } else {
            outcome = readUntil(stream, process, 1, terminator, data, false, deadline);
        }
    } else {
        LRexecerrors->addAt(E_READ_FORM, line, column);
        return ES_ERROR;
    }
    // No outcome stops the command: it only chooses the text in the result, and the bytes gathered
    // before an error or timeout are stored all the same.
    switch (outcome) {
    case RO_ERROR: setResult("error reading file"); break;
    case RO_END: setResult("eof"); break;
    case RO_TIMED_OUT: setResult("timed out"); break;
    case RO_NO_MEMORY: setResult("out of memory"); break;
    default: LRresult->clear(false); break;
    }
    // A read that cannot grow further (memory, or the longest value) gives
    // what it read.
    return putIntoIt(ctxt, data, text);
}

LRExecStatus LRRead::putIntoIt(LRExecContext &ctxt, LRTextBuffer &data, bool text)
{
    // Must happen while the buffer still owns the bytes: the conversion works in place and the
    // size it returns becomes the new one. Afterwards only the block is left to pass on.
    if (text && !data.empty())
        data.setSize(crlfToLfBytes(data.data(), data.size()));
    uint32_t capacity, length;
    // From here the block belongs to this method until takeText or adoptBuffer takes it over; a
    // return in between would leak it.
    char *block = data.release(capacity, length);
    // The block read into becomes the variable's value without a copy.
    if (it->takeText(block, capacity, length))
        return ES_NORMAL;
    // The variable did not take the block, so a value adopts it and is stored by the ordinary set.
    LRExecContext result(ctxt);
    result.adoptBuffer(block, capacity, length);
    return it->set(result, false);
}

LRExecStatus LRRead::readSocket(LRExecContext &ctxt)
{
    uint32_t index;
    LRExecStatus stat;
    if (!findNamedSocket(name, ctxt, E_STREAM_NAME, line, column, index, stat))
        return stat;
    std::string messageText;
    if (message != nullptr && !evalName(message, ctxt, E_STREAM_OPERAND, line, column, messageText))
        return ES_ERROR;
    uint32_t count = 0;
    std::string until;
    // Kept apart from the text, because a terminator that evaluates to empty is still passed as
    // one, while "until no message" passes none.
    bool hasUntil = false;
    LRExecContext value(ctxt);
    if (form == kFormFor) {
        if (!evalCount(value, count))
            return ES_ERROR;
        // Items, lines and words are counted by their terminator. For other units this is null,
        // and the count goes to the socket alone.
        const char *terminator = unit == U_ITEM ? "," : unit == U_LINE ? "\n" : unit == U_WORD ? " " : nullptr;
        hasUntil = terminator != nullptr;
        if (hasUntil)
            until = terminator;
    } else if (condition != nullptr) {
        if (condition->eval(value) != ES_NORMAL) {
            LRexecerrors->addAt(E_READ_TERMINATOR, line, column);
            return ES_ERROR;
        }
        makeText(value);
        until.assign(value.text.view());
        hasUntil = true;
    }
    // The socket may be gone once the read has waited: it is looked up
    // again by index only before.
    LRExecContext data(ctxt);
    LRsockets[index]->read(data, count, hasUntil ? &until : nullptr,
                           message != nullptr ? &messageText : nullptr);
    // With a message, nothing is stored here and the variable keeps its value.
    if (message != nullptr)
        return ES_NORMAL;
    return it->set(data, false);
}

LRWrite::~LRWrite()
{
    delete data;
    delete name;
    delete at;
}

// Takes the data, "to", the target and its name, then either a position or a message, and last an
// optional unit.
LRParseStatus LRWrite::parse(LRScanner &sp)
{
    setPosition(sp);
    if (sp.parseExpression(false, true, data) != PS_NORMAL)
        return fail(E_WRITE_BAD_DATA, sp);
    LRCharClass cls;
    const LRKeyword *kw;
    if (sp.next(cls) != PS_NORMAL || sp.lookup(KT_MAIN, kw) != PS_NORMAL || kw->type != TT_TO)
        return fail(E_WRITE_NO_TO, sp);
    if (parseTarget(sp, kind, E_WRITE_NOTHING, E_WRITE_NOT_TARGET) != PS_NORMAL)
        return PS_ERROR;
    if (kind != OT_STDOUT && kind != OT_STDERR && sp.parseExpression(false, true, name) != PS_NORMAL)
        return fail(E_WRITE_BAD_NAME, sp);
    if (sp.skipToken(KT_MAIN, TT_PREP, PT_AT) == PS_NORMAL) {
        if (sp.parseExpression(false, true, at) != PS_NORMAL)
            return fail(E_WRITE_BAD_AT, sp);
    } else if (skipWord(sp, "with")) {
        skipMessageBox(sp);
        // From here on "at" holds the message expression, not a position. findDestination and
        // writeSocket look at this flag before using it.
        message = true;
        if (sp.parseExpression(false, true, at) != PS_NORMAL)
            return fail(E_WRITE_BAD_AT, sp);
    }
    if (sp.next(cls) == PS_NORMAL) {
        // The word before a unit may be any keyword whose type lies between TT_PREP and TT_FROM,
        // so the test depends on the order of those types in their enumeration.
        if (sp.lookup(KT_MAIN, kw) == PS_NORMAL && kw->type >= TT_PREP && kw->type <= TT_FROM) {
            if (sp.next(cls) == PS_NORMAL && sp.lookup(KT_UNITS, kw) == PS_NORMAL)
                unit = kw->which;
            else
                sp.backup();
        } else {
            sp.backup();
        }
    }
    return PS_NORMAL;
}

bool LRWrite::findDestination(LRExecContext &ctxt, LRStream *&stream, int &process, bool &text,
                              LRExecStatus &stat)
{
    // Presets for the standard streams. An unknown target returns false with this normal status,
    // so the write quietly does nothing.
    stat = ES_NORMAL;
    process = -1;
    text = false;
    switch (kind) {
    case OT_STDOUT:
        stream = LRstdoutstream;
        return true;
    case OT_STDERR:
        stream = LRstderrstream;
        return true;
    case OT_FILE:
    case OT_DRIVER:
        if (!findNamedStream(name, ctxt, kind, false, E_STREAM_OPERAND, line, column, stream,
                             process, text, stat))
            return false;
        // With a message, "at" is no position and must not be used to seek; the write then goes
        // where the stream stands.
        if (at == nullptr || message)
            return true;
        // Write positions count from 0; what lies after the place written
        // stays when the file closes.
        stream->flags |= LRStream::SF_KEEP_LENGTH;
        return positionStream(at, ctxt, stream, 0, E_STREAM_OPERAND, line, column, stat);
    case OT_PROCESS:
        return findNamedStream(name, ctxt, kind, false, E_STREAM_OPERAND, line, column, stream,
                               process, text, stat);
    default:
        return false; // nothing to write to
    }
}

namespace {

int writeBigEndian(uint64_t v, uint32_t size, LRStream *stream)
{
    unsigned char bytes[8];
    // Fills the array from the end, lowest byte last: 258 in two bytes gives 01 02. Bits of v
    // above the size are dropped. The test before the decrement lets the unsigned index stop at 0
    // without wrapping.
    for (uint32_t i = size; i-- > 0;) {
        bytes[i] = uint8_t(v);
        v >>= 8;
    }
    return writeStream(bytes, 1, size, stream);
}

// A number as the integer the unit holds: out-of-range values wrap as
// they do in the unit's bits.
uint64_t integerBits(double x)
{
    // Converting a double that does not fit the integer type is undefined, so values from 2^63 up
    // go through the unsigned type, and those from 2^64 up become all ones.
    if (x >= 9223372036854775808.0)
        return x >= 18446744073709551616.0 ? ~uint64_t(0) : uint64_t(x);
    if (x <= -9223372036854775808.0)
        return uint64_t(1) << 63;
    // Fractions are cut toward zero: 2.9 gives 2. The caller keeps only the low bytes, so in a
    // 2-byte unit -1 is written as FF FF and 65537 as 00 01.
    return uint64_t(int64_t(x));
}

} // namespace

// Returns 0 when written, 1 for an item that is no number and 2 when the stream fails. exec gives
// the same result text for both failures.
int LRWrite::writeData(LRStream *stream, LRStringRef bytes, LRExecContext &ctxt)
{
    switch (unit) {
    case U_CHAR: case U_ITEM: case U_LINE: case U_WORD:
        return writeStream(bytes.ptr, 1, bytes.length, stream) == 0 ? 0 : 2;
    // Nothing is written for these units, and that counts as success.
    case U_TOKEN: case U_ELEMENT:
        return 0;
    default:
        break;
    }
    uint32_t start = 0;
    // The test includes the length itself, so an empty text, or the place after a trailing comma,
    // still yields one empty item for stringToReal. With "5," the second item starts at 2, equal
    // to the length, and the loop then breaks.
    while (start <= bytes.length) {
        uint32_t end = start;
        while (end < bytes.length && bytes.ptr[end] != ',')
            end++;
        LRStringRef item(bytes.ptr + start, end - start);
        double x;
        // Items are converted and written one at a time, so those before a bad one have already
        // gone to the stream.
        if (!stringToReal(item, x, ctxt.convertOctals)) {
            LRexecerrors->add(E_STAT_BAD_ITEM, 0, 0, item);
            return 1;
        }
        int status;
        if (unit == U_REAL4) {
            float f = float(x);
            uint32_t bits;
            memcpy(&bits, &f, 4);
            status = writeBigEndian(bits, 4, stream);
        } else if (unit == U_REAL8) {
            uint64_t bits;
            memcpy(&bits, &x, 8);
            status = writeBigEndian(bits, 8, stream);
        } else {
            status = writeBigEndian(integerBits(x), unitSize(unit), stream);
        }
        if (status != 0)
            return 2;
        if (end >= bytes.length)
            break;
        start = end + 1;
    }
    return 0;
}

LRExecStatus LRWrite::exec(LRExecContext &ctxt)
{
    if (kind == OT_SOCKET)
        return writeSocket(ctxt);
    LRStream *stream = nullptr;
    int process;
    bool text;
    LRExecStatus stat;
    if (!findDestination(ctxt, stream, process, text, stat))
        return stat;
    LRExecContext value(ctxt);
    // Evaluated only after the destination was found: a write to a file that is not open leaves
    // the data expression unevaluated. An array is refused.
    if (data->eval(value) != ES_NORMAL || value.format == VF_ARRAY) {
        LRexecerrors->addAt(E_STREAM_OPERAND, line, column);
        return ES_ERROR;
    }
    makeText(value);
    LRresult->clear(false);
    if (text)
        value.lfToCr();
    // Taken after the conversion above, since it refers to the bytes of value.text.
    LRStringRef bytes = value.text;
    // For a process in text mode the end-of-transmission byte ends its input.
    bool endInput = false;
    if (process >= 0 && text) {
        const void *eot = memchr(bytes.ptr, kEndOfText, bytes.length);
        if (eot != nullptr) {
            // The byte itself and what follows it are not sent; only the part before it goes to
            // the process.
            bytes.length = uint32_t(static_cast<const char *>(eot) - bytes.ptr);
            endInput = true;
        }
    }
    int status = writeData(stream, bytes, ctxt);
    // Flushed at once, so that the process gets the data before the script goes on, perhaps to
    // read its answer. Without it both sides could wait for each other.
    if (status == 0 && process >= 0)
        status = flushStream(stream) == 0 ? 0 : 2;
    if (endInput) {
        LRStreamEntry &entry = LRprocesses[process];
        // When both directions share one stream, closing it would end reading too, so it stays
        // open and only the output side of the entry is dropped.
        if (entry.output != entry.input)
            closeStream(entry.output);
        entry.output = nullptr;
        entry.mode = entry.mode == OM_UPDATE ? OM_READ : OM_NEITHER;
    }
    if (status != 0) {
        setResult("error writing file");
        return ES_NORMAL;
    }
    // Tells positionFile to sync before the next read. Limited to files and drivers, since a
    // process's stream may have been closed just above.
    if (kind == OT_FILE || kind == OT_DRIVER)
        stream->flags |= LRStream::SF_WRITTEN;
    return ES_NORMAL;
}

LRSeek::~LRSeek()
{
    delete position;
    delete file;
}

LRParseStatus LRSeek::parse(LRScanner &sp)
{
    setPosition(sp);
    LRCharClass cls;
    if (sp.next(cls) != PS_NORMAL)
        return fail(E_SEEK_NOTHING, sp);
    const LRKeyword *kw;
    // Three words are allowed, but exec knows only two ways: PT_TO is absolute, and the other two
    // move from the current place.
    if (sp.lookup(KT_MAIN, kw) != PS_NORMAL || (kw->type != TT_TO && kw->type != TT_FROM) ||
        (kw->which != PT_TO && kw->which != PT_RELATIVE && kw->which != PT_FROM))
        return fail(E_SEEK_NOT_WAY, sp);
    way = kw->which;
    if (sp.parseExpression(false, true, position) != PS_NORMAL)
        return fail(E_SEEK_BAD_POSITION, sp);
    if (sp.skipToken(KT_MAIN, TT_IN, 0) != PS_NORMAL)
        return fail(E_SEEK_NO_IN, sp);
    if (sp.next(cls) != PS_NORMAL)
        return fail(E_SEEK_NO_FILE, sp);
    if (cls != CC_WORD || sp.getTokenBuffer().view() != "file")
        return fail(E_SEEK_NOT_FILE, sp);
    if (sp.parseExpression(false, true, file) != PS_NORMAL)
        return fail(E_SEEK_BAD_NAME, sp);
    return PS_NORMAL;
}

LRExecStatus LRSeek::exec(LRExecContext &ctxt)
{
    std::string path;
    if (!evalName(file, ctxt, E_SEEK_NAME, line, column, path))
        return ES_ERROR;
    uint32_t index;
    LRStream *stream = nullptr;
    // A file opened only for writing has no input stream, so its output is positioned instead.
    if (findOpenFile(path.c_str(), index))
        stream = LRfiles[index].input != nullptr ? LRfiles[index].input : LRfiles[index].output;
    if (stream == nullptr) {
        LRexecerrors->add(E_SEEK_NOT_OPEN, line, column, LRStringRef(path));
        return ES_ERROR;
    }
    LRExecContext value(ctxt);
    if (position->eval(value) != ES_NORMAL) {
        LRexecerrors->addAt(E_SEEK_POSITION, line, column);
        return ES_ERROR;
    }
    makeText(value);
    // Copied now for the error report further down, because getInt works on the value in between.
    std::string text(value.text.view());
    int moved;
    if (isEndWord(value)) {
        moved = seekStreamFromEnd(stream, 0);
    } else {
        int32_t n;
        if (!value.getInt(n, line, column, E_SEEK_POSITION))
            return ES_ERROR;
        // Counts from 0, unlike the position of a read. "To" with -10 is ten bytes before the end,
        // while a relative -10 is ten bytes back from the current place.
        if (way == PT_TO)
            moved = n < 0 ? seekStreamFromEnd(stream, n) : seekStreamTo(stream, n);
        else
            moved = seekStreamRelative(stream, n);
    }
    // Set for the same reason as in a positioned write: the place reached may lie before data that
    // must stay when the file closes.
    stream->flags |= LRStream::SF_KEEP_LENGTH;
    // The move has already separated earlier writing from later reading, so the next read needs no
    // sync.
    stream->flags &= uint16_t(~LRStream::SF_WRITTEN);
    if (moved != 0) {
        LRexecerrors->add(E_SEEK_POSITION, line, column, LRStringRef(text));
        return ES_ERROR;
    }
    return ES_NORMAL;
}

LRExecStatus LRWrite::writeSocket(LRExecContext &ctxt)
{
    uint32_t index;
    LRExecStatus stat;
    if (!findNamedSocket(name, ctxt, E_STREAM_OPERAND, line, column, index, stat))
        return stat;
    std::string messageText;
    if (message && !evalName(at, ctxt, E_STREAM_OPERAND, line, column, messageText))
        return ES_ERROR;
    std::string bytes;
    if (!evalName(data, ctxt, E_STREAM_OPERAND, line, column, bytes))
        return ES_ERROR;
    // Cleared only once the operands have evaluated, so a message or data expression that fails
    // leaves the earlier result.
    LRresult->clear(false);
    LRsockets[index]->write(bytes, ctxt.object, message ? &messageText : nullptr);
    return ES_NORMAL;
}

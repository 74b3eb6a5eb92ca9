// The interpreter's value holder: every evaluation writes its result into a
// context, every statement runs with the context of its handler call, and the
// handler's local properties (number format, century cutoff, comparison flags,
// delimiters) live in it. A plain record made on the machine stack.
#pragma once

#include <cstdint>

#include "core/LRTypes.h"

class LRObject;
class LRHandlerTable;
class LRHandler;
class LRVariable;

// Which part of a context's value is valid.
enum LRValueFormat : uint32_t {
    VF_UNDEFINED = 0, // nothing has been written yet
    VF_TEXT = 1,      // the text view
    VF_NUMBER = 2,    // the number; the text view is stale
    VF_BOTH = 3,      // text and number, and they agree
    VF_ARRAY = 4,     // arrayValue
};

// The separators appendText can put before a piece.
enum LRSeparator : int {
    SEP_NONE = 0,
    SEP_SPACE = 1,
    SEP_COMMA = 2,
    SEP_NUL = 3,
    SEP_LINE = 4,
};

// The blocks that hold a context's text: malloc blocks, so that one read or
// built elsewhere (with room grown in place by realloc) is handed to a
// context without a copy. newTextBlock never answers null (without memory
// it raises std::bad_alloc, as a failed new does); tryTextBlock may.
char *newTextBlock(size_t n);
char *tryTextBlock(size_t n);
// The block grown or shrunk to n bytes, its bytes kept; null (the block
// untouched) when memory runs out.
char *resizeTextBlock(char *block, size_t n);
void freeTextBlock(char *block);
// Turns CR LF and lone CR into line feeds and NULs into spaces in place;
// the new length.
size_t crlfToLfBytes(char *bytes, size_t n);
// The line end of the platform's text files, which text written in text
// mode (files, file URLs, processes) takes.
inline constexpr char kTextFileLineEnd = '\n';

class LRExecContext {
public:
    LRObject *object = nullptr;
    LRHandlerTable *handlerTable = nullptr;
    LRHandler *handler = nullptr;
    LRVariable *arrayValue = nullptr;
    char *buffer = nullptr; // owned, a text block (malloc)
    uint32_t bufferSize = 0;
    LRStringRef text;
    double number = 0.0;
    LRValueFormat format = VF_UNDEFINED;
    uint16_t numberWidth = 8;
    uint16_t maxDecimals = 6;
    uint16_t minDecimals = 0;
    uint16_t centuryCutoff = 35;
    uint32_t line = 0;
    bool convertOctals = false;
    bool caseSensitive = false;
    bool wholeMatches = false;
    bool useSystemDate = false;
    bool useUnicode = false;
    bool arrayOwned = false;
    char itemDelimiter = ',';
    char columnDelimiter = '\t';
    char lineDelimiter = '\n';

    // A fresh top-level context with the default local properties.
    explicit LRExecContext(LRObject *runningObject = nullptr, LRHandlerTable *table = nullptr,
                           LRHandler *runningHandler = nullptr)
        : object(runningObject), handlerTable(table), handler(runningHandler)
    {
    }
    // A context for a nested evaluation inside a running handler: the same
    // object, script, handler, line, properties and value view, with its own
    // (empty) buffer and no array.
    explicit LRExecContext(const LRExecContext &running)
        : object(running.object), handlerTable(running.handlerTable), handler(running.handler),
          text(running.text), number(running.number), format(running.format),
          numberWidth(running.numberWidth), maxDecimals(running.maxDecimals),
          minDecimals(running.minDecimals), centuryCutoff(running.centuryCutoff), line(running.line),
          convertOctals(running.convertOctals), caseSensitive(running.caseSensitive),
          wholeMatches(running.wholeMatches), useSystemDate(running.useSystemDate),
          useUnicode(running.useUnicode), itemDelimiter(running.itemDelimiter),
          columnDelimiter(running.columnDelimiter), lineDelimiter(running.lineDelimiter)
    {
        // The array stays with the running context.
        if (format == VF_ARRAY) {
            format = VF_UNDEFINED;
            text = LRStringRef();
        }
    }
    LRExecContext &operator=(const LRExecContext &) = delete;
    ~LRExecContext()
    {
        if (arrayOwned || buffer != nullptr)
            release();
    }

    // Value setters.
    void clear()
    {
        if (arrayOwned)
            dropArray();
        arrayValue = nullptr;
        text = LRStringRef(buffer, 0);
        format = VF_TEXT;
    }
    void setArray(LRVariable *array, bool owned);
    void grabArray();
    char *getBuffer(uint32_t n);
    void copyText(const char *bytes, uint32_t n);
    // Makes a text block of capacity bytes the context's own buffer and
    // its first length bytes the text value.
    void adoptBuffer(char *block, uint32_t capacity, uint32_t length);
    void grabText();
    void setInt(int32_t i);
    void setUInt(uint32_t u);
    void setRealFormatted(double x, uint16_t width, uint16_t maxDecimalDigits, uint16_t minDecimalDigits);
    void lowerCase();
    void upperCase();

    // Conversions.
    bool numberToText();
    bool textToNumber();

    // Getters: on failure they add execution errors at (line, column) with
    // the value's text as token and answer false.
    bool getReal(double &out, uint32_t atLine, uint32_t atColumn, LRErrorCode code);
    bool getShort(int16_t &out, uint32_t atLine, uint32_t atColumn, LRErrorCode code);
    bool getInt(int32_t &out, uint32_t atLine, uint32_t atColumn, LRErrorCode code);
    bool getUInt(uint32_t &out, uint32_t atLine, uint32_t atColumn, LRErrorCode code);
    bool getBool(bool &out, uint32_t atLine, uint32_t atColumn, LRErrorCode code);

    // Local-property setters from the current value.
    bool setItemDelimiter(uint32_t atLine, uint32_t atColumn);
    bool setColumnDelimiter(uint32_t atLine, uint32_t atColumn);
    bool setLineDelimiter(uint32_t atLine, uint32_t atColumn);
    void setNumberFormat();

    // Text editing.
    // False, the text unchanged, when the result would be longer than a
    // value holds or memory runs out.
    bool appendText(LRStringRef piece, int separator, bool first);
    void appendInt(int32_t i, int separator, bool first);
    char *appendFill(char byte, uint32_t n);
    void insertFill(uint32_t offset, char byte, uint32_t n);
    void replaceRange(LRStringRef piece, uint32_t start, uint32_t end);
    void narrowText(uint32_t start, uint32_t end);
    void skipText(uint32_t n);
    bool isOwnBuffer() const;
    // Text read in text mode: CR LF and lone CR become LF, NUL a space.
    void crlfToLf();
    // Text written in text mode: LF becomes the line end of the platform's
    // text files (kTextFileLineEnd).
    void lfToCr();

private:
    void release();
    void dropArray();
    void setInteger(const char *digits, int length, double value);
    bool roundedInt(int64_t &out, uint32_t atLine, uint32_t atColumn, LRErrorCode code);
    bool setDelimiter(char &delimiter, uint32_t atLine, uint32_t atColumn);
    void ensureText();
    // The buffer grown to hold needed bytes, the text moved to its start;
    // null (nothing changed) when that is longer than a value holds or
    // memory runs out.
    char *growKeeping(uint64_t needed);
    bool overlapsBuffer(const char *p, uint32_t n, uint32_t limit) const;
};

// Writes the numberFormat text ("0.######" for 8, 6, 0) into the context's
// buffer as its text value; answers the length.
uint32_t formatNumberFormat(LRExecContext &context, uint16_t width, uint16_t maxDecimals,
                            uint16_t minDecimals);

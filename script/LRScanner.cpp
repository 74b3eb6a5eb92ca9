/*
 * Cuts zero-terminated script text into tokens by moving one position forward through it. next
 * calls skipSpace to reach a token, then sets token, tokenStart and previousTokenStart, and copies
 * words, operators and single bytes into the token buffer. lookup and lookupConstant compare that
 * buffer, not the token view, so they fit only straight after a token that was copied. backup can
 * retreat over two tokens from those two starts; for a longer retreat a copied scanner is kept and
 * handed to restore. Line and column move along with the position, because error places are worked
 * out backwards from them.
 */
#include "script/LRScanner.h"

#include "core/LRMacRoman.h"

#include <cstdlib>
#include <cstring>

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"

namespace {

constexpr uint32_t TOKEN_BUFFER_STEP = 64;

const char emptyText[] = "";

inline LRCharClass classOf(char c)
{
    // The cast matters for Mac Roman bytes above 127, which would index before the table where
    // char is signed.
    return LRcharclasses[static_cast<unsigned char>(c)];
}

// Words are lower-cased through the Mac Roman case table.
inline char lowerCase(char c)
{
    return lowerMacRoman(c);
}

// Digits, ".", the letters x and a-f in either case (e and E included).
inline bool isNumberByte(char c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == 'x' || c == 'X'
        || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

void recordError(LRErrorCode code, const LRScanner &scanner)
{
    if (LRparseerrors != nullptr)
        LRparseerrors->addAtToken(code, scanner);
}

} // namespace

LRScanner::LRScanner(LRObject *obj, LRHandlerTable *table, const char *source)
    : object(obj), handlerTable(table)
{
    // A null source reads as an empty text, so the position can be dereferenced without a test.
    begin = source ? source : emptyText;
    position = tokenStart = previousTokenStart = begin;
    token = LRStringRef(begin, 0);
}

// The copy's own text and token buffer stay null, so its destructor frees nothing of the other's,
// and it must not outlive the text it shares. Its nesting count starts again at 0.
LRScanner::LRScanner(const LRScanner &other)
    : object(other.object), handlerTable(other.handlerTable), handler(other.handler),
      begin(other.begin), position(other.position), tokenStart(other.tokenStart),
      previousTokenStart(other.previousTokenStart), token(other.token),
      line(other.line), column(other.column), firstColumn(other.firstColumn),
      escapes(other.escapes)
{
}

LRScanner::LRScanner(LRStringRef source) : line(0), column(0), firstColumn(0)
{
    text = new char[size_t(source.length) + 1];
    if (source.length != 0)
        std::memcpy(text, source.ptr, source.length);
    // The scanning loops stop at a zero byte, which the view passed in need not have.
    text[source.length] = '\0';
    begin = position = tokenStart = previousTokenStart = text;
    token = LRStringRef(begin, 0);
}

LRScanner::~LRScanner()
{
    delete[] text;
    std::free(tokenBuffer);
}

// The saved scanner must be a copy of this one, since begin and firstColumn are not taken over and
// the pointers have to lie in the same text. The nesting count is left alone too, so that it still
// matches the levels the callers have entered.
void LRScanner::restore(const LRScanner &saved)
{
    object = saved.object;
    handlerTable = saved.handlerTable;
    handler = saved.handler;
    position = saved.position;
    tokenStart = saved.tokenStart;
    previousTokenStart = saved.previousTokenStart;
    token = saved.token;
    line = saved.line;
    column = saved.column;
    escapes = saved.escapes;
    // A saved word or operator token gets its buffer copy back; a string
    // body (which starts after its quote) and a number never had one.
    if (token.length != 0 && token.ptr == tokenStart) {
        LRCharClass cls = classOf(*tokenStart);
        if (cls != CC_NUMBER && cls != CC_QUOTE)
            fillTokenBuffer(cls);
    }
}

// Copies the current token into the token buffer: lower-cased for a word,
// verbatim otherwise. The buffer grows in steps of 64 bytes and is reused.
void LRScanner::fillTokenBuffer(LRCharClass cls)
{
    uint32_t needed = token.length + 1;
    if (needed > tokenBufferSize) {
        // Rounds up to a multiple of 64: a token of 63 bytes needs 64 and gets 64, one of 64 bytes
        // needs 65 and gets 128.
        uint32_t size = (needed + TOKEN_BUFFER_STEP - 1) / TOKEN_BUFFER_STEP * TOKEN_BUFFER_STEP;
        char *grown = static_cast<char *>(std::realloc(tokenBuffer, size));
        if (grown == nullptr)
            return;
        tokenBuffer = grown;
        tokenBufferSize = size;
    }
    if (cls == CC_WORD) {
        for (uint32_t i = 0; i < token.length; i++)
            tokenBuffer[i] = lowerCase(token.ptr[i]);
    } else {
        std::memcpy(tokenBuffer, token.ptr, token.length);
    }
    tokenBuffer[token.length] = '\0';
    tokenBufferLength = token.length;
}

void LRScanner::skipToLineEnd()
{
    while (*position != '\0' && *position != '\n') {
        position++;
        column++;
    }
}

// Steps over the line feed at the position.
void LRScanner::advanceLine()
{
    position++;
    line++;
    column = 1;
}

LRParseStatus LRScanner::skipSpace()
{
    for (;;) {
        char c = *position;
        switch (classOf(c)) {
        case CC_SPACE:
            position++;
            column++;
            continue;
        case CC_EOF:
            return PS_EOF;
        case CC_EOL:
        case CC_SEMICOLON:
            return PS_EOL;
        case CC_CONTINUATION:
            // Whatever follows the continuation character on its line is skipped as well, and the
            // line feed is stepped over here so that it does not end the statement.
            skipToLineEnd();
            if (*position == '\0')
                return PS_EOF;
            advanceLine();
            continue;
        case CC_COMMENT:
            break;
        case CC_MINUS:
            if (position[1] != '-')
                return PS_NORMAL;
            break;
        case CC_OPERATOR:
            if (c == '/' && position[1] == '*') {
                const char *start = position;
                uint32_t startLine = line, startColumn = column;
                position += 2;
                column += 2;
                for (;;) {
                    if (*position == '\0') {
                        // Goes back to the opening of the comment, so that the error is not placed
                        // at the end of the text.
                        position = start;
                        line = startLine;
                        column = startColumn;
                        return PS_ERROR;
                    }
                    if (*position == '\n') {
                        advanceLine();
                    } else if (position[0] == '*' && position[1] == '/') {
                        position += 2;
                        column += 2;
                        break;
                    } else {
                        position++;
                        column++;
                    }
                }
                continue;
            }
            if (c != '/' || position[1] != '/')
                return PS_NORMAL;
            break;
        default:
            return PS_NORMAL;
        }
        // A comment to the end of the line: "#", "--" or "//".
        skipToLineEnd();
        return *position == '\0' ? PS_EOF : PS_EOL;
    }
}

LRParseStatus LRScanner::next(LRCharClass &cls)
{
    token.length = 0;
    LRParseStatus status = skipSpace();
    cls = classOf(*position);
    if (status != PS_NORMAL) {
        if (status == PS_ERROR)
            recordError(E_UNTERMINATED_COMMENT, *this);
        // No token was read and tokenStart still marks the one before, so a backup after this
        // status would push back that earlier token. Callers therefore back up only after
        // PS_NORMAL.
        token = LRStringRef(position, 0);
        return status;
    }
    // After a backup the position equals tokenStart and the same token is read again. Shifting the
    // starts then would make both equal and lose the token before, which a second backup needs.
    if (position != tokenStart) {
        previousTokenStart = tokenStart;
        tokenStart = position;
    }
    const char *start = position;
    switch (cls) {
    case CC_WORD:
        while (classOf(*position) == CC_WORD || classOf(*position) == CC_NUMBER)
            position++;
        break;
    case CC_OPERATOR:
        while (classOf(*position) == CC_OPERATOR)
            position++;
        break;
    case CC_NUMBER:
        while (isNumberByte(*position)) {
            char c = *position++;
            // A sign belongs to the number only straight after an e: "1e-5" is one token, while
            // "1-5" stops after the "1".
            if ((c == 'e' || c == 'E') && (*position == '+' || *position == '-'))
                position++;
        }
        token = LRStringRef(start, uint32_t(position - start));
        column = uint32_t(column + (position - start));
        return PS_NORMAL;
    case CC_QUOTE: {
        const char *body = ++position;
        while (*position != '"') {
            if (*position == '\0' || *position == '\n') {
                token = LRStringRef(body, uint32_t(position - body));
                column = uint32_t(column + (position - start));
                recordError(E_UNTERMINATED_STRING, *this);
                return PS_ERROR;
            }
            // With escapes on, the byte after a continuation character is passed over unseen, so
            // an escaped quote does not close the string. The token keeps both bytes as written.
            // The test for the zero byte keeps the position inside the text.
            if (escapes && classOf(*position) == CC_CONTINUATION && position[1] != '\0')
                position++;
            position++;
        }
        token = LRStringRef(body, uint32_t(position - body));
        position++;
        column = uint32_t(column + (position - start));
        return PS_NORMAL;
    }
    default:
        position++;
        break;
    }
    token = LRStringRef(start, uint32_t(position - start));
    column = uint32_t(column + (position - start));
    fillTokenBuffer(cls);
    return PS_NORMAL;
}

LRParseStatus LRScanner::backup()
{
    const char *target = position != tokenStart ? tokenStart : previousTokenStart;
    token.length = 0;
    // After two backups and one read, previousTokenStart lies ahead of tokenStart, so pushing back
    // twice again would move forward; the position stays instead.
    if (target >= position)
        return PS_NORMAL;
    // Going back over line feeds (a continuation or a block comment between
    // the two tokens) takes the line back and recomputes the column.
    uint32_t lines = 0;
    for (const char *p = target; p < position; p++)
        if (*p == '\n')
            lines++;
    if (lines == 0) {
        uint32_t distance = uint32_t(position - target);
        // With "put x" read to its end the column is 6; pushing back "x" covers 1 byte and gives
        // 5. The comparison keeps the unsigned subtraction from wrapping.
        column = distance < column ? uint32_t(column - distance) : firstColumn;
    } else {
        const char *lineStart = target;
        while (lineStart > begin && lineStart[-1] != '\n')
            lineStart--;
        line = uint32_t(line - lines);
        // A target 4 bytes into its line gets column 5, or 4 on the first line of a text whose
        // columns start at 0.
        column = uint32_t((lineStart == begin ? firstColumn : 1) + (target - lineStart));
    }
    position = target;
    return PS_NORMAL;
}

// After a PS_EOL from next the position rests on the line feed or ";", so just that byte is
// consumed. Called in mid-line it drops the rest, and a ";" between quotes does not stop it. At
// the end of the text the position stays put.
LRParseStatus LRScanner::skipLine()
{
    bool inString = false;
    for (;;) {
        char c = *position;
        if (c == '\0')
            return PS_EOF;
        if (c == '\n') {
            advanceLine();
            tokenStart = position;
            return PS_NORMAL;
        }
        position++;
        column++;
        if (c == '"')
            inString = !inString;
        else if (c == ';' && !inString)
            return PS_NORMAL;
    }
}

LRParseStatus LRScanner::nextSkippingEmptyLines(LRCharClass &cls)
{
    for (;;) {
        LRParseStatus status = next(cls);
        if (status != PS_EOL)
            return status;
        // next leaves the line end unconsumed, so without this step the loop would meet the same
        // one forever.
        skipLine();
    }
}

LRParseStatus LRScanner::lookup(uint16_t table, const LRKeyword *&keyword) const
{
    // The length is 0 after a backup or a line end, when the buffer still holds an older token.
    if (token.length == 0)
        return PS_NO_MATCH;
    keyword = findKeyword(table, getTokenBuffer());
    return keyword ? PS_NORMAL : PS_NO_MATCH;
}

LRParseStatus LRScanner::skipToken(uint16_t table, LRTokenType type, uint16_t which)
{
    LRCharClass cls;
    LRParseStatus status = next(cls);
    if (status != PS_NORMAL)
        return status;
    // These classes fill the token buffer. A number or string leaves the previous word in it, and
    // a lookup would match that word instead.
    if (cls == CC_OPERATOR || cls == CC_MINUS || cls == CC_LPAREN || cls == CC_RPAREN
        || cls == CC_WORD) {
        const LRKeyword *keyword;
        if (lookup(table, keyword) == PS_NORMAL && keyword->type == type
            && (which == 0 || keyword->which == which))
            return PS_NORMAL;
    }
    backup();
    return PS_NO_MATCH;
}

// Constants declared in the handler or its script come first once handlers
// exist; until then only the built-in constants are known.
LRParseStatus LRScanner::lookupConstant(const LRBuiltinConstant *&constant) const
{
    if (token.length == 0)
        return PS_NO_MATCH;
    constant = findBuiltinConstant(getTokenBuffer());
    return constant ? PS_NORMAL : PS_NO_MATCH;
}

bool LRScanner::enterNesting()
{
    // The count rises even when the answer is false, so each call needs its leaveNesting. Level
    // 256 still passes and level 257 fails.
    if (++nesting <= kNestingLimit)
        return true;
    LRparseerrors->addAtToken(E_NESTING_TOO_DEEP, *this);
    return false;
}

void LRScanner::getNodePosition(uint32_t &nodeLine, uint32_t &nodeColumn) const
{
    // Position and tokenStart are equal only after a push-back, when the token before is the one
    // kept. With "put" just read from the start of a text, the column is 4 and the distance 3,
    // giving 1. If a line feed lies between, the difference can fall to 0 or below and column 1 is
    // used.
    const char *start = position == tokenStart ? previousTokenStart : tokenStart;
    nodeLine = line;
    int c = start != nullptr ? int(column) - int(position - start) : 1;
    nodeColumn = uint32_t(c > 0 ? c : 1);
}

LRTokenPlace LRScanner::tokenPlace() const
{
    int at = int(column) - int(position - tokenStart);
    return {line, at <= 0 ? 1u : uint32_t(at), token};
}

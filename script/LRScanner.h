// The tokenizer of script texts: words, numbers, quoted strings, operator
// runs and single punctuation bytes, with blanks, comments and line
// continuations skipped and line and column kept for error reports.
//
// Token views point into the source text; only words (lower-cased) and
// operator runs or one-byte tokens are copied, into one reused buffer that
// keyword and constant lookups compare.
#pragma once

#include <cstdint>

#include "core/LRErrorList.h"
#include "core/LRTypes.h"
#include "script/LRKeywords.h"

class LRObject;
class LRHandlerTable;
class LRHandler;
class LRExpression;

class LRScanner {
public:
    // Reads an object's script text in place (not copied, not owned);
    // line 1, column 1.
    LRScanner(LRObject *object, LRHandlerTable *handlerTable, const char *text);
    // Shares the other scanner's text and copies its reading state (not its
    // token buffer): a saved state for a tentative parse.
    LRScanner(const LRScanner &other);
    // Reads a copy of a plain text with no object, script or handler;
    // line 0, column 0.
    explicit LRScanner(LRStringRef text);
    ~LRScanner();
    LRScanner &operator=(const LRScanner &) = delete;

    // Returns to a state saved with the copy constructor; the token buffer
    // is refilled from the saved token so that lookups see that token.
    void restore(const LRScanner &saved);

    // Reads one token and reports the class of its first byte: PS_NORMAL
    // with a token, PS_EOL at a line feed or ";" (not consumed), PS_EOF at
    // the end of text, PS_ERROR after an unterminated comment or string
    // (error recorded).
    LRParseStatus next(LRCharClass &cls);
    // Pushes the current token back; a second push-back in a row returns to
    // the start of the token before it.
    LRParseStatus backup();
    // Skips blanks, comments and continuation lines before a token.
    LRParseStatus skipSpace();
    // Moves past the rest of the line (or the next ";" outside a string).
    LRParseStatus skipLine();
    LRParseStatus nextSkippingEmptyLines(LRCharClass &cls);
    // Finds the last word, operator run or one-byte token in a keyword
    // table: PS_NORMAL with the row, or PS_NO_MATCH.
    LRParseStatus lookup(uint16_t table, const LRKeyword *&keyword) const;
    // Reads a token and keeps it only when it is a keyword of the table
    // with the given type and (unless which is 0) which number; otherwise
    // pushes it back and answers PS_NO_MATCH.
    LRParseStatus skipToken(uint16_t table, LRTokenType type, uint16_t which = 0);
    // Resolves the current word as a built-in constant: PS_NORMAL with the
    // record, or PS_NO_MATCH.
    LRParseStatus lookupConstant(const LRBuiltinConstant *&constant) const;
    // Resolves the current word as a constant declared in the handler or
    // its script, else a built-in one: PS_NORMAL with a new literal node.
    LRParseStatus lookupConstant(LRExpression *&node);

    // The expression parser. With singleTerm it stops after the first
    // complete operand; with commas a comma outside parentheses joins.
    LRParseStatus parseExpression(bool singleTerm, bool commas, LRExpression *&root);
    void appendOperand(LRExpression *node, LRExpression *&current, LRExpression *&root);
    // Null after an error.
    LRExpression *insertOperator(LRExpression *node, LRExpression *&current, LRExpression *&root);

    const char *getPosition() const { return position; }
    const char *getTokenStart() const { return tokenStart; }
    const char *getPreviousTokenStart() const { return previousTokenStart; }
    LRStringRef getToken() const { return token; }
    // The lower-cased copy of the last word (or the last operator run or
    // one-byte token); empty before the first such token.
    LRStringRef getTokenBuffer() const { return LRStringRef(tokenBuffer ? tokenBuffer : "", tokenBufferLength); }
    uint32_t getLine() const { return line; }
    uint32_t getColumn() const { return column; }
    // The place of the current token, for an error raised at it; the
    // scanner stands for its token where an error list asks for a place.
    LRTokenPlace tokenPlace() const;
    operator LRTokenPlace() const { return tokenPlace(); }
    // Counts the lines of the text from the given number on.
    void setLine(uint32_t first) { line = first; }
    // The line and column of the last token read and kept (after a
    // push-back, the token before the pushed-back one): where the node
    // being built begins.
    void getNodePosition(uint32_t &nodeLine, uint32_t &nodeColumn) const;

    // Control structures and expressions (a function's arguments) nest
    // within each other to this depth at most: deeper, the parse fails
    // with error 700 before the machine stack can run out.
    static constexpr uint32_t kNestingLimit = 256;
    // Enters one more level: false, with the error recorded, past the
    // limit (the level is left all the same).
    bool enterNesting();
    void leaveNesting() { nesting--; }

    LRObject *getObject() const { return object; }
    LRHandlerTable *getHandlerTable() const { return handlerTable; }
    LRHandler *getHandler() const { return handler; }
    void setHandler(LRHandler *h) { handler = h; }
    void setObject(LRObject *o) { object = o; }
    void setHandlerTable(LRHandlerTable *t) { handlerTable = t; }
    bool getEscapes() const { return escapes; }
    void setEscapes(bool on) { escapes = on; }

private:
    LRParseStatus parseExpressionTree(bool singleTerm, bool commas, LRExpression *&root);
    void appendToBuffer(char c);
    void fillTokenBuffer(LRCharClass cls);
    void skipToLineEnd();
    void advanceLine();

    char *text = nullptr;                  // own copy of the text, or null
    LRObject *object = nullptr;
    LRHandlerTable *handlerTable = nullptr;
    LRHandler *handler = nullptr;
    const char *begin = nullptr;           // first byte of the text
    const char *position = nullptr;
    const char *tokenStart = nullptr;
    const char *previousTokenStart = nullptr;
    char *tokenBuffer = nullptr;
    LRStringRef token;
    uint32_t tokenBufferSize = 0;
    uint32_t tokenBufferLength = 0;
    uint32_t line = 1;
    uint32_t column = 1;
    uint32_t firstColumn = 1;              // the column of the text's first byte
    uint32_t nesting = 0;                  // the parse levels entered
    bool escapes = false;
};

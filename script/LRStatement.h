// Compiled statement nodes: the base class and the parse helpers that the
// command statements share.
#pragma once

#include <cstdint>
#include <new>
#include <string_view>

#include "core/LRTypes.h"
#include "script/LRExecContext.h"

class LRScanner;
class LRParameter;
class LRVariableRef;
class LRExpression;
struct LRKeyword;

// What starts the next line of a statement list (LRStatement::nextLine).
enum LRLineStart : int {
    LS_WORD = 0,       // a word: a command keyword (keyword set) or a handler call
    LS_KEYWORD = 1,    // a command-table word that is no command: else, end, case...
    LS_NOT_WORD = 2,   // any other token
    LS_EOF = 3,
    LS_ERROR = 4,      // a scanner error (already recorded)
};

class LRStatement {
public:
    LRStatement() = default;
    LRStatement(const LRStatement &) = delete;
    LRStatement &operator=(const LRStatement &) = delete;
    virtual ~LRStatement() = default;

    // Records the position; answers PS_NORMAL or PS_ERROR.
    virtual LRParseStatus parse(LRScanner &sp);
    // The base reports an internal fault and fails.
    virtual LRExecStatus exec(LRExecContext &ctxt);
    // Runs the statement as the statement lists do: one that cannot get
    // its memory ends there with "out of memory" in the result, and the
    // script goes on. What it changed before stays; the edits that
    // allocate do so before they change anything.
    LRExecStatus run(LRExecContext &ctxt)
    {
        try {
            return exec(ctxt);
        } catch (const std::bad_alloc &) {
            return outOfMemory();
        }
    }
    static LRExecStatus outOfMemory();

    void setPosition(const LRScanner &sp);
    // Raising an error in one call: adds code to LRexecerrors at this
    // node's line and column (with the token, when given) and answers
    // ES_ERROR; the scanner form adds it to LRparseerrors at the scanner's
    // token and answers PS_ERROR.
    LRExecStatus fail(LRErrorCode code, LRStringRef token = LRStringRef()) const;
    static LRParseStatus fail(LRErrorCode code, const LRScanner &sp);

    // Comma-separated parameters to the end of the line.
    LRParseStatus parseParameterList(LRScanner &sp, LRParameter *&params);
    // A reference to the handler local "it", declared when missing.
    LRParseStatus getItVariable(LRScanner &sp, LRVariableRef *&ref);
    // A comma-separated list of modifier-key words: 1 shift, 2 command,
    // 4 option, 8 control.
    LRParseStatus parseModifierKeys(LRScanner &sp, uint16_t &mask);
    // An optional "in" delay: its expression and unit (118 milliseconds,
    // 170 seconds, 211 ticks); no delay leaves the expression null.
    LRParseStatus parseDelay(LRScanner &sp, LRExpression *&delay, uint16_t &unit);
    // An optional unit word after a time: milliseconds, seconds or ticks
    // (the default), numbered as parseDelay numbers them.
    static uint16_t parseTimeUnit(LRScanner &sp);
    // After a command word: an optional "the", then the next token, which
    // must be on the line (else error 33, nothing after the keyword).
    static LRParseStatus nextAfterKeyword(LRScanner &sp);
    // Reads the next token when it is that word (given in lower case), else
    // leaves it; answers whether it was.
    static bool skipWord(LRScanner &sp, std::string_view word);

    // Statement lists of the control structures and handlers.
    // Skips line ends and reads the first token of the next statement line;
    // a scanner error records errorCode and a token that is no word
    // notWordCode (when not 0).
    static LRLineStart nextLine(LRScanner &sp, const LRKeyword *&kw, LRErrorCode errorCode = E_NONE,
                                LRErrorCode notWordCode = E_NONE);
    // Makes the statement that the word just read starts (a command through
    // the factory, any other word a handler call) and parses it; null when
    // it does not parse (the statement is deleted).
    static LRStatement *parseStatementAt(LRScanner &sp, const LRKeyword *kw);
    // The same, appending the statement at tail (which moves on); a
    // statement that does not parse records code and answers false.
    static bool appendStatementAt(LRScanner &sp, const LRKeyword *kw, LRStatement **&tail, LRErrorCode code);
    // After "end": whether the next token is the command word that opened
    // the structure (S_IF, S_REPEAT...).
    static bool endsStructure(LRScanner &sp, uint16_t which);
    // Runs a chain in order (script/LRStatementLoop.h). Answers ES_NORMAL
    // at its end (or when LRexittop is set), the first status other than
    // normal and error, or ES_ERROR after adding errorCode at this
    // statement's position; a failed statement runs again while the
    // debugger says so.
    inline LRExecStatus execList(LRStatement *first, LRExecContext &ctxt, LRErrorCode errorCode);

    uint32_t line = 0;
    uint32_t column = 0;
    LRStatement *next = nullptr; // the following statement of its list
};

// Deletes every statement of a chain.
void deleteStatementList(LRStatement *first);

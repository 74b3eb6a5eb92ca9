// Script errors collected as text: one line per error, "code,line,column"
// or "code,line,column,token". The engine keeps two: LRparseerrors for
// compiling and LRexecerrors for running.
#pragma once

#include <cstdint>
#include <string>

#include "core/LRTypes.h"

// Where a token stands in a script: its line, its column (1 or more) and
// its text. The scanner answers one for its current token.
struct LRTokenPlace {
    uint32_t line;
    uint32_t column;
    LRStringRef token;
};

class LRErrorList {
public:
    LRErrorList() = default;

    void add(LRErrorCode code, uint32_t line, uint32_t column, LRStringRef token);
    void addAt(LRErrorCode code, uint32_t line, uint32_t column) { add(code, line, column, LRStringRef()); }
    // Records the error at a token (the scanner's current one).
    void addAtToken(LRErrorCode code, const LRTokenPlace &place) { add(code, place.line, place.column, place.token); }

    // Publishes the accumulated text (unless frozen) and answers the view.
    LRStringRef getText();
    // Replaces the text by a copy of the given one; with freeze set, further
    // adds are ignored and getText keeps this text.
    void setText(LRStringRef text, bool freeze);
    void clear();
    void getFirstPosition(uint32_t &line, uint32_t &column) const
    {
        line = firstLine;
        column = firstColumn;
    }
    bool isEmpty() const { return text.empty(); }
    bool isFrozen() const { return frozen; }

private:
    LRStringRef view;
    std::string text;
    uint32_t firstLine = 0;
    uint32_t firstColumn = 0;
    bool frozen = false;
};

// Raising an error in one call. parseFailure adds code to LRparseerrors at
// a token (the scanner's current one) and answers PS_ERROR; execFailure adds it to
// LRexecerrors at line and column (with the token, when given) and answers
// ES_ERROR.
LRParseStatus parseFailure(LRErrorCode code, const LRTokenPlace &place);
LRExecStatus execFailure(LRErrorCode code, uint32_t line, uint32_t column, LRStringRef token = LRStringRef());

// The name of an error code of the parse or the execution list
// ("E_ANSWER_BAD_PROMPT"), or null for a number that names none.
const char *errorCodeName(int code, bool execution);

// The repeat loop in all its forms: forever, a count, while and until a
// condition, with a variable counting from a start to an end, and for each
// chunk (line, item, word, token, character, element) of a value.
#pragma once

#include <cstdint>

#include "script/LRKeywordLists.h"
#include "script/LRStatement.h"

class LRExpression;
class LRVariableRef;

// The chunk units of the for-each form, by their unit words.
enum LRRepeatUnit : int32_t {
    RU_CHAR = U_CHAR,
    RU_ITEM = U_ITEM,
    RU_LINE = U_LINE,
    RU_TOKEN = U_TOKEN,
    RU_WORD = U_WORD,
    RU_ELEMENT = U_ELEMENT,
};

class LRRepeat : public LRStatement {
public:
    ~LRRepeat() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRParseStatus parseHead(LRScanner &sp);
    LRParseStatus parseWith(LRScanner &sp);
    LRParseStatus parseLoopVariable(LRScanner &sp);
    LRParseStatus parseBody(LRScanner &sp);
    // Runs the body once: ES_NORMAL to go on, anything else ends the loop
    // with that status (an exit repeat already turned into ES_NORMAL and
    // flagged through done).
    LRExecStatus iterate(LRExecContext &ctxt, bool &done);
    LRExecStatus execCount(LRExecContext &ctxt);
    LRExecStatus execCondition(LRExecContext &ctxt, bool until);
    LRExecStatus execWith(LRExecContext &ctxt);
    LRExecStatus execEach(LRExecContext &ctxt);
    LRExecStatus execTokens(LRExecContext &ctxt, LRStringRef text);
    LRExecStatus execElements(LRExecContext &ctxt, LRExecContext &held);

    int32_t form = RF_FOREVER;
    LRExpression *start = nullptr;
    LRExpression *limit = nullptr;
    LRVariableRef *variable = nullptr;
    double step = 1.0;
    LRExpression *stepExpression = nullptr;
    LRStatement *statements = nullptr;
    int32_t unit = 0;
};

// The next chunk of a for-each walk over text: the chunk at pos of that
// unit (lines, items, words, characters), pos moved past it and its
// delimiter or blanks. False when nothing remains.
bool nextTextChunk(LRStringRef text, uint32_t &pos, int32_t unit, char itemDelimiter,
                   char lineDelimiter, LRStringRef &chunk);

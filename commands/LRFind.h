// Find, mark and unmark: searching the fields of the default stack's
// cards, and setting or clearing the marked flag of cards.
#pragma once

#include "script/LRStatement.h"

class LRChunk;
class LRExpression;
class LRField;

class LRFind : public LRStatement {
public:
    ~LRFind() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

    // The form word (1 normal when none), the search expression and an
    // "in" field; false after recording the code of what failed.
    static bool parseSearch(LRScanner &sp, int &form, LRExpression *&search, LRChunk *&field,
                            int searchCode, int fieldCode);
    // The field of an "in" clause, or none.
    static LRField *resolveField(LRChunk *field, LRExecContext &ctxt);

private:
    int form = 1; // 1 normal, 2 whole, 3 words, 4 chars, 5 string
    LRExpression *search = nullptr;
    LRChunk *field = nullptr;
};

class LRMark : public LRStatement {
public:
    explicit LRMark(bool marking = true) : mark(marking) {}
    ~LRMark() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRParseStatus parseCards(LRScanner &sp);

    LRExpression *where = nullptr;  // neither where nor search: all cards
    LRExpression *search = nullptr;
    LRChunk *field = nullptr;
    LRChunk *card = nullptr; // the single-card form
    int form = 1;
    bool mark;
};

class LRUnmark : public LRMark {
public:
    LRUnmark() : LRMark(false) {}
};

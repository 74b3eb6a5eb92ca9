// The if statement in its single-line and block layouts, with else, else if
// and nesting.
#pragma once

#include "script/LRStatement.h"

class LRExpression;

class LRIf : public LRStatement {
public:
    ~LRIf() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    enum PartEnd { PART_DONE, PART_ELSE, PART_ERROR };
    LRParseStatus parseElse(LRScanner &sp);
    PartEnd parseBlock(LRScanner &sp, LRStatement *&list, bool elseAllowed);
    bool parseOne(LRScanner &sp, const LRKeyword *kw, LRStatement *&list);

    LRExpression *condition = nullptr;
    LRStatement *thenStatements = nullptr;
    LRStatement *elseStatements = nullptr;
};

// Whether a value counts as true: its text is "true" in any case.
bool isTrueValue(LRExecContext &ctxt);

// Error handling in scripts: try with catch and finally parts, and throw.
#pragma once

#include "script/LRStatement.h"

// Declares two statements that parse themselves from the scanner and then run in a context,
// reporting how they ended as an LRExecStatus.
class LRExpression;
class LRVariableRef;

class LRTry : public LRStatement {
public:
    ~LRTry() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRParseStatus parseCatchVariable(LRScanner &sp);
    LRExecStatus runTry(LRExecContext &ctxt);
    LRExecStatus runFinally(LRExecContext &ctxt, LRExecStatus remembered);

    // The three lists and the catch variable belong to the statement, whose destructor deletes
    // them; a part the script omits stays null.
    LRStatement *tryStatements = nullptr;
    LRStatement *catchStatements = nullptr;
    LRStatement *finallyStatements = nullptr;
    LRVariableRef *catchVariable = nullptr;
};

class LRThrow : public LRStatement {
public:
    ~LRThrow() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRExpression *value = nullptr;
};

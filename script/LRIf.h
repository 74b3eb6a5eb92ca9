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
    // One if of an else-if chain; next is the if its "else if" starts,
    // to be parsed after it (null when the chain ends here).
    LRParseStatus parseLink(LRScanner &sp, LRIf *&next);
    LRParseStatus parseElse(LRScanner &sp, LRIf *&next);
    PartEnd parseBlock(LRScanner &sp, LRStatement *&list, bool elseAllowed);
    bool parseOne(LRScanner &sp, const LRKeyword *kw, LRStatement *&list);
    // After a part failed below the first passed ifs of the chain: they
    // record E_IF_PART_FAILED, innermost first, as their else parts failed.
    LRExecStatus failPassed(uint32_t passed) const;
    // exec where the condition's outcome is not known without evaluating
    // it.
    LRExecStatus execEvaluated(LRExecContext &ctxt);
    // exec for the first if of an else-if chain.
    LRExecStatus execChain(LRExecContext &ctxt);
    // After the condition failed: the debugger may have it evaluated
    // again; else the failure is recorded.
    LRExecStatus conditionFailed(LRExecContext &ctxt, LRExecStatus failed, bool &taken);
    // Runs the part taken: a part of one statement with no loop.
    LRExecStatus execPart(LRStatement *part, LRExecContext &ctxt);

    LRExpression *condition = nullptr;
    LRStatement *thenStatements = nullptr;
    LRStatement *elseStatements = nullptr;
    // The else part is the next if of an else-if chain. A chain is parsed,
    // run and deleted in a loop rather than by recursion, so that its
    // length takes no machine stack.
    bool chained = false;
};


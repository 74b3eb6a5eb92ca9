#include "script/LRIf.h"

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRMacRoman.h"
#include "script/LRBlockParser.h"
#include "script/LRDebugger.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRKeywords.h"
#include "script/LROperators.h"
#include "script/LRScanner.h"
#include "script/LRStatementLoop.h"

LRIf::~LRIf()
{
    delete condition;
    deleteStatementList(thenStatements);
    while (chained) {
        LRIf *link = static_cast<LRIf *>(elseStatements);
        elseStatements = link->elseStatements;
        chained = link->chained;
        link->elseStatements = nullptr;
        link->chained = false;
        delete link;
    }
    deleteStatementList(elseStatements);
}

// Parses the statement the word just read starts and appends it.
bool LRIf::parseOne(LRScanner &sp, const LRKeyword *kw, LRStatement *&list)
{
    LRStatement **tail = &list;
    return appendStatementAt(sp, kw, tail, E_IF_BAD_STATEMENT);
}

// Statements on the lines after "then" or "else" up to "end if" (PART_DONE)
// or, where allowed, a line starting with "else" (PART_ELSE, the else read).
// The end of the text ends the block without error.
LRIf::PartEnd LRIf::parseBlock(LRScanner &sp, LRStatement *&list, bool elseAllowed)
{
    bool elseRead = false;
    LRParseStatus stat = LRBlockParser(S_IF, list).parse(sp, [&](const LRKeyword *kw) {
        if (kw->type != TT_ELSE || !elseAllowed)
            return BLOCK_NOT_OWN;
        elseRead = true;
        return BLOCK_CLOSED;
    });
    return stat != PS_NORMAL ? PART_ERROR : elseRead ? PART_ELSE : PART_DONE;
}

// After "else": a nested if, one statement on the same line, or a block
// closed by "end if".
// The token after "then" or "else": PS_EOL when a block follows, PS_EOF,
// PS_NORMAL with the keyword of the statement that follows on the same
// line (null for a handler call), or PS_ERROR once recorded.
static LRParseStatus readPartStart(LRScanner &sp, const LRKeyword *&kw)
{
    LRCharClass cls;
    LRParseStatus stat = sp.next(cls);
    if (stat == PS_EOF || stat == PS_EOL)
        return stat;
    if (stat == PS_ERROR) {
        return parseFailure(E_IF_SCANNER, sp);
    }
    if (cls != CC_WORD) {
        return parseFailure(E_IF_NOT_WORD, sp);
    }
    if (sp.lookup(KT_COMMANDS, kw) != PS_NORMAL) {
        kw = nullptr;
    } else if (kw->type != TT_COMMAND) {
        return parseFailure(E_IF_BAD_KEYWORD, sp);
    }
    return PS_NORMAL;
}

// After "else": a nested if, one statement on the same line, or a block
// closed by "end if".
LRParseStatus LRIf::parseElse(LRScanner &sp, LRIf *&next)
{
    const LRKeyword *kw;
    LRParseStatus stat = readPartStart(sp, kw);
    if (stat == PS_EOL)
        return parseBlock(sp, elseStatements, false) == PART_DONE ? PS_NORMAL : PS_ERROR;
    if (stat != PS_NORMAL)
        return stat == PS_EOF ? PS_NORMAL : PS_ERROR;
    // "else if" nests: the inner if takes the lines that follow.
    if (kw != nullptr && kw->which == S_IF) {
        next = new LRIf;
        elseStatements = next;
        chained = true;
        return PS_NORMAL;
    }
    return parseOne(sp, kw, elseStatements) ? PS_NORMAL : PS_ERROR;
}

LRParseStatus LRIf::parse(LRScanner &sp)
{
    // An inner if that fails records E_IF_BAD_STATEMENT for each if around it.
    uint32_t outer = 0;
    for (LRIf *link = this; link != nullptr; outer++) {
        LRIf *next = nullptr;
        if (link->parseLink(sp, next) != PS_NORMAL) {
            for (; outer > 0; outer--)
                LRparseerrors->addAtToken(E_IF_BAD_STATEMENT, sp);
            return PS_ERROR;
        }
        link = next;
    }
    return PS_NORMAL;
}

LRParseStatus LRIf::parseLink(LRScanner &sp, LRIf *&next)
{
    setPosition(sp);
    if (sp.parseExpression(false, true, condition) != PS_NORMAL) {
        return parseFailure(E_IF_BAD_CONDITION, sp);
    }
    // "then", on this line or the next.
    const LRKeyword *kw;
    LRLineStart start = nextLine(sp, kw);
    if (start == LS_EOF)
        return PS_NORMAL;
    if (start == LS_ERROR) {
        return parseFailure(E_IF_SCANNER, sp);
    }
    if (start != LS_KEYWORD || kw->type != TT_THEN) {
        return parseFailure(E_IF_NO_THEN, sp);
    }

    LRParseStatus stat = readPartStart(sp, kw);
    if (stat == PS_EOL) {
        // The block layout.
        PartEnd end = parseBlock(sp, thenStatements, true);
        if (end == PART_ERROR)
            return PS_ERROR;
        return end == PART_ELSE ? parseElse(sp, next) : PS_NORMAL;
    }
    if (stat != PS_NORMAL)
        return stat == PS_EOF ? PS_NORMAL : PS_ERROR;
    // The single-line layout: one statement, then "else" on the same line
    // or at the start of the next one; any other line is not the if's.
    if (!parseOne(sp, kw, thenStatements))
        return PS_ERROR;
    if (sp.skipToken(KT_COMMANDS, TT_ELSE, 0) == PS_NORMAL)
        return parseElse(sp, next);
    LRScanner atLineEnd(sp);
    LRCharClass cls;
    stat = sp.next(cls);
    if (stat != PS_EOL) {
        if (stat == PS_ERROR) {
            return parseFailure(E_IF_SCANNER, sp);
        }
        if (stat == PS_NORMAL)
            sp.backup();
        return PS_NORMAL;
    }
    LRLineStart following = nextLine(sp, kw);
    if (following == LS_KEYWORD && kw->type == TT_ELSE)
        return parseElse(sp, next);
    sp.restore(atLineEnd);
    return PS_NORMAL;
}

LRExecStatus LRIf::failPassed(uint32_t passed) const
{
    for (uint32_t n = passed; n > 0; n--) {
        if (LRexittop)
            return ES_NORMAL;
        const LRIf *link = this;
        for (uint32_t i = 1; i < n; i++)
            link = static_cast<const LRIf *>(link->elseStatements);
        link->fail(E_IF_PART_FAILED);
    }
    return ES_ERROR;
}

inline LRExecStatus LRIf::execPart(LRStatement *part, LRExecContext &ctxt)
{
    if (part == nullptr)
        return ES_NORMAL;
    return execList(part, ctxt, E_IF_PART_FAILED);
}

LRExecStatus LRIf::exec(LRExecContext &ctxt)
{
    // A comparison of a variable holding a number with a literal is
    // tested at once.
    bool taken;
    if (!chained && knownCondition(*condition, taken))
        return execPart(taken ? thenStatements : elseStatements, ctxt);
    return execEvaluated(ctxt);
}

LRExecStatus LRIf::execEvaluated(LRExecContext &ctxt)
{
    if (chained)
        return execChain(ctxt);
    bool taken = false;
    LRExecStatus stat = condition->evalCondition(ctxt, taken);
    if (stat != ES_NORMAL && conditionFailed(ctxt, stat, taken) != ES_NORMAL)
        return ES_ERROR;
    return execPart(taken ? thenStatements : elseStatements, ctxt);
}

LRExecStatus LRIf::conditionFailed(LRExecContext &ctxt, LRExecStatus failed, bool &taken)
{
    if (conditionAgainAfterError(*condition, ctxt, line, column, E_IF_EVAL_CONDITION, failed, taken) != ES_NORMAL)
        return fail(E_IF_EVAL_CONDITION);
    return ES_NORMAL;
}

LRExecStatus LRIf::execChain(LRExecContext &ctxt)
{
    // Down an else-if chain while conditions are false.
    uint32_t passed = 0;
    LRIf *link = this;
    LRExecStatus stat;
    while (true) {
        bool taken = false;
        if (evalConditionWithDebugRetry(*link->condition, ctxt, link->line, link->column, E_IF_EVAL_CONDITION,
                                        taken) != ES_NORMAL) {
            stat = link->fail(E_IF_EVAL_CONDITION);
            break;
        }
        if (taken || !link->chained) {
            stat = execPart(taken ? link->thenStatements : link->elseStatements, ctxt);
            break;
        }
        passed++;
        link = static_cast<LRIf *>(link->elseStatements);
        ctxt.line = link->line;
    }
    if (stat == ES_ERROR && passed > 0)
        return failPassed(passed);
    return stat;
}

/*
 * Parses and runs a switch by keeping the statements of all its cases in one chain and
 * remembering, for each case, the index at which its part begins. Parsing fills the chain through
 * the block parser, while a callback picks up the case and default words between statements.
 * Running compares the switch value with each case expression as text, picks a starting index and
 * runs the chain from there to its end, which is what makes a case fall through into the next. The
 * case expressions and the case starts are parallel lists, so an entry in one must have its
 * partner at the same index in the other.
 */
#include "script/LRSwitch.h"

#include <cstring>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRMacRoman.h"
#include "script/LRBlockParser.h"
#include "script/LRDebugger.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRStatementLoop.h"

// The node owns the value, the case expressions and the statement chain. The case starts are mere
// indexes into that chain, so deleting the chain once covers the statements of every case and of
// the default.
LRSwitch::~LRSwitch()
{
    delete value;
    for (LRExpression *e : caseExpressions)
        delete e;
    deleteStatementList(statements);
}

// Leaves value null when nothing follows the switch word on its line; exec takes that as the form
// that looks for the first true case.
LRParseStatus LRSwitch::parse(LRScanner &sp)
{
    setPosition(sp);
    LRCharClass cls;
    LRParseStatus stat = sp.next(cls);
    if (stat == PS_ERROR) {
        return parseFailure(E_SWITCH_SCANNER, sp);
    }
    if (stat == PS_NORMAL) {
        // The token was read only to learn whether a value follows, so it goes back for
        // parseExpression to start with.
        sp.backup();
        if (sp.parseExpression(false, true, value) != PS_NORMAL) {
            return parseFailure(E_SWITCH_BAD_VALUE, sp);
        }
    }
    LRBlockParser block(S_SWITCH, statements);
    // The callback decides about words that belong to the structure: case and default are taken
    // here, and any other word is handed back as not its own.
    return block.parse(sp, [&](const LRKeyword *kw) {
        if (kw->type == TT_CASE) {
            LRExpression *e = nullptr;
            if (sp.parseExpression(false, true, e) != PS_NORMAL) {
                parseFailure(E_SWITCH_BAD_CASE, sp);
                return BLOCK_FAILED;
            }
            // Both lists grow together, and only after the expression has parsed, so their indexes
            // stay in step.
            caseExpressions.push_back(e);
            // The count of statements so far is the index the next one will get. A first case with
            // two statements followed by a second case gives starts 0 and 2; two case lines with
            // nothing between them get the same start and so share their statements.
            caseStarts.push_back(int32_t(block.count()));
            return BLOCK_ON;
        }
        if (kw->type != TT_DEFAULT)
            return BLOCK_NOT_OWN;
        // The default may stand anywhere among the cases, as only its start is kept; if there are
        // several, the last one wins. Without one the start stays -1.
        defaultStart = int32_t(block.count());
        return BLOCK_ON;
    });
}

// Two values as text, compared exactly or without regard to case.
static bool sameText(LRExecContext &a, LRExecContext &b, bool caseSensitive)
{
    // An array has no text to compare, so it counts as empty and equals another array or an empty
    // value.
    LRStringRef x = a.format == VF_ARRAY ? LRStringRef() : a.text;
    LRStringRef y = b.format == VF_ARRAY ? LRStringRef() : b.text;
    if (x.length != y.length)
        return false;
    // The length test keeps memcmp away from the pointers of empty texts, which may be null.
    if (caseSensitive)
        return x.length == 0 || memcmp(x.ptr, y.ptr, x.length) == 0;
    return equalNoCase(x, y);
}

LRExecStatus LRSwitch::exec(LRExecContext &ctxt)
{
    // The switch value gets a context of its own because each case expression is evaluated into
    // ctxt and would overwrite it.
    LRExecContext switchValue(ctxt);
    if (value == nullptr) {
        // Without a value the cases are conditions: the first whose result reads as "true"
        // matches.
        switchValue.copyText("true", 4);
    } else {
        if (evalWithDebugRetry(*value, switchValue, ctxt, line, column, E_SWITCH_EVAL_VALUE) != ES_NORMAL) {
            return fail(E_SWITCH_EVAL_VALUE);
        }
        // Both sides are brought to text before the comparison, here and again for each case
        // below, so a number can match a text that spells it the same way. An undefined value is
        // cleared first.
        if (switchValue.format == VF_NUMBER)
            switchValue.numberToText();
        else if (switchValue.format == VF_UNDEFINED)
            switchValue.clear();
        switchValue.grabText();
    }
    // Starts from the default, so that it applies only when no case matches, even if it stands
    // before the matching case in the script.
    int32_t begin = defaultStart;
    // Cases are evaluated in script order and the loop stops at the first match, so the
    // expressions of later cases, with whatever effects they have, are not run.
    for (size_t i = 0; i < caseExpressions.size(); i++) {
        if (evalWithDebugRetry(*caseExpressions[i], ctxt, ctxt, line, column, E_SWITCH_EVAL_CASE) != ES_NORMAL) {
            return fail(E_SWITCH_EVAL_CASE);
        }
        if (ctxt.format == VF_NUMBER)
            ctxt.numberToText();
        else if (ctxt.format == VF_UNDEFINED)
            ctxt.clear();
        if (sameText(switchValue, ctxt, ctxt.caseSensitive)) {
            begin = caseStarts[i];
            break;
        }
    }
    // Neither a matching case nor a default: the switch does nothing and ends normally.
    if (begin < 0)
        return ES_NORMAL;
    LRStatement *first = statements;
    // A case at the very end may have no statements, and its start then equals the length of the
    // chain. The walk ends at null in that case, and execList answers ES_NORMAL for an empty list.
    for (int32_t i = 0; i < begin && first != nullptr; i++)
        first = first->next;
    LRExecStatus stat = execList(first, ctxt, E_SWITCH_CASE_FAILED);
    // ES_EXIT_SWITCH has done its work once it has ended this list, so it is turned into ES_NORMAL
    // here; passed on, it would also end the list that holds the switch. Other statuses go up
    // unchanged.
    return stat == ES_EXIT_SWITCH ? ES_NORMAL : stat;
}

/*
 * Finds, matches and rewrites text, leaving each answer in the context the caller passed in. The
 * operands are evaluated one after another into that same context, so an earlier value has to be
 * owned, copied out or kept in a second context before the next evaluation replaces it. Patterns
 * are compiled through one shared cache. Merging also needs the handler noted while parsing,
 * because its embedded pieces run through that handler at evaluation time.
 */
#include "functions/LRSearchFunctions.h"

#include <string>
#include <vector>

#include "core/LRGlobals.h"
#include "functions/LRRegexCache.h"
#include "script/LRTextSearch.h"
#include "script/LRExecContext.h"
#include "script/LRHandler.h"
#include "script/LRParameter.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"
#include "script/LRVariableRef.h"
#include "core/LRRegex.h"

LRExecStatus LROffsetFamilyFunction::eval(LRExecContext &ctxt)
{
    // The skip count is evaluated first, while nothing in the context needs keeping; without a
    // third argument it stays 0.
    uint32_t skip = 0;
    if (args[2] != nullptr) {
        double k;
        if (!evalNumber(args[2], ctxt, E_OFFSET_SKIP, k))
            return ES_ERROR;
        skip = offsetSkipCount(k);
    }
    if (!evalOperand(args[0], ctxt, E_OFFSET_PART))
        return ES_ERROR;
    ownText(ctxt); // evaluating the whole must not change the part
    // The whole goes into a second context, so that the part stays in the first and both are at
    // hand for the search.
    LRExecContext whole(ctxt);
    if (!evalOperand(args[1], whole, E_OFFSET_WHOLE))
        return ES_ERROR;
    makeText(whole);
    // The search reads the part from the same context that takes the answer, so the number is
    // stored only after textOffset has returned.
    ctxt.setUInt(textOffset(ctxt.text, whole.text, skip, unit, ctxt));
    return ES_NORMAL;
}

// The compiled form of the pattern in the context's value, from the shared
// cache; null when it does not compile.
static LRRegex *compiledPattern(LRExecContext &ctxt, std::string &pattern)
{
    pattern.assign(ctxt.text.view());
    return LRregexcache.lookup(LRStringRef(pattern));
}

// The pattern is evaluated and compiled before the text. A pattern that does not compile therefore
// fails before the text is evaluated, and the context ends up holding the text that matchVariables
// reads.
LRExecStatus LRMatchFunction::eval(LRExecContext &ctxt)
{
    LRParameter *textParam = params;
    LRParameter *patternParam = params->next;
    if (patternParam->eval(ctxt) != ES_NORMAL)
        return fail(E_MATCH_PATTERN);
    makeText(ctxt);
    std::string pattern;
    LRRegex *regex = compiledPattern(ctxt, pattern);
    if (regex == nullptr)
        return fail(E_MATCH_PATTERN, LRStringRef(regexErrorText()));
    if (textParam->eval(ctxt) != ES_NORMAL)
        return fail(E_MATCH_TEXT);
    makeText(ctxt);
    // The variables are counted first because matchVariables needs their number to fill values;
    // entry i then belongs to the i-th variable after the pattern.
    uint32_t count = 0;
    for (LRParameter *p = patternParam->next; p != nullptr; p = p->next)
        count++;
    std::vector<std::string> values;
    bool matched = matchVariables(*regex, ctxt.text, chunk, count, values);
    // This loop runs whether or not the pattern matched. A parameter that is no variable ends it
    // with an error, after those before it have been handled.
    uint32_t i = 0;
    for (LRParameter *p = patternParam->next; p != nullptr; p = p->next, i++) {
        LRVariableRef *ref = p->getVariable();
        if (ref == nullptr)
            return fail(E_MATCH_VARIABLE);
        if (i >= values.size())
            continue; // the odd last variable of the chunk form
        // Each value is stored through its own context, which leaves the text in the outer one
        // alone until the truth value replaces it.
        LRExecContext value(ctxt);
        if (values[i].empty())
            value.clear();
        else
            value.copyText(values[i].data(), uint32_t(values[i].size()));
        if (ref->set(value, false) != ES_NORMAL)
            return fail(E_MATCH_VARIABLE);
    }
    setTruth(ctxt, matched);
    return ES_NORMAL;
}

// The operands are evaluated from last to first, so that the context finally holds the text to be
// changed. The replacement and the pattern are copied into strings on the way.
LRExecStatus LRReplacetextFunction::eval(LRExecContext &ctxt)
{
    if (!evalOperand(args[2], ctxt, E_REPLACETEXT_TEXT))
        return ES_ERROR;
    makeText(ctxt);
    std::string replacement(ctxt.text.view());
    if (!evalOperand(args[1], ctxt, E_REPLACETEXT_PATTERN))
        return ES_ERROR;
    makeText(ctxt);
    // An empty pattern matches nothing to replace: the text comes back as
    // it is.
    bool emptyPattern = ctxt.text.length == 0;
    std::string pattern;
    // With an empty pattern regex stays null, yet the text is still evaluated, since it is the
    // result. The test of emptyPattern further down is what keeps the null pointer from being
    // dereferenced.
    LRRegex *regex = emptyPattern ? nullptr : compiledPattern(ctxt, pattern);
    if (!emptyPattern && regex == nullptr)
        return fail(E_REPLACETEXT_PATTERN, LRStringRef(regexErrorText()));
    if (!evalOperand(args[0], ctxt, E_REPLACETEXT_TEXT))
        return ES_ERROR;
    makeText(ctxt);
    if (emptyPattern || ctxt.text.length == 0)
        return ES_NORMAL;
    replaceMatches(ctxt, *regex, LRStringRef(pattern), LRStringRef(replacement));
    return ES_NORMAL;
}

LRParseStatus LRMergeFunction::parse(LRScanner &sp, bool the)
{
    // The handler is known only while parsing, so it is stored for eval, which needs it to run the
    // blocks.
    handler = sp.getHandler();
    return LRArgumentsFunction::parse(sp, the);
}

// The expansion of one [[expression]] or <?statements?> block; false when
// it does not evaluate or run.
static bool expandBlock(LRHandler *handler, LRExecContext &ctxt, const std::string &inner,
                        bool statements, uint32_t line, uint32_t column, std::string &out)
{
    // Without a handler nothing can be evaluated, and the caller then copies the block out as it
    // was written.
    if (handler == nullptr)
        return false;
    LRExecContext value(ctxt);
    value.copyText(inner.data(), uint32_t(inner.size()));
    if (statements) {
        if (handler->doScript(value, line, column) == ES_ERROR)
            return false;
        LRExecContext result(ctxt);
        LRresult->fetch(result, false);
        if (result.format == VF_NUMBER)
            result.numberToText();
        // Text is tested as a bit of the format. A value that carries no text even after the
        // number conversion, such as an array, expands to nothing.
        out.assign(result.format & VF_TEXT ? result.text.view() : std::string_view());
        // The result is cleared once used, so that a later block that sets none does not repeat
        // this one.
        LRresult->clear(false);
        return true;
    }
    if (handler->evalExpression(value) != ES_NORMAL)
        return false;
    if (value.format == VF_NUMBER)
        value.numberToText();
    out.assign(value.format & VF_TEXT ? value.text.view() : std::string_view());
    return true;
}

// Scans once from left to right and builds the output apart from the source, so expanded text is
// not scanned again. In "a[[1+1]]b" the opening pair is at 1 and the closing pair at 6, the inner
// text is the 3 characters "1+1", the scan resumes at 8 and the result is "a2b".
LRExecStatus LRMergeFunction::eval(LRExecContext &ctxt)
{
    if (!evalOperand(args[0], ctxt, E_MERGE_ARG))
        return ES_ERROR;
    makeText(ctxt);
    if (ctxt.text.length == 0)
        return ES_NORMAL;
    // The source is a copy because the blocks run script while the scan is under way, and that
    // script may change the variable the text came from.
    std::string source(ctxt.text.view());
    std::string out;
    // Paired with allowErrors after the loop; a return added in between would leave errors
    // suppressed.
    LRlockstate.suppressErrors();
    size_t i = 0;
    while (i < source.size()) {
        size_t expression = source.find("[[", i);
        size_t block = source.find("<?", i);
        // npos is the largest size_t, so the smaller position is the nearer opening pair, and open
        // is npos only when neither pair is found.
        size_t open = expression < block ? expression : block;
        if (open == std::string::npos) {
            out.append(source, i, std::string::npos);
            break;
        }
        out.append(source, i, open - i);
        bool statements = open == block;
        // The first closing pair of the matching kind ends the block; blocks do not nest.
        size_t close = source.find(statements ? "?>" : "]]", open + 2);
        if (close == std::string::npos) {
            // An opening pair without its closing pair stays as it is.
            out.append(source, open, 2);
            i = open + 2;
            continue;
        }
        std::string expanded;
        if (expandBlock(handler, ctxt, source.substr(open + 2, close - open - 2), statements, line,
                        column, expanded))
            out += expanded;
        else
            out.append(source, open, close + 2 - open);
        i = close + 2;
    }
    LRlockstate.allowErrors();
    ctxt.copyText(out.data(), uint32_t(out.size()));
    return ES_NORMAL;
}

/*
 * Filters the lines of a container against a wildcard pattern and stores the result back in the
 * same container. exec evaluates both operands, walks the text line by line and asks matchWildcard
 * about each non-empty line. That matcher hands single pattern items to matchOne, which passes
 * bracketed sets on to matchSet. The container is set once, after the last line, so an evaluation
 * error leaves it unchanged.
 */
#include "commands/LRFilter.h"

#include <string>

#include "core/LRErrorList.h"
#include "core/LRMacRoman.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"

LRFilter::~LRFilter()
{
    delete container;
    delete pattern;
}

// "filter" container ["with" | "without"] pattern
LRParseStatus LRFilter::parse(LRScanner &sp)
{
    setPosition(sp);
    container = new LRChunk(true);
    if (container->parse(sp, false) != PS_NORMAL)
        return fail(E_FILTER_BAD_CONTAINER, sp);
    LRCharClass cls;
    // Looks ahead only to report a missing remainder under its own error code; the token is then
    // put back.
    if (sp.next(cls) != PS_NORMAL)
        return fail(E_FILTER_BAD_WITH, sp);
    sp.backup();
    // With neither word present the statement behaves as "with".
    if (!skipWord(sp, "with") && skipWord(sp, "without"))
        without = 1;
    if (sp.parseExpression(false, true, pattern) != PS_NORMAL)
        return fail(E_FILTER_BAD_PATTERN, sp);
    return PS_NORMAL;
}

namespace {

// The set starting after its "[" at p: whether c is in it, and p moved
// past its "]"; false with p at the end when the set is not closed.
bool matchSet(LRStringRef pattern, uint32_t &p, char c, bool &closed)
{
    bool negate = p < pattern.length && pattern.ptr[p] == '!';
    if (negate)
        p++;
    bool found = false;
    uint32_t first = p;
    // A "]" directly after the opening (or after "!") is an ordinary member, so "[]a]" matches "]"
    // or "a".
    while (p < pattern.length && (pattern.ptr[p] != ']' || p == first)) {
        char low = pattern.ptr[p];
        // A "-" makes a range only when something other than "]" follows it; in "[a-]" it is a
        // plain character.
        if (p + 2 < pattern.length && pattern.ptr[p + 1] == '-' && pattern.ptr[p + 2] != ']') {
            char high = pattern.ptr[p + 2];
            // Compared as unsigned bytes, so characters above 127 sort after ASCII even where char
            // is signed.
            found = found || (uint8_t(c) >= uint8_t(low) && uint8_t(c) <= uint8_t(high));
            p += 3;
        } else {
            found = found || c == low;
            p++;
        }
    }
    closed = p < pattern.length;
    if (closed)
        p++;
    // An unclosed set matches nothing, negated or not.
    return closed && found != negate;
}

char fold(char c, bool caseSensitive)
{
    return caseSensitive ? c : lowerMacRoman(c);
}

// Whether pattern character p (not "*") matches c; p moves past it.
bool matchOne(LRStringRef pattern, uint32_t &p, char c, bool caseSensitive)
{
    char q = pattern.ptr[p++];
    if (q == '?')
        return true;
    if (q == '[') {
        bool closed;
        return matchSet(pattern, p, c, closed);
    }
    return fold(q, caseSensitive) == fold(c, caseSensitive);
}

} // namespace

// Greedy with one saved star: a later star supersedes an earlier one, so
// the cost stays at most the line's length times the pattern's.
bool matchWildcard(LRStringRef line, LRStringRef pattern, bool caseSensitive)
{
    uint32_t l = 0, p = 0;
    // starP is the pattern position just after the last star, UINT32_MAX while there is none;
    // starL is the line position where the text after that star is being tried.
    uint32_t starP = UINT32_MAX, starL = 0;
    while (l < line.length) {
        if (p < pattern.length && pattern.ptr[p] == '*') {
            while (p < pattern.length && pattern.ptr[p] == '*')
                p++;
            if (p == pattern.length)
                return true;
            starP = p, starL = l;
            continue;
        }
        uint32_t q = p;
        if (p < pattern.length && matchOne(pattern, q, line.ptr[l], caseSensitive)) {
            p = q, l++;
            continue;
        }
        // On a mismatch the star swallows one more character. With "*ab" on "aab", the first try
        // matches "a" and fails on the second "a"; starL moves to 1, and "ab" then matches to the
        // end.
        if (starP == UINT32_MAX)
            return false;
        // Only positions where the character after the star can match.
        char next = pattern.ptr[starP];
        starL++;
        if (next != '?' && next != '[')
            while (starL < line.length && fold(line.ptr[starL], caseSensitive) != fold(next, caseSensitive))
                starL++;
        if (starL >= line.length)
            return false;
        p = starP, l = starL;
    }
    // The line is used up, so only stars, which can match nothing, may remain.
    while (p < pattern.length && pattern.ptr[p] == '*')
        p++;
    return p == pattern.length;
}

LRExecStatus LRFilter::exec(LRExecContext &ctxt)
{
    std::string text, wild;
    if (!LRChunk::evalText(container, ctxt, text))
        return fail(E_FILTER_EVAL_CONTAINER);
    if (!LRChunk::evalText(pattern, ctxt, wild))
        return fail(E_FILTER_EVAL_PATTERN);
    std::string kept;
    kept.reserve(text.size());
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        LRStringRef line(text.data() + start, uint32_t(end - start));
        // Empty lines are dropped in both modes. For the rest, the comparison flips the match
        // result when "without" was given.
        if (line.length != 0 && matchWildcard(line, LRStringRef(wild), ctxt.caseSensitive) != (without != 0)) {
            // The separator goes before each kept line but the first, so a trailing newline is not
            // carried over: "a\n\nb\n" filtered with "*" gives "a\nb".
            if (!kept.empty())
                kept += '\n';
            kept.append(line.ptr, line.length);
        }
        start = end + 1;
    }
    LRExecContext value(ctxt);
    value.copyText(kept.data(), uint32_t(kept.size()));
    if (container->set(value, PT_INTO) != ES_NORMAL)
        return fail(E_FILTER_CANT_SET);
    return ES_NORMAL;
}

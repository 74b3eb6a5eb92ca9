/*
 * Finds which word, item or line of a text first contains, or equals, the text held in the
 * context. chunkOffset turns the context's value into text, picks a search by chunk type and then
 * overwrites the context with the resulting number. Words are walked one by one and tested in
 * turn. Items and lines go the other way round: the text is searched for first, and the delimiters
 * before the hit are counted afterwards.
 */
#include "functions/LRChunkOffset.h"

#include <cctype>

#include "core/LRMacRoman.h"
#include "core/LRNumbers.h"
#include "script/LRExecContext.h"

namespace {

bool isWhite(char c)
{
    // The cast keeps bytes above 127 from reaching isspace as negative values, for which it is not
    // defined.
    return isspace((unsigned char)c) != 0;
}

// The end of the word that starts at p: a word beginning with a double
// quote runs to the next double quote, which it includes, or to a line feed
// or the end; any other word runs to the next white space.
const char *wordEnd(const char *p, const char *end)
{
    if (*p == '"') {
        p++;
        while (p < end && *p != '"' && *p != '\n')
            p++;
        if (p < end && *p == '"')
            p++;
        return p;
    }
    while (p < end && !isWhite(*p))
        p++;
    return p;
}

bool sameText(LRStringRef a, LRStringRef b, bool caseSensitive)
{
    if (a.length != b.length)
        return false;
    if (!caseSensitive)
        return equalNoCase(a, b);
    for (uint32_t i = 0; i < a.length; i++)
        if (a.ptr[i] != b.ptr[i])
            return false;
    return true;
}

uint32_t wordOffset(LRStringRef part, LRStringRef whole, bool wholeMatch, bool caseSensitive)
{
    const char *p = whole.ptr, *end = whole.ptr + whole.length;
    uint32_t index = 0;
    while (true) {
        // Skipping white space first means wordEnd starts on a visible character, so each word has
        // at least one byte and the loop moves on.
        while (p < end && isWhite(*p))
            p++;
        if (p >= end)
            return 0;
        const char *e = wordEnd(p, end);
        index++;
        LRStringRef word(p, uint32_t(e - p));
        uint32_t offset;
        // A quoted word keeps its quotes. In: one "two three" four, the text three is found in
        // word 2, but a whole match of that word needs the quotes too.
        if (wholeMatch ? sameText(word, part, caseSensitive) : findText(part, word, offset, caseSensitive) != 0)
            return index;
        p = e;
    }
}

uint32_t delimitedOffset(LRStringRef part, LRStringRef whole, bool wholeMatch, bool caseSensitive,
                         char delimiter)
{
    uint32_t from = 0;
    while (from <= whole.length) {
        uint32_t found;
        LRStringRef rest(whole.ptr + from, whole.length - from);
        if (findText(part, rest, found, caseSensitive) == 0)
            return 0;
        // The hit is relative to rest, so from is added back. For a whole match of b in "ab,b"
        // with a comma, the first hit at 1 fails the start test, the search resumes at 3, and the
        // hit there has one delimiter before it: the answer is 2.
        uint32_t at = from + found, after = at + part.length;
        bool starts = at == 0 || whole.ptr[at - 1] == delimiter;
        bool ends = after == whole.length || whole.ptr[after] == delimiter;
        if (!wholeMatch || (starts && ends)) {
            uint32_t index = 1;
            for (uint32_t i = 0; i < at; i++)
                if (whole.ptr[i] == delimiter)
                    index++;
            return index;
        }
        // Go on after the next delimiter past the found text.
        uint32_t next = at;
        // The scan begins at the start of the hit, so a searched text that itself holds delimiters
        // is retried from inside that hit.
        while (next < whole.length && whole.ptr[next] != delimiter)
            next++;
        if (next >= whole.length)
            return 0;
        from = next + 1;
    }
    return 0;
}

} // namespace

void chunkOffset(LRExecContext &ctxt, LRStringRef whole, bool wholeMatch, int chunkType)
{
    if (ctxt.format == VF_NUMBER)
        ctxt.numberToText();
    // A value that is neither number nor text is searched for as an empty text.
    LRStringRef part = ctxt.format == VF_TEXT || ctxt.format == VF_BOTH ? ctxt.text : LRStringRef();
    uint32_t index = 0;
    switch (chunkType) {
    case 59:
        index = wordOffset(part, whole, wholeMatch, ctxt.caseSensitive);
        break;
    case 58:
        index = delimitedOffset(part, whole, wholeMatch, ctxt.caseSensitive, ctxt.itemDelimiter);
        break;
    case 57:
        index = delimitedOffset(part, whole, wholeMatch, ctxt.caseSensitive, ctxt.lineDelimiter);
        break;
    default:
        break;
    }
    // Done only after the search, because part refers to the context's own text.
    if (ctxt.arrayValue != nullptr)
        ctxt.clear();
    ctxt.number = index;
    ctxt.format = VF_NUMBER;
}

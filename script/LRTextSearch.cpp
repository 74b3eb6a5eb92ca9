/*
 * Finds text by chunk (character, word, item or line) and carries regular expression results into
 * script values. The offset functions first skip a number of chunks and then search the rest,
 * answering a 1-based chunk number or 0 for no match. Words are scanned one by one, while items
 * and lines are found by a plain text search whose hit is turned into a number by counting the
 * delimiters before it. Delimiters and case sensitivity come from the execution context. The
 * matching and replacing functions read the spans that regexMatch leaves in the regex object, so
 * those must be used before the next match.
 */
#include "script/LRTextSearch.h"

#include <cmath>
#include <cstring>
#include <string>

#include "core/LRMacRoman.h"
#include "core/LRNumbers.h"
#include "core/LRTextFinder.h"
#include "script/LRExecContext.h"
#include "core/LRRegex.h"

namespace {

// Chunk types as the callers pass them. A type that is none of these three is handled as lines.
constexpr int kItem = 58;
constexpr int kWord = 59;
constexpr int kCharacter = 61;

// The C library's white space, independent of locale.
inline bool isWhite(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The next word at or after p: white space skipped, then a quoted phrase
// (up to and including the closing quote, or up to a line feed or the end)
// or a run of other characters. false at the end of the text.
bool nextWord(const char *&p, const char *end, LRStringRef &word)
{
    while (p < end && isWhite(*p))
        p++;
    if (p == end)
        return false;
    // Stepping over the first character at once gives every word at least one character and keeps
    // an opening quote from being taken for its own closing one.
    const char *start = p++;
    // Only a quote at the start of a word opens a phrase: "a b" in quotes is one word with its
    // quotes included, but a quote further inside a word is an ordinary character. A line feed
    // that cuts a phrase short is left unread and skipped as white space by the next call.
    if (*start == '"') {
        while (p < end && *p != '"' && *p != '\n')
            p++;
        if (p < end && *p == '"')
            p++;
    } else {
        while (p < end && !isWhite(*p))
            p++;
    }
    word = LRStringRef(start, uint32_t(p - start));
    return true;
}

// The words passed as a come from nextWord and are never empty, so once the lengths agree memcmp
// has at least one byte to compare.
bool equalText(LRStringRef a, LRStringRef b, bool caseSensitive)
{
    if (a.length != b.length)
        return false;
    return caseSensitive ? std::memcmp(a.ptr, b.ptr, a.length) == 0 : equalNoCase(a, b);
}

char delimiterOf(int chunkType, const LRExecContext &settings)
{
    return chunkType == kItem ? settings.itemDelimiter : settings.lineDelimiter;
}

// Where the text is left after skipping count chunks.
uint32_t skipChunks(LRStringRef text, int chunkType, uint32_t count, const LRExecContext &settings)
{
    // Returned without a check against the length; textOffset rules out a count beyond the text
    // before it calls.
    if (chunkType == kCharacter)
        return count;
    const char *p = text.ptr, *end = text.ptr + text.length;
    if (chunkType == kWord) {
        LRStringRef word;
        for (uint32_t i = 0; i < count && nextWord(p, end, word); i++) {
        }
    } else {
        char delimiter = delimiterOf(chunkType, settings);
        // Stops just behind the last delimiter skipped: with a comma as delimiter, skipping 2
        // items of "a,b,c" gives 4, the position of "c". With too few delimiters it stops at the
        // end of the text.
        for (uint32_t i = 0; i < count && p < end; p++) {
            if (*p == delimiter)
                i++;
        }
    }
    return uint32_t(p - text.ptr);
}

uint32_t countDelimiters(const char *p, uint32_t n, char delimiter)
{
    uint32_t count = 0;
    const char *end = p + n;
    // When no delimiter is left p becomes null and ends the loop, so only the count may be used
    // after it.
    while (p < end && (p = static_cast<const char *>(std::memchr(p, delimiter, size_t(end - p)))) != nullptr) {
        count++;
        p++;
    }
    return count;
}

// The 1-based number of the first chunk of text that holds part (or equals
// it, with wholeMatches); 0 when there is none.
uint32_t chunkIndex(LRStringRef part, LRStringRef text, bool wholeMatches, int chunkType,
                    const LRExecContext &settings)
{
    const bool caseSensitive = settings.caseSensitive;
    LRTextFinder &finder = LRfindercache.get(part, caseSensitive);
    uint32_t offset = 0;
    // The position of the hit is itself the character number, and wholeMatches has no effect here.
    if (chunkType == kCharacter)
        return finder.find(text, offset) ? offset + 1 : 0;
    if (chunkType == kWord) {
        const char *p = text.ptr, *end = text.ptr + text.length;
        LRStringRef word;
        for (uint32_t n = 1; nextWord(p, end, word); n++) {
            // A quoted phrase keeps its quotes, so a whole match must include them as well.
            if (wholeMatches ? equalText(word, part, caseSensitive) : finder.find(word, offset))
                return n;
        }
        return 0;
    }
    const char delimiter = delimiterOf(chunkType, settings);
    uint32_t from = 0;
    while (from <= text.length && finder.find(LRStringRef(text.ptr + from, text.length - from), offset)) {
        // The finder's offset counts from where this search began, so from is added to get a
        // position in the whole text.
        uint32_t start = from + offset, end = start + part.length;
        // A whole match needs a delimiter or an end of the text on both sides. For "b" in "ab,b"
        // the hit at 1 follows an "a" and is refused; the search restarts at 3, where the hit has
        // the comma before it and the end after it, and one delimiter before 3 makes it item 2.
        if (!wholeMatches || ((start == 0 || text.ptr[start - 1] == delimiter) &&
                              (end == text.length || text.ptr[end] == delimiter)))
            return 1 + countDelimiters(text.ptr, start, delimiter);
        const void *next = std::memchr(text.ptr + start + 1, delimiter, text.length - start - 1);
        if (next == nullptr)
            return 0;
        // Goes on at the start of the next chunk. This can equal the text's length when the text
        // ends with a delimiter, which the loop condition allows.
        from = uint32_t(static_cast<const char *>(next) - text.ptr) + 1;
    }
    return 0;
}

} // namespace

uint32_t offsetSkipCount(double skip)
{
    // Written as a negated test because every comparison with NaN is false, so NaN lands here
    // together with the negative numbers.
    if (!(skip >= 0)) // negative, and NaN
        return 0;
    // Rounds halves up: 2.4 gives 2 and 2.5 gives 3. The cap comes before the cast, since
    // converting a double too large for uint32_t is undefined.
    double k = std::trunc(skip + 0.5);
    return k >= 4294967295.0 ? UINT32_MAX : uint32_t(k);
}

uint32_t textOffset(LRStringRef part, LRStringRef whole, uint32_t skip, int chunkType,
                    const LRExecContext &settings)
{
    // Without this test the subtraction below would wrap around for a skip beyond the text. The
    // other chunk types cannot get there, as skipChunks stops at the end for them.
    if (chunkType == kCharacter && whole.length < skip)
        return 0;
    uint32_t at = skipChunks(whole, chunkType, skip, settings);
    // The number answered counts from the place after the skip, not from the start of whole: item
    // "c" in "a,b,c" with a skip of 1 gives 2.
    return chunkIndex(part, LRStringRef(whole.ptr + at, whole.length - at), settings.wholeMatches, chunkType,
                      settings);
}

// On entry the context holds the text to look for, and on return the chunk number, or 0.
void chunkOffset(LRExecContext &context, LRStringRef whole, bool wholeMatches, int chunkType)
{
    if (context.format == VF_NUMBER)
        context.numberToText();
    uint32_t n = chunkIndex(context.text, whole, wholeMatches, chunkType, context);
    // Only now may the context be cleared, because the search read its part from the context's own
    // text.
    context.clear();
    context.number = n;
    context.format = VF_NUMBER;
}

// Variables take the groups from 1 upwards, then group 0, the whole match, as the last of the
// cycle, after which the cycle starts over. The result is therefore below LR_REGEX_MATCHES for any
// index.
uint32_t matchGroupOfVariable(uint32_t index)
{
    uint32_t j = index % LR_REGEX_MATCHES;
    return j == LR_REGEX_MATCHES - 1 ? 0 : j + 1;
}

bool matchVariables(LRRegex &regex, LRStringRef text, bool chunkForm, uint32_t variableCount,
                    std::vector<std::string> &values)
{
    bool matched = regexMatch(&regex, text.ptr, text.length) == 1;
    // The chunk form fills variables in pairs of start and end, so an odd one at the end is
    // dropped: 5 variables give 4 values.
    uint32_t count = chunkForm ? variableCount & ~1u : variableCount;
    // Sized and emptied before the outcome is looked at, so a failed match leaves the caller with
    // the right number of empty values.
    values.assign(count, std::string());
    if (!matched)
        return false;
    for (uint32_t i = 0; i < count; i++) {
        const LRSubMatch &m = regex.matches[matchGroupOfVariable(chunkForm ? i / 2 : i)];
        // A negative start marks a group that took no part in the match; its value stays empty.
        if (m.start < 0)
            continue;
        if (!chunkForm)
            values[i].assign(text.ptr + m.start, m.end > m.start ? m.end - m.start : 0);
        else
            values[i] = std::to_string(i % 2 == 0 ? int64_t(m.start) + 1 : int64_t(m.end));
    }
    return true;
}

void replaceMatches(LRExecContext &context, LRRegex &regex, LRStringRef pattern, LRStringRef replacement)
{
    if (context.format == VF_NUMBER)
        context.numberToText();
    // The replacement counts only up to its first zero byte. It is inserted as it is, with no
    // group references filled in.
    const void *zero = replacement.ptr != nullptr ? std::memchr(replacement.ptr, 0, replacement.length) : nullptr;
    if (zero != nullptr)
        replacement.length = uint32_t(static_cast<const char *>(zero) - replacement.ptr);
    // The unmatched spans and the replacements go in turn into one output,
    // which becomes the value once.
    const LRStringRef subject = context.text;
    // Each search is handed the rest of the subject as if it were a whole text, so a pattern that
    // starts with "^" could match anew after every replacement; it is stopped after the first.
    const bool firstOnly = pattern.length > 0 && pattern.ptr[0] == '^';
    std::string out;
    out.reserve(subject.length);
    uint32_t at = 0, copied = 0;
    while (at < subject.length && regexMatch(&regex, subject.ptr + at, subject.length - at)) {
        const LRSubMatch &m = regex.matches[0];
        // An empty match replaces nothing. Moving on by one byte keeps the loop from finding it
        // again forever, and copied stays behind, so the bytes passed over go out with the next
        // unmatched span.
        if (m.end <= m.start) {
            at++;
            continue;
        }
        // The match's positions count from at. With "aXbX", pattern "X" and replacement "--", the
        // first pass appends "a--" and sets at to 2; the second finds 1 to 2 in the rest, which is
        // 3 to 4 here, and appends "b--".
        uint32_t start = at + uint32_t(m.start), end = at + uint32_t(m.end);
        out.append(subject.ptr + copied, start - copied);
        out.append(replacement.ptr != nullptr ? replacement.ptr : "", replacement.length);
        copied = at = end;
        if (firstOnly)
            break;
    }
    // A replaced match ends at 1 or later, so 0 means nothing was replaced and the text can stay
    // as it is.
    if (copied == 0)
        return;
    out.append(subject.ptr + copied, subject.length - copied);
    // The subject still points at the context's text, so the value is replaced only after its last
    // span has been copied out.
    context.copyText(out.data(), uint32_t(out.size()));
}

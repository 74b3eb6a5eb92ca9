// The text side of chunks: narrowing a text to the range of its line, item,
// word, token and character parts, filling in missing delimiters, and the
// operations that read, put into, delete and count text chunks.

#include "script/LRChunkText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRNumbers.h"
#include "core/LROffsetShift.h"
#include "script/LRArithmeticOperators.h"
#include "script/LRCallGate.h"
#include "script/LRExecContext.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRUrlAccess.h"
#include "script/LRVariable.h"
#include "script/LRVariableRef.h"

// What is known of the elements of one type in one text value: the start of
// one element and the total count. Kept for a variable's value only, and
// only while the variable keeps the stamp it had (the stamp changes with
// every change of the value), so that reading line i, then line i + 1, of
// the same value goes on from where the last read stopped.
struct LRChunkPositions {
    const void *owner = nullptr; // compared, never followed
    uint64_t stamp = 0;
    const char *text = nullptr;
    uint32_t length = 0;
    int type = 0;
    char delimiter = 0;
    bool havePosition = false;
    bool haveTotal = false;
    uint32_t index = 0;  // zero-based element...
    uint32_t offset = 0; // ...that starts here
    uint32_t total = 0;
    // Where every element starts, once reads have jumped about the text:
    // the starts the holder keeps, or those made here.
    const std::vector<uint32_t> *known = nullptr;
    std::vector<uint32_t> starts;
    uint32_t jumps = 0;
    // Set just before an edit of the text when the edit only moves the
    // elements after it (noteTextEdit): what it knows then stays true,
    // the positions past the edit moved by `moveBy`.
    bool editMoves = false;
    int64_t moveBy = 0;

    const std::vector<uint32_t> *elementStarts() const
    {
        return known != nullptr ? known : starts.empty() ? nullptr : &starts;
    }
    // The number of lines or items of the whole text from their starts, as
    // counting its delimiters gives it (one that ends the text starts
    // none); -1 when the starts are not known.
    int64_t countFromStarts(const char *t) const
    {
        const std::vector<uint32_t> *s = elementStarts();
        if (s == nullptr || type == CT_WORD)
            return -1;
        return int64_t(s->size()) - (length > 0 && t[length - 1] == delimiter ? 1 : 0);
    }
    // Whether reading element `first` is another jump far from the last
    // one read, the second of which makes the starts.
    bool jumpsTo(uint32_t first)
    {
        constexpr uint32_t kNear = 64;
        if (!havePosition || (first <= index + kNear && first + kNear >= index))
            return false;
        return ++jumps >= 2;
    }
};

namespace {


// The error of each text part whose range cannot be worked out, in the
// order lines, items, words, tokens, characters.
constexpr LRErrorCode kPartErrors[5] = {E_CHUNK_BAD_LINES, E_CHUNK_BAD_WORDS, E_CHUNK_BAD_ITEMS,
                                        E_CHUNK_BAD_TOKENS, E_CHUNK_BAD_CHARS};

constexpr int kCacheSlots = 4;
LRChunkPositions positionCache[kCacheSlots];
int nextCacheSlot = 0;

// White space of the C locale.
inline bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

char delimiterOf(const LRExecContext &ctxt, int type)
{
    return type == CT_ITEM ? ctxt.itemDelimiter : ctxt.lineDelimiter;
}

// The cache entry of a type for a value that a variable or a field keeps,
// made when missing; null when the value is nobody's.
LRChunkPositions *positionsFor(const LRTextOrigin &origin, const LRExecContext &ctxt, int type)
{
    if (origin.owner == nullptr)
        return nullptr;
    char delimiter = delimiterOf(ctxt, type);
    for (LRChunkPositions &p : positionCache)
        if (p.owner == origin.owner && p.stamp == origin.stamp && p.text == ctxt.text.ptr &&
            p.length == ctxt.text.length && p.type == type && p.delimiter == delimiter)
            return &p;
    LRChunkPositions &p = positionCache[nextCacheSlot];
    nextCacheSlot = (nextCacheSlot + 1) % kCacheSlots;
    std::vector<uint32_t> kept = std::move(p.starts);
    p = LRChunkPositions();
    kept.clear();
    p.starts = std::move(kept); // its room serves the next starts made
    p.owner = origin.owner;
    p.stamp = origin.stamp;
    p.text = ctxt.text.ptr;
    p.length = ctxt.text.length;
    p.type = type;
    p.delimiter = delimiter;
    if (type == CT_LINE && delimiter == '\n')
        p.known = origin.lineStarts;
    return &p;
}

// Whether bytes hold the cache's delimiter, or for words a blank or a
// double quote (which begins a quoted word).
bool holdsBreak(const LRChunkPositions &p, LRStringRef bytes)
{
    if (bytes.length == 0)
        return false;
    if (p.type != CT_WORD)
        return memchr(bytes.ptr, p.delimiter, bytes.length) != nullptr;
    for (uint32_t i = 0; i < bytes.length; i++)
        if (isBlank(bytes.ptr[i]) || bytes.ptr[i] == '"')
            return true;
    return false;
}

// Moves the positions of a cache past an edit at editStart by the change
// in length.
void movePositions(LRChunkPositions &p, uint32_t editStart)
{
    // The starts rise: those past the edit are the last ones.
    size_t past = size_t(std::upper_bound(p.starts.begin(), p.starts.end(), editStart) - p.starts.begin());
    uint32_t by = uint32_t(p.moveBy);
    shiftOffsets(p.starts.data() + past, p.starts.size() - past, by);
    if (p.havePosition && p.offset > editStart)
        p.offset += by;
}

} // namespace

void noteTextEdit(const LRTextOrigin &before, LRStringRef text, uint32_t start, uint32_t end,
                  LRStringRef inserted)
{
    for (LRChunkPositions &p : positionCache) {
        p.editMoves = false;
        if (p.owner == nullptr || p.owner != before.owner || p.stamp != before.stamp ||
            p.text != text.ptr || p.length != text.length || end < start || end > text.length ||
            generalPath())
            continue;
        // A word's bounds stay where a run of word bytes becomes another:
        // neither may be empty, or words would join or part.
        LRStringRef removed(text.ptr + start, end - start);
        if (p.type == CT_WORD && (removed.length == 0 || inserted.length == 0))
            continue;
        if (holdsBreak(p, removed) || holdsBreak(p, inserted))
            continue;
        p.editMoves = true;
        p.moveBy = int64_t(inserted.length) - int64_t(removed.length);
    }
}

void keepPositions(const LRTextOrigin &before, const LRTextOrigin &after, LRStringRef text,
                   uint32_t editStart)
{
    for (LRChunkPositions &p : positionCache) {
        if (p.owner != before.owner || p.stamp != before.stamp)
            continue;
        if (p.editMoves && int64_t(p.length) + p.moveBy == int64_t(text.length)) {
            // Every element is where it was, or moved along with the text.
            p.editMoves = false;
            movePositions(p, editStart);
            p.stamp = after.stamp;
            p.text = text.ptr;
            p.length = text.length;
            p.known = p.known != nullptr ? after.lineStarts : nullptr;
            p.haveTotal = false; // a delimiter that ended the text may end it no more
            continue;
        }
        p.editMoves = false;
        // A word is known to start there only while the byte at its start
        // stays; a line or item starts after a delimiter before it.
        bool holds = p.havePosition &&
                     (p.type == CT_WORD ? p.offset < editStart : p.offset <= editStart);
        if (!holds) {
            p.owner = nullptr;
            continue;
        }
        p.stamp = after.stamp;
        p.text = text.ptr;
        p.length = text.length;
        p.haveTotal = false;
        p.known = nullptr;
        p.starts.clear();
        p.jumps = 0;
    }
}

namespace {

uint32_t countDelimited(const LRExecContext &ctxt, uint32_t start, uint32_t end, char delimiter)
{
    uint32_t n = 1;
    if (end <= start)
        return n;
    const char *t = ctxt.text.ptr;
    const char *last = t + end - 1; // a delimiter there ends no further element
    for (const char *p = t + start; p < last;) {
        const void *hit = memchr(p, delimiter, size_t(last - p));
        if (hit == nullptr)
            break;
        n++;
        p = static_cast<const char *>(hit) + 1;
    }
    return n;
}

// Reads the next token of a range, over line ends; false at the end or at
// a token the scanner rejects.
bool nextToken(LRScanner &sp)
{
    for (;;) {
        LRCharClass cls;
        LRParseStatus stat = sp.next(cls);
        if (stat == PS_EOL) {
            sp.skipLine();
            continue;
        }
        return stat == PS_NORMAL;
    }
}


// Where each delimited element of the whole text starts.
void makeDelimitedStarts(LRChunkPositions &cache, const char *t, char delimiter)
{
    std::vector<uint32_t> &starts = cache.starts;
    starts.clear();
    starts.push_back(0);
    const char *end = t + cache.length;
    for (const char *p = t; p < end;) {
        const void *hit = memchr(p, delimiter, size_t(end - p));
        if (hit == nullptr)
            break;
        p = static_cast<const char *>(hit) + 1;
        starts.push_back(uint32_t(p - t));
    }
}

// Moves past `first` delimiters from the start of the range; answers how
// many were missing (the position is then the end of the range).
uint32_t skipDelimited(const char *t, uint32_t rangeStart, uint32_t rangeEnd, char delimiter,
                       uint32_t first, uint32_t &position, LRChunkPositions *cache)
{
    if (cache != nullptr && cache->elementStarts() == nullptr && cache->jumpsTo(first)) {
        try {
            makeDelimitedStarts(*cache, t, delimiter);
        } catch (const std::bad_alloc &) {
            std::vector<uint32_t>().swap(cache->starts); // read by stepping instead
        }
    }
    if (const std::vector<uint32_t> *starts = cache != nullptr ? cache->elementStarts() : nullptr) {
        // The cache stands for the whole text: the range is all of it.
        if (first < starts->size()) {
            position = (*starts)[first];
            return 0;
        }
        position = rangeEnd;
        return uint32_t(first - (starts->size() - 1));
    }
    uint32_t at = rangeStart, done = 0;
    if (cache != nullptr && cache->havePosition) {
        if (cache->index <= first) {
            at = cache->offset;
            done = cache->index;
        } else if (cache->index - first < first) {
            // Nearer to the known element: step back over delimiters.
            at = cache->offset;
            for (uint32_t back = cache->index - first; back > 0; back--) {
                at--;
                while (at > rangeStart && t[at - 1] != delimiter)
                    at--;
            }
            done = first;
        }
    }
    while (done < first && at < rangeEnd) {
        const void *hit = memchr(t + at, delimiter, rangeEnd - at);
        if (hit == nullptr)
            break;
        at = uint32_t(static_cast<const char *>(hit) - t) + 1;
        done++;
    }
    if (done < first) {
        position = rangeEnd;
        return first - done;
    }
    position = at;
    if (cache != nullptr) {
        cache->havePosition = true;
        cache->index = first;
        cache->offset = at;
    }
    return 0;
}

// The end of `count` delimited elements from the start: the delimiter after
// the last one is not included.
uint32_t takeDelimited(const char *t, uint32_t from, uint32_t rangeEnd, char delimiter, uint32_t count)
{
    uint32_t at = from;
    for (;;) {
        if (at >= rangeEnd)
            return rangeEnd;
        const void *hit = memchr(t + at, delimiter, rangeEnd - at);
        if (hit == nullptr)
            return rangeEnd;
        at = uint32_t(static_cast<const char *>(hit) - t);
        if (--count == 0)
            return at;
        at++;
    }
}

const char *skipBlanks(const char *p, const char *end)
{
    while (p < end && isBlank(*p))
        p++;
    return p;
}

// Moves past `first` words (and the blanks after each) from a position at
// the start of a word or at the end.
// Where each word of the whole text starts, the first at p.
void makeWordStarts(LRChunkPositions &cache, const char *t, const char *p)
{
    std::vector<uint32_t> &starts = cache.starts;
    starts.clear();
    const char *end = t + cache.length;
    while (p < end) {
        starts.push_back(uint32_t(p - t));
        skipWord(p, end);
        p = skipBlanks(p, end);
    }
    if (starts.empty())
        starts.push_back(cache.length); // no word: any of them is at the end
}

const char *skipWords(const char *t, const char *p, const char *end, uint32_t first,
                      LRChunkPositions *cache)
{
    if (cache != nullptr && cache->starts.empty() && cache->jumpsTo(first)) {
        try {
            makeWordStarts(*cache, t, p);
        } catch (const std::bad_alloc &) {
            std::vector<uint32_t>().swap(cache->starts);
        }
    }
    if (cache != nullptr && !cache->starts.empty())
        return first < cache->starts.size() ? t + cache->starts[first] : end;
    uint32_t done = 0;
    if (cache != nullptr && cache->havePosition && cache->index <= first) {
        p = t + cache->offset;
        done = cache->index;
    }
    for (; done < first && p < end; done++) {
        skipWord(p, end);
        p = skipBlanks(p, end);
    }
    if (cache != nullptr && done == first) {
        cache->havePosition = true;
        cache->index = first;
        cache->offset = uint32_t(p - t);
    }
    return p;
}

// Keeps a double inside what the integer arithmetic of ranges can take.
int64_t roundedBound(double x)
{
    constexpr double limit = 1e12;
    if (!(x > -limit))
        x = -limit;
    if (!(x < limit))
        x = limit;
    return int64_t(std::round(x));
}

} // namespace

// ---------------------------------------------------------------------------
// Counters

void makeChunkText(LRExecContext &ctxt)
{
    if (ctxt.format == VF_NUMBER && ctxt.numberToText())
        return;
    if (ctxt.format == VF_NUMBER || ctxt.format == VF_ARRAY || ctxt.format == VF_UNDEFINED)
        ctxt.clear();
}

uint32_t countLines(LRExecContext &ctxt, uint32_t start, uint32_t end)
{
    return countDelimited(ctxt, start, end, ctxt.lineDelimiter);
}

uint32_t countItems(LRExecContext &ctxt, uint32_t start, uint32_t end)
{
    return countDelimited(ctxt, start, end, ctxt.itemDelimiter);
}

uint32_t countWords(LRExecContext &ctxt, uint32_t start, uint32_t end)
{
    const char *p = ctxt.text.ptr + start, *e = ctxt.text.ptr + end;
    uint32_t n = 0;
    for (;;) {
        p = skipBlanks(p, e);
        if (p >= e)
            return n;
        n++;
        if (*p == '"') {
            p++;
            while (p < e && *p != '"' && *p != ctxt.lineDelimiter)
                p++;
            if (p < e)
                p++;
        } else {
            while (p < e && !isBlank(*p))
                p++;
        }
    }
}

uint32_t countTokens(LRExecContext &ctxt, uint32_t start, uint32_t end)
{
    std::string copy(ctxt.text.ptr + start, end - start);
    LRScanner sp(nullptr, nullptr, copy.c_str());
    uint32_t n = 0;
    while (nextToken(sp))
        n++;
    return n;
}

uint32_t countChars(LRExecContext &, uint32_t start, uint32_t end)
{
    return end - start;
}

const LRChunkCounter LRchunkcounters[5] = {countLines, countItems, countWords, countTokens, countChars};

void skipWord(const char *&cursor, const char *end)
{
    const char *p = cursor;
    if (p >= end) {
        return;
    }
    if (*p != '"') {
        while (p < end && !isBlank(*p))
            p++;
    } else {
        p++;
        if (p < end && *p != '"' && *p != '\n')
            while (p < end && *p != '"' && *p != '\n')
                p++;
        if (p < end && *p == '"')
            p++;
    }
    cursor = p;
}

// ---------------------------------------------------------------------------
// Ranges

void LRChunk::textParts(const LRChunkRange *parts[kTextParts]) const
{
    parts[0] = lines;
    parts[1] = items;
    parts[2] = words;
    parts[3] = tokens;
    parts[4] = chars;
}

// The numbers of every text part, in the order the parts narrow the text.
LRExecStatus LRChunk::evalBounds(LRExecContext &ctxt, LRPartBounds bounds[kTextParts])
{
    const LRChunkRange *parts[kTextParts];
    textParts(parts);
    auto number = [this, &ctxt](LRExpression *e, double &out, LRErrorCode code) {
        // A number literal or a variable holding a number alone.
        if (e != nullptr && e->knownNumber(out))
            return true;
        LRExecContext value(ctxt);
        if (e == nullptr || e->eval(value) != ES_NORMAL || value.format == VF_ARRAY ||
            ((value.format == VF_TEXT || value.format == VF_UNDEFINED) && !value.textToNumber())) {
            LRexecerrors->addAt(code, line, column);
            return false;
        }
        out = value.number;
        return true;
    };
    for (int i = 0; i < kTextParts; i++) {
        const LRChunkRange *part = parts[i];
        if (part == nullptr || (part->kind != CT_EXPRESSION && part->kind != CT_RANGE))
            continue;
        bool range = part->kind == CT_RANGE;
        if (!number(part->start, bounds[i].start, range ? E_CHUNK_BAD_RANGE_START : E_CHUNK_BAD_START) ||
            (range && !number(part->end, bounds[i].end, E_CHUNK_BAD_RANGE_END_EVAL))) {
            return fail(kPartErrors[i]);
        }
    }
    return ES_NORMAL;
}

LRExecStatus LRChunk::markRange(const LRChunkRange *part, const LRPartBounds &bounds, int32_t &first,
                                int32_t &count, LRExecContext &ctxt, uint32_t rangeStart,
                                uint32_t rangeEnd, LRChunkCounter counter, LRChunkPositions *cache)
{
    int64_t total = -1;
    auto getTotal = [&]() {
        if (total < 0) {
            if (cache != nullptr && cache->haveTotal) {
                total = cache->total;
            } else {
                total = cache != nullptr ? cache->countFromStarts(ctxt.text.ptr) : -1;
                if (total < 0)
                    total = counter(ctxt, rangeStart, rangeEnd);
                if (cache != nullptr) {
                    cache->total = uint32_t(total);
                    cache->haveTotal = true;
                }
            }
        }
        return total;
    };
    int64_t f = 0, c = 1;
    int kind = part->kind;
    if (kind >= CT_FIRST && kind < CT_FIRST + 10) {
        f = kind - CT_FIRST;
    } else if (kind == CT_LAST) {
        f = getTotal() - 1;
    } else if (kind == CT_MIDDLE) {
        f = getTotal() / 2;
    } else if (kind == CT_ANY) {
        f = randomInteger(uint32_t(getTotal()));
    } else if (kind == CT_EXPRESSION || kind == CT_RANGE) {
        int64_t n = roundedBound(bounds.start);
        f = n >= 0 ? n - 1 : n + getTotal();
        if (kind == CT_RANGE) {
            int64_t m = roundedBound(bounds.end);
            if (m < 0)
                m += getTotal() + 1;
            c = m - f;
        }
    } else {
        // recent, this, next, previous and by id have no position in a text.
        fprintf(stderr, "LRChunk: ERROR bad extents\n");
    }
    if (f < 0) {
        c += f;
        f = 0;
    }
    if (c < 0)
        c = 0;
    first = int32_t(f > INT32_MAX ? INT32_MAX : f);
    count = int32_t(c > INT32_MAX ? INT32_MAX : c);
    return ES_NORMAL;
}

LRExecStatus LRChunk::markWith(LRExecContext &ctxt, const LRPartBounds bounds[kTextParts],
                               const LRTextOrigin &origin, uint32_t &start, uint32_t &end,
                               bool fill, bool forDelete)
{
    makeChunkText(ctxt);
    const LRChunkRange *parts[kTextParts];
    textParts(parts);
    uint32_t rs = 0, re = ctxt.text.length;
    for (int i = 0; i < kTextParts; i++) {
        const LRChunkRange *part = parts[i];
        if (part == nullptr)
            continue;
        int type = CT_LINE + i;
        bool whole = rs == 0 && re == ctxt.text.length;
        LRChunkPositions *cache =
            whole && type <= CT_WORD ? positionsFor(origin, ctxt, type) : nullptr;
        int32_t first, count;
        if (markRange(part, bounds[i], first, count, ctxt, rs, re, LRchunkcounters[i], cache) !=
            ES_NORMAL) {
            return fail(kPartErrors[i]);
        }
        // Empty text may have no buffer at all: offsets are taken from an
        // empty one.
        const char *t = ctxt.text.ptr != nullptr ? ctxt.text.ptr : "";
        uint32_t s, e;
        switch (type) {
        case CT_LINE:
        case CT_ITEM: {
            char delimiter = delimiterOf(ctxt, type);
            bool inner = (type == CT_LINE && items != nullptr) || words != nullptr || chars != nullptr;
            if (count == 0) {
                // An empty range: at the very start for a line, at the
                // first item's start for an item; nothing is filled in.
                if (type == CT_LINE)
                    s = 0;
                else
                    skipDelimited(t, rs, re, delimiter, uint32_t(first), s, cache);
                e = s;
                break;
            }
            uint32_t missing = skipDelimited(t, rs, re, delimiter, uint32_t(first), s, cache);
            const std::vector<uint32_t> *starts = cache != nullptr ? cache->elementStarts() : nullptr;
            if (starts != nullptr && missing == 0) {
                // The last element ends before the start of the next.
                uint64_t next = uint64_t(uint32_t(first)) + uint32_t(count);
                e = next < starts->size() ? (*starts)[size_t(next)] - 1 : re;
            } else {
                e = takeDelimited(t, s, re, delimiter, uint32_t(count));
            }
            if (forDelete && !inner) {
                // The delimiter after the range goes with it, or else the
                // one before it.
                if (e < re)
                    e++;
                else if (s > rs && missing == 0)
                    s--;
                start = s;
                end = e;
                return ES_NORMAL;
            }
            if (fill && missing > 0) {
                ctxt.insertFill(s, delimiter, missing);
                s += missing;
                e += missing;
            }
            break;
        }
        case CT_WORD: {
            const char *limit = t + re;
            const char *p = skipWords(t, skipBlanks(t + rs, limit), limit, uint32_t(first), cache);
            const char *q = p;
            for (int32_t k = 0; k < count && q < limit; k++) {
                if (k > 0)
                    q = skipBlanks(q, limit);
                skipWord(q, limit);
            }
            if (forDelete && chars == nullptr) {
                // The blanks after the words go with them; at the end of
                // the range, the blanks before them instead.
                q = skipBlanks(q, limit);
                if (q == limit)
                    while (p > t + rs + 1 && isBlank(p[-1]))
                        p--;
                start = uint32_t(p - t);
                end = uint32_t(q - t);
                return ES_NORMAL;
            }
            while (q > p && isBlank(q[-1]))
                q--;
            s = uint32_t(p - t);
            e = uint32_t(q - t);
            break;
        }
        case CT_TOKEN: {
            std::string copy(t + rs, re - rs);
            LRScanner sp(nullptr, nullptr, copy.c_str());
            const char *base = copy.c_str();
            LRlockstate.suppressErrors();
            int32_t read = 0;
            uint32_t tokenStart = 0, tokenEnd = 0;
            while (read <= first && nextToken(sp)) {
                read++;
                tokenStart = uint32_t(sp.getTokenStart() - base);
                tokenEnd = uint32_t(sp.getPosition() - base);
            }
            if (read <= first) {
                // Fewer tokens than the first one asked for: empty at the end.
                tokenStart = tokenEnd = re - rs;
            } else if (count == 0) {
                while (nextToken(sp))
                    tokenEnd = uint32_t(sp.getPosition() - base);
            } else {
                for (int32_t k = 1; k < count && nextToken(sp); k++)
                    tokenEnd = uint32_t(sp.getPosition() - base);
            }
            LRlockstate.allowErrors();
            s = rs + tokenStart;
            e = rs + tokenEnd;
            break;
        }
        default: {
            uint64_t from = uint64_t(rs) + uint32_t(first);
            s = from < re ? uint32_t(from) : re;
            uint64_t to = uint64_t(s) + uint32_t(count);
            e = to < re ? uint32_t(to) : re;
            break;
        }
        }
        rs = s;
        re = e;
    }
    start = rs;
    end = re;
    return ES_NORMAL;
}

LRExecStatus LRChunk::mark(LRExecContext &ctxt, uint32_t &start, uint32_t &end, bool fill, bool forDelete)
{
    LRPartBounds bounds[kTextParts];
    if (evalBounds(ctxt, bounds) != ES_NORMAL)
        return ES_ERROR;
    return markWith(ctxt, bounds, LRTextOrigin(), start, end, fill, forDelete);
}

LRExecStatus LRChunk::narrowValue(LRExecContext &ctxt)
{
    uint32_t start, end;
    if (mark(ctxt, start, end, false, false) != ES_NORMAL) {
        return fail(E_CHUNK_CANT_MARK);
    }
    ctxt.narrowText(start, end);
    return ES_NORMAL;
}

// ---------------------------------------------------------------------------
// Operations

// The value of the container, the variable or the object; origin is the
// variable whose own text the context now views, if any.
LRExecStatus LRChunk::evalContainer(LRExecContext &ctxt, const LRVariable *&origin,
                                    LRTextOrigin *kept)
{
    origin = nullptr;
    if (kept != nullptr)
        *kept = LRTextOrigin{nullptr, 0, nullptr, kept->lengthOnly};
    LRExpression *holder = nullptr;
    LRErrorCode code = E_CHUNK_EVAL_CONTAINER;
    if (container != nullptr && !hasObjectParts()) {
        holder = container;
    } else if (variable != nullptr) {
        holder = variable;
        code = E_CHUNK_CANT_EVAL;
    }
    if (holder != nullptr) {
        if (holder->eval(ctxt) != ES_NORMAL) {
            return fail(code);
        }
        if (LRVariableRef *ref = holder->getVariable()) {
            const LRVariable *v = ref->getLiveVariable();
            const LRValueCell &cell = v->getValue();
            if ((ctxt.format == VF_TEXT || ctxt.format == VF_BOTH) && ctxt.text.ptr == cell.text.ptr &&
                ctxt.text.length == cell.text.length) {
                origin = v;
                if (kept != nullptr)
                    *kept = LRTextOrigin{v, v->getStamp(), nullptr};
            }
        }
        return ES_NORMAL;
    }
    if (url != nullptr) {
        if (url->start == nullptr || url->start->eval(ctxt) != ES_NORMAL)
            return fail(E_CHUNK_CANT_EVAL);
        // A chunk of a file's text may read the copy kept of it while the
        // file stays as it was; eval copies what it takes of it. The whole
        // text is read as it is.
        if (kept != nullptr && hasTextParts() && !generalPath()) {
            const void *owner;
            uint64_t stamp;
            getUrlText(ctxt, owner, stamp);
            if (owner != nullptr)
                *kept = LRTextOrigin{owner, stamp, nullptr, kept->lengthOnly};
        } else {
            getUrl(ctxt);
        }
        return ES_NORMAL;
    }
    return objectText(ctxt, kept);
}

// Whether the expression is a literal or a variable, or (off the general
// path) arithmetic of those: evaluating it changes nothing.
static bool isPlainOperand(LRExpression *e)
{
    // Down the left of a chain of operators, each right operand plain.
    while (e != nullptr && !generalPath() && dynamic_cast<LRArithmeticOperator *>(e) != nullptr) {
        LRExpression *r = e->right;
        if (r != nullptr && r->getVariable() == nullptr && dynamic_cast<LRLiteral *>(r) == nullptr &&
            dynamic_cast<LRStringLiteral *>(r) == nullptr)
            return false;
        e = e->left;
    }
    return e == nullptr || e->getVariable() != nullptr || dynamic_cast<LRLiteral *>(e) != nullptr ||
           dynamic_cast<LRStringLiteral *>(e) != nullptr;
}

bool LRChunk::hasPlainParts() const
{
    const LRChunkRange *parts[kTextParts];
    textParts(parts);
    for (const LRChunkRange *part : parts)
        if (part != nullptr && (!isPlainOperand(part->start) || !isPlainOperand(part->end)))
            return false;
    return true;
}

bool LRChunk::narrowToKnownElement(LRExecContext &ctxt, const LRTextOrigin &kept) const
{
    if (generalPath() || kept.owner == nullptr || tokens != nullptr || chars != nullptr ||
        (lines != nullptr) + (items != nullptr) + (words != nullptr) != 1 ||
        (ctxt.format != VF_TEXT && ctxt.format != VF_BOTH) || ctxt.text.length == 0)
        return false;
    const LRChunkRange *part = lines != nullptr ? lines : items != nullptr ? items : words;
    double n;
    if (part->kind != CT_EXPRESSION || part->start == nullptr || !part->start->knownNumber(n) ||
        !(n >= 1.0 && n < 2147483648.0) || n != std::floor(n))
        return false;
    int type = lines != nullptr ? CT_LINE : items != nullptr ? CT_ITEM : CT_WORD;
    LRChunkPositions *cache = positionsFor(kept, ctxt, type);
    const std::vector<uint32_t> *starts = cache != nullptr ? cache->elementStarts() : nullptr;
    if (starts == nullptr)
        return false;
    size_t first = size_t(n) - 1;
    if (type == CT_WORD) {
        // The word runs from its start to the blank after it.
        const char *t = ctxt.text.ptr, *limit = t + ctxt.text.length;
        const char *p = first < starts->size() ? t + (*starts)[first] : limit;
        const char *q = p;
        skipWord(q, limit);
        while (q > p && isBlank(q[-1]))
            q--;
        ctxt.narrowText(uint32_t(p - t), uint32_t(q - t));
        return true;
    }
    uint32_t s = first < starts->size() ? (*starts)[first] : ctxt.text.length;
    uint32_t e = first + 1 < starts->size() ? (*starts)[first + 1] - 1 : ctxt.text.length;
    ctxt.narrowText(s, e);
    return true;
}

// The container is evaluated first, then the parts in the order they
// narrow it. The value may view a variable's text: a part expression that
// changes the variable would leave the view dangling, so the variable is
// read again when its text moved, and any other borrowed text is copied
// before parts that may run handlers.
LRExecStatus LRChunk::eval(LRExecContext &ctxt)
{
    const LRVariable *origin;
    LRTextOrigin kept;
    if (evalContainer(ctxt, origin, &kept) != ES_NORMAL)
        return ES_ERROR;
    // The kept text of a URL's file is copied before it leaves: the next
    // read of a URL replaces it.
    bool urlView = url != nullptr && kept.owner != nullptr;
    if (!hasTextParts() || narrowToKnownElement(ctxt, kept)) {
        if (urlView)
            ctxt.grabText();
        return ES_NORMAL;
    }
    if (origin == nullptr && !ctxt.isOwnBuffer() && !hasPlainParts()) {
        ctxt.grabText();
        kept = LRTextOrigin();
    }
    LRStringRef viewed = ctxt.text;
    LRPartBounds bounds[kTextParts];
    LRExecStatus stat = evalBounds(ctxt, bounds);
    if (origin != nullptr && (origin->getValue().text.ptr != viewed.ptr ||
                              origin->getValue().text.length != viewed.length)) {
        if (evalContainer(ctxt, origin, &kept) != ES_NORMAL)
            return ES_ERROR;
    }
    uint32_t start, end;
    if (stat == ES_NORMAL)
        stat = markWith(ctxt, bounds, kept, start, end, false, false);
    if (stat != ES_NORMAL) {
        fail(E_CHUNK_CANT_MARK);
        if (ctxt.format == VF_NUMBER)
            ctxt.numberToText();
        return fail(E_CHUNK_CANT_NARROW, ctxt.format == VF_ARRAY ? LRStringRef() : ctxt.text);
    }
    ctxt.narrowText(start, end);
    if (urlView)
        ctxt.grabText();
    return ES_NORMAL;
}

// Takes the part numbers (from ctxt), then the destination variable's value
// into target, and marks the range in it with filling. viewed is the text
// that target still views when marking filled nothing in, else null.
LRTextOrigin LRChunk::destinationOrigin(const LRExecContext &target) const
{
    if (variable->hasIndex())
        return LRTextOrigin();
    const LRVariable *v = variable->getLiveVariable();
    const LRValueCell &cell = v->getValue();
    if ((target.format != VF_TEXT && target.format != VF_BOTH) || target.text.ptr != cell.text.ptr ||
        target.text.length != cell.text.length)
        return LRTextOrigin();
    return LRTextOrigin{v, v->getStamp(), nullptr};
}

void LRChunk::keepDestinationPositions(const LRTextOrigin &before, uint32_t editStart) const
{
    if (before.owner == nullptr)
        return;
    const LRVariable *v = variable->getLiveVariable();
    if (v != before.owner)
        return;
    keepPositions(before, LRTextOrigin{v, v->getStamp(), nullptr}, v->getValue().text, editStart);
}

LRExecStatus LRChunk::markVariable(LRExecContext &ctxt, LRExecContext &target, uint32_t &start,
                                   uint32_t &end, bool forDelete, const char *&viewed,
                                   LRTextOrigin &kept)
{
    viewed = nullptr;
    LRPartBounds bounds[kTextParts];
    if (evalBounds(ctxt, bounds) != ES_NORMAL) {
        return fail(E_CHUNK_CANT_MARK);
    }
    if (variable->eval(target) != ES_NORMAL) {
        return fail(E_CHUNK_BAD_DEST_EVAL);
    }
    makeChunkText(target);
    LRStringRef before = target.text;
    kept = destinationOrigin(target);
    if (markWith(target, bounds, kept, start, end, true, forDelete) != ES_NORMAL) {
        return fail(E_CHUNK_CANT_MARK);
    }
    if (target.text.ptr == before.ptr && target.text.length == before.length)
        viewed = before.ptr;
    return ES_NORMAL;
}

// The range a preposition replaces or inserts at, inside a marked range;
// false (after the report) for another preposition.
bool prepositionRange(int preposition, uint32_t &start, uint32_t &end)
{
    switch (preposition) {
    case PT_INTO:
        return true;
    case PT_AFTER:
        start = end;
        return true;
    case PT_BEFORE:
        end = start;
        return true;
    default:
        fprintf(stderr, "LRChunk: ERROR bad prep in gets\n");
        return false;
    }
}

LRExecStatus LRChunk::putIntoUrl(LRExecContext &ctxt, int preposition)
{
    if (ctxt.format == VF_ARRAY)
        return fail(E_CHUNK_NOT_TEXT);
    makeChunkText(ctxt);
    ctxt.grabText();
    LRExecContext address(ctxt);
    if (url->start == nullptr || url->start->eval(address) != ES_NORMAL)
        return fail(E_CHUNK_CANT_EVAL);
    if (address.format == VF_NUMBER)
        address.numberToText();
    address.grabText();
    if (!hasTextParts() && preposition == PT_INTO) {
        putUrl(address, ctxt);
        return ES_NORMAL;
    }
    LRExecContext target(ctxt);
    target.copyText(address.text.ptr, address.text.length);
    getUrl(target);
    target.grabText();
    uint32_t start, end;
    if (mark(target, start, end, true, false) != ES_NORMAL)
        return fail(E_CHUNK_CANT_MARK);
    if (!prepositionRange(preposition, start, end))
        return ES_NORMAL;
    target.replaceRange(ctxt.text, start, end);
    putUrl(address, target);
    return ES_NORMAL;
}

LRExecStatus LRChunk::putIntoVariable(LRExecContext &ctxt, int preposition)
{
    if (preposition == PT_INTO && !hasTextParts()) {
        if (variable->set(ctxt, false) != ES_NORMAL) {
            return fail(E_CHUNK_NOT_TEXT);
        }
        return ES_NORMAL;
    }
    return putIntoVariablePart(ctxt, preposition);
}

LRExecStatus LRChunk::putIntoVariablePart(LRExecContext &ctxt, int preposition)
{
    bool parts = hasTextParts();
    if (ctxt.format == VF_ARRAY) {
        return fail(E_CHUNK_NOT_TEXT);
    }
    makeChunkText(ctxt);
    if (!parts && preposition == PT_AFTER) {
        if (variable->set(ctxt, true) != ES_NORMAL) {
            return fail(E_CHUNK_NOT_TEXT);
        }
        return ES_NORMAL;
    }
    // The value may view the variable itself, which the part expressions
    // could change.
    ctxt.grabText();
    LRExecContext target(ctxt);
    uint32_t start, end;
    const char *viewed;
    LRTextOrigin kept;
    if (markVariable(ctxt, target, start, end, false, viewed, kept) != ES_NORMAL)
        return ES_ERROR;
    if (!prepositionRange(preposition, start, end))
        return ES_NORMAL;
    noteTextEdit(kept, target.text, start, end, ctxt.text);
    if (preposition == PT_INTO && viewed != nullptr && end - start == ctxt.text.length &&
        !variable->hasIndex()) {
        // Same length, nothing filled in: overwrite the bytes in place.
        LRVariable *v = variable->getLiveVariable();
        if (v->getValue().text.ptr == viewed && v->overwriteText(start, ctxt.text)) {
            keepDestinationPositions(kept, start);
            return ES_NORMAL;
        }
    }
    target.replaceRange(ctxt.text, start, end);
    if (variable->set(target, false) != ES_NORMAL) {
        return fail(E_CHUNK_NOT_TEXT);
    }
    // What the positions knew before the edit holds for the new value.
    keepDestinationPositions(kept, start);
    return ES_NORMAL;
}

LRExecStatus LRChunk::set(LRExecContext &ctxt, int preposition)
{
    if (variable != nullptr) {
        variable->clearIfUnset();
        return putIntoVariable(ctxt, preposition);
    }
    if (url != nullptr)
        return putIntoUrl(ctxt, preposition);
    return putIntoObject(ctxt, preposition);
}

LRExecStatus LRChunk::del(LRExecContext &ctxt)
{
    if (variable != nullptr && hasTextParts()) {
        LRExecContext target(ctxt);
        uint32_t start, end;
        const char *viewed;
        LRTextOrigin kept;
        if (markVariable(ctxt, target, start, end, true, viewed, kept) != ES_NORMAL)
            return ES_ERROR;
        noteTextEdit(kept, target.text, start, end, LRStringRef());
        target.replaceRange(LRStringRef(), start, end);
        if (variable->set(target, false) != ES_NORMAL) {
            return fail(E_CHUNK_NOT_TEXT);
        }
        keepDestinationPositions(kept, start);
        return ES_NORMAL;
    }
    return deleteFromObject(ctxt);
}

LRExecStatus LRChunk::countChunks(LRChunkType type, LRChunkType scope, LRExecContext &ctxt)
{
    if (type < CT_LINE || type > CT_CHARACTER)
        return countObjects(type, scope, ctxt);
    LRPartBounds bounds[kTextParts];
    if (hasTextParts() && evalBounds(ctxt, bounds) != ES_NORMAL)
        return ES_ERROR;
    const LRVariable *origin;
    LRTextOrigin kept;
    kept.lengthOnly = type == CT_CHARACTER && !hasTextParts();
    if (evalContainer(ctxt, origin, &kept) != ES_NORMAL)
        return ES_ERROR;
    if (kept.sized) {
        // The characters of a field, counted without a copy of its text.
        ctxt.number = kept.length;
        ctxt.format = VF_NUMBER;
        return ES_NORMAL;
    }
    makeChunkText(ctxt);
    if (hasTextParts()) {
        uint32_t start, end;
        if (markWith(ctxt, bounds, kept, start, end, false, false) != ES_NORMAL)
            return ES_ERROR;
        ctxt.narrowText(start, end);
        kept.lineStarts = nullptr; // the count is of a part of the text
    }
    uint32_t n = 0;
    if (ctxt.text.length > 0) {
        LRChunkPositions *cache = type <= CT_WORD ? positionsFor(kept, ctxt, type) : nullptr;
        int64_t known = cache != nullptr ? cache->countFromStarts(ctxt.text.ptr) : -1;
        if (cache != nullptr && cache->haveTotal) {
            n = cache->total;
        } else if (known >= 0) {
            n = uint32_t(known);
        } else {
            n = LRchunkcounters[type - CT_LINE](ctxt, 0, ctxt.text.length);
            if (cache != nullptr) {
                cache->total = n;
                cache->haveTotal = true;
            }
        }
    }
    ctxt.number = n;
    ctxt.format = VF_NUMBER;
    return ES_NORMAL;
}

/*
 * Joins and splits delimited text, resizes raw arrays and sorts records by text, language or
 * number. sortItems allocates one scratch array and hands it to the recursive mergeSortItems,
 * which asks compareItems for the order of two items. International comparison goes through a
 * single Collation, built at its first use and only read afterwards. Text sorting relies on each
 * item's prefix having been made the way textPrefix makes it, since the prefix is compared before
 * the text.
 */
#include "core/LRLists.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string.h>
#include <cwchar>
#include <locale.h>

#include "core/LRCharsetConverter.h"

static void appendPiece(std::string &text, const LRStringRef *piece, bool first, char separator)
{
    // The separator goes in even when the piece is empty or null, so "a", nothing, "b" gives
    // "a,,b" and later items keep their positions.
    if (!first)
        text.push_back(separator);
    if (piece != nullptr && piece->length != 0)
        text.append(piece->ptr, piece->length);
}

void appendItem(std::string &text, const LRStringRef *piece, bool first)
{
    appendPiece(text, piece, first, ',');
}

void appendLine(std::string &text, const LRStringRef *piece, bool first)
{
    appendPiece(text, piece, first, '\n');
}

// Moves the elements as raw bytes, so they must be trivially copyable, and elements beyond
// oldCount are left uninitialised. The new block is allocated before the old one is released, so a
// failed allocation leaves the array as it was. A newCount of 0 frees the block and leaves null.
void resizeArray(void *&array, uint32_t oldCount, uint32_t newCount, size_t elementSize)
{
    void *block = newCount != 0 ? ::operator new(size_t(newCount) * elementSize) : nullptr;
    uint32_t kept = oldCount < newCount ? oldCount : newCount;
    if (kept != 0 && array != nullptr)
        memcpy(block, array, size_t(kept) * elementSize);
    ::operator delete(array);
    array = block;
}

void splitLines(LRStringRef text, std::vector<LRStringRef> &lines, bool wide)
{
    // The lines are views into the caller's text, not copies, so that text must outlive them. A
    // null pointer gives no lines, while an empty text gives one empty line.
    lines.clear();
    if (text.ptr == nullptr)
        return;
    uint32_t unit = wide ? 2 : 1;
    // Lengths and offsets count bytes in wide mode too; an odd last byte is dropped, so 7 becomes
    // 6.
    uint32_t length = wide ? text.length & ~1u : text.length;
    uint32_t start = 0;
    for (uint32_t i = 0; i < length; i += unit) {
        bool lineFeed;
        if (wide) {
            uint16_t u;
            // Copied out because the text pointer need not be aligned for a uint16_t.
            memcpy(&u, text.ptr + i, 2);
            lineFeed = u == 10;
        } else {
            lineFeed = text.ptr[i] == '\n';
        }
        if (lineFeed) {
            lines.emplace_back(text.ptr + start, i - start);
            start = i + unit;
        }
    }
    // The last line, unless the text ended with its line feed.
    if (start < length || lines.empty())
        lines.emplace_back(text.ptr + start, length - start);
}

// International comparison -----------------------------------------------

namespace {

// Mac Roman letters with accents, ligatures and the like, and the plain
// letter they sort with when no collating locale is present. ASCII capitals
// sort with their small letters; every other byte sorts as itself.
struct FoldPair {
    uint8_t byte;
    char base;
};

const FoldPair kMacRomanFolds[] = {
    {0x80, 'a'}, {0x81, 'a'}, {0x82, 'c'}, {0x83, 'e'}, {0x84, 'n'}, {0x85, 'o'}, {0x86, 'u'},
    {0x87, 'a'}, {0x88, 'a'}, {0x89, 'a'}, {0x8A, 'a'}, {0x8B, 'a'}, {0x8C, 'a'}, {0x8D, 'c'},
    {0x8E, 'e'}, {0x8F, 'e'}, {0x90, 'e'}, {0x91, 'e'}, {0x92, 'i'}, {0x93, 'i'}, {0x94, 'i'},
    {0x95, 'i'}, {0x96, 'n'}, {0x97, 'o'}, {0x98, 'o'}, {0x99, 'o'}, {0x9A, 'o'}, {0x9B, 'o'},
    {0x9C, 'u'}, {0x9D, 'u'}, {0x9E, 'u'}, {0x9F, 'u'}, {0xA7, 's'}, {0xAE, 'a'}, {0xAF, 'o'},
    {0xBB, 'a'}, {0xBC, 'o'}, {0xBE, 'a'}, {0xBF, 'o'}, {0xCB, 'a'}, {0xCC, 'a'}, {0xCD, 'o'},
    {0xCE, 'o'}, {0xCF, 'o'}, {0xD8, 'y'}, {0xD9, 'y'}, {0xE5, 'a'}, {0xE6, 'e'}, {0xE7, 'a'},
    {0xE8, 'e'}, {0xE9, 'e'}, {0xEA, 'i'}, {0xEB, 'i'}, {0xEC, 'i'}, {0xED, 'i'}, {0xEE, 'o'},
    {0xEF, 'o'}, {0xF1, 'o'}, {0xF2, 'u'}, {0xF3, 'u'}, {0xF4, 'u'}, {0xF5, 'i'},
};

// Holds what both ways of comparing need: the wide characters for a collating locale, and the fold
// table for when none can be opened. The constructor fills everything, and comparing changes
// neither table.
struct Collation {
    locale_t locale = locale_t(0);
    wchar_t unicode[256] = {};   // each Mac Roman byte as a wide character
    uint8_t fold[256] = {};

    Collation()
    {
        for (int b = 0; b < 256; b++)
            fold[b] = uint8_t(b >= 'A' && b <= 'Z' ? b + 32 : b);
        // Runs after the ASCII loop, so these entries replace the identity values it stored for
        // the same bytes.
        for (const FoldPair &p : kMacRomanFolds)
            fold[p.byte] = uint8_t(p.base);
        locale = openLocale();
        if (locale == locale_t(0))
            return;
        for (int b = 1; b < 256; b++) {
            char byte = char(b);
            // The question mark stays as the character if the conversion stores nothing.
            uint16_t unit = '?';
            uint32_t n = 0;
            platformTextToUnicode(&byte, 1, reinterpret_cast<char *>(&unit), 2, n, 1);
            unicode[b] = wchar_t(unit);
        }
    }

    // The user's collating locale when it is a UTF-8 one that collates by
    // language (C and POSIX collate by code point), else English.
    static locale_t openLocale()
    {
        const char *names[] = {getenv("LC_ALL"), getenv("LC_COLLATE"), getenv("LANG"),
                               "en_US.UTF-8"};
        // The first usable name wins and unusable ones are skipped, so LC_ALL=C with
        // LANG=de_DE.UTF-8 still collates in German if that locale is installed.
        for (const char *name : names) {
            if (name == nullptr || *name == '\0' || strncmp(name, "C.", 2) == 0 ||
                strcmp(name, "C") == 0 || strcmp(name, "POSIX") == 0)
                continue;
            if (strcasestr(name, "utf-8") == nullptr && strcasestr(name, "utf8") == nullptr)
                continue;
            locale_t l = newlocale(LC_COLLATE_MASK, name, locale_t(0));
            if (l != locale_t(0))
                return l;
        }
        return locale_t(0);
    }

    void widen(const char *text, std::wstring &out) const
    {
        out.clear();
        for (; *text != '\0'; text++)
            out.push_back(unicode[uint8_t(*text)]);
    }

    int compare(const char *a, const char *b) const
    {
        int c;
        if (locale != locale_t(0)) {
            // Kept per thread, so the buffers are reused between calls without being shared.
            thread_local std::wstring wa, wb;
            widen(a, wa);
            widen(b, wb);
            c = wcscoll_l(wa.c_str(), wb.c_str(), locale);
        } else {
            const uint8_t *p = reinterpret_cast<const uint8_t *>(a);
            const uint8_t *q = reinterpret_cast<const uint8_t *>(b);
            // Only byte 0 folds to 0, so a shorter b ends the loop by differing and q never runs
            // past its end.
            while (*p != 0 && fold[*p] == fold[*q]) {
                p++;
                q++;
            }
            c = int(fold[*p]) - int(fold[*q]);
        }
        // Texts that collate alike are ordered by their bytes, so only identical texts give 0:
        // "Abc" and "abc" fold to the same letters, and strcmp puts "Abc" first.
        return c != 0 ? c : strcmp(a, b);
    }
};

const Collation &collation()
{
    // Built once, on the first call, so later changes to the environment variables have no effect.
    static const Collation instance;
    return instance;
}

int compareItems(const LRSortItem &a, const LRSortItem &b, int type)
{
    switch (type) {
    case LR_SORT_TEXT:
        // Differing prefixes settle the order without touching the texts; equal ones prove nothing
        // past eight bytes, so strcmp decides.
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix ? -1 : 1;
        return strcmp(a.text != nullptr ? a.text : "", b.text != nullptr ? b.text : "");
    case LR_SORT_INTERNATIONAL:
        return compareInternational(a.text, b.text);
    default:
        return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    }
}

}  // namespace

// Packs the first eight bytes with the first one highest, so comparing the numbers orders like
// strcmp. "ab" gives 0x6162, shifted by 48 bits to 0x6162000000000000. An empty or null text
// returns 0 separately, because a shift by 64 would be undefined.
uint64_t textPrefix(const char *text)
{
    uint64_t prefix = 0;
    int i = 0;
    for (; text != nullptr && i < 8 && text[i] != '\0'; i++)
        prefix = prefix << 8 | uint8_t(text[i]);
    return i == 0 ? 0 : prefix << (8 * (8 - i));
}

int compareInternational(const char *a, const char *b)
{
    return collation().compare(a != nullptr ? a : "", b != nullptr ? b : "");
}

// Sorting ----------------------------------------------------------------

void mergeSortItems(LRSortItem *items, uint32_t count, LRSortItem *scratch, int type,
                    bool descending)
{
    if (count < 2)
        return;
    // Both halves can use the same scratch, since each recursive call has finished with it before
    // the merge here begins.
    uint32_t half = count / 2;
    mergeSortItems(items, half, scratch, type, descending);
    mergeSortItems(items + half, count - half, scratch, type, descending);
    uint32_t i = 0, j = half, k = 0;
    while (i < half) {
        if (j == count) {
            while (i < half)
                scratch[k++] = items[i++];
            break;
        }
        int c = compareItems(items[i], items[j], type);
        // A tie takes the item of the first half in both directions, which keeps the sort stable;
        // reversing an ascending result would not.
        if (descending ? c >= 0 : c <= 0)
            scratch[k++] = items[i++];
        else
            scratch[k++] = items[j++];
    }
    // Items of the second half that were never taken already stand at the end.
    memcpy(static_cast<void *>(items), scratch, size_t(k) * sizeof(LRSortItem));
}

void sortItems(LRSortItem *items, uint32_t count, int order, int type)
{
    if (count < 2)
        return;
    // The merge writes at most count items to scratch, so one array of that size serves every
    // level of the recursion.
    LRSortItem *scratch = new LRSortItem[count];
    mergeSortItems(items, count, scratch, type, order == LR_SORT_DESCENDING);
    delete[] scratch;
}

// Small list helpers: growing heap arrays, building comma- or line-separated
// texts piece by piece, splitting a text into lines, and the stable merge
// sort behind the sort command and the engine's other sorted lists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "core/LRTypes.h"

// Appends a comma (unless first is set) and the piece; a null piece appends
// only the comma.
void appendItem(std::string &text, const LRStringRef *piece, bool first);
// The same with a line feed in place of the comma.
void appendLine(std::string &text, const LRStringRef *piece, bool first);

// Allocates newCount * elementSize bytes (operator new), copies the old
// contents up to the smaller count, frees the old block (operator delete)
// and stores the new block in the holder. A new count of 0 leaves null.
void resizeArray(void *&array, uint32_t oldCount, uint32_t newCount, size_t elementSize);

// The typed form for plain records; free the array with freeArray.
template <typename T>
void resizeArray(T *&array, uint32_t oldCount, uint32_t newCount)
{
    static_assert(std::is_trivially_copyable_v<T>, "resizeArray moves bytes");
    void *block = array;
    resizeArray(block, oldCount, newCount, sizeof(T));
    array = static_cast<T *>(block);
}

template <typename T>
void freeArray(T *&array)
{
    ::operator delete(static_cast<void *>(array));
    array = nullptr;
}

// Replaces the lines by views into the text (nothing is copied): one line
// plus one per line feed that is not the text's last unit, so an empty text
// is one empty line and a final line feed adds no empty line. A null text
// gives no lines. When wide, the text is UTF-16 in host order (an odd last
// byte is ignored) and each view's length counts bytes.
void splitLines(LRStringRef text, std::vector<LRStringRef> &lines, bool wide);

// One record to sort: the key text (zero-terminated, not owned), the key
// number, and the payload that travels with the key.
struct LRSortItem {
    const char *text = nullptr;
    double number = 0.0;
    void *data = nullptr;
    // For the text type: the key's first eight bytes (up to its zero byte),
    // big-endian, so most comparisons need not reach the text. Either every
    // item of a sort has it (textPrefix) or none has.
    uint64_t prefix = 0;
};

// The prefix of a zero-terminated key.
uint64_t textPrefix(const char *text);

// The sort command's keyword numbers that sortItems understands: the
// "descending" order and the "text" and "international" sort types; every
// other type compares the key numbers.
enum : int {
    LR_SORT_DESCENDING = 12,
    LR_SORT_TEXT = 7,
    LR_SORT_INTERNATIONAL = 9,
};

// Sorts in place, stably, with one scratch array made around the sort.
void sortItems(LRSortItem *items, uint32_t count, int order, int type);
// The recursive merge sort; scratch holds at least count items.
void mergeSortItems(LRSortItem *items, uint32_t count, LRSortItem *scratch, int type,
                    bool descending);

// The international comparison of two Mac Roman texts: negative, zero or
// positive. Collates in a UTF-8 locale when the system has one (other than
// C and POSIX, which collate by code point); otherwise orders without regard
// to case and accents. Ties are broken by byte order, so only equal texts
// compare equal.
int compareInternational(const char *a, const char *b);

/*
 * Searches either byte for byte through memmem or over lower-case bytes, the choice being made
 * once in the constructor: a part whose bytes have no other case takes the exact route even when
 * case is to be ignored. find screens out empty and oversized input before either route, which
 * findFolded relies on. The finder only views its part, so that text must outlive it;
 * LRFinderCache therefore owns a copy and rebuilds the finder when the text or the case mode
 * changes.
 */
#include "core/LRTextFinder.h"

#include <cstring>

#include "core/LRMacRoman.h"

namespace {

// Texts shorter than this are searched position by position: setting up the
// skips would cost more than it saves.
constexpr uint32_t kSkipSearchFrom = 256;

// Whether some other byte folds to the same lower-case byte as c.
bool hasOtherCase(uint8_t c)
{
    // Counts how many bytes fold to each lower-case byte, once at first use; a count above one
    // marks the whole group, its lower-case byte included.
    static const std::array<bool, 256> shared = [] {
        std::array<uint8_t, 256> count{};
        for (int b = 0; b < 256; b++)
            count[lowerMacRoman(uint8_t(b))]++;
        std::array<bool, 256> result{};
        for (int b = 0; b < 256; b++)
            result[b] = count[lowerMacRoman(uint8_t(b))] > 1;
        return result;
    }();
    return shared[c];
}

} // namespace

LRTextFinder::LRTextFinder(LRStringRef what, bool caseSensitive) : part(what), exact(true)
{
    if (caseSensitive)
        return;
    for (uint32_t i = 0; i < part.length && exact; i++)
        exact = !hasOtherCase(uint8_t(part.ptr[i]));
    if (exact)
        return;
    folded.resize(part.length);
    for (uint32_t i = 0; i < part.length; i++)
        folded[i] = lowerMacRoman(part.ptr[i]);
}

bool LRTextFinder::find(LRStringRef whole, uint32_t &offset)
{
    if (part.length == 0 || whole.length == 0 || part.length > whole.length)
        return false;
    if (!exact)
        return findFolded(whole, offset);
    const void *at = memmem(whole.ptr, whole.length, part.ptr, part.length);
    if (at == nullptr)
        return false;
    offset = uint32_t(static_cast<const char *>(at) - whole.ptr);
    return true;
}

bool LRTextFinder::matchesFolded(const char *at) const
{
    for (uint32_t i = 0; i < part.length; i++) {
        if (lowerMacRoman(at[i]) != folded[i])
            return false;
    }
    return true;
}

bool LRTextFinder::findFolded(LRStringRef whole, uint32_t &offset)
{
    // find has refused a longer part, so this cannot wrap below zero.
    const uint32_t last = whole.length - part.length;
    if (whole.length < kSkipSearchFrom || part.length == 1) {
        const char first = folded[0];
        for (uint32_t start = 0; start <= last; start++) {
            if (lowerMacRoman(whole.ptr[start]) == first && matchesFolded(whole.ptr + start)) {
                offset = start;
                return true;
            }
        }
        return false;
    }
    const uint32_t m = part.length;
    if (!skipsReady) {
        // By lower-case byte first, then spread to every byte of each case.
        std::array<uint32_t, 256> byFolded;
        byFolded.fill(m);
        // The last byte is left out so that no shift is zero: for "abc", a shifts by 2, b by 1, c
        // and bytes not in the part by 3.
        for (uint32_t i = 0; i + 1 < m; i++)
            byFolded[uint8_t(folded[i])] = m - 1 - i;
        for (int b = 0; b < 256; b++)
            skips[b] = byFolded[lowerMacRoman(uint8_t(b))];
        skipsReady = true;
    }
    const char end = folded[m - 1];
    for (uint32_t start = 0; start <= last;) {
        const char c = whole.ptr[start + m - 1];
        if (lowerMacRoman(c) == end && matchesFolded(whole.ptr + start)) {
            offset = start;
            return true;
        }
        start += skips[uint8_t(c)];
    }
    return false;
}

LRFinderCache LRfindercache;

LRTextFinder &LRFinderCache::get(LRStringRef part, bool caseSensitive)
{
    if (!finder || keptCase != caseSensitive || part.view() != std::string_view(kept)) {
        // The finder points into kept, so it goes before kept is reassigned; a reference from an
        // earlier get no longer holds after this.
        finder.reset();
        kept.assign(part.ptr, part.length);
        keptCase = caseSensitive;
        finder.emplace(LRStringRef(kept.data(), uint32_t(kept.size())), caseSensitive);
    }
    return *finder;
}

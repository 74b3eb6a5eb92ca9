/*
 * Keeps compiled patterns in order of insertion; a hit returns the stored pointer without
 * reordering, and the cache keeps ownership, so that pointer lasts only until its slot is evicted
 * or clear() runs.
 */
#include "functions/LRRegexCache.h"

#include <cstring>
#include <utility>

#include "core/LRRegex.h"

LRRegexCache LRregexcache;

LRRegexCache::~LRRegexCache()
{
    clear();
}

void LRRegexCache::clear()
{
    for (Slot &s : slots) {
        regexFree(s.regex);
        s.regex = nullptr;
        s.pattern.clear();
    }
}

LRRegex *LRRegexCache::lookup(LRStringRef pattern)
{
    std::string text;
    if (pattern.ptr != nullptr) {
        const void *zero = std::memchr(pattern.ptr, 0, pattern.length);
        text.assign(pattern.ptr, zero != nullptr ? static_cast<const char *>(zero) - pattern.ptr : pattern.length);
    }
    for (Slot &s : slots) {
        if (s.regex != nullptr && s.pattern == text)
            return s.regex;
    }
    // Freed before the shift because moving a raw pointer merely copies it, and the last slot's
    // old form would be overwritten and leaked.
    regexFree(slots[LR_REGEX_CACHE_SLOTS - 1].regex);
    for (uint32_t i = LR_REGEX_CACHE_SLOTS - 1; i > 0; i--)
        slots[i] = std::move(slots[i - 1]);
    slots[0].pattern = std::move(text);
    slots[0].regex = regexCompile(slots[0].pattern.c_str());
    return slots[0].regex;
}

// The compiled regular expressions that matchText, matchChunk and
// replaceText share: 20 slots, newest first. A pattern seen again uses its
// compiled form where it is; a new one takes slot 0 and pushes the oldest
// out.
#pragma once

#include <cstdint>
#include <string>

#include "core/LRTypes.h"

struct LRRegex;

inline constexpr uint32_t LR_REGEX_CACHE_SLOTS = 20;

class LRRegexCache {
public:
    LRRegexCache() = default;
    LRRegexCache(const LRRegexCache &) = delete;
    LRRegexCache &operator=(const LRRegexCache &) = delete;
    ~LRRegexCache();

    // The compiled form of the pattern (compiled as zero-terminated text,
    // so it ends at its first zero byte), or null when it does not compile:
    // regexErrorText() then tells why. A failed pattern keeps slot 0
    // without a compiled form and is compiled again when it comes back.
    LRRegex *lookup(LRStringRef pattern);
    void clear();

    // The pattern text and compiled form of a slot (tests and inspection).
    const std::string &slotPattern(uint32_t slot) const { return slots[slot].pattern; }
    const LRRegex *slotRegex(uint32_t slot) const { return slots[slot].regex; }

private:
    struct Slot {
        std::string pattern;
        LRRegex *regex = nullptr;
    };
    Slot slots[LR_REGEX_CACHE_SLOTS];
};

extern LRRegexCache LRregexcache;

// Finding one text inside another, exactly or apart from case (through the
// Mac Roman case tables). A finder is made once for a text to look for and
// can then search any number of texts: exact searches go to the C library's
// memmem; case-insensitive ones skip ahead by the last byte of each window,
// folded (Horspool's method), so a long text is not compared at every
// position.
#pragma once

#include <array>
#include <optional>
#include <cstdint>
#include <string>

#include "core/LRTypes.h"

class LRTextFinder {
public:
    LRTextFinder(LRStringRef part, bool caseSensitive);

    // true and the offset of the first occurrence of the part in whole;
    // false when there is none, either is empty or the part is longer.
    bool find(LRStringRef whole, uint32_t &offset);

private:
    bool findFolded(LRStringRef whole, uint32_t &offset);
    bool matchesFolded(const char *at) const;

    LRStringRef part;
    bool exact;           // no byte of the part has another case
    std::string folded;   // the part in lower case
    bool skipsReady = false;
    std::array<uint32_t, 256> skips{}; // shift after a window ending in each byte
};

// The finder of the text last looked for, made once while scripts look for
// the same text again and again (offset in a loop, replace, contains): it
// keeps its own copy of the text, compared at each use.
class LRFinderCache {
public:
    LRTextFinder &get(LRStringRef part, bool caseSensitive);

private:
    std::string kept;
    bool keptCase = false;
    std::optional<LRTextFinder> finder;
};

extern LRFinderCache LRfindercache;

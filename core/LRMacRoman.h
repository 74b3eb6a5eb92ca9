// Case tables of the Mac Roman character set, the engine's text encoding,
// and the case-insensitive comparisons built on them. The C library's locale
// tables know nothing of Mac Roman, so every case fold in the engine (names,
// keywords, array keys, text search) goes through these.
#pragma once

#include <array>
#include <cstdint>

#include "core/LRTypes.h"

// Byte to lower case and byte to upper case; bytes without a case pair map
// to themselves.
extern const std::array<uint8_t, 256> LRmacromanlower;
extern const std::array<uint8_t, 256> LRmacromanupper;

inline uint8_t lowerMacRoman(uint8_t c) { return LRmacromanlower[c]; }
inline uint8_t upperMacRoman(uint8_t c) { return LRmacromanupper[c]; }
inline char lowerMacRoman(char c) { return char(LRmacromanlower[uint8_t(c)]); }
inline char upperMacRoman(char c) { return char(LRmacromanupper[uint8_t(c)]); }

// Compares the lower-cased bytes: below 0, 0 or above 0 as a sorts before,
// equal to or after b; a shorter text that is a prefix of the other sorts first.
int compareNoCase(LRStringRef a, LRStringRef b);
// The same texts apart from case.
bool equalNoCase(LRStringRef a, LRStringRef b);
// The text begins with the prefix, apart from case.
bool hasPrefixNoCase(LRStringRef text, LRStringRef prefix);

// Hashing and equality apart from case, for maps keyed by names (handlers,
// variables); the keys are views, whose text must outlive the map entry.
struct LRNoCaseHash {
    size_t operator()(LRStringRef text) const;
};
struct LRNoCaseEqual {
    bool operator()(LRStringRef a, LRStringRef b) const { return equalNoCase(a, b); }
};

// Translate bytes in place: ISO-8859-1 to Mac Roman and back.
void isoToMacInPlace(char *bytes, uint32_t count);
void macToIsoInPlace(char *bytes, uint32_t count);

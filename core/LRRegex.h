// Regular expressions: the thin layer over PCRE2 that the text functions
// use. A pattern compiles without options into an LRRegex; a match takes the
// subject's length, so subjects need no terminating zero and may hold zero
// bytes; the text of the last failure stays readable until the next one.
#pragma once

#include <cstdint>

#include "core/LRTypes.h"

struct pcre2_real_code_8;
struct pcre2_real_match_data_8;

// Sub-match records a match fills: the whole match and 49 groups.
inline constexpr uint32_t LR_REGEX_MATCHES = 50;
// Size of the error-text buffer, its terminating zero included.
inline constexpr uint32_t LR_REGEX_ERROR_SIZE = 100;

// Byte offsets of one sub-match in the subject; -1 when the group did not
// take part.
struct LRSubMatch {
    int32_t start = -1;
    int32_t end = -1;
};

struct LRRegex {
    pcre2_real_code_8 *code = nullptr;
    pcre2_real_match_data_8 *matchData = nullptr;
    bool jit = false; // compiled to machine code
    // [0] the whole match, [1]..[49] the parenthesised groups in order.
    LRSubMatch matches[LR_REGEX_MATCHES];
};

// The text of the last compile or match error, replaced by each new error
// and never cleared.
extern char LRregexerror[LR_REGEX_ERROR_SIZE];

// A new compiled pattern, or null when the pattern does not compile (the
// library's message and the offset are then in LRregexerror).
LRRegex *regexCompile(const char *pattern);
// 1 when the pattern matches somewhere in the subject, with the sub-match
// records filled; 0 otherwise. Only failures other than "no match" write
// their text into LRregexerror.
int regexMatch(LRRegex *regex, const char *subject, uint32_t length);
const char *regexErrorText();
// Frees the pattern; null is allowed.
void regexFree(LRRegex *regex);

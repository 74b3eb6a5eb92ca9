// The cores of the text search functions: where a string stands in a text
// counted in characters, words, items or lines (offset, wordOffset,
// itemOffset, lineOffset and the "is among" test), and the regular
// expression functions matchText, matchChunk and replaceText over compiled
// patterns of the shared cache (LRregexcache).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/LRTypes.h"

class LRExecContext;
struct LRRegex;

// The chunk types these functions count in (LRChunkType numbers): 57 line,
// 58 item, 59 word, 61 character.

// The skip count of an offset function from its number: 0 for a negative
// number, otherwise the number plus 0.5 truncated.
uint32_t offsetSkipCount(double skip);

// The offset family: after skipping skip chunks of the whole, the 1-based
// position of part in the rest: a character offset for chunk type 61, the
// number of the first word, item or line that holds it (or equals it when
// the settings' wholeMatches is set) otherwise; 0 when there is none or
// part is empty. Case and delimiters come from the settings.
uint32_t textOffset(LRStringRef part, LRStringRef whole, uint32_t skip, int chunkType,
                    const LRExecContext &settings);

// Leaves in the context, as a number, the 1-based index of the first chunk
// of that type (words, items, lines) of whole that contains the context's
// text, or that equals it when wholeMatches is set; 0 when there is none.
// whole must not point into the context's own buffer.
void chunkOffset(LRExecContext &context, LRStringRef whole, bool wholeMatches, int chunkType);

// The capture group the variable at index (0 for the first variable after
// text and pattern; for matchChunk, the pair index) receives: groups 1 to 49
// in turn, then the whole match, then from group 1 again.
uint32_t matchGroupOfVariable(uint32_t index);

// Runs the compiled pattern over the text and fills values with what each
// of the variableCount variables receives, empty when there was no match or
// the group did not take part: the group's text, or, in the chunk form, in
// pairs the group's first and last character positions (from 1) as decimal
// text; the chunk form gives an odd last variable nothing, so values may be
// one shorter than variableCount. Answers whether the pattern matched.
bool matchVariables(LRRegex &regex, LRStringRef text, bool chunkForm, uint32_t variableCount,
                    std::vector<std::string> &values);

// Replaces, in the context's text, every non-empty match of the pattern
// by the replacement (cut at its first zero byte); empty matches replace
// nothing and move on by one character; a pattern that begins with "^"
// replaces only its first match. pattern is the text regex was compiled
// from.
void replaceMatches(LRExecContext &context, LRRegex &regex, LRStringRef pattern, LRStringRef replacement);

// The element counters of chunk text types and the word stepper that the
// text ranges of LRChunk use. Ranges are byte offsets into the text value of
// a context; the delimiters are the context's.
#pragma once

#include <cstdint>

#include "script/LRChunk.h"

// 1 plus the line delimiters that are not the last byte of the range.
uint32_t countLines(LRExecContext &ctxt, uint32_t start, uint32_t end);
// The same with the item delimiter.
uint32_t countItems(LRExecContext &ctxt, uint32_t start, uint32_t end);
// Words start at non-blank bytes; a word starting with a double quote runs
// to the next double quote or line delimiter (included), any other to the
// next blank.
uint32_t countWords(LRExecContext &ctxt, uint32_t start, uint32_t end);
// The tokens a scanner reads from the range across line ends, up to the
// first one it rejects (whose parse error stays recorded).
uint32_t countTokens(LRExecContext &ctxt, uint32_t start, uint32_t end);
// The length of the range.
uint32_t countChars(LRExecContext &ctxt, uint32_t start, uint32_t end);

// The counters indexed by text type less CT_LINE: lines, items, words,
// tokens, characters.
extern const LRChunkCounter LRchunkcounters[5];

// Moves the cursor over one word: non-blank bytes, or a double quote up to
// the next double quote or line feed and over a closing double quote.
void skipWord(const char *&cursor, const char *end);

// Makes the value text: numbers become text; arrays and values that are
// nothing become empty.
void makeChunkText(LRExecContext &ctxt);

// The range a preposition replaces or inserts at, inside a marked range;
// false (after the report) for another preposition.
bool prepositionRange(int preposition, uint32_t &start, uint32_t &end);

// Before an edit of a text that a variable or a field keeps (before, its
// origin; text, the text viewed): the range [start, end) is to be
// replaced by inserted. The positions known of the text then follow the
// edit where it only moves the elements after it.
void noteTextEdit(const LRTextOrigin &before, LRStringRef text, uint32_t start, uint32_t end,
                  LRStringRef inserted);
// After the edit (after, the holder's new origin; text, its new text;
// editStart, where the edit began): what the positions knew of elements
// that start before it holds for the new text, and of the others too
// where noteTextEdit found that the edit only moves them.
void keepPositions(const LRTextOrigin &before, const LRTextOrigin &after, LRStringRef text,
                   uint32_t editStart);

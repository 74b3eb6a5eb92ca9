// The chunk search shared by the offset functions and the is-among test.
#pragma once

#include "core/LRTypes.h"

class LRExecContext;

// Leaves in the context, as a number, the 1-based index of the first chunk
// of the type (59 words, 58 items, 57 lines; any other type finds nothing)
// of the whole text that contains the context's text, or that equals it with
// wholeMatch; 0 when there is none. Case matters only with the context's
// caseSensitive; items and lines use the context's delimiters.
void chunkOffset(LRExecContext &ctxt, LRStringRef whole, bool wholeMatch, int chunkType);

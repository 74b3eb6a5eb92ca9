// Small list helpers: building comma- or line-separated texts piece by piece.
#pragma once

#include <string>

#include "core/LRTypes.h"

// Appends a comma (unless first is set) and the piece; a null piece appends
// only the comma.
void appendItem(std::string &text, const LRStringRef *piece, bool first);
// The same with a line feed in place of the comma.
void appendLine(std::string &text, const LRStringRef *piece, bool first);

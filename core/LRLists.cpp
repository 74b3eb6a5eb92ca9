#include "core/LRLists.h"

static void appendPiece(std::string &text, const LRStringRef *piece, bool first, char separator)
{
    if (!first)
        text.push_back(separator);
    if (piece != nullptr && piece->length != 0)
        text.append(piece->ptr, piece->length);
}

void appendItem(std::string &text, const LRStringRef *piece, bool first)
{
    appendPiece(text, piece, first, ',');
}

void appendLine(std::string &text, const LRStringRef *piece, bool first)
{
    appendPiece(text, piece, first, '\n');
}

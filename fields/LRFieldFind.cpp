// The find command's search in a field's text.
#include <cctype>
#include <cstring>

#include "core/LRNumbers.h"
#include "fields/LRField.h"
#include "script/LRExecContext.h"
#include "script/LRKeywordLists.h"

namespace {


// White space and ASCII punctuation end words.
bool isBoundary(char c)
{
    unsigned char u = static_cast<unsigned char>(c);
    return u < 128 && (isspace(u) || ispunct(u));
}

} // namespace

bool LRField::find(LRExecContext &ctxt, uint32_t cardId, int mode, LRStringRef word,
                   uint32_t from, uint32_t &offset, uint32_t &length)
{
    // A field that is not searched, or a text that would have to match
    // across a line end, is never found.
    if (getFlag(FF_DONT_SEARCH) || memchr(word.ptr, '\n', word.length) != nullptr)
        return false;
    LRExecContext value(ctxt);
    getText(cardId, value);
    LRStringRef text = value.text;
    while (from < text.length) {
        uint32_t at;
        if (!findText(word, LRStringRef(text.ptr + from, text.length - from), at, ctxt.caseSensitive))
            return false;
        uint32_t start = from + at, end = start + word.length;
        from = start + 1;
        bool startsWord = start == 0 || isBoundary(text.ptr[start - 1]);
        bool endsWord = end == text.length || isBoundary(text.ptr[end]);
        if (mode == FW_NORMAL) {
            if (!startsWord)
                continue;
            while (end < text.length && !isBoundary(text.ptr[end]))
                end++;
        } else if ((mode == FW_WHOLE || mode == FW_WORDS) && (!startsWord || !endsWord)) {
            continue;
        }
        offset = start;
        length = end - start;
        return true;
    }
    return false;
}

void LRField::setFound(uint32_t cardId, uint32_t offset, uint32_t length)
{
    clearFound();
    LRfieldstate.setFoundField(this);
    foundCard = cardId;
    foundOffset = offset;
    foundLength = length;
}

void LRField::clearFound()
{
    LRField *old = LRfoundfield;
    LRfieldstate.setFoundField(nullptr);
    if (old != nullptr && old->foundLength != 0) {
        old->foundOffset = old->foundLength = 0;
        if (old->openCount != 0)
            old->redraw(old->rect, true); // the found box goes
    }
}

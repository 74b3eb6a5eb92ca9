// The descriptions of pieces of a field's text that the click, mouse,
// found and selected functions answer: a range taken from a point, the
// found text or the selection, answered as the text itself, a char or line
// chunk ("char 3 to 7 of field 1") or a window location.
#include <cmath>
#include <cstdio>
#include <string>

#include "core/LRGlobals.h"
#include "fields/LRField.h"
#include "fields/LRTextParagraph.h"
#include "script/LRPropertyList.h"
#include "script/LRExecContext.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"

// Answers are built in two steps: a source finds a range of zero-based offsets into the text, its
// end exclusive, and a shaper turns that range into a string. The sources are a point, located
// here, the found text and the selection. The getters clear their output first and call a shaper
// only when the source returns true, so a miss answers an empty string. For a point the paragraph
// is found first, then a line or characters within it, shifted by the paragraph's own offset.
bool LRField::locateTextAtPoint(bool wholeLine, bool word, bool clickPoint, bool mustHit,
                                uint32_t &start, uint32_t &end)
{
    ensureLayout();
    start = end = 0;
    if (openCount == 0 || shown == nullptr)
        return false;
    int16_t x = clickPoint ? clickPointX : LRmousex;
    int16_t y = clickPoint ? clickPointY : LRmousey;
    int32_t top;
    uint32_t offset;
    LRTextParagraph *p = paragraphAt(y, top, offset);
    int32_t inside = y - textOriginY() - top;
    if (mustHit && inside >= p->getHeight(fixedLineHeight))
        return false;
    if (wholeLine || (word && isList())) {
        start = offset;
        end = offset + p->getLength();
        // The newline counts as part of the line, except in a list or after the last paragraph,
        // which has none. With lines "ab" and "cd" the first is 0 to 3, the second 3 to 5.
        if (!isList() && p->next() != shown)
            end++;
        return true;
    }
    uint32_t s, e;
    p->getOffsetAtPoint(x - textOriginX(), inside, textAlign, fixedLineHeight, s, e, getTextFont(),
                        word, mustHit);
    start = offset + s;
    end = offset + e;
    return start != end;
}

bool LRField::getFoundRange(bool wholeLine, uint32_t &start, uint32_t &end)
{
    start = end = 0;
    if (foundLength == 0)
        return false;
    start = foundOffset;
    end = foundOffset + foundLength;
    if (!wholeLine)
        return true;
    LRExecContext text;
    getText(foundCard, text);
    std::string_view all = text.text.view();
    // The search back begins just before the start, so a newline at the start itself is not taken
    // for the one that ends the line before. With lines "ab", "cd" and "ef" and a match at 3, it
    // finds the newline at 2 and the line runs from 3 to 6.
    size_t lineStart = all.rfind('\n', start == 0 ? 0 : start - 1);
    lineStart = start == 0 || lineStart == std::string_view::npos ? 0 : lineStart + 1;
    size_t lineEnd = all.find('\n', start);
    start = uint32_t(lineStart);
    end = lineEnd == std::string_view::npos ? uint32_t(all.size()) : uint32_t(lineEnd + 1);
    return true;
}

void LRField::getTextOfRange(std::string &out, uint32_t start, uint32_t end)
{
    out.clear();
    if (start >= end)
        return;
    LRExecContext text;
    getText(0, text);
    std::string_view all = text.text.view();
    // Only the start needs this check: substr throws when it lies past the text, but cuts an end
    // that is too far.
    if (start >= all.size())
        return;
    out.assign(all.substr(start, end - start));
}

// "field n", or "card field n" for a field lying right on a card of a
// stack with HyperCard addressing.
static std::string fieldDescription(LRField *field)
{
    LRExecContext number;
    field->getProperty(0, P_NUMBER, number, LRStringRef(""), false);
    double n = 0;
    // Rounds to the nearest whole number. A negative value becomes 0, since it could not be
    // converted to an unsigned one, and a text that is no number leaves 0.
    if (number.textToNumber())
        n = number.number < 0 ? 0 : std::floor(number.number + 0.5);
    LRStack *stack = field->getStack();
    bool cardField = stack != nullptr && stack->isHCAddressing() && field->getOwner() != nullptr &&
                     field->getOwner()->getType() == CT_CARD;
    return std::string(cardField ? "card field " : "field ") + std::to_string(uint64_t(n));
}

void LRField::describeCharChunk(std::string &out, uint32_t start, uint32_t end)
{
    char range[48];
    // Chunks count from one and include their end, so only the start moves: offsets 2 to 7 give
    // "char 3 to 7". An empty range at 4 gives "char 5 to 4".
    snprintf(range, sizeof range, "char %u to %u of ", start + 1, end);
    out = range + fieldDescription(this);
}

void LRField::describeLineChunk(std::string &out, uint32_t start, uint32_t end)
{
    LRExecContext text;
    getText(0, text);
    std::string_view all = text.text.view();
    uint32_t first = 1, last = 1;
    size_t lineEnd = 0; // just past the newline of the start's line
    for (size_t i = 0; i < all.size() && i < start; i++)
        if (all[i] == '\n')
            first++;
    last = first;
    size_t nl = all.find('\n', start);
    lineEnd = nl == std::string_view::npos ? all.size() : nl + 1;
    while (end > lineEnd && lineEnd < all.size()) {
        last++;
        nl = all.find('\n', lineEnd);
        lineEnd = nl == std::string_view::npos ? all.size() : nl + 1;
    }
    std::string name = fieldDescription(this);
    out = last > first ? "line " + std::to_string(first) + " to " + std::to_string(last) + " of " + name
                       : "line " + std::to_string(first) + " of " + name;
}

void LRField::describeLocation(std::string &out, uint32_t offset)
{
    ensureLayout();
    out.clear();
    if (openCount == 0 || shown == nullptr)
        return;
    // Works on copies, because findParagraph rewrites both offsets to count from the start of the
    // paragraph it returns.
    uint32_t at = offset, end = offset;
    LRTextParagraph *p = findParagraph(shown, at, end);
    int32_t x = 0, y = 0;
    p->getOffsetPosition(at, textAlign, fixedLineHeight, x, y, getTextFont());
    x += textOriginX();
    y += textOriginY() + getParagraphY(p) + 3;
    out = std::to_string(x) + "," + std::to_string(y);
}

// A range found by a source, answered in a shape; empty without one.
#define LR_POINT_DESCRIPTION(name, whole, word, shape)                                             \
    void LRField::name(std::string &out, bool click)                                               \
    {                                                                                              \
        uint32_t s, e;                                                                             \
        out.clear();                                                                               \
        if (locateTextAtPoint(whole, word, click, true, s, e))                                     \
            shape(out, s, e);                                                                      \
    }
// These five share one body with mustHit set, so a point below the paragraph it falls to answers
// empty.
LR_POINT_DESCRIPTION(getCharAtPoint, false, false, getTextOfRange)
LR_POINT_DESCRIPTION(getCharChunkAtPoint, false, false, describeCharChunk)
LR_POINT_DESCRIPTION(getWordChunkAtPoint, false, true, describeCharChunk)
LR_POINT_DESCRIPTION(getLineAtPoint, true, false, describeLineChunk)
LR_POINT_DESCRIPTION(getWordAtPoint, false, true, getTextOfRange)
#undef LR_POINT_DESCRIPTION

void LRField::getFoundChunk(std::string &out)
{
    uint32_t s, e;
    out.clear();
    if (getFoundRange(false, s, e))
        describeCharChunk(out, s, e);
}

void LRField::getFoundLine(std::string &out)
{
    uint32_t s, e;
    out.clear();
    if (getFoundRange(false, s, e))
        describeLineChunk(out, s, e);
}

void LRField::getFoundLoc(std::string &out)
{
    uint32_t s, e;
    out.clear();
    if (getFoundRange(false, s, e))
        describeLocation(out, s);
}

void LRField::getFoundText(std::string &out)
{
    uint32_t s, e;
    out.clear();
    if (getFoundRange(false, s, e))
        getTextOfRange(out, s, e);
}

void LRField::getSelectedChunk(std::string &out)
{
    uint32_t s, e;
    out.clear();
    if (getSelectedRange(false, s, e, false, false))
        describeCharChunk(out, s, e);
}

void LRField::getSelectedLine(std::string &out)
{
    uint32_t s, e;
    out.clear();
    if (getSelectedRange(false, s, e, false, false))
        describeLineChunk(out, s, e);
}

void LRField::getSelectedLoc(std::string &out)
{
    uint32_t s, e;
    out.clear();
    if (getSelectedRange(false, s, e, false, false))
        describeLocation(out, s);
}

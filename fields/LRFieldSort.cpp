// The sort command's work on text: one record per line or item, keyed
// once, sorted stably, the text rebuilt in the new order; the lines of a
// field are its paragraphs, moved with their styles.
#include <cfloat>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/LRGlobals.h"
#include "core/LRLists.h"
#include "core/LRMacRoman.h"
#include "fields/LRField.h"
#include "fields/LRTextParagraph.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRVariable.h"
#include "stacks/LRCardContent.h"
#include "system/LRDateTime.h"

namespace {

// The sort command's unit and type numbers.
constexpr int kItems = 58;
constexpr int kNumeric = 8;
constexpr int kDateTime = 10;

// The key of an element that has no number: before every number.
constexpr double kNoNumber = -DBL_MAX;

// The leading run of digits, signs and points (after blanks) as a number.
double leadingNumber(LRStringRef s)
{
    uint32_t i = 0;
    while (i < s.length && (s.ptr[i] == ' ' || s.ptr[i] == '\t'))
        i++;
    char run[64];
    uint32_t n = 0;
    while (i < s.length && n + 1 < sizeof run && strchr("0123456789+-.", s.ptr[i]) != nullptr &&
           s.ptr[i] != '\0')
        run[n++] = s.ptr[i++];
    run[n] = '\0';
    char *end = nullptr;
    double value = strtod(run, &end);
    return end == run ? kNoNumber : value;
}

// Evaluates the key expression with "each" holding the element; a failing
// evaluation gives the empty key.
void evalKey(LRExpression *key, LRStringRef element, LRExecContext &value)
{
    LReachvariable->setTextView(element);
    LRlockstate.suppressErrors();
    LRExecStatus stat = key->eval(value);
    LRlockstate.allowErrors();
    if (stat != ES_NORMAL || value.format == VF_ARRAY || value.format == VF_UNDEFINED)
        value.copyText("", 0);
}

// The order of the pieces after a stable sort by their keys.
std::vector<uint32_t> sortedOrder(LRExecContext &ctxt, const std::vector<LRStringRef> &pieces,
                                  int order, int type, LRExpression *key)
{
    uint32_t count = uint32_t(pieces.size());
    std::vector<LRSortItem> items(count);
    bool byNumber = type == kNumeric || type == kDateTime;
    std::vector<uint32_t> keyOffsets;
    std::string keys;
    if (!byNumber) {
        size_t total = 0;
        for (const LRStringRef &piece : pieces)
            total += piece.length + 1;
        keyOffsets.resize(count);
        keys.reserve(key == nullptr ? total : count * 8);
    }
    for (uint32_t i = 0; i < count; i++) {
        items[i].data = reinterpret_cast<void *>(uintptr_t(i));
        LRStringRef k = pieces[i];
        LRExecContext value(ctxt);
        if (key != nullptr) {
            evalKey(key, pieces[i], value);
            if (byNumber && type == kNumeric && value.format != VF_TEXT) {
                items[i].number = value.number;
                continue;
            }
            if (value.format == VF_NUMBER)
                value.numberToText();
            k = value.text;
        }
        if (type == kNumeric) {
            items[i].number = leadingNumber(k);
        } else if (type == kDateTime) {
            LRExecContext date(ctxt);
            date.copyText(k.ptr, k.length);
            int64_t seconds;
            items[i].number = dateToSeconds(date, seconds) ? double(seconds) : kNoNumber;
        } else {
            keyOffsets[i] = uint32_t(keys.size());
            if (ctxt.caseSensitive) {
                keys.append(k.ptr != nullptr ? k.ptr : "", k.length);
            } else {
                for (uint32_t j = 0; j < k.length; j++)
                    keys.push_back(lowerMacRoman(k.ptr[j]));
            }
            keys.push_back('\0');
        }
    }
    if (!byNumber)
        for (uint32_t i = 0; i < count; i++) {
            items[i].text = keys.data() + keyOffsets[i];
            items[i].prefix = textPrefix(items[i].text);
        }
    sortItems(items.data(), count, order, type);
    std::vector<uint32_t> sorted(count);
    for (uint32_t i = 0; i < count; i++)
        sorted[i] = uint32_t(uintptr_t(items[i].data));
    return sorted;
}

} // namespace

void LRField::sortText(LRExecContext &ctxt, LRStringRef text, int unit, int order, int type,
                       LRExpression *key, std::string &out)
{
    out.assign(text.ptr != nullptr ? text.ptr : "", text.length);
    char delimiter = unit == kItems ? ctxt.itemDelimiter : '\n';
    if (text.length == 0 || (unit == kItems && delimiter == '\0'))
        return;
    std::vector<LRStringRef> pieces;
    uint32_t start = 0;
    for (uint32_t i = 0; i < text.length; i++) {
        if (text.ptr[i] == delimiter) {
            pieces.emplace_back(text.ptr + start, i - start);
            start = i + 1;
        }
    }
    // A last line that is empty (the text ends with a line end) stays last.
    bool finalLineEnd = unit != kItems && start == text.length;
    if (!finalLineEnd)
        pieces.emplace_back(text.ptr + start, text.length - start);
    std::vector<uint32_t> sorted = sortedOrder(ctxt, pieces, order, type, key);
    out.clear();
    out.reserve(text.length);
    for (uint32_t i = 0; i < sorted.size(); i++) {
        if (i > 0)
            out.push_back(delimiter);
        const LRStringRef &piece = pieces[sorted[i]];
        out.append(piece.ptr, piece.length);
    }
    if (finalLineEnd)
        out.push_back('\n');
}

void LRField::sort(LRExecContext &ctxt, uint32_t cardId, int unit, int order, int type,
                   LRExpression *key)
{
    uint32_t id = isSharedText() ? 0 : cardId;
    if (unit == kItems) {
        // Items may span lines: the text is rebuilt, plain.
        LRExecContext current(ctxt);
        getText(id, current);
        std::string sorted;
        sortText(ctxt, current.text, unit, order, type, key, sorted);
        setText(id, LRStringRef(sorted));
        return;
    }
    LRCardContent *c = findCardText(contentId(id), false);
    LRTextParagraph *ring = c != nullptr ? c->getParagraphs() : nullptr;
    if (ring == nullptr)
        return;
    // The paragraphs themselves move, with their styles; an empty last one
    // stays last.
    std::vector<LRTextParagraph *> paragraphs;
    std::vector<LRStringRef> pieces;
    LRTextParagraph *p = ring;
    do {
        if (p->next() != ring || p->getLength() != 0) {
            paragraphs.push_back(p);
            pieces.emplace_back(p->getText().data(), p->getLength());
        }
        p = p->next();
    } while (p != ring);
    std::vector<uint32_t> sorted = sortedOrder(ctxt, pieces, order, type, key);
    bool showing = isShowingCard(id);
    if (LRfoundfield == this)
        clearFound();
    if (showing)
        closeShown();
    LRTextParagraph *fresh = nullptr;
    for (uint32_t i : sorted) {
        paragraphs[i]->removeFrom(&ring);
        paragraphs[i]->appendTo(&fresh);
    }
    while (ring != nullptr) {
        LRTextParagraph *rest = ring;
        rest->removeFrom(&ring);
        rest->appendTo(&fresh);
    }
    c->setParagraphs(fresh);
    textChanged();
    if (showing) {
        openShown();
        redraw(rect, true);
    }
}

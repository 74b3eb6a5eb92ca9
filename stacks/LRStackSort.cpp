// Sorting a stack's cards by a key computed with each card current.
#include <cfloat>
#include <string>
#include <vector>

#include "core/LRGlobals.h"
#include "core/LRLists.h"
#include "core/LRMacRoman.h"
#include "core/LRNumbers.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"
#include "system/LRDateTime.h"

namespace {

constexpr int kNumeric = 8;
constexpr int kDateTime = 10;
// The lowest finite double, so cards without a usable number share one key below every real one.
constexpr double kNoNumber = -DBL_MAX;

} // namespace

// Collects the card ring, evaluates the key with each card made current in turn, sorts the results
// and relinks the ring. Cards without a key take part in the sort too.
void LRStack::sortCards(LRExecContext &ctxt, int order, int type, LRExpression *key,
                        bool markedOnly)
{
    if (cards == nullptr || currentCard == nullptr)
        return;
    LRStack *oldDefault = LRdefaultstack;
    LRmainloop.setDefaultStack(this);
    // The walk starts at the current card: with A B C D and C current, the items go in as C D A B.
    LRCard *start = currentCard;
    std::vector<LRCard *> ring;
    LRCard *card = start;
    do {
        ring.push_back(card);
        card = static_cast<LRCard *>(card->getNext());
    } while (card != start);

    bool byNumber = type == kNumeric || type == kDateTime;
    std::vector<std::string> keys(ring.size());
    std::vector<LRSortItem> items(ring.size());
    LRlockstate.suppressErrors();
    for (size_t i = 0; i < ring.size(); i++) {
        items[i].data = ring[i];
        items[i].number = kNoNumber;
        // An unmarked card is not left out; it keeps kNoNumber or an empty text as its key.
        if (key == nullptr || (markedOnly && !ring[i]->getFlag(F_CARD_MARKED)))
            continue;
        currentCard = ring[i];
        LRExecContext value(ctxt);
        if (key->eval(value) != ES_NORMAL || value.format == VF_ARRAY ||
            value.format == VF_UNDEFINED)
            continue;
        if (type == kNumeric && value.format != VF_TEXT) {
            items[i].number = value.number;
            continue;
        }
        if (value.format == VF_NUMBER)
            value.numberToText();
        if (type == kNumeric) {
            double x;
            // Text that does not parse leaves kNoNumber in place.
            if (stringToReal(value.text, x, false))
                items[i].number = x;
        } else if (type == kDateTime) {
            int64_t seconds;
            if (dateToSeconds(value, seconds))
                items[i].number = double(seconds);
        } else {
            keys[i].assign(value.text.view());
            if (!ctxt.caseSensitive)
                for (char &c : keys[i])
                    c = lowerMacRoman(c);
        }
    }
    LRlockstate.allowErrors();
    // The loop changed currentCard directly, so it is put back before setCurrentCard makes the
    // real switch below.
    currentCard = start;
    // The items point into the key strings, so the pointers are taken only once no key will be
    // assigned again.
    if (!byNumber)
        for (size_t i = 0; i < ring.size(); i++)
        {
            items[i].text = keys[i].c_str();
            items[i].prefix = textPrefix(items[i].text);
        }
    sortItems(items.data(), uint32_t(items.size()), order, type);

    // Each card is unlinked before any is appended, so the new ring is built from an empty head in
    // sorted order.
    for (LRCard *c : ring)
        c->removeFrom(&cards);
    for (const LRSortItem &item : items)
        static_cast<LRCard *>(item.data)->appendTo(&cards);
    // The sort ends on the first card of the new order, whichever card was current before.
    setCurrentCard(cards, true, false);
    LRmainloop.setDefaultStack(oldDefault);
}

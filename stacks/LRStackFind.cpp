// The find command's walk over the cards, and marking cards.
#include <string>
#include <vector>

#include "core/LRGlobals.h"
#include "fields/LRField.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRKeywordLists.h"
#include "script/LRVariable.h"
#include "stacks/LRCard.h"
#include "stacks/LRCardRefWalk.h"
#include "stacks/LRGroup.h"
#include "stacks/LRStack.h"

namespace {


// The words to find: the whole text for whole and string, else the text
// split at blanks.
std::vector<LRStringRef> searchWords(LRStringRef text, int mode)
{
    // The words are views into text, not copies, so text has to outlive the returned list.
    std::vector<LRStringRef> words;
    // These modes give one entry even for an empty text, whereas an empty or blank text in the
    // other modes gives an empty list, which findOnCard takes as no match.
    if (mode == FW_WHOLE || mode == FW_STRING) {
        words.push_back(text);
        return words;
    }
    uint32_t i = 0;
    while (i < text.length) {
        // Spaces and tabs part the words, a line break does not. For "red  fox" the words start at
        // 0 and 5, with lengths 3 and 3.
        while (i < text.length && (text.ptr[i] == ' ' || text.ptr[i] == '\t'))
            i++;
        uint32_t start = i;
        while (i < text.length && text.ptr[i] != ' ' && text.ptr[i] != '\t')
            i++;
        // After trailing blanks i equals start at the end of the text, and no empty word may be
        // added.
        if (i > start)
            words.emplace_back(text.ptr + start, i - start);
    }
    return words;
}

// The card's searchable fields in its layer order, background fields
// inside their groups, without the groups that are not searched.
std::vector<LRField *> cardFields(LRCard *card)
{
    std::vector<LRField *> fields;
    LRCardRefWalk walk(card);
    for (LRControlRef *ref : cardRefList(card->getRefs())) {
        LRControl *control = ref->getControl();
        if (control == nullptr)
            continue;
        if (control->getType() == CT_FIELD) {
            fields.push_back(static_cast<LRField *>(control));
        } else if (control->getType() == CT_GROUP && !control->getFlag(GF_DONT_SEARCH)) {
            LRControl *head = static_cast<LRGroup *>(control)->getControls();
            LRControl *child = head;
            // The controls of a group form a ring, so the walk ends on coming back to head. The
            // null test covers an empty group.
            while (child != nullptr) {
                if (child->getType() == CT_FIELD)
                    fields.push_back(static_cast<LRField *>(child));
                child = static_cast<LRControl *>(child->getNext());
                if (child == head)
                    break;
            }
        }
    }
    return fields;
}

// Where the first word was found. It is filled in just when findOnCard returns true.
struct Found {
    LRField *field = nullptr;
    uint32_t offset = 0;
    uint32_t length = 0;
};

// The first word from the starting field and offset on; every other word
// in some field of the card from that field on.
bool findOnCard(LRExecContext &ctxt, LRCard *card, int mode, const std::vector<LRStringRef> &words,
                LRField *only, LRField *startField, uint32_t startOffset, Found &found)
{
    if (words.empty() || card->getFlag(F_CARD_DONT_SEARCH))
        return false;
    std::vector<LRField *> fields = only != nullptr ? std::vector<LRField *>{only} : cardFields(card);
    // With a starting field the fields before it are passed over. If it is not among the fields
    // searched, as when the search is limited to another field, the search begins at the first
    // field and the old offset is dropped, since it belongs to a different text.
    size_t first = 0;
    if (startField != nullptr) {
        while (first < fields.size() && fields[first] != startField)
            first++;
        if (first == fields.size()) {
            first = 0;
            startOffset = 0;
        }
    }
    uint32_t id = card->getId();
    for (size_t i = first; i < fields.size(); i++) {
        // The start offset counts for the starting field alone; the fields after it are searched
        // from their beginning.
        uint32_t from = i == first ? startOffset : 0;
        uint32_t offset, length;
        if (!fields[i]->find(ctxt, id, mode, words[0], from, offset, length))
            continue;
        bool all = true;
        for (size_t w = 1; w < words.size() && all; w++) {
            bool seen = false;
            // The other words are looked for from offset 0 even in the starting field, so they may
            // stand before the first word or in another field.
            for (size_t j = first; j < fields.size() && !seen; j++)
                seen = fields[j]->find(ctxt, id, mode, words[w], 0, offset, length);
            all = seen;
        }
        // Trying a later field for the first word would not help: the other words are sought in
        // the same range of fields whatever i is, so the missing one would be missing again.
        if (!all)
            return false;
        // The searches for the other words have overwritten offset and length, so the first word
        // is found once more to get its place.
        fields[i]->find(ctxt, id, mode, words[0], from, found.offset, found.length);
        found.field = fields[i];
        return true;
    }
    return false;
}

} // namespace

// Searches from the current card round the ring of cards and goes to the card with the match. The
// outcome is left in LRresult: cleared after a match, "not found" otherwise.
void LRStack::find(LRExecContext &ctxt, int mode, LRStringRef text, LRField *only)
{
    if (currentCard == nullptr) {
        LRresult->setText(LRStringRef("not found"));
        return;
    }
    std::vector<LRStringRef> words = searchWords(text, mode);
    // Go on after the previous found text when it is on this card.
    LRField *startField = nullptr;
    uint32_t startOffset = 0;
    if (LRfoundfield != nullptr && LRfoundfield->getFoundCard() == currentCard->getId()) {
        startField = LRfoundfield;
        // The search resumes just behind the old match: one at offset 10 with length 3 gives 13,
        // so the same text is not found again.
        startOffset = LRfoundfield->getFoundOffset() + LRfoundfield->getFoundLength();
    }
    LRCard *start = currentCard;
    LRCard *card = start;
    Found found;
    // Round the cards once: back at the start card, the search ends
    // without taking that card again from its top.
    while (!findOnCard(ctxt, card, mode, words, only, startField, startOffset, found)) {
        // The old match is dropped once its card has nothing more, and the cards that follow are
        // searched from their first field.
        LRField::clearFound();
        startField = nullptr;
        startOffset = 0;
        card = static_cast<LRCard *>(card->getNext());
        if (card == start) {
            LRresult->setText(LRStringRef("not found"));
            return;
        }
    }
    // The card is changed first, so that the match is recorded and shown on the card that is now
    // current.
    if (card != currentCard)
        setCurrentCard(card, true, false);
    found.field->setFound(card->getId(), found.offset, found.length);
    found.field->showFound();
    LRresult->clear(false);
}

// Sets the mark of each card for which the expression gives true, or of all cards when there is no
// expression. Cards that do not match keep the mark they have.
void LRStack::markCardsWhere(LRExecContext &ctxt, LRExpression *where, bool mark)
{
    if (cards == nullptr)
        return;
    LRCard *saved = currentCard;
    LRCard *card = cards;
    do {
        bool hit = where == nullptr;
        if (where != nullptr) {
            // The expression is evaluated with each card in turn as the current one. The member is
            // set directly, without going through setCurrentCard, and is put back after the loop.
            currentCard = card;
            LRExecContext value(ctxt);
            // An expression that fails on some card counts as no match there, and the walk goes on
            // without reporting an error.
            LRlockstate.suppressErrors();
            LRExecStatus stat = where->eval(value);
            LRlockstate.allowErrors();
            // A match is the text true in any case, such as "True"; the length test spares other
            // texts the copy. Numbers, arrays and undefined values never match.
            if (stat == ES_NORMAL && value.format != VF_NUMBER && value.format != VF_ARRAY &&
                value.format != VF_UNDEFINED && value.text.length == 4) {
                std::string t(value.text.view());
                for (char &c : t)
                    c = char(tolower(static_cast<unsigned char>(c)));
                hit = t == "true";
            }
        }
        if (hit)
            card->setMarked(mark);
        card = static_cast<LRCard *>(card->getNext());
    } while (card != cards);
    currentCard = saved;
}

// Marks or unmarks the cards on which the text is found, without leaving the current card. Each
// card is searched from its top, and the place of the match is not kept.
void LRStack::markCardsByFind(LRExecContext &ctxt, int mode, LRStringRef text, LRField *only,
                              bool mark)
{
    LRField::clearFound();
    if (currentCard == nullptr)
        return;
    std::vector<LRStringRef> words = searchWords(text, mode);
    LRCard *card = currentCard;
    do {
        Found found;
        if (findOnCard(ctxt, card, mode, words, only, nullptr, 0, found))
            card->setMarked(mark);
        card = static_cast<LRCard *>(card->getNext());
    } while (card != currentCard);
}

/*
 * Keeps cards in a ring of entries and walks it to go to a card, to list card properties or to
 * hand a saved card back. Visits come in through addCard, which trims, links and counts; push and
 * pop use the same ring without the count or the anchor. Moves set current first and then let
 * goToCurrent show its card, while removals by card or stack go through unlink, which keeps
 * current and anchor off the deleted entry.
 */
#include "stacks/LRRecentCards.h"

#include "core/LRGlobals.h"
#include "objects/LRDispatch.h"
#include "script/LRExecContext.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"

LRRecentCards::~LRRecentCards()
{
    while (current != nullptr)
        unlink(current);
}

void LRRecentCards::link(LRCard *card)
{
    Entry *entry = new Entry(card);
    // The first entry has nothing to be spliced before and stands as a ring of one.
    if (current != nullptr)
        current->spliceBefore(entry);
    current = entry;
}

void LRRecentCards::unlink(Entry *entry)
{
    // The older neighbour is read before the delete breaks the links; an entry that is alone
    // leaves none.
    Entry *back = entry->isAlone() ? nullptr : entry->back();
    if (entry == anchor)
        anchor = back;
    if (entry == current)
        current = back;
    delete entry; // the node's destructor unlinks it from the ring
    // Pushed entries are linked without being counted, so the count may already be 0 and must not
    // wrap.
    if (count > 0)
        count--;
}

void LRRecentCards::trim()
{
    // While current is the newest entry, its forth neighbour is the oldest one, because the ring
    // wraps.
    while (count > kLimit && current != nullptr && !current->isAlone())
        unlink(current->forth());
}

void LRRecentCards::addCard(LRCard *card)
{
    if (card == nullptr || LRlockrecent || (current != nullptr && current->card == card))
        return;
    // At a count of 33, trim drops one entry and the new one brings the count back to 33; at 32
    // nothing is dropped.
    if (count > kLimit)
        trim();
    link(card);
    if (anchor == nullptr)
        anchor = current;
    count++;
}

template <class Test> void LRRecentCards::removeWhere(Test test)
{
    // Removing an entry may move current, so the search starts again from there until a full round
    // finds no hit.
    while (current != nullptr) {
        Entry *hit = nullptr;
        Entry *e = current;
        do {
            if (test(e->card))
                hit = e;
            e = e->back();
        } while (hit == nullptr && e != current);
        if (hit == nullptr)
            return;
        unlink(hit);
    }
}

void LRRecentCards::removeCard(LRCard *card)
{
    removeWhere([card](LRCard *c) { return c == card; });
}

void LRRecentCards::removeStack(LRStack *stack)
{
    removeWhere([stack](LRCard *c) { return c->getStack() == stack; });
}

LRRecentCards::Entry *LRRecentCards::step(int n) const
{
    Entry *e = current;
    if (e == nullptr)
        return nullptr;
    // Zero falls in this branch and gives current itself; -2 follows two back links.
    if (n < 1) {
        for (int i = 0; i < -n; i++)
            e = e->back();
    } else {
        for (int i = 0; i < n; i++)
            e = e->forth();
    }
    return e;
}

LRCard *LRRecentCards::cardAt(int n) const
{
    Entry *e = step(n);
    return e != nullptr ? e->card : nullptr;
}

void LRRecentCards::goToCurrent()
{
    // Callers check that current is set before they come here.
    LRCard *card = current->card;
    LRStack *stack = card->getStack();
    if (stack == nullptr)
        return;
    if (stack != LRdefaultstack && LRdefaultstack != nullptr && LRdefaultstack->isHCStack())
        LRdefaultstack->close();
    // The entry is current, so the visit is not recorded again.
    if (stack->setCurrentCard(card, true, false))
        stack->openWindow(16);
    LRmainloop.setDefaultStack(stack);
}

void LRRecentCards::goRelative(int n)
{
    if (current == nullptr)
        return;
    current = step(n);
    goToCurrent();
}

void LRRecentCards::goEnd(bool start)
{
    if (current == nullptr || anchor == nullptr)
        return;
    current = start ? anchor : anchor->back();
    goToCurrent();
}

void LRRecentCards::listProperty(int which, LRStack *stack, LRExecContext &ctxt)
{
    trim();
    ctxt.clear();
    if (current == nullptr)
        return;
    bool first = true;
    Entry *e = current;
    do {
        if (stack == nullptr || e->card->getStack() == stack) {
            LRExecContext piece(ctxt);
            if (e->card->getProperty(0, which, piece, LRStringRef(), false) == ES_NORMAL) {
                if (piece.format == VF_NUMBER)
                    piece.numberToText();
                ctxt.appendText(piece.text, SEP_LINE, first);
                first = false;
            }
        }
        e = e->back();
    } while (e != current);
}

void LRRecentCards::getRecentNames(LRStack *stack, LRExecContext &ctxt)
{
    listProperty(P_SHORT_NAME, stack, ctxt);
}

void LRRecentCards::getRecentCards(LRStack *stack, LRExecContext &ctxt)
{
    listProperty(P_LONG_ID, stack, ctxt);
}

void LRRecentCards::push(LRCard *card)
{
    if (card != nullptr)
        link(card);
}

LRCard *LRRecentCards::pop()
{
    if (current == nullptr) {
        LRStack *home = LRdispatcher != nullptr ? LRdispatcher->getHomeStack() : nullptr;
        return home != nullptr ? home->getCurrentCard() : nullptr;
    }
    LRCard *card = current->card;
    Entry *e = current;
    // Moved on before the delete; the anchor and the count need no change, since push touches
    // neither.
    current = e->isAlone() ? nullptr : e->back();
    delete e;
    return card;
}

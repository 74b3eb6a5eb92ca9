// A history of cards: the cards visited (LRrecentcards, at most 32 entries,
// with a current position that going back and forth moves) and the cards
// saved by push card (LRpushedcards, without limit).
//
// The entries form one ring: from the current entry the next links go back
// in time and the previous links go forth. A new entry goes right before
// the current entry in ring order and becomes current.
#pragma once

#include <cstdint>

#include "core/LRListNode.h"

class LRCard;
class LRExecContext;
class LRStack;

class LRRecentCards {
public:
    LRRecentCards() = default;
    LRRecentCards(const LRRecentCards &) = delete;
    LRRecentCards &operator=(const LRRecentCards &) = delete;
    ~LRRecentCards();

    // Records a visit: nothing for the current entry's card or with
    // lockRecent set; the first entry of an empty list is the anchor.
    void addCard(LRCard *card);
    // Removes every entry of the card, or of every card of the stack.
    void removeCard(LRCard *card);
    void removeStack(LRStack *stack);
    // Moves n entries (below 1: -n back; else n forth, wrapping) and goes
    // to that card.
    void goRelative(int n);
    // The card n entries away (the same stepping), without moving.
    LRCard *cardAt(int n) const;
    // Goes to the anchor (start) or to the entry after it (finish).
    void goEnd(bool start);
    // The property of each entry's card (only cards of the stack when one
    // is given), one per line, from the current entry back.
    void listProperty(int which, LRStack *stack, LRExecContext &ctxt);
    void getRecentNames(LRStack *stack, LRExecContext &ctxt);
    void getRecentCards(LRStack *stack, LRExecContext &ctxt);
    // The pushed-cards list: push links a new current entry (no count, no
    // limit); pop unlinks the current entry and answers its card, or the
    // home stack's current card when the list is empty.
    void push(LRCard *card);
    LRCard *pop();

    uint16_t getCount() const { return count; }
    bool isEmpty() const { return current == nullptr; }

    // The most entries the visited list keeps.
    static constexpr uint16_t kLimit = 32;

private:
    struct Entry : LRListNode {
        explicit Entry(LRCard *c) : card(c) {}
        LRCard *card;
        Entry *back() const { return static_cast<Entry *>(getNext()); }
        Entry *forth() const { return static_cast<Entry *>(getPrevious()); }
    };

    void link(LRCard *card);
    // Removes every entry whose card passes the test.
    template <class Test> void removeWhere(Test test);
    void unlink(Entry *entry);
    // Removes the current entry's forth neighbour while more than the
    // limit remain.
    void trim();
    Entry *step(int n) const;
    // Makes the entry's card current in its stack and that stack the
    // default stack.
    void goToCurrent();

    Entry *current = nullptr;
    Entry *anchor = nullptr;
    uint16_t count = 0;
};

#include "stacks/LRStack.h"

#include "stacks/LRCard.h"

LRStack::LRStack(const LRStack &other) : LRObject(other) {}

LRStack::~LRStack()
{
    while (cards != nullptr)
        delete static_cast<LRCard *>(cards->removeFrom(&cards));
}

LRCard *LRStack::getCard(uint32_t cardId)
{
    if (cardId == 0)
        return currentCard;
    if (cards == nullptr)
        return nullptr;
    LRListNode *node = cards;
    do {
        LRCard *card = static_cast<LRCard *>(node);
        if (card->getId() == cardId)
            return card;
        node = node->getNext();
    } while (node != cards);
    return nullptr;
}

int LRStack::open()
{
    // Stack windows are not built yet; without an interface none is made.
    return 0;
}

void LRStack::resetCursor(bool) {}

void LRStack::advanceCards(int) {}

void LRStack::appendCard(LRCard *card)
{
    card->appendTo(&cards);
    card->setOwner(this);
    if (currentCard == nullptr)
        currentCard = card;
}

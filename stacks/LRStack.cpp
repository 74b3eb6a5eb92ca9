#include "stacks/LRStack.h"

#include "stacks/LRCard.h"

#include <cstdio>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "script/LRHandlerTable.h"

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

bool LRStack::setScriptFromText(std::string text)
{
    setScript(std::move(text));
    // Compile without the report so that the first error's position is
    // still in the list when it is printed.
    if (!parseScript(false)) {
        uint16_t line, column;
        LRparseerrors->getFirstPosition(line, column);
        fprintf(stderr, "%s: Script parsing error at line %d, column %d\n", LRcommandname, int(line),
                int(column));
        LRparseerrors->clear();
        return false;
    }
    if (hlist == nullptr || !hlist->hasHandlers()) {
        fprintf(stderr, "%s: Script has no handlers\n", LRcommandname);
        return false;
    }
    return true;
}

std::string LRStack::getLongId() const
{
    return "stack \"" + (fileName.empty() ? name : fileName) + "\"";
}

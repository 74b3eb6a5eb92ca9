/*
 * Prints the cards of a stack, and answers the printing display's questions about the dialog
 * window and the job title from the default stack. printCards picks a first card and a count by
 * mode, then makes each card current in turn, renders it between beginPrintCard and endPrintCard,
 * and looks for the next one in the ring. Messages are locked and the recent cards left alone
 * during the run, and the card it started from is made current again afterwards.
 */
#include "stacks/LRStackPrint.h"

#include "core/LRGlobals.h"
#include "display/mac/LRMacPrintDisplay.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"

namespace {

class LRStackPrinting final : public LRPrintEvents {
public:
    LRDrawable *printDialogWindow() override
    {
        return LRdefaultstack != nullptr ? LRdefaultstack->getWindow() : nullptr;
    }

    std::string printJobTitle() override
    {
        if (LRdefaultstack == nullptr)
            return std::string();
        return !LRdefaultstack->getTitle().empty() ? LRdefaultstack->getTitle() : LRdefaultstack->getName();
    }
};

} // namespace

LRPrintEvents &stackPrinting()
{
    static LRStackPrinting printing;
    return printing;
}

// Modes 1 and 4 count the cards themselves and ignore the count passed in; 3 and 5 use it, 3
// starting at the given card if there is one.
int LRStack::printCards(int mode, uint32_t count, LRCard *card, const LRRect *area, const LRRect *destination)
{
    if (mode != 1 && mode != 3 && mode != 4 && mode != 5)
        return 2;
    if (cards == nullptr || LRprinter == nullptr)
        return 0;
    LRCard *first = currentCard != nullptr ? currentCard : cards;
    uint32_t n = 0;
    switch (mode) {
    case 1:
        countObjects(CT_CARD, 0, nullptr, n);
        count = n;
        break;
    case 3:
        if (card != nullptr)
            first = card;
        break;
    case 4: {
        bool wasMarkedOnly = getStateBit(CS_MARKED_ONLY);
        setMarkedOnly(true);
        countObjects(CT_CARD, 0, nullptr, n);
        count = n;
        // The first marked card at or after the current one.
        LRCard *k = first;
        // The count guards the loop, which would circle the ring for ever if no card were marked.
        // With cards 2 and 5 marked and card 3 current, printing starts at 5 and wraps to 2.
        while (count > 0 && !cardPassesFilters(k))
            k = static_cast<LRCard *>(k->getNext());
        first = k;
        setMarkedOnly(wasMarkedOnly);
        break;
    }
    default:
        break;
    }
    uint8_t lockMessages = LRlockmessages;
    LRlockstate.lockMessages();
    LRCard *old = currentCard;
    LRCard *k = first;
    bool wasMarkedOnly = getStateBit(CS_MARKED_ONLY);
    for (uint32_t i = 0; i < count; i++) {
        setCurrentCard(k, false, false);
        LRRect cardRect{0, 0, rect.width, rect.height};
        LRRect printed = area != nullptr ? *area : cardRect;
        if (destination != nullptr)
            LRprinter->setCardPlacement(printed, *destination);
        LRprinter->beginPrintCard(printed);
        k->render(LRprinter, printed);
        LRprinter->endPrintCard();
        if (destination != nullptr)
            LRprinter->clearCardPlacement();
        setMarkedOnly(mode == 4);
        LRCard *next = static_cast<LRCard *>(k->getNext());
        while (next != k && !cardPassesFilters(next))
            next = static_cast<LRCard *>(next->getNext());
        setMarkedOnly(wasMarkedOnly);
        k = next;
    }
    if (old != nullptr)
        setCurrentCard(old, false, false);
    LRlockstate.lockMessages(lockMessages);
    return 0;
}

/*
 * Asks a card of the default stack whether the program may quit, and sends it shutDown when the
 * request was passed on.
 */
#include "system/LRShutdownRequest.h"

#include "core/LRGlobals.h"
#include "core/LRMessageState.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"

LRShutdownAnswer askShutDown()
{
    LRCard *card = LRdefaultstack != nullptr ? LRdefaultstack->getCard(0) : nullptr;
    LRExecStatus stat = ES_NOT_HANDLED;
    // Without a card the cleared flag keeps the shutDown branch, which uses card, from being
    // taken.
    LRmessagestate.setMessagePassed(0);
    if (card != nullptr)
        stat = card->message(LRStringRef("shutDownRequest"));
    if (stat == ES_NORMAL)
        return LR_SHUTDOWN_KEPT;
    if ((stat == ES_PASS || stat == ES_NOT_HANDLED) && LRmessagepassed) {
        card->message(LRStringRef("shutDown"));
        return LR_SHUTDOWN_AGREED;
    }
    return LR_SHUTDOWN_UNANSWERED;
}

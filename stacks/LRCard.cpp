#include "stacks/LRCard.h"

#include "core/LRGlobals.h"

LRExecStatus LRCard::handle(LRHandlerKind kind, LRStringRef msg, LRParameter *params, bool pass,
                            bool)
{
    parseScript(true);
    if (recursionLimitReached(this))
        return ES_ERROR;
    LRExecStatus stat = runOwnHandler(kind, msg, params);
    // A card-level message would go to the card's background groups next,
    // from the top layer down; cards hold no control references yet.
    if (pass && owner != nullptr && (stat == ES_PASS || stat == ES_NOT_HANDLED))
        stat = afterPassing(stat, owner->handle(kind, msg, params, true, false));
    if (stat == ES_ERROR && LRerrorobject == nullptr)
        LRerrorobject = this;
    return stat;
}

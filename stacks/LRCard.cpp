#include "stacks/LRCard.h"

LRExecStatus LRCard::handle(LRHandlerKind kind, LRStringRef msg, LRParameter *params, bool pass,
                            bool)
{
    // A card-level message would go to the card's background groups after
    // the card's own script, from the top layer down; cards hold no control
    // references yet. The stack never hears a message as card-level.
    return LRObject::handle(kind, msg, params, pass, false);
}

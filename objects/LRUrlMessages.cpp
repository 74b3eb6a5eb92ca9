#include "system/LRUrl.h"

#include "core/LRGlobals.h"
#include "core/LRLockState.h"
#include "objects/LRObject.h"
#include "script/LRExecContext.h"

// Sends the message with one or two texts to the object whose script
// runs, with messages unlocked for the duration.
void sendToScripts(LRExecContext &ctxt, const char *message, LRStringRef first,
                   const LRStringRef *second)
{
    if (ctxt.object == nullptr)
        return;
    uint8_t locked = LRlockmessages;
    LRlockstate.unlockMessages();
    if (second != nullptr)
        ctxt.object->messageWithTwoTexts(message, first, *second);
    else
        ctxt.object->messageWithText(message, first);
    LRlockstate.lockMessages(locked);
}

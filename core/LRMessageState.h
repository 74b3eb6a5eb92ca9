// The state of the message path: the target, the try depth, the flags of the
// message being sent and handled, the idle rate, and the front and back
// scripts.
#pragma once

#include <cstdint>

#include "core/LRStateList.h"

class LRObject;
class LRScriptListEntry;

#define LR_MESSAGE_STATE_LIST(X)                                                                   \
    X(LRObject *, LRtarget, nullptr)                                                               \
    X(uint8_t, LRdynamicpath, 0)                                                                   \
    X(uint16_t, LRtrydepth, 0)                                                                     \
    X(uint8_t, LRmessagemessages, 0)                                                               \
    X(uint8_t, LRmessagepassed, 0)                                                                 \
    X(uint8_t, LRpostedmessage, 0)                                                                 \
    X(uint8_t, LRfreescripts, 1)                                                                   \
    X(int16_t, LRdebugcontext, -1)                                                                 \
    X(uint32_t, LRidlerate, 200)                                                                   \
    X(uint8_t, LRshowinvisibles, 0)                                                                \
    X(LRScriptListEntry *, LRfrontscripts, nullptr)                                                \
    X(LRScriptListEntry *, LRbackscripts, nullptr)                                                 \
    X(uint16_t, LRwaitstatementdepth, 0)                                                           \
    X(uint16_t, LRfailedwaitdepth, 0)

// LRtarget is the object the message was sent to; LRtrydepth counts the try
// statements running; LRpostedmessage is set while a message the engine
// posted (not a script's send) is delivered: its parameters carry outside
// text; LRshowinvisibles draws, hit-tests and lets invisible objects take the
// focus. LRwaitstatementdepth is the display wait depth (LRwaitdepth) of
// the wait a script's wait statement runs, innermost first (0: none);
// LRfailedwaitdepth is set to it when a message that wait dispatched
// nested too deep to run, so that the statement fails with its errors.
// Reset forgets the target and the script entries without freeing them.
LR_STATE_STRUCT(LRMessageValues, LR_MESSAGE_STATE_LIST)

class LRMessageState : public LRStatePart<LRMessageValues> {
public:
    void setTarget(LRObject *object) { held.LRtarget = object; }
    // The object going: the message was sent to no object.
    void forgetTarget(const LRObject *object)
    {
        if (held.LRtarget == object)
            held.LRtarget = nullptr;
    }
    void setDynamicPath(uint8_t on) { held.LRdynamicpath = on; }

    void enterTry() { held.LRtrydepth++; }
    void leaveTry() { held.LRtrydepth--; }

    void setMessageMessages(uint8_t on) { held.LRmessagemessages = on; }
    void setMessagePassed(uint8_t passed) { held.LRmessagepassed = passed; }
    void setPostedMessage(uint8_t posted) { held.LRpostedmessage = posted; }
    // A handler nested too deep: scripts are no longer freed while they run.
    void keepScripts() { held.LRfreescripts = 0; }
    void setDebugContext(int16_t context) { held.LRdebugcontext = context; }
    void setIdleRate(uint32_t rate) { held.LRidlerate = rate; }
    void setShowInvisibles(uint8_t on) { held.LRshowinvisibles = on; }

    // The head of the front or back script list, which only the script
    // list's own code links entries into and out of.
    LRScriptListEntry **scriptList(bool front)
    {
        return front ? &held.LRfrontscripts : &held.LRbackscripts;
    }

    void setWaitStatementDepth(uint16_t depth) { held.LRwaitstatementdepth = depth; }
    // A message the wait at that depth dispatched nested too deep (0: the
    // failure taken up).
    void failWait(uint16_t depth) { held.LRfailedwaitdepth = depth; }
};

extern LRMessageState &LRmessagestate; // a part of the engine state (engine/LREngineState.h)
#define LR_STATE_INSTANCE LRmessagestate
LR_MESSAGE_STATE_LIST(LR_STATE_READ_NAME)
#undef LR_STATE_INSTANCE

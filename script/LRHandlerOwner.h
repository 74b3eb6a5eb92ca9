// The part of a scriptable object that a script's call runs a handler on:
// its compiled script, whether it is open and the count of its handlers
// running. Every object class derives from it (objects/LRObject.h), so
// that a call runs the handler it found inline (script/LRHandlerRun.h)
// without knowing the classes. The steps of a call that need the object
// itself (the path past its own script, front scripts, the error reports)
// are declared here and defined by the objects (objects/LRObject.cpp,
// objects/LRScriptList.cpp).
#pragma once

#include <cstdint>

#include "core/LRListNode.h"
#include "core/LRStackDepth.h"
#include "core/LRTypes.h"
#include "script/LRKeywordLists.h"

class LRObject;
class LRHandler;
class LRHandlerTable;
class LRParameter;

class LRHandlerOwner : public LRListNode {
public:
    LRHandlerOwner() = default;
    // A copy starts without a compiled script, closed, running nothing.
    LRHandlerOwner(const LRHandlerOwner &other) : LRListNode(other) {}
    LRHandlerOwner &operator=(const LRHandlerOwner &) = delete;

    LRHandlerTable *getHandlerTable() const { return hlist; }
    uint8_t getOpenCount() const { return openCount; }
    uint32_t getNesting() const { return nesting; }

    // What handle does for a message sent from the object itself once its
    // own script's handler is found: runs it (none: the script has none),
    // then hands a pass on along the path. Open for a call that found the
    // call gate clear: no watched messages, no traced stack. self is this
    // object, as the handler's context names it.
    LRExecStatus handleWith(LRObject *self, LRHandler *handler, LRHandlerKind kind, LRStringRef message,
                            LRParameter *params, bool open = false);

protected:
    // Runs a handler of the object's own script for a message;
    // runWatchedHandler is its way while messages are watched or a stack
    // is traced.
    LRExecStatus runHandler(LRObject *self, LRHandler *handler, LRHandlerKind kind, LRStringRef message,
                            LRParameter *params);
    LRExecStatus runWatchedHandler(LRHandler *handler, LRHandlerKind kind, LRStringRef message,
                                   LRParameter *params);
    // Both ways' run of the handler with the count of running handlers
    // kept, traced when asked; open when the call found the call gate
    // clear.
    LRExecStatus runCounted(LRObject *self, LRHandler *handler, LRParameter *params, bool traced, bool open);
    // The levels after the object's own script, for a message that script
    // answered with stat: the object's continuePath with the pass flag set.
    LRExecStatus passOn(LRHandlerKind kind, LRStringRef message, LRParameter *params, LRExecStatus stat);
    // Records that a handler of this object failed, with its long id.
    void addHandlerFailure();
    // The recursion check of every level of the path: adds error 2 and
    // records the error object when the machine stack is too deep.
    static bool recursionLimitReached(LRObject *errorObject)
    {
        return recursionTooDeep() && reportRecursionLimit(errorObject);
    }
    static bool reportRecursionLimit(LRObject *errorObject);

    LRHandlerTable *hlist = nullptr;
    uint8_t openCount = 0;
    uint32_t nesting = 0; // handlers of this object running, however deep
};

// What a call site finds when it looks along the path again for a message
// the object sends itself.
struct LRPathStart {
    LRHandlerOwner *callee; // the object
    // The handler of the object's own script that the message reaches
    // first when nothing comes before that script, else null (the script
    // compiled when needed).
    LRHandler *handler;
    bool ownScriptFirst; // the object's own level runs its script before anything else
    bool card;           // the object is a card
};
LRPathStart findPathStart(LRObject *object, LRHandlerKind kind, LRStringRef message);
// A message the object sends itself, along the whole path from its own
// level on.
LRExecStatus handleAlongPath(LRObject *object, LRHandlerKind kind, LRStringRef message, LRParameter *params);
// Offers a message to the front scripts; ES_NOT_HANDLED for an empty list.
LRExecStatus sendToFrontScripts(LRHandlerKind kind, LRStringRef message, LRParameter *params);

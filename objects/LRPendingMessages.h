// The queue of messages to be sent later: the engine's own timers (idle,
// blinking, repeats), messages sent in a time ("send ... in N seconds"),
// and messages the engine posts to be sent at once, after the handler
// running now. Each turn of the wait sends the ones due
// (LRWindowEvents::sendDueMessages, which the dispatcher answers with
// sendDueMessages here).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "core/LRTypes.h"

class LRExecContext;
class LRObject;
class LRParameter;

// An entry of the queue.
struct LRPendingMessage {
    LRObject *object = nullptr;
    const char *message = nullptr; // internal timers: an engine constant, compared by address
    double due = 0;
    LRParameter *parameters = nullptr; // owned
    uint32_t id = 0;                   // 0 for internal timers
    char *ownedName = nullptr;         // the heap copy of the name, or null
    uint64_t sequence = 0;             // rises with each entry queued: the queue's order
    bool posted = false;               // queued by the engine (postMessage), not by a script
};

class LRPendingMessages {
public:
    LRPendingMessages() = default;
    LRPendingMessages(const LRPendingMessages &) = delete;
    LRPendingMessages &operator=(const LRPendingMessages &) = delete;
    ~LRPendingMessages() { clear(); }

    // An internal timer due in the delay: one entry per object and message
    // (compared by address), a second timer moving the first.
    void addTimer(LRObject *object, const char *message, int32_t delayMs);
    // Queues a message due at an absolute time; its id goes into the result.
    uint32_t addMessage(LRObject *object, const char *message, double due, LRParameter *parameters);
    // Queues a message due at once; takes over the heap texts.
    void postMessage(LRObject *object, char *message, char *text1, char *text2);
    // Queues a message due now with the parameters it takes over, leaving
    // the result alone; the parameters may hold any bytes.
    void postParameters(LRObject *object, const char *message, LRParameter *parameters);
    static LRParameter *textParameter(const char *text, uint32_t length);

    void removeMessage(size_t index, bool free);
    void cancelMessage(uint32_t id);
    void cancelMessages(LRObject *object, const char *message);
    // Removes the messages queued for the object and for every object it
    // holds (a deleted object gets none of them).
    void cancelMessagesWithin(LRObject *object);
    // Every entry goes, its parameters freed.
    void clear();
    // The pendingMessages list: id, time due, message and object of each
    // entry a script queued.
    void listPendingMessages(LRExecContext &ctxt);
    // Sends the messages due by now (with dispatch unset only the internal
    // timers, "idle" put off), lowering nextDue to the next entry due; true
    // when one was sent.
    bool sendDueMessages(double &now, double &nextDue, bool dispatch);

    size_t getPendingCount() const { return pending.size(); }
    const LRPendingMessage &getPendingMessage(size_t i) const { return pending[i]; }

private:
    // Queues an entry with a heap copy of the name and a script's id; the id.
    uint32_t queueNamed(LRObject *object, const char *message, double due, LRParameter *parameters, bool posted);
    // In the order queued (rising sequence numbers).
    std::deque<LRPendingMessage> pending;
    uint64_t lastSequence = 0;
    uint32_t lastMessageId = 0;
};

// The engine's queue.
extern LRPendingMessages LRpendingmessages;

// The engine's "idle" message: internal timers compare names by address.
extern const char LRidlemessage[];

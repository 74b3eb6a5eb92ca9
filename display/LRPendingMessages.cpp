// The display's queue of messages to be sent later: internal timers,
// messages sent in a time, and posted messages.

#include <cstring>
#include <string>

#include "core/LREngine.h"
#include "core/LRGlobals.h"
#include "core/LRNumbers.h"
#include "display/LRDisplay.h"
#include "objects/LRObject.h"
#include "script/LRExecContext.h"
#include "script/LRParameter.h"
#include "script/LRVariable.h"
#include "system/LRSystem.h"

// dispatchDueMessages recognises an idle entry by this array's address or by equal text.
const char LRidlemessage[] = "idle";

// An entry is matched on the object and the address of the message, not its characters, so a
// repeated call with the same array moves the due time instead of adding a second entry. The
// pointer is stored uncopied and must outlive the entry.
void LRDisplay::addTimer(LRObject *object, const char *message, int32_t delayMs)
{
    double due = updateCurrentTime() + delayMs / 1000.0;
    for (LRPendingMessage &m : pendingMessages)
        if (m.object == object && m.message == message) {
            m.due = due;
            return;
        }
    LRPendingMessage m;
    m.object = object;
    m.message = message;
    m.due = due;
    pendingMessages.push_back(m);
}

// The name is copied, but the parameter chain is taken over: it is deleted when the entry is
// removed with free set or after delivery. The due time is absolute, in seconds, and the new id
// also goes into LRresult as text.
uint32_t LRDisplay::addMessage(LRObject *object, const char *message, double due, LRParameter *parameters)
{
    LRPendingMessage m;
    m.object = object;
    size_t n = strlen(message);
    m.ownedName = new char[n + 1];
    memcpy(m.ownedName, message, n + 1);
    m.message = m.ownedName;
    m.due = due;
    m.parameters = parameters;
    m.id = ++lastMessageId;
    pendingMessages.push_back(m);
    std::string id = std::to_string(m.id);
    LRresult->setText(LRStringRef(id));
    return m.id;
}

// A parameter whose cached text is a heap copy it owns.
static LRParameter *ownedTextParameter(char *text)
{
    LRParameter *p = new LRParameter;
    uint32_t n = uint32_t(strlen(text));
    p->buffer = text;
    p->bufferSize = n;
    p->setText(LRStringRef(text, n));
    return p;
}

// Takes over all three texts, which must come from new[]. The message is due at once, yet goes out
// only when dispatchDueMessages runs, after entries with an earlier due time.
void LRDisplay::postMessage(LRObject *object, char *message, char *text1, char *text2)
{
    LRPendingMessage m;
    m.object = object;
    m.ownedName = message;
    m.message = message;
    m.due = updateCurrentTime();
    m.id = ++lastMessageId;
    if (text1 != nullptr) {
        m.parameters = ownedTextParameter(text1);
        if (text2 != nullptr)
            m.parameters->next = ownedTextParameter(text2);
    } else {
        // Without a first text there is no parameter to hang the second on, so it is released
        // here.
        delete[] text2;
    }
    pendingMessages.push_back(m);
}

// With free unset the parameters and the name stay alive, for a caller that has already copied the
// entry and now owns them.
void LRDisplay::removeMessage(uint16_t index, bool free)
{
    if (index >= pendingMessages.size())
        return;
    if (free) {
        LRParameter::deleteChain(pendingMessages[index].parameters);
        delete[] pendingMessages[index].ownedName;
    }
    pendingMessages.erase(pendingMessages.begin() + index);
}

void LRDisplay::cancelMessage(uint32_t id)
{
    for (size_t i = 0; i < pendingMessages.size(); i++)
        if (pendingMessages[i].id == id) {
            removeMessage(uint16_t(i), true);
            return;
        }
}

// A null message matches every entry of the object; otherwise the name is compared by address.
// Going backwards keeps the indexes still to be visited valid while entries are erased.
void LRDisplay::cancelMessages(LRObject *object, const char *message)
{
    for (size_t i = pendingMessages.size(); i-- > 0;)
        if (pendingMessages[i].object == object &&
            (message == nullptr || pendingMessages[i].message == message))
            removeMessage(uint16_t(i), true);
}

void LRDisplay::listPendingMessages(LRExecContext &ctxt)
{
    ctxt.clear();
    bool first = true;
    char *buffer = nullptr;
    uint32_t size = 0;
    for (const LRPendingMessage &m : pendingMessages) {
        // Entries with id 0 are internal timers and stay out of the list.
        if (m.id == 0)
            continue;
        std::string line = std::to_string(m.id) + ",";
        // The buffer and its size carry over from one line to the next, so it is freed once, after
        // the loop.
        uint32_t n = formatReal(buffer, size, m.due, 6, 6, 0);
        line.append(buffer, n);
        line += ",";
        line += m.message;
        line += ",";
        line += m.object->getLongId();
        ctxt.appendText(LRStringRef(line), SEP_LINE, first);
        first = false;
    }
    delete[] buffer;
}

// Each turn searches the whole queue again, because a handler may add or cancel messages while it
// runs. The result is true only when something was delivered; putting off an idle entry does not
// count.
bool LRDisplay::dispatchDueMessages(double &now, double &nextDue, bool dispatch)
{
    bool sent = false;
    size_t handled = 0;
    while (handled < pendingMessages.size()) {
        // The earliest eligible entry; the first of equal due times wins.
        size_t best = pendingMessages.size();
        for (size_t i = 0; i < pendingMessages.size(); i++) {
            const LRPendingMessage &m = pendingMessages[i];
            // With dispatch unset, messages that carry an id stay queued and only internal timers
            // are considered.
            if (!dispatch && m.id != 0)
                continue;
            if (best == pendingMessages.size() || m.due < pendingMessages[best].due)
                best = i;
        }
        if (best == pendingMessages.size())
            break;
        LRPendingMessage &m = pendingMessages[best];
        // The best entry is the earliest, so when it is not due no other eligible one is. nextDue
        // is only ever lowered, which keeps an earlier time the caller brought in.
        if (m.due > now) {
            if (m.due < nextDue)
                nextDue = m.due;
            break;
        }
        handled++;
        // Without dispatch an idle message is put off, not sent: at an LRidlerate of 200 it falls
        // due 0.2 seconds from now.
        if (!dispatch && (m.message == LRidlemessage || strcmp(m.message, LRidlemessage) == 0)) {
            m.due = now + LRidlerate / 1000.0;
            continue;
        }
        // The entry is copied and taken out before its handler runs, since the handler may change
        // the queue and leave the reference m dangling. The name and parameters are freed only
        // after delivery.
        LRPendingMessage taken = m;
        removeMessage(uint16_t(best), false);
        // A script may be waiting while this runs, so its interpreter state is put aside and
        // restored after the handler.
        LRInterpreterState state;
        saveInterpreterState(state);
        resetInterpreterState(false);
        taken.object->timer(LRStringRef(taken.message), taken.parameters);
        sent = true;
        restoreInterpreterState(state);
        LRParameter::deleteChain(taken.parameters);
        delete[] taken.ownedName;
        // The handler took time, so the clock is read again for the next comparison and for the
        // caller.
        now = updateCurrentTime();
    }
    if (movingObjects != nullptr)
        stepMoves(now, nextDue);
    // Socket deadlines join here once sockets exist.
    return sent;
}

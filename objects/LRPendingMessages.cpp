/*
 * Keeps one queue of timers and named messages and sends those that have come due. Entries are
 * appended with a rising sequence number, and removals keep that order, which lets an entry be
 * found again by binary search after handlers have changed the queue. Timers carry id 0 and borrow
 * their name, while named messages own a heap copy of it and a chain of parameters. Entries are
 * plain structs that copy their pointers, so at any time just one copy may free them.
 */
#include "objects/LRPendingMessages.h"

#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>

#include "stacks/LRInterpreterState.h"
#include "core/LRAllocationGuard.h"
#include "core/LRGlobals.h"
#include "core/LRNumbers.h"
#include "objects/LRObject.h"
#include "script/LRExecContext.h"
#include "script/LRParameter.h"
#include "script/LRVariable.h"
#include "system/LRMessageQueue.h"
#include "system/LRSystem.h"

// Timers must be queued with this very array, not an equal literal, for addTimer and
// cancelMessages to match them.
const char LRidlemessage[] = "idle";

LRPendingMessages LRpendingmessages;

// The name is not copied, so it must outlive the entry. A timer that is moved keeps its sequence
// number, and with it its old place among entries due at the same time.
void LRPendingMessages::addTimer(LRObject *object, const char *message, int32_t delayMs)
{
    double due = updateCurrentTime() + delayMs / 1000.0;
    for (LRPendingMessage &m : pending)
        if (m.object == object && m.message == message) {
            m.due = due;
            return;
        }
    LRPendingMessage m;
    m.object = object;
    m.message = message;
    m.due = due;
    m.sequence = ++lastSequence;
    pending.push_back(m);
}

uint32_t LRPendingMessages::addMessage(LRObject *object, const char *message, double due, LRParameter *parameters)
{
    uint32_t id = queueNamed(object, message, due, parameters, false);
    std::string text = std::to_string(id);
    LRresult->setText(LRStringRef(text));
    return id;
}

// Ids start at 1, which keeps 0 free to mark internal timers. Pushing the local entry copies its
// pointers, so the queue owns the name and the parameters from then on.
uint32_t LRPendingMessages::queueNamed(LRObject *object, const char *message, double due, LRParameter *parameters,
                                       bool posted)
{
    LRPendingMessage m;
    m.object = object;
    size_t n = strlen(message);
    m.ownedName = new char[n + 1];
    memcpy(m.ownedName, message, n + 1);
    m.message = m.ownedName;
    m.due = due;
    m.parameters = parameters;
    m.posted = posted;
    m.id = ++lastMessageId;
    m.sequence = ++lastSequence;
    pending.push_back(m);
    return m.id;
}

// The length is given, so the text may contain zero bytes; the added terminator is not counted in
// bufferSize.
LRParameter *LRPendingMessages::textParameter(const char *text, uint32_t length)
{
    LRParameter *p = new LRParameter;
    p->buffer = new char[length + 1];
    memcpy(p->buffer, text, length);
    p->buffer[length] = '\0';
    p->bufferSize = length;
    p->setText(LRStringRef(p->buffer, length));
    return p;
}

void LRPendingMessages::postParameters(LRObject *object, const char *message, LRParameter *parameters)
{
    queueNamed(object, message, updateCurrentTime(), parameters, true);
}

// All three texts must come from new[]. They are copied up to their terminators and then deleted,
// the message only after queueNamed has made its own copy. A second text counts only when there is
// a first.
void LRPendingMessages::postMessage(LRObject *object, char *message, char *text1, char *text2)
{
    LRParameter *parameters = nullptr;
    if (text1 != nullptr) {
        parameters = textParameter(text1, uint32_t(strlen(text1)));
        if (text2 != nullptr)
            parameters->next = textParameter(text2, uint32_t(strlen(text2)));
    }
    delete[] text1;
    delete[] text2;
    postParameters(object, message, parameters);
    delete[] message;
}

static void freeEntry(LRPendingMessage &m)
{
    LRParameter::deleteChain(m.parameters);
    delete[] m.ownedName;
    m.parameters = nullptr;
    m.ownedName = nullptr;
}

// With free unset the caller must already hold a copy of the entry and takes over its name and
// parameters, as sendDueMessages does.
void LRPendingMessages::removeMessage(size_t index, bool free)
{
    if (index >= pending.size())
        return;
    if (free)
        freeEntry(pending[index]);
    pending.erase(pending.begin() + ptrdiff_t(index));
}

void LRPendingMessages::cancelMessage(uint32_t id)
{
    for (size_t i = 0; i < pending.size(); i++)
        if (pending[i].id == id) {
            removeMessage(i, true);
            return;
        }
}

// Removes, in one pass, the entries the test picks.
template <class Test> static void removeEntries(std::deque<LRPendingMessage> &queue, Test picked)
{
    auto kept = queue.begin();
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (picked(*it))
            freeEntry(*it);
        else
            *kept++ = *it;
    }
    queue.erase(kept, queue.end());
}

// A null message takes every entry of the object. A given one is compared by address, so it finds
// timers queued with that constant, not heap copies of the same name.
void LRPendingMessages::cancelMessages(LRObject *object, const char *message)
{
    removeEntries(pending, [&](const LRPendingMessage &m) {
        return m.object == object && (message == nullptr || m.message == message);
    });
}

void LRPendingMessages::cancelMessagesWithin(LRObject *object)
{
    removeEntries(pending, [&](const LRPendingMessage &m) {
        for (LRObject *o = m.object; o != nullptr; o = o->getOwner())
            if (o == object)
                return true;
        return false;
    });
}

void LRPendingMessages::clear()
{
    while (!pending.empty())
        removeMessage(pending.size() - 1, true);
}

// Entries with id 0 are skipped, so timers do not show, while messages posted by the engine do.
// One number buffer serves all entries and is freed at the end.
void LRPendingMessages::listPendingMessages(LRExecContext &ctxt)
{
    // Built in one text and handed over once: the list grows linearly.
    std::string list;
    char *buffer = nullptr;
    uint32_t size = 0;
    for (const LRPendingMessage &m : pending) {
        if (m.id == 0)
            continue;
        if (!list.empty())
            list += '\n';
        list += std::to_string(m.id);
        list += ',';
        uint32_t n = formatReal(buffer, size, m.due, 6, 6, 0);
        list.append(buffer, n);
        list += ',';
        list += m.message;
        list += ',';
        list += m.object->getLongId();
    }
    std::free(buffer);
    ctxt.clear();
    ctxt.copyText(list.data(), uint32_t(list.size()));
}

// The queue entry of that sequence number, or null when it is gone.
static LRPendingMessage *findEntry(std::deque<LRPendingMessage> &queue, uint64_t sequence, size_t &index)
{
    auto it = std::lower_bound(queue.begin(), queue.end(), sequence,
                               [](const LRPendingMessage &m, uint64_t s) { return m.sequence < s; });
    if (it == queue.end() || it->sequence != sequence)
        return nullptr;
    index = size_t(it - queue.begin());
    return &*it;
}

bool LRPendingMessages::sendDueMessages(double &now, double &nextDue, bool dispatch)
{
    // The entries due now, earliest first and in the order queued among
    // equal times; an entry queued while they run waits for the next turn.
    std::vector<std::pair<double, uint64_t>> due;
    for (const LRPendingMessage &m : pending)
        if ((dispatch || m.id == 0) && m.due <= now)
            due.emplace_back(m.due, m.sequence);
    std::sort(due.begin(), due.end());
    bool sent = false;
    for (const auto &[when, sequence] : due) {
        size_t index;
        LRPendingMessage *m = findEntry(pending, sequence, index);
        if (m == nullptr || m->due > now)
            continue; // cancelled, or moved later, by a message sent before it
        // Idle is put off, not dropped: an LRidlerate of 200 makes it due 0.2 seconds from now.
        if (!dispatch && (m->message == LRidlemessage || strcmp(m->message, LRidlemessage) == 0)) {
            m->due = now + LRidlerate / 1000.0;
            continue;
        }
        // The entry leaves the queue before its handler runs, so a handler can cancel messages or
        // start the same timer again without touching the one being sent.
        LRPendingMessage taken = *m;
        removeMessage(index, false);
        LRInterpreterState state;
        saveInterpreterState(state);
        resetInterpreterState(false);
        uint8_t oldPosted = LRpostedmessage;
        LRmessagestate.setPostedMessage(taken.posted);
        // What the message's handlers leave of their memory is theirs; the
        // entry goes and the state comes back whatever happens to it.
        runGuarded([&] { taken.object->timer(LRStringRef(taken.message), taken.parameters); });
        LRmessagestate.setPostedMessage(oldPosted);
        sent = true;
        restoreInterpreterState(state);
        LRParameter::deleteChain(taken.parameters);
        delete[] taken.ownedName;
        now = updateCurrentTime();
    }
    // The queue is scanned afresh, so entries added by the handlers count too. Script messages do
    // not shorten the wait while dispatch is unset.
    for (const LRPendingMessage &m : pending)
        if ((dispatch || m.id == 0) && m.due < nextDue)
            nextDue = m.due;
    return sent;
}

void queueMessage(LRObject *object, const char *message, LRParameter *parameters)
{
    LRpendingmessages.postParameters(object, message, parameters);
}

LRParameter *queuedTextParameter(const char *text, uint32_t length)
{
    return LRPendingMessages::textParameter(text, length);
}

// Compares whole texts, case included, against every parameter of every entry; one whose low
// cachedFormat bit is clear is passed over without looking at its text.
bool queueHoldsText(LRStringRef text)
{
    for (size_t i = 0, n = LRpendingmessages.getPendingCount(); i < n; i++)
        for (LRParameter *p = LRpendingmessages.getPendingMessage(i).parameters; p != nullptr; p = p->next)
            if ((p->cachedFormat & 1) != 0 && p->cachedText.view() == text.view())
                return true;
    return false;
}

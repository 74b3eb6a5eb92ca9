/*
 * Offers messages to the objects of a circular list of scripts and manages the entries of the
 * front and back lists. Removal takes two steps: an entry is first flagged, which the message walk
 * skips, and is unlinked and deleted only by a later prune. A walk under way thus keeps valid
 * links when a handler removes a script.
 */
#include "objects/LRScriptList.h"

#include "objects/LRObject.h"
#include "script/LRCallGate.h"

LRExecStatus sendToScriptList(LRScriptListEntry *head, LRHandlerKind kind, LRStringRef message,
                              LRParameter *params)
{
    if (head == nullptr)
        return ES_NOT_HANDLED;
    LRExecStatus stat = ES_NOT_HANDLED;
    LRListNode *node = head;
    do {
        LRScriptListEntry *entry = static_cast<LRScriptListEntry *>(node);
        if (!entry->removed) {
            stat = entry->object->handle(kind, message, params, false, false);
            // Only these two statuses let the next entry have the message; if no entry stops it,
            // the answer is the status of the last one asked.
            if (stat != ES_NOT_HANDLED && stat != ES_PASS)
                return stat;
        }
        node = node->getNext();
    } while (node != head);
    return stat;
}

LRExecStatus sendToFrontScripts(LRHandlerKind kind, LRStringRef message, LRParameter *params)
{
    return sendToScriptList(LRfrontscripts, kind, message, params);
}

void insertScriptListEntry(LRObject *object, LRScriptListEntry **head)
{
    // The older entry must be flagged before the new one goes in, since the search stops at the
    // first live entry of the object and could flag the new one.
    markScriptListEntryRemoved(object, *head);
    (new LRScriptListEntry(object))->insertTo(head);
    frontScriptsChanged();
}

void markScriptListEntryRemoved(LRObject *object, LRScriptListEntry *head)
{
    if (head == nullptr)
        return;
    LRListNode *node = head;
    do {
        LRScriptListEntry *entry = static_cast<LRScriptListEntry *>(node);
        if (entry->object == object && !entry->removed) {
            entry->removed = true;
            return;
        }
        node = node->getNext();
    } while (node != head);
}

bool pruneScriptList(LRScriptListEntry **head)
{
    if (*head == nullptr)
        return false;
    LRListNode *node = *head;
    do {
        LRScriptListEntry *entry = static_cast<LRScriptListEntry *>(node);
        if (entry->removed) {
            entry->removeFrom(head);
            delete entry;
            frontScriptsChanged();
            // The walk ends here because node is deleted and the head may have changed;
            // pruneScriptLists calls again from the head until nothing is flagged.
            return true;
        }
        node = node->getNext();
    } while (node != *head);
    return false;
}

void pruneScriptLists()
{
    while (pruneScriptList(LRmessagestate.scriptList(false))) {
    }
    while (pruneScriptList(LRmessagestate.scriptList(true))) {
    }
}

void freeScriptLists()
{
    for (LRScriptListEntry **head : {LRmessagestate.scriptList(true), LRmessagestate.scriptList(false)})
        while (*head != nullptr) {
            LRScriptListEntry *entry = *head;
            // The loop relies on this moving the head on, and making it null with the last entry.
            entry->removeFrom(head);
            delete entry;
        }
}

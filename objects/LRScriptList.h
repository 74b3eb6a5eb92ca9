// The front-script and back-script lists. While messages travel, entries
// are only flagged as removed; the main loop prunes them after the event.
#pragma once

#include "core/LRListNode.h"
#include "core/LRTypes.h"
#include "core/LRMessageState.h"
#include "script/LRHandler.h"
#include "script/LRHandlerOwner.h"

class LRObject;
class LRParameter;

class LRScriptListEntry : public LRListNode {
public:
    explicit LRScriptListEntry(LRObject *entryObject) : object(entryObject) {}
    LRObject *object;
    bool removed = false;
};

// sendToFrontScripts (script/LRHandlerOwner.h) offers a message to the front
// scripts; the same walk over another list (the dispatcher offers the back
// scripts).
LRExecStatus sendToScriptList(LRScriptListEntry *head, LRHandlerKind kind, LRStringRef message,
                              LRParameter *params);
// Puts the object at the head of the list, flagging any older entry of it.
void insertScriptListEntry(LRObject *object, LRScriptListEntry **head);
void markScriptListEntryRemoved(LRObject *object, LRScriptListEntry *head);
// Front and back script entries flagged as removed go after each event.
void pruneScriptLists();
// Unlinks and deletes the first flagged entry; answers whether there was one.
bool pruneScriptList(LRScriptListEntry **head);
// Deletes every entry of both lists (close-down).
void freeScriptLists();

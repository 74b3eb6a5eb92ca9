#include "objects/LRUndoList.h"

#include "core/LRGlobals.h"
#include "fields/LRTextParagraph.h"
#include "objects/LRObject.h"

#include <vector>

LRUndoRecord::~LRUndoRecord()
{
    if (object != nullptr)
        object->freeUndo(this);
    if (data == nullptr)
        return;
    if (data->kind == UK_DELETE && object != nullptr) {
        // The control was deleted and never put back: it goes for good,
        // without telling scripts.
        uint8_t old = LRlockmessages;
        LRlockstate.lockMessages();
        delete object;
        LRlockstate.lockMessages(old);
    }
    if (data->kind >= UK_DELETE_TEXT && data->kind <= UK_TYPE_TEXT)
        deleteParagraphs(data->paragraphs);
    delete data;
}

void LRUndoList::push(LRObject *object, LRUndoData *data)
{
    auto *record = new LRUndoRecord(object, data);
    record->appendTo(&records);
    object->message("undoChanged");
}

void LRUndoList::clear()
{
    while (records != nullptr) {
        LRUndoRecord *record = records;
        record->removeFrom(&records);
        delete record;
    }
}

void LRUndoList::forgetObject(const LRObject *object)
{
    // The object's first record goes, and every record of a control that
    // was taken from it (a card or group going away cannot take the control
    // back).
    std::vector<LRUndoRecord *> doomed;
    bool own = false;
    LRUndoRecord *record = records;
    if (record == nullptr)
        return;
    do {
        bool mine = !own && record->object == object;
        own = own || mine;
        if (mine || (record->data != nullptr && record->data->from == object))
            doomed.push_back(record);
        record = static_cast<LRUndoRecord *>(record->getNext());
    } while (record != records);
    for (LRUndoRecord *r : doomed) {
        r->removeFrom(&records);
        // The object is being destroyed by its owner: the record lets go of it.
        if (r->object == object)
            r->object = nullptr;
    }
    for (LRUndoRecord *r : doomed)
        delete r;
}

LRObject *LRUndoList::getObject() const
{
    return records != nullptr ? records->object : nullptr;
}

LRUndoData *LRUndoList::getData() const
{
    return records != nullptr ? records->data : nullptr;
}

void LRUndoList::undoRecord(LRUndoRecord *record)
{
    if (record->object != nullptr)
        record->object->undo(record);
}

bool LRUndoList::undo()
{
    if (records == nullptr)
        return false;
    LRUndoRecord *record = records;
    do {
        // An undo may send messages whose handlers clear the list; the
        // walk stops then.
        LRUndoRecord *next = static_cast<LRUndoRecord *>(record->getNext());
        undoRecord(record);
        if (records == nullptr)
            break;
        record = next;
    } while (record != records);
    return true;
}

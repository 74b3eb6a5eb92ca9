// The undo list: the records of the last editing action, one per object it
// changed. Each record names the object that undoes it and carries data
// that only that object's class reads; undoing turns a record into its
// redo form, so undoing again redoes.
#pragma once

#include <cstdint>

#include "core/LRListNode.h"
#include "core/LRListOrder.h"
#include "core/LRRect.h"

class LRObject;
class LRTextParagraph;

// What a record undoes.
enum LRUndoKind : uint32_t {
    UK_MOVE = 0,           // a drag of the selection: moves back by dx, dy
    UK_RESIZE = 1,         // a resize: the rectangle before it
    UK_DELETE = 2,         // a deleted control, held by the record
    UK_UNDELETE = 3,       // a deletion undone: undo deletes it again
    UK_DELETE_TEXT = 4,    // field text deleted
    UK_UNDELETE_TEXT = 5,  // that deletion undone
    UK_TYPE_TEXT = 6,      // field text typed or pasted
    UK_PAINT = 7,          // painting in an image, which keeps its old pixels
};
static_assert(consecutiveNumbers({UK_DELETE_TEXT, UK_UNDELETE_TEXT, UK_TYPE_TEXT}),
              "the field-text kinds the field tests by range");

// The data of a record. The list frees it with the record; the object's
// freeUndo releases what the class kept elsewhere.
struct LRUndoData {
    LRUndoKind kind = UK_MOVE;
    int16_t dx = 0, dy = 0;        // UK_MOVE
    LRRect rect{};                 // UK_RESIZE
    uint16_t layer = 0;            // UK_DELETE, UK_UNDELETE: 1 is the bottom
    LRObject *from = nullptr;      // UK_DELETE, UK_UNDELETE: the card or group it lay in
    uint32_t cardId = 0;           // field edits: the card of the text
    uint32_t start = 0, end = 0;   // field edits: the range, as field offsets
    LRTextParagraph *paragraphs = nullptr; // field edits: the text affected (owned)
};

class LRUndoRecord : public LRListNode {
public:
    LRUndoRecord(LRObject *undoer, LRUndoData *undoData) : object(undoer), data(undoData) {}
    // Lets the object release what it kept, deletes a control never
    // restored and the paragraphs of text edits, then the data.
    ~LRUndoRecord() override;

    LRObject *object;
    LRUndoData *data;
};

class LRUndoList {
public:
    LRUndoList() = default;
    LRUndoList(const LRUndoList &) = delete;
    LRUndoList &operator=(const LRUndoList &) = delete;
    ~LRUndoList() { clear(); }

    // Appends a record (the list takes the data) and sends "undoChanged"
    // to the object.
    void push(LRObject *object, LRUndoData *data);
    void clear();
    // Deletes the first record of an object that is going away.
    void forgetObject(const LRObject *object);
    // The object and data of the first record, or null.
    LRObject *getObject() const;
    LRUndoData *getData() const;
    bool isEmpty() const { return records == nullptr; }
    static void undoRecord(LRUndoRecord *record);
    // Undoes every record from the head; false when there is none.
    bool undo();

private:
    LRUndoRecord *records = nullptr;
};

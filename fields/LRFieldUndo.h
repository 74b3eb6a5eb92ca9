// The record of the last edit of a field's text, which the field's undo
// reverses (and, reversed, redoes): a deletion (its text kept), a deletion
// undone, or typing and pasting (the text they replaced kept).
#pragma once

#include <cstdint>

class LRField;
class LRTextParagraph;

enum LRFieldUndoKind : int32_t {
    FU_DELETION = 4,
    FU_DELETION_UNDONE = 5,
    FU_TYPING = 6,
};

struct LRFieldUndo {
    int32_t kind = FU_TYPING;
    int32_t offset = 0;              // where the deletion or typing happened
    uint8_t breakDeleted = 0;        // a paragraph break was deleted
    int32_t length = 0;              // typing: bytes typed since the record began
    LRTextParagraph *paragraphs = nullptr; // the kept text, owned
    ~LRFieldUndo();
};

// The record of the last edit when a field made it and it belongs to the
// field (any field with null), else none.
LRFieldUndo *fieldUndoRecord(LRField *field);
// The last edit is forgotten (the engine's undo list is cleared).
void clearTextUndo();
// Replaces the last edit by a new record of the field, and answers it.
LRFieldUndo *pushTextUndo(LRField *field);
// Forgets a record of a field that goes away.
void forgetTextUndo(LRField *field);

// The field's records in the engine's undo list: a deletion of text (the
// deleted paragraphs kept; none for a deleted line break), a deletion
// undone, or typing and pasting (start and end bound the typed text; the
// paragraphs are the text it replaced).
#pragma once

#include "objects/LRUndoList.h"

class LRField;

// The first record of the undo list when it is a text edit of the field.
LRUndoData *fieldUndoRecord(LRField *field);
// The undo list is cleared.
void clearTextUndo();
// Clears the undo list and pushes a new text record for the field.
LRUndoData *pushTextUndo(LRField *field, LRUndoKind kind, uint32_t start);

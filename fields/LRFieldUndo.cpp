// The field's undo: its text records in the engine's undo list and how the
// field reverses each, turning it into its redo form.
#include "fields/LRFieldUndo.h"

#include <algorithm>

#include "core/LRGlobals.h"
#include "fields/LRField.h"
#include "fields/LRTextParagraph.h"
#include "stacks/LRStack.h"

// The range test needs the text kinds to be numbered together, with UK_DELETE_TEXT first and
// UK_TYPE_TEXT last.
LRUndoData *fieldUndoRecord(LRField *field)
{
    if (LRundolist == nullptr || LRundolist->getObject() != field)
        return nullptr;
    LRUndoData *data = LRundolist->getData();
    bool text = data != nullptr && data->kind >= UK_DELETE_TEXT && data->kind <= UK_TYPE_TEXT;
    return text ? data : nullptr;
}

void clearTextUndo()
{
    if (LRundolist != nullptr)
        LRundolist->clear();
}

// Returns null when there is no undo list, so callers must test the result before they fill in
// paragraphs or end.
LRUndoData *pushTextUndo(LRField *field, LRUndoKind kind, uint32_t start)
{
    LRUndoData *data = new LRUndoData;
    data->kind = kind;
    data->start = data->end = start;
    if (LRundolist == nullptr) {
        delete data;
        return nullptr;
    }
    LRundolist->clear();
    LRundolist->push(field, data);
    return data;
}

void LRField::undo(LRUndoRecord *record)
{
    LRUndoData *rec = record != nullptr ? record->data : nullptr;
    // Records of other kinds go to the base class.
    if (rec == nullptr || rec->kind < UK_DELETE_TEXT || rec->kind > UK_TYPE_TEXT) {
        LRControl::undo(record);
        return;
    }
    if (openCount == 0 || shown == nullptr)
        return;
    if (!getStateBit(CS_KFOCUSED))
        if (LRStack *stack = getStack())
            stack->setFocus(this);
    // Each case below leaves the record describing the opposite edit.
    uint32_t at = rec->start;
    switch (rec->kind) {
    case UK_DELETE_TEXT:
        selectRange(at, at, false);
        if (rec->paragraphs != nullptr) {
            insertParagraphs(rec->paragraphs);
            selectRange(at, at + getTextSize(rec->paragraphs), true);
            rec->kind = UK_UNDELETE_TEXT;
        } else { // a line break
            splitFocusParagraph();
            selectRange(at, at + 1, true);
            setState(FS_TEXT_CHANGED, true);
        }
        break;
    case UK_UNDELETE_TEXT:
        // The paragraphs stay in the record after their text is removed, as the next undo inserts
        // them again.
        replaceRange(0, at, at + getTextSize(rec->paragraphs), LRStringRef(""), true);
        selectRange(at, at, true);
        setState(FS_TEXT_CHANGED, true);
        rec->kind = UK_DELETE_TEXT;
        break;
    // Swaps the typed text with the text it replaced, so the kind need not change. If "abc" was
    // typed over "xy" at 5, the record spans 5 to 8; undo keeps "abc" in it, puts "xy" back and
    // sets end to 7. A second undo restores "abc" and end 8.
    case UK_TYPE_TEXT: {
        uint32_t end = std::max(rec->end, at);
        LRTextParagraph *typed = nullptr;
        if (end > at) {
            selectRange(at, end, false);
            // The copy comes before replaceRange, which removes the text from the field.
            typed = copySelectedParagraphs();
            replaceRange(0, at, end, LRStringRef(""), true);
        }
        selectRange(at, at, false);
        uint32_t length = 0;
        if (rec->paragraphs != nullptr) {
            insertParagraphs(rec->paragraphs);
            length = getTextSize(rec->paragraphs);
        }
        selectRange(at, at + length, true);
        // The old paragraphs are freed only after they were inserted and measured.
        deleteParagraphs(rec->paragraphs);
        rec->paragraphs = typed;
        rec->end = at + length;
        setState(FS_TEXT_CHANGED, true);
        break;
    }
    default:
        break;
    }
    redraw(rect, true);
}

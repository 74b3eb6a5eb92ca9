// The field's undo: the record of the last text edit and how the field
// reverses it. The record is kept here, one for the engine, as the undo
// list holds one action's records.
#include "fields/LRFieldUndo.h"

#include <algorithm>

#include "fields/LRField.h"
#include "stacks/LRStack.h"
#include "fields/LRTextParagraph.h"

namespace {

LRField *undoField = nullptr;
LRFieldUndo *undoRecord = nullptr;

} // namespace

LRFieldUndo::~LRFieldUndo()
{
    deleteParagraphs(paragraphs);
}

LRFieldUndo *fieldUndoRecord(LRField *field)
{
    return field == nullptr || field == undoField ? undoRecord : nullptr;
}

void clearTextUndo()
{
    delete undoRecord;
    undoRecord = nullptr;
    undoField = nullptr;
}

LRFieldUndo *pushTextUndo(LRField *field)
{
    clearTextUndo();
    undoField = field;
    undoRecord = new LRFieldUndo;
    return undoRecord;
}

void forgetTextUndo(LRField *field)
{
    if (field == undoField)
        clearTextUndo();
}

void LRField::undo(LRUndoRecord *record)
{
    if (!undoTextEdit())
        LRControl::undo(record);
}

bool LRField::undoTextEdit()
{
    LRFieldUndo *rec = fieldUndoRecord(this);
    if (rec == nullptr || openCount == 0 || shown == nullptr)
        return false;
    if (!getStateBit(CS_KFOCUSED))
        if (LRStack *stack = getStack())
            stack->setFocus(this);
    uint32_t at = uint32_t(std::max(rec->offset, int32_t(0)));
    switch (rec->kind) {
    case FU_DELETION:
        selectRange(at, at, false);
        if (rec->paragraphs != nullptr) {
            insertParagraphs(rec->paragraphs);
            selectRange(at, at + getTextSize(rec->paragraphs), true);
            rec->kind = FU_DELETION_UNDONE;
        } else if (rec->breakDeleted) {
            splitFocusParagraph();
            selectRange(at, at + 1, true);
            setState(FS_TEXT_CHANGED, true);
        }
        break;
    case FU_DELETION_UNDONE:
        replaceRange(0, at, at + getTextSize(rec->paragraphs), LRStringRef(""), true);
        selectRange(at, at, true);
        setState(FS_TEXT_CHANGED, true);
        rec->kind = FU_DELETION;
        break;
    case FU_TYPING: {
        uint32_t end = at + uint32_t(std::max(rec->length, int32_t(0)));
        LRTextParagraph *typed = nullptr;
        if (end > at) {
            selectRange(at, end, false);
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
        deleteParagraphs(rec->paragraphs);
        rec->paragraphs = typed;
        rec->length = int32_t(length);
        setState(FS_TEXT_CHANGED, true);
        break;
    }
    default:
        return false;
    }
    redraw(rect, true);
    return true;
}

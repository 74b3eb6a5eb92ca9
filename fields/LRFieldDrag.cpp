// Text dragged from a field to another: the selection becomes the drag
// data, the field it drops on takes it at the drop caret, and the source
// loses it unless the copy key is held.
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "fields/LRField.h"
#include "fields/LRFieldUndo.h"
#include "objects/LRClipboardData.h"
#include "objects/LRDispatch.h"
#include "stacks/LRStack.h"

void LRField::dropTransferText(LRField *source, bool moving)
{
    uint32_t at = dropOffset;
    setState(FS_DROP_TARGET, false);
    // The source's range, taken before its selection goes.
    uint32_t s = 0, e = 0;
    bool take = source != nullptr && source != this && moving && !copyModifierDown() &&
                source->getSelectedRange(false, s, e, true, false) && s != e;
    selectRange(at, at, true);
    if (LRactivefield == this && LRdragdata != nullptr && LRdragdata->paste()) {
        uint32_t length = 0;
        if (LRUndoData *rec = fieldUndoRecord(this); rec != nullptr && rec->kind == UK_TYPE_TEXT)
            length = rec->end - rec->start;
        if (take)
            source->replaceRange(0, s, e, LRStringRef(""));
        selectRange(at, at + length, true);
    }
    updateCursor();
}

void LRField::giveUpDraggedText(bool askCopyKey)
{
    uint32_t s = 0, e = 0;
    if (!(askCopyKey && copyModifierDown()) && getSelectedRange(false, s, e, true, false) && s != e)
        replaceRange(0, s, e, LRStringRef(""));
}

void LRField::beginTextDrag()
{
    if (LRdragdata == nullptr)
        return;
    LRdragdata->clear();
    LRTextParagraph *copied = copySelectedParagraphs();
    LRStack *stack = getStack();
    LRdragdata->storeParagraphs(copied, stack != nullptr ? stack->getWindow() : nullptr);
}

// The end of a drag and drop, the same for every display.
#include "display/LRDisplay.h"

#include "controls/LRControl.h"
#include "core/LRGlobals.h"
#include "fields/LRField.h"
#include "objects/LRClipboardData.h"
#include "objects/LRDispatch.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"

bool LRDisplay::endDragSource(LRField *&sourceField)
{
    // The source hears "dragEnd" once, before the drop; a field's dragged
    // text moves unless that is handled.
    sourceField = nullptr;
    if (LRdragsource == nullptr)
        return false;
    bool handled = LRdragsource->message("dragEnd") == ES_NORMAL;
    if (LRdragsource == nullptr || LRdragsource->getType() != CT_FIELD)
        return false;
    sourceField = static_cast<LRField *>(LRdragsource);
    return !handled && sourceField->getStateBit(FS_DRAGGING_TEXT);
}

void LRDisplay::forgetDrag(LRField *sourceField, LRStack *target)
{
    dropAccepted = false;
    if (sourceField != nullptr)
        sourceField->setState(FS_DRAGGING_TEXT | FS_DROP_TARGET, false);
    if (target != nullptr)
        target->resetCursor(true);
    if (LRdragdata != nullptr)
        LRdragdata->clear();
    LRdragsource = nullptr;
    LRdragdest = nullptr;
    LRdropfield = nullptr;
}

LRDropResult LRDisplay::finishDrag(LRStack *target)
{
    dragPending = false;
    LRField *sourceField = nullptr;
    bool moving = endDragSource(sourceField);
    LRDropResult result = DR_NONE;
    if (dropAccepted && target != nullptr) {
        dropAccepted = false;
        LRCard *card = target->getCurrentCard();
        LRControl *under = card != nullptr ? card->getMouseFocusedControl() : nullptr;
        LRdragdest = under != nullptr ? static_cast<LRObject *>(under) : card;
        LRField *field = under != nullptr && under->getType() == CT_FIELD ? static_cast<LRField *>(under) : nullptr;
        bool dropsText = field != nullptr && field->getStateBit(FS_DROP_TARGET);
        if (field != nullptr) {
            LRdropfield = field;
            if (dropsText)
                LRdropchar = field->getDropOffset();
        }
        bool handled = LRdragdest != nullptr && LRdragdest->message("dragDrop") == ES_NORMAL;
        // A control that takes the data moves it unless the copy key is
        // held; the card only looks at it.
        result = under == nullptr || LRField::copyModifierDown() ? DR_COPIED : DR_MOVED;
        if (!handled && dropsText && field == sourceField && sourceField->getStateBit(FS_DRAGGING_TEXT))
            field->mouseUp(1);
        else if (!handled && dropsText)
            field->dropTransferText(sourceField, moving);
        else if (handled && under != nullptr && moving && sourceField != under)
            sourceField->giveUpDraggedText(true);
        else if (!handled)
            result = DR_COPIED;
        if (field != nullptr && field->getStateBit(FS_DROP_TARGET)) {
            field->setState(FS_DROP_TARGET, false);
            field->redraw(field->getRect(), true);
        }
    }
    forgetDrag(sourceField, target);
    return result;
}

void LRDisplay::finishDragElsewhere(bool moved)
{
    dragPending = false;
    LRField *sourceField = nullptr;
    if (endDragSource(sourceField) && moved)
        sourceField->giveUpDraggedText(false);
    if (sourceField != nullptr)
        sourceField->redraw(sourceField->getRect(), true);
    forgetDrag(sourceField, nullptr);
}

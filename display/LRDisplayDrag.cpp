// The end of a drag and drop, the same for every display.
#include "display/LRDisplay.h"

#include "controls/LRControl.h"
#include "core/LRGlobals.h"
#include "fields/LRField.h"
#include "objects/LRClipboardData.h"
#include "objects/LRDispatch.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"

void LRDisplay::finishDrag(LRStack *target)
{
    dragPending = false;
    // The source hears "dragEnd" once, before the drop; a field's dragged
    // text moves unless that is handled.
    LRField *sourceField = nullptr;
    bool moving = false;
    if (LRdragsource != nullptr) {
        bool handled = LRdragsource->message("dragEnd") == ES_NORMAL;
        if (LRdragsource != nullptr && LRdragsource->getType() == CT_FIELD) {
            sourceField = static_cast<LRField *>(LRdragsource);
            moving = !handled && sourceField->getStateBit(FS_DRAGGING_TEXT);
        }
    }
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
        if (!handled && dropsText && field == sourceField && sourceField->getStateBit(FS_DRAGGING_TEXT))
            field->mouseUp(1);
        else if (!handled && dropsText)
            field->dropTransferText(sourceField, moving);
        else if (handled && under != nullptr && moving && sourceField != under)
            sourceField->giveUpDraggedText();
        if (field != nullptr && field->getStateBit(FS_DROP_TARGET)) {
            field->setState(FS_DROP_TARGET, false);
            field->redraw(field->getRect(), true);
        }
    }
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

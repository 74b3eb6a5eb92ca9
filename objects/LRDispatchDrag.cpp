// The ends of a drag and drop for the objects: the dispatcher's side of
// the display's drags (display/LRDragTarget.h), the same for every display.
#include "objects/LRDispatch.h"

#include "controls/LRControl.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "fields/LRField.h"
#include "objects/LRClipboardData.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"

namespace {

// "dragEnd" to the source, once (true when a field's dragged text is to
// move, the field in sourceField).
bool endDragSource(LRField *&sourceField)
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

// The drag's data and objects forgotten.
void forgetDrag(LRField *sourceField, LRStack *target)
{
    LRdisplay->dropAccepted = false;
    if (sourceField != nullptr)
        sourceField->setState(FS_DRAGGING_TEXT | FS_DROP_TARGET, false);
    if (target != nullptr)
        target->resetCursor(true);
    if (LRdragdata != nullptr)
        LRdragdata->clear();
    LRdragstate.endDrag();
}

} // namespace

LRDropResult LRDispatch::dragEnds(LRStack *target)
{
    LRField *sourceField = nullptr;
    bool moving = endDragSource(sourceField);
    LRDropResult result = DR_NONE;
    if (LRdisplay->dropAccepted && target != nullptr) {
        LRdisplay->dropAccepted = false;
        LRCard *card = target->getCurrentCard();
        LRControl *under = card != nullptr ? card->getMouseFocusedControl() : nullptr;
        LRdragstate.dropOn(under != nullptr ? static_cast<LRObject *>(under) : card);
        LRField *field = under != nullptr && under->getType() == CT_FIELD ? static_cast<LRField *>(under) : nullptr;
        bool dropsText = field != nullptr && field->getStateBit(FS_DROP_TARGET);
        if (field != nullptr) {
            LRdragstate.dropIntoField(field);
            if (dropsText)
                LRdragstate.dropAtChar(field->getDropOffset());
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

void LRDispatch::dragEndsElsewhere(bool moved)
{
    LRField *sourceField = nullptr;
    if (endDragSource(sourceField) && moved)
        sourceField->giveUpDraggedText(false);
    if (sourceField != nullptr)
        sourceField->redraw(sourceField->getRect(), true);
    forgetDrag(sourceField, nullptr);
}

void LRDispatch::dragBegins(LRStack *stack)
{
    // The mouse no longer presses the control it went down in.
    LRCard *card = stack != nullptr ? stack->getCurrentCard() : nullptr;
    if (card == nullptr)
        return;
    if (LRControl *pressed = card->getMouseFocusedControl())
        pressed->setState(CS_PRESSED, false);
    card->forgetMouseDown();
}

bool LRDispatch::dragCopies()
{
    return LRField::copyModifierDown();
}

// The end of a drag and drop, the same for every display.
#include "display/LRDisplay.h"

#include "controls/LRControl.h"
#include "core/LRGlobals.h"
#include "objects/LRClipboardData.h"
#include "objects/LRDispatch.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"

void LRDisplay::finishDrag(LRStack *target)
{
    dragPending = false;
    // The source hears "dragEnd" once, before the drop.
    if (LRdragsource != nullptr)
        LRdragsource->message("dragEnd");
    if (dropAccepted && target != nullptr) {
        dropAccepted = false;
        LRCard *card = target->getCurrentCard();
        LRControl *under = card != nullptr ? card->getMouseFocusedControl() : nullptr;
        LRdragdest = under != nullptr ? static_cast<LRObject *>(under) : card;
        if (LRdragdest != nullptr)
            LRdragdest->message("dragDrop");
    }
    dropAccepted = false;
    if (target != nullptr)
        target->resetCursor(true);
    if (LRdragdata != nullptr)
        LRdragdata->clear();
    LRdragsource = nullptr;
    LRdragdest = nullptr;
}

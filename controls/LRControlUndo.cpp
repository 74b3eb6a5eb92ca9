/*
 * Reverses a control's move, resize or deletion and turns the same record round, so that the next
 * call to undo() does the step again. The record's kind picks the case, and its data is changed in
 * place. Deletions go back through restoreInto(), while positionInOwner() counts a control's place
 * among its siblings.
 */
#include "controls/LRControl.h"

#include "core/LRGlobals.h"
#include "objects/LRUndoList.h"
#include "stacks/LRCard.h"
#include "stacks/LRCardRefWalk.h"
#include "stacks/LRControlRef.h"
#include "stacks/LRGroup.h"
#include "stacks/LRStack.h"

// Counts from 1, so the third reference gives 3; 0 means no owner or not found. For a stack's
// control the current card is searched.
uint16_t LRControl::positionInOwner()
{
    LRObject *from = owner;
    if (from != nullptr && from->getType() == CT_STACK)
        from = static_cast<LRStack *>(from)->getCurrentCard();
    if (from == nullptr)
        return 0;
    uint16_t n = 0;
    if (from->getType() == CT_CARD) {
        for (LRControlRef *r : cardRefList(static_cast<LRCard *>(from)->getRefs())) {
            n++;
            if (r->getControl() == this)
                return n;
        }
        return 0;
    }
    if (from->getType() != CT_GROUP)
        return 0;
    LRControl *head = static_cast<LRGroup *>(from)->getControls();
    LRControl *c = head;
    if (c == nullptr)
        return 0;
    // The children form a ring, so the walk ends on returning to head, not at null.
    do {
        n++;
        if (c == this)
            return n;
        c = static_cast<LRControl *>(c->getNext());
    } while (c != head);
    return 0;
}

// Returns false, with nothing changed, unless from is a card or a group.
bool LRControl::restoreInto(LRObject *from, uint16_t position)
{
    if (from == nullptr)
        return false;
    if (from->getType() == CT_CARD) {
        LRCard *card = static_cast<LRCard *>(from);
        if (LRStack *stack = card->getStack())
            stack->appendControl(this);
        setOwner(card);
        card->addControlAt(this, position);
    } else if (from->getType() == CT_GROUP) {
        static_cast<LRGroup *>(from)->insertChildAt(this, position);
    } else {
        return false;
    }
    from->redraw(rect, false);
    return true;
}

void LRControl::undo(LRUndoRecord *record)
{
    LRUndoData *data = record->data;
    if (data == nullptr)
        return;
    switch (data->kind) {
    case UK_MOVE: {
        LRRect old = rect, moved = rect;
        moved.x = int16_t(moved.x - data->dx);
        moved.y = int16_t(moved.y - data->dy);
        setRect(moved);
        LRRect both;
        rectUnion(both, old, moved);
        redraw(both, true);
        // With dx 10, x goes from 50 to 40; dx is now -10, so the next call gives 50 again.
        data->dx = int16_t(-data->dx);
        data->dy = int16_t(-data->dy);
        break;
    }
    case UK_RESIZE: {
        LRRect old = rect, both;
        setRect(data->rect);
        data->rect = old;
        rectUnion(both, old, rect);
        redraw(both, true);
        break;
    }
    case UK_DELETE:
        // The kind flips only on success, so a failed restore leaves the record a deletion.
        if (restoreInto(data->from, data->layer))
            data->kind = UK_UNDELETE;
        break;
    case UK_UNDELETE: {
        // Deleted again from the place it was put back at.
        LRObject *from = owner;
        if (from != nullptr && from->getType() == CT_STACK)
            from = static_cast<LRStack *>(from)->getCurrentCard();
        // On success the layer stays as it was, so the next restore asks for the same position.
        if (deleteObject()) {
            data->from = from;
            data->kind = UK_DELETE;
        }
        break;
    }
    default:
        break;
    }
}

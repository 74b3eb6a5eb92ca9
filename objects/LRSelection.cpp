/*
 * Keeps the ordered list of selected objects and carries out what is done to them together:
 * grouping, copying, cutting, deleting and dragging. The first item leads, deciding whether a
 * newcomer joins or replaces the selection and setting the grid position in a drag. Deselecting an
 * object can drop it from the list, so methods that deselect several work from a swapped-out copy
 * or take items off first. A drag runs from startMove through continueMove to endMove, sharing the
 * offsets kept in the items.
 */
#include "objects/LRSelection.h"

#include <algorithm>

#include "controls/LRControl.h"
#include "core/LRGlobals.h"
#include "core/LRRect.h"
#include "display/LRDisplay.h"
#include "fields/LRField.h"
#include "objects/LRClipboardData.h"
#include "objects/LRPendingMessages.h"
#include "objects/LRUndoList.h"
#include "script/LRExecContext.h"
#include "script/LRVariable.h"
#include "stacks/LRCard.h"
#include "stacks/LRGroup.h"
#include "stacks/LRStack.h"

namespace {

// Goes to an object of the selection, or to the stack after cut and deleteAll, when the objects
// themselves are gone.
const char *const kChanged = "selectedObjectChanged";

bool isControl(const LRObject *object)
{
    // Rests on the order of the type numbers: every type above CT_MARKED counts as a control, and
    // the casts to LRControl below depend on that.
    return object->getType() > CT_MARKED;
}

// The object's layer among all controls of the current card of its stack.
uint32_t layerOf(LRObject *object)
{
    // Objects that are not controls get 0.
    return isControl(object) ? object->controlOrdinal(0, true) : 0;
}

} // namespace

// While the selection is locked this does nothing at all. Otherwise it also ends a drag and
// empties the undo list, even when nothing was selected; the message goes to the object selected
// last.
void LRSelection::clear(bool notify)
{
    if (locked)
        return;
    std::vector<Item> was;
    was.swap(items);
    moving = false;
    for (const Item &item : was)
        item.object->deselect();
    if (LRundolist != nullptr)
        LRundolist->clear();
    if (notify && !was.empty())
        was.back().object->message(kChanged);
}

void LRSelection::redraw()
{
    for (const Item &item : items)
        item.object->redraw(item.object->getRect(), true);
}

bool LRSelection::contains(const LRObject *object) const
{
    return std::any_of(items.begin(), items.end(),
                       [object](const Item &item) { return item.object == object; });
}

LRObject *LRSelection::first() const
{
    return items.empty() ? nullptr : items.front().object;
}

std::vector<LRObject *> LRSelection::getObjects() const
{
    std::vector<LRObject *> list;
    for (const Item &item : items)
        list.push_back(item.object);
    return list;
}

void LRSelection::getLongIds(LRExecContext &ctxt) const
{
    std::string text;
    for (const Item &item : items) {
        if (!text.empty())
            text += '\n';
        text += item.object->getLongId();
    }
    ctxt.copyText(text.data(), uint32_t(text.size()));
}

void LRSelection::add(LRObject *object)
{
    if (contains(object))
        return;
    if (!items.empty()) {
        LRObject *head = items.front().object;
        // The first object stands for the whole list: if it lies in another stack or is not a
        // control, the newcomer replaces the selection. No message is asked for here, as the
        // newcomer sends one below.
        if (head->getStack() != object->getStack() || !isControl(head))
            clear(false);
    }
    // The text selection of the active field gives way.
    if (LRactivefield != nullptr)
        if (LRCard *card = LRactivefield->getCard())
            card->setKeyboardFocus(nullptr);
    items.push_back({object});
    object->select();
    object->message(kChanged);
}

void LRSelection::remove(LRObject *object)
{
    if (!contains(object))
        return;
    // Dropped before the message goes out, so that a handler asking for the selection no longer
    // finds the object.
    forget(object);
    object->message(kChanged);
    object->deselect();
}

void LRSelection::selectOnly(LRObject *object)
{
    // An object already selected alone stays so without a message.
    if (items.size() == 1 && items.front().object == object)
        return;
    clear(false);
    add(object);
}

void LRSelection::makeFirst(LRObject *object)
{
    auto it = std::find_if(items.begin(), items.end(),
                           [object](const Item &item) { return item.object == object; });
    if (it == items.end())
        return;
    // Copied first because erasing invalidates the iterator. The others keep their order: C made
    // first in A, B, C gives C, A, B.
    Item moved = *it;
    items.erase(it);
    items.insert(items.begin(), moved);
}

// Only takes the object off the list; its selected state is left alone and no message is sent.
void LRSelection::forget(const LRObject *object)
{
    items.erase(std::remove_if(items.begin(), items.end(),
                               [object](const Item &item) { return item.object == object; }),
                items.end());
}

void LRSelection::sortByLayer()
{
    // Lowest layer first; a stable sort keeps objects of equal layer in the order they had.
    std::stable_sort(items.begin(), items.end(), [](const Item &a, const Item &b) {
        return layerOf(a.object) < layerOf(b.object);
    });
}

// Replaces each selected control by a clone of it, and answers the clone of the object given, or
// null when that one was not cloned. A control that cannot be cloned stays selected itself.
LRObject *LRSelection::duplicate(LRObject *object)
{
    sortByLayer();
    // Deselecting an original drops it from the list: the list is rebuilt.
    std::vector<Item> was;
    was.swap(items);
    LRObject *answer = nullptr;
    for (Item item : was) {
        if (isControl(item.object)) {
            auto *control = static_cast<LRControl *>(item.object);
            if (LRControl *made = control->clone(true, 0)) {
                control->deselect();
                made->setState(CS_SELECTED, true);
                made->redraw(made->getRect(), true);
                if (control == object)
                    answer = made;
                // Only the object is exchanged: the item keeps the original's drag offsets, which
                // copyStep needs to go on dragging the clone.
                item.object = made;
            }
        }
        items.push_back(item);
    }
    if (answer != nullptr)
        answer->message(kChanged);
    return answer;
}

void LRSelection::group()
{
    // Emptied first, so that text in the result afterwards tells of this call.
    LRresult->clear(false);
    if (items.empty() || !isControl(items.front().object))
        return;
    LRObject *owner = items.front().object->getOwner();
    for (const Item &item : items)
        if (item.object->getOwner() != owner || !isControl(item.object)) {
            LRresult->setText(LRStringRef("controls don't have the same owner"));
            return;
        }
    LRStack *stack = items.front().object->getStack();
    // Controls owned by the stack rather than by a card are grouped on the stack's current card.
    LRCard *card = owner != nullptr && owner->getType() == CT_CARD ? static_cast<LRCard *>(owner)
                   : stack != nullptr                              ? stack->getCurrentCard()
                                                                   : nullptr;
    // Only controls lying on a card gather into a new group.
    if (card == nullptr || (owner != card && owner != stack))
        return;
    // The controls reach groupControls from the lowest layer up, whatever order they were selected
    // in.
    sortByLayer();
    std::vector<LRControl *> controls;
    std::vector<Item> was;
    was.swap(items);
    for (const Item &item : was) {
        item.object->deselect();
        controls.push_back(static_cast<LRControl *>(item.object));
    }
    LRGroup *made = LRGroup::groupControls(controls, card);
    items.push_back({made});
    made->select();
    made->message(kChanged);
}

namespace {

// A password-protected stack not unlocked gives nothing to the clipboard.
bool refusedByPassword(LRObject *object)
{
    // An object without a stack is not refused.
    LRStack *stack = object->getStack();
    if (stack == nullptr || !stack->isProtected() || stack->isUnlocked())
        return false;
    LRresult->setText(LRStringRef("can't cut object (stack is password protected)"));
    return true;
}

} // namespace

bool LRSelection::copy()
{
    if (items.empty() || LRclipboarddata == nullptr)
        return false;
    LRclipboarddata->clear();
    for (const Item &item : items) {
        if (refusedByPassword(item.object))
            return false;
        LRclipboarddata->add(item.object);
    }
    return true;
}

bool LRSelection::cut()
{
    if (items.empty() || LRclipboarddata == nullptr)
        return false;
    LRclipboarddata->clear();
    // Taken now because the list is empty by the time the message is sent.
    LRStack *stack = items.front().object->getStack();
    while (!items.empty()) {
        LRObject *object = items.front().object;
        // Taken off by hand, so the loop moves on whether or not deselecting drops the object.
        items.erase(items.begin());
        object->deselect();
        if (refusedByPassword(object))
            return false;
        LRclipboarddata->add(object);
        // The object went to the clipboard while still in place. Only if its deletion succeeds are
        // its pending messages cancelled and the object queued for the main loop, which frees it
        // later.
        if (object->deleteObject()) {
            if (LRdisplay != nullptr)
                LRpendingmessages.cancelMessagesWithin(object);
            LRmainloop.deleteLater(object);
        }
    }
    if (stack != nullptr)
        stack->message(kChanged);
    return true;
}

bool LRSelection::deleteAll()
{
    if (LRundolist != nullptr)
        LRundolist->clear();
    if (items.empty())
        return false;
    LRStack *stack = items.front().object->getStack();
    // Bottom first, every place taken before any goes, so that undo puts
    // them back in the same order at the same places.
    sortByLayer();
    // If positions were read during the deletions, they would shift: of controls at 2 and 3,
    // removing the first would make the second read 2. The 0 of other objects is not used, as the
    // loop below skips them.
    std::vector<std::pair<LRObject *, uint16_t>> doomed;
    for (const Item &item : items)
        doomed.emplace_back(item.object, isControl(item.object)
                                             ? static_cast<LRControl *>(item.object)->positionInOwner()
                                             : 0);
    items.clear();
    for (auto [object, position] : doomed) {
        object->deselect();
        if (!isControl(object))
            continue;
        auto *control = static_cast<LRControl *>(object);
        LRObject *from = control->getOwner();
        // Undo needs a card to put the control back on, so the current card stands in for an owner
        // that is a stack.
        if (from != nullptr && from->getType() == CT_STACK)
            from = static_cast<LRStack *>(from)->getCurrentCard();
        // A control that refuses deletion leaves no undo record.
        if (!control->deleteObject())
            continue;
        auto *data = new LRUndoData;
        data->kind = UK_DELETE;
        data->layer = position;
        data->from = from;
        // The undo list takes over the record; without a list it is freed here.
        if (LRundolist != nullptr)
            LRundolist->push(control, data);
        else
            delete data;
    }
    if (stack != nullptr)
        stack->message(kChanged);
    return true;
}

void LRSelection::startMove(int16_t x, int16_t y, bool copy)
{
    if (items.empty())
        return;
    moving = true;
    dragCopies = copy;
    LRRect r = items.front().object->getRect();
    dragStartX = r.x;
    dragStartY = r.y;
    for (Item &item : items) {
        LRRect at = item.object->getRect();
        // The pointer's distance from the object's corner: pressed at 50, an object at 30 gets 20
        // and one at 100 gets -50. With the pointer at 57 they go to 37 and 107, keeping their
        // spacing.
        item.dragOffsetX = int16_t(x - at.x);
        item.dragOffsetY = int16_t(y - at.y);
    }
}

void LRSelection::continueMove(int16_t x, int16_t y)
{
    if (!moving || items.empty())
        return;
    LRObject *head = items.front().object;
    LRRect area = head->getRect();
    for (size_t i = 0; i < items.size(); i++) {
        Item &item = items[i];
        int16_t left = int16_t(x - item.dragOffsetX), top = int16_t(y - item.dragOffsetY);
        if (i == 0) {
            snapToGrid(left);
            snapToGrid(top);
            LRRect now = item.object->getRect();
            // The copy waits until the snapped place differs from the present one, so a press
            // without a real move makes no clone.
            if (dragCopies && (left != now.x || top != now.y)) {
                copyStep(x, y);
                // The clones have replaced the items, so item no longer refers to anything valid;
                // copyStep has already done this step for the new list.
                return;
            }
            // The pointer is shifted by what the snap added, so the others move equally far. If 37
            // snaps to 40 with an offset of 20, x becomes 60, and an object with offset -50 goes
            // to 110.
            x = int16_t(left + item.dragOffsetX);
            y = int16_t(top + item.dragOffsetY);
        }
        // Tested after the snap, so a first object that cannot move still sets the grid position
        // for the rest.
        if (!isControl(item.object) || !static_cast<LRControl *>(item.object)->isMovable())
            continue;
        LRRect old = item.object->getRect(), moved = old;
        moved.x = left;
        moved.y = top;
        if (moved.x == old.x && moved.y == old.y)
            continue;
        // Old and new places gather in one area, which is redrawn once after the loop.
        rectUnion(area, area, old);
        item.object->setRect(moved);
        if (LRObject *owner = item.object->getOwner(); owner != nullptr && owner->getType() == CT_GROUP)
            static_cast<LRGroup *>(owner)->computeRect(true);
        rectUnion(area, area, moved);
    }
    if (LRStack *stack = head->getStack())
        stack->redrawRect(area);
}

void LRSelection::copyStep(int16_t x, int16_t y)
{
    // Must be off before continueMove runs again below, or that would come back here and clone
    // once more.
    dragCopies = false;
    // Held before duplicating, which sorts the list and puts clones in it.
    LRObject *head = items.front().object;
    LRObject *made = duplicate(head);
    if (made != nullptr) {
        made->setFlag(F_LOCK_LOCATION, false);
        // The press under way passes from the original to its clone, and with it the mouse focus.
        // If no clone was made, the original keeps them and is dragged itself.
        head->setState(CS_MOVING | CS_PRESSED, false);
        made->setState(CS_MOVING | CS_PRESSED, true);
        made->setMouseFocus(static_cast<LRControl *>(made));
    }
    continueMove(x, y);
}

// Answers whether the first object ended away from where it started; one dragged out and back
// counts as not moved and leaves the undo list as it was.
bool LRSelection::endMove()
{
    bool wasMoving = moving;
    moving = false;
    dragCopies = false;
    if (!wasMoving || items.empty())
        return false;
    LRRect r = items.front().object->getRect();
    if (r.x == dragStartX && r.y == dragStartY)
        return false;
    if (LRundolist == nullptr)
        return true;
    LRundolist->clear();
    for (const Item &item : items) {
        auto *data = new LRUndoData;
        data->kind = UK_MOVE;
        // The distance is measured on the first object, from its place at startMove: from 30 to 40
        // gives 10.
        data->dx = int16_t(r.x - dragStartX);
        data->dy = int16_t(r.y - dragStartY);
        LRundolist->push(item.object, data);
    }
    return true;
}

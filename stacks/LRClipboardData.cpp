/*
 * Holds copies of objects for the clipboard or a drag and pastes them into the default stack.
 * Adding copies a card, control or clip into a private holding stack, while a stack is copied on
 * its own. Each held copy is recorded with the stack and id it came from. Pasting copies the held
 * copy once more, so the same contents can be pasted repeatedly.
 */
#include "objects/LRClipboardData.h"

#include <ctime>

#include "controls/LRControl.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "fields/LRTextParagraph.h"
#include "objects/LRObjectKinds.h"
#include "objects/LRUndoList.h"
#include "stacks/LRCard.h"
#include "stacks/LRGroup.h"
#include "stacks/LRStack.h"

namespace {

// Messages stay locked while the holding stack is worked on, so that no
// script hears of the copies kept there.
class MessagesLocked {
public:
    // The old state is read before locking, so nested uses each put back what they found.
    MessagesLocked() : old(LRlockmessages) { LRlockstate.lockMessages(); }
    ~MessagesLocked() { LRlockstate.lockMessages(old); }
    MessagesLocked(const MessagesLocked &) = delete;
    MessagesLocked &operator=(const MessagesLocked &) = delete;

private:
    uint8_t old;
};

// Copies a card into the stack with the default stack set to it for the
// duration.
LRCard *copyCardInto(LRCard *card, LRStack *stack)
{
    LRStack *oldDefault = LRdefaultstack;
    LRmainloop.setDefaultStack(stack);
    LRCard *copy = stack->cloneCard(card);
    LRmainloop.setDefaultStack(oldDefault);
    return copy;
}

} // namespace

// The source control briefly takes the target as its owner, so that clone runs as if it lay there.
// It gets its own owner back before the null check, so a failed clone leaves it where it was.
LRControl *copyControlInto(LRControl *control, LRObject *target)
{
    LRObject *owner = control->getOwner();
    LRStack *from = control->getStack();
    control->setOwner(target->getType() == CT_STACK ? target->getStack() : target);
    LRControl *twin = control->clone(false, 0);
    control->setOwner(owner);
    if (twin == nullptr)
        return nullptr;
    LRStack *into = twin->getStack();
    // The twin drops the source's id, and a group's children are renumbered for the receiving
    // stack, before attach.
    twin->setId(0);
    if (twin->getType() == CT_GROUP && into != nullptr)
        static_cast<LRGroup *>(twin)->renumberChildren(into);
    twin->attach(0);
    if (into != from)
        twin->relocate(from);
    return twin;
}

LRClipboardData::~LRClipboardData()
{
    clearItems();
}

LRStack *LRClipboardData::holdingStack()
{
    // Made at the first need, with one card, because add puts copied controls on the stack's first
    // card.
    if (holder == nullptr) {
        holder = new LRStack;
        LRCard *card = new LRCard;
        card->setId(holder->newId());
        holder->appendCard(card);
    }
    return holder;
}

// Goes further than clearItems, which the destructor uses alone: the undo list is emptied too and
// the display's transfer released.
void LRClipboardData::clear()
{
    clearItems();
    if (LRundolist != nullptr)
        LRundolist->clear();
    if (LRdisplay != nullptr)
        LRdisplay->releaseTransfer(kind);
}

void LRClipboardData::clearItems()
{
    MessagesLocked locked;
    // Held stacks lie outside the holding stack.
    for (const Held &item : held)
        if (item.copy->getType() == CT_STACK)
            delete item.copy;
    // The list is emptied before the holding stack goes, so no entry is left pointing at a copy
    // kept there.
    held.clear();
    delete holder;
    // Null makes holdingStack build a fresh stack at the next add.
    holder = nullptr;
    deleteParagraphs(paragraphs);
    bytes.clear();
    heldType = TF_NONE;
}

bool LRClipboardData::add(LRObject *object)
{
    LRChunkType type = object->getType();
    MessagesLocked locked;
    LRStack *stack = holdingStack();
    LRObject *copy = nullptr;
    if (type == CT_STACK)
        copy = new LRStack(*static_cast<LRStack *>(object));
    else if (type == CT_CARD)
        copy = copyCardInto(static_cast<LRCard *>(object), stack);
    else if (isControlKind(type))
        copy = copyControlInto(static_cast<LRControl *>(object), stack->getCards());
    else if (isClipKind(type))
        copy = stack->addClipCopy(object);
    // A kind that matches no branch also ends here, with the earlier items still held.
    if (copy == nullptr)
        return false;
    // The source stack and id let pasteControl give a control its old id back.
    held.push_back({copy, object->getStack(), object->getId()});
    if (heldType == TF_NONE)
        heldType = TF_OBJECTS;
    offer(nullptr);
    return true;
}

LRControl *LRClipboardData::pasteControl(const Held &item, LRStack *stack)
{
    LRCard *card = stack->getCurrentCard();
    if (card == nullptr)
        return nullptr;
    LRControl *control = static_cast<LRControl *>(item.copy);
    LRRect r = control->getRect();
    LRRect area = card->getRect();
    // A card not sized yet (no window has laid it out) centres nothing.
    bool outside = area.width > 0 && area.height > 0 &&
                   !pointInRect(area, int16_t(r.x + r.width / 2), int16_t(r.y + r.height / 2));
    LRControl *copy = copyControlInto(control, card);
    if (copy == nullptr)
        return nullptr;
    // A control whose centre lies off the card is moved to the middle. On a card 400 wide at x 0,
    // a copy 100 wide gets x 150, and one 500 wide gets x -50.
    if (outside) {
        LRRect centred = copy->getRect();
        centred.x = int16_t(area.x + (int(area.width) - int(centred.width)) / 2);
        centred.y = int16_t(area.y + (int(area.height) - int(centred.height)) / 2);
        copy->setRect(centred);
    }
    // Back in the stack it came from, the copy takes its old id again if no control or card there
    // holds it, as after a cut.
    if (item.from == stack && item.id != 0 && !stack->isHCAddressing() &&
        stack->findControlById(CT_LAYER, item.id) == nullptr && stack->findCardById(item.id) == nullptr) {
        // The card is told first, while getId still gives the id being replaced.
        card->changeControlId(copy->getId(), item.id);
        copy->setId(item.id);
    }
    return copy;
}

bool LRClipboardData::paste(LRObject **pasted)
{
    // Only held objects fill this in; a text paste leaves it null even when it succeeds.
    if (pasted != nullptr)
        *pasted = nullptr;
    switch (heldType) {
    case TF_NONE:
        return pasteSystemText();
    case TF_OBJECTS: {
        LRObject *last = pasteObjects();
        if (pasted != nullptr)
            *pasted = last;
        return last != nullptr;
    }
    case TF_FILES:
    case TF_IMAGE:
        return false;
    default:
        return pasteText();
    }
}

LRStack *LRClipboardData::pasteStack(LRStack *held, LRStack *into)
{
    // The copy becomes a substack of the main stack, or of the given stack when that has no main
    // stack.
    LRStack *owner = into->getMainStack();
    if (owner == nullptr)
        owner = into;
    LRStack *copy = new LRStack(*held);
    copy->setName("Stack " + std::to_string(long(time(nullptr))));
    owner->appendSubstack(copy);
    copy->positionRelativeTo(into->getRect(), 3, 8);
    copy->open();
    return copy;
}

LRObject *LRClipboardData::pasteObjects()
{
    // Read once, so all items go to the same stack even if opening a pasted one changes the
    // default.
    LRStack *stack = LRdefaultstack;
    if (heldType != TF_OBJECTS || held.empty() || stack == nullptr || stack->isCantModify())
        return nullptr;
    LRObject *last = nullptr;
    for (const Held &item : held) {
        LRObject *copy;
        LRChunkType type = item.copy->getType();
        if (type == CT_STACK)
            copy = pasteStack(static_cast<LRStack *>(item.copy), stack);
        else if (type == CT_CARD)
            copy = copyCardInto(static_cast<LRCard *>(item.copy), stack);
        else if (isClipKind(type))
            copy = stack->addClipCopy(item.copy);
        else
            copy = pasteControl(item, stack);
        // An item that fails is skipped, and the result is the last copy that succeeded, or null
        // if none did.
        if (copy != nullptr)
            last = copy;
    }
    return last;
}

LRHeldTransfer *heldTransfer(int source)
{
    return source == 1 ? LRclipboarddata : source == 2 ? LRdragdata : nullptr;
}

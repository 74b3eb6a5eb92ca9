// Moving a control to another layer of a card: the layer property of
// controls and a regrouped group going back where it lay.
#include <string>

#include "controls/LRControl.h"
#include "core/LRGlobals.h"
#include "objects/LRGlobalProperties.h"
#include "stacks/LRCard.h"
#include "stacks/LRCardRefWalk.h"
#include "stacks/LRControlRef.h"
#include "stacks/LRGroup.h"
#include "stacks/LRStack.h"

LRControl *outermost(LRControl *control)
{
    while (control->getOwner() != nullptr && control->getOwner()->getType() == CT_GROUP)
        control = static_cast<LRControl *>(control->getOwner());
    return control;
}

namespace {

bool isGroup(const LRObject *object)
{
    return object != nullptr && object->getType() == CT_GROUP;
}

// The position of the child among the group's children, 1 the bottom.
uint32_t childPosition(const LRGroup *group, const LRControl *child)
{
    uint32_t position = 1;
    LRControl *head = group->getControls();
    for (LRControl *c = head; c != nullptr; position++) {
        if (c == child)
            return position;
        c = static_cast<LRControl *>(c->getNext());
        if (c == head)
            break;
    }
    return position;
}

} // namespace

void LRCard::placeRef(LRControlRef *ref, LRControl *below, uint32_t layer)
{
    // Whichever way the reference is linked, the index lets it go after.
    struct Forget {
        LRCard *card;
        ~Forget() { card->forgetRefIndex(); }
    } forget{this};
    LRCardRefWalk walk(this);
    if (below == nullptr) {
        // No control under the layer: the bottom, or the top past the end.
        layer < 2 ? ref->insertTo(&refs) : ref->appendTo(&refs);
        return;
    }
    LRControl *holder = outermost(below);
    LRControlRef *at = findRef(holder);
    if (at == nullptr) {
        ref->appendTo(&refs);
        return;
    }
    if (holder != below) {
        // The control under the layer lies inside a group: the moved
        // control goes under that group unless it is the group's topmost
        // control.
        LRControl *next = static_cast<LRControlRef *>(at->getNext())->getControl();
        bool topmost = at->getNext() == refs;
        uint32_t nextLayer = next != nullptr ? next->controlOrdinal(getId(), true) : 0;
        if (topmost || layer < nextLayer) {
            at == refs ? ref->insertTo(&refs) : at->spliceBefore(ref);
            return;
        }
    }
    at->spliceAfter(ref);
}

bool LRCard::setControlLayer(LRControl *control, uint32_t layer)
{
    LRStack *stack = getStack();
    LRObject *owner = control->getOwner();
    bool grouped = isGroup(owner);
    if (stack == nullptr || (grouped && !LRrelayergroupedcontrols))
        return false;
    LRControlRef *ref = grouped ? nullptr : findRef(control);
    if (!grouped && ref == nullptr)
        return false;
    forgetRefIndex();
    // Off the card, or out of its group, while the layer below is found.
    if (grouped) {
        static_cast<LRGroup *>(owner)->removeChild(control, true);
    } else {
        ref->removeFrom(&refs);
    }
    LRControl *below = nullptr;
    if (layer >= 2)
        below = findControl(CT_LAYER, 27, LRStringRef(std::to_string(layer - 1)), 0);
    if (below == control)
        below = nullptr;
    bool intoGroup = LRrelayergroupedcontrols && below != nullptr &&
                     (isGroup(below) || isGroup(below->getOwner()));
    if (intoGroup) {
        if (ref != nullptr) {
            ref->appendTo(&refs);
            forgetRefIndex();
            removeControl(control, false, true);
            stack->removeControl(control);
        }
        LRGroup *group = isGroup(below) ? static_cast<LRGroup *>(below)
                                        : static_cast<LRGroup *>(below->getOwner());
        uint32_t position = isGroup(below) ? 1 : childPosition(group, below) + 1;
        group->insertChildAt(control, position);
        group->computeRect(false);
        return true;
    }
    if (ref == nullptr) {
        stack->appendControl(control);
        ref = addControl(control, false);
        ref->removeFrom(&refs);
        forgetRefIndex();
    }
    placeRef(ref, below, layer);
    return true;
}

#include "stacks/LRControlIndex.h"

#include "controls/LRControl.h"
#include "core/LRObjectEpoch.h"
#include "stacks/LRGroup.h"
#include "stacks/LRStack.h"

namespace {

// Moves on whenever an index can no longer follow the rings; an index made
// at another value is made again.
uint64_t LRcontrolindexepoch = 1;

// Calls the function on the control and, inside groups, every child, in
// ring order.
template <class F> void eachInTree(LRControl *control, F f)
{
    f(control);
    if (control->getType() == CT_GROUP)
        findInControlRing(static_cast<LRGroup *>(control)->getControls(), [&](LRControl *child) -> LRControl * {
            eachInTree(child, f);
            return nullptr;
        });
}

template <class F> void eachInRing(LRControl *ring, F f)
{
    findInControlRing(ring, [&](LRControl *control) -> LRControl * {
        eachInTree(control, f);
        return nullptr;
    });
}

} // namespace

bool LRControlIndex::current() const
{
    return epoch == LRcontrolindexepoch;
}

void LRControlIndex::forgetAll()
{
    LRcontrolindexepoch++;
}

void LRControlIndex::rebuild(LRControl *ring)
{
    byId.clear();
    epoch = LRcontrolindexepoch;
    idsAt = LRidchanges;
    eachInRing(ring, [this](LRControl *control) { addOne(control); });
}

void LRControlIndex::addOne(LRControl *control)
{
    control->indexed = true;
    uint32_t id = control->getId();
    if (id == 0)
        return;
    auto [at, fresh] = byId.emplace(id, control);
    // An id two controls hold is left to the walk, which answers the first.
    if (!fresh && at->second != control)
        at->second = at->second != nullptr && at->second->getId() != id ? control : nullptr;
}

LRControl *LRControlIndex::find(uint32_t id, LRControl *ring)
{
    if (!current())
        rebuild(ring);
    auto at = byId.find(id);
    return at != byId.end() ? at->second : nullptr;
}

bool LRControlIndex::lacks(uint32_t id, LRControl *ring)
{
    if (id == 0)
        return false;
    if (!current()) {
        rebuild(ring);
    } else if (idsAt != LRidchanges) {
        if (missedAt != LRidchanges) {
            missedAt = LRidchanges;
            return false;
        }
        rebuild(ring);
    }
    return byId.find(id) == byId.end();
}

void LRControlIndex::add(LRControl *control)
{
    if (current())
        eachInTree(control, [this](LRControl *c) { addOne(c); });
}

void LRControlIndex::remove(LRControl *control)
{
    if (!current())
        return;
    eachInTree(control, [this](LRControl *c) {
        auto at = byId.find(c->getId());
        if (at != byId.end() && at->second == c)
            byId.erase(at);
    });
}

void LRControlIndex::learn(uint32_t id, LRControl *control)
{
    if (!current() || id == 0)
        return;
    control->indexed = true;
    auto at = byId.find(id);
    if (at == byId.end())
        byId.emplace(id, control);
    else if (at->second != nullptr && at->second->getId() != id)
        at->second = control;
}

void LRControlIndex::childEntered(LRControl *group, LRControl *child)
{
    LRStack *stack = group->getStack();
    if (stack == nullptr)
        return;
    // Only a group the index holds is in the rings; one it does not know
    // may be there under an id it cannot trust.
    LRControlIndex &index = stack->controlIndex;
    if (!index.current())
        return;
    auto at = index.byId.find(group->getId());
    if (at != index.byId.end() && at->second == group)
        index.add(child);
    else if (group->indexed)
        forgetAll();
}

void LRControlIndex::childLeft(LRControl *group, LRControl *child)
{
    if (LRStack *stack = group->getStack())
        stack->controlIndex.remove(child);
}

/*
 * Maps control ids to references and lists the group references, filled by one pass of rebuild
 * over the ring and then followed by added and removed while kept is set. An id met twice maps to
 * null, which find reports as not sure.
 */
#include "stacks/LRCardRefIndex.h"

#include <algorithm>

#include "controls/LRControl.h"
#include "stacks/LRControlRef.h"

bool LRCardRefIndex::rebuild(LRControlRef *ring)
{
    // forget returns at once unless kept is set, so setting it first makes sure leftover entries
    // are cleared.
    kept = true;
    forget();
    if (ring != nullptr) {
        LRControlRef *r = ring;
        do {
            LRControl *control = r->getControl();
            if (control == nullptr) {
                kept = true;
                forget();
                return false;
            }
            addId(r);
            if (control->getType() == CT_GROUP)
                groups.push_back(r);
            r = r->next();
        } while (r != ring);
    }
    kept = true;
    return true;
}

void LRCardRefIndex::addId(LRControlRef *ref)
{
    auto [at, fresh] = byId.emplace(ref->getId(), ref);
    if (!fresh)
        at->second = nullptr;
}

void LRCardRefIndex::added(LRControlRef *ref, LRControl *control)
{
    if (!kept)
        return;
    addId(ref);
    if (control->getType() == CT_GROUP)
        groups.push_back(ref);
}

void LRCardRefIndex::removed(LRControlRef *ref)
{
    if (!kept)
        return;
    // An id held twice keeps its null entry, so find stays unsure of it until a rebuild.
    auto at = byId.find(ref->getId());
    if (at != byId.end() && at->second == ref)
        byId.erase(at);
    auto g = std::find(groups.begin(), groups.end(), ref);
    if (g != groups.end())
        groups.erase(g);
}

LRControlRef *LRCardRefIndex::find(uint32_t id, bool &sure) const
{
    auto at = byId.find(id);
    sure = at == byId.end() || at->second != nullptr;
    return at != byId.end() ? at->second : nullptr;
}

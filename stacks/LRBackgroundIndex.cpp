/*
 * Answers questions about the groups of a control ring from a list kept between calls. Both public
 * methods ask kept first, which decides whether the list still holds, makes it, or sends the
 * caller to walk the ring.
 */
#include "stacks/LRBackgroundIndex.h"

#include "controls/LRControl.h"
#include "core/LRObjectEpoch.h"
#include "script/LRCallGate.h"
#include "stacks/LRGroup.h"

namespace {

// The controls a lookup of groups by number counts, under the control, in
// the order it counts them.
void collectGroups(LRControl *control, std::vector<LRControl *> &met)
{
    uint32_t first = 0;
    if (control->findByNumber(CT_GROUP, first) == control)
        met.push_back(control);
    if (control->getType() == CT_GROUP)
        findInControlRing(static_cast<LRGroup *>(control)->getControls(), [&](LRControl *child) -> LRControl * {
            // A group goes into the list before its own contents are searched; returning null
            // keeps the ring search going to the next control.
            collectGroups(child, met);
            return nullptr;
        });
}

} // namespace

bool LRBackgroundIndex::kept(LRControl *ring)
{
    if (generalPath() || ring == nullptr)
        return false;
    if (epoch != LRobjectepoch || (made && ring != madeFrom)) {
        // A finished list survives renaming and only has its epoch moved on. Otherwise the request
        // is forgotten too, so the next list again takes two requests.
        if (!made || ring != madeFrom || !onlyRenamedSince(epoch))
            made = asked = false;
        epoch = LRobjectepoch;
    }
    if (made)
        return true;
    if (!asked) {
        asked = true;
        return false;
    }
    met.clear();
    inRing = 0;
    findInControlRing(ring, [this](LRControl *control) -> LRControl * {
        if (control->getType() == CT_GROUP)
            inRing++;
        collectGroups(control, met);
        return nullptr;
    });
    madeFrom = ring;
    made = true;
    return true;
}

const std::vector<LRControl *> *LRBackgroundIndex::groups(LRControl *ring)
{
    return kept(ring) ? &met : nullptr;
}

bool LRBackgroundIndex::count(LRControl *ring, uint32_t &count)
{
    if (!kept(ring))
        return false;
    count = inRing;
    return true;
}

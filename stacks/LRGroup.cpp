#include "stacks/LRGroup.h"

LRGroup::~LRGroup()
{
    while (controls != nullptr)
        delete static_cast<LRControl *>(controls->removeFrom(&controls));
}

void LRGroup::appendControl(LRControl *control)
{
    control->appendTo(&controls);
    control->setOwner(this);
}

void LRGroup::removeControl(LRControl *control)
{
    control->removeFrom(&controls);
}

LRControl *LRGroup::findByName(int type, LRStringRef wanted)
{
    if (LRControl *own = LRControl::findByName(type, wanted))
        return own;
    return findInControlRing(controls, [&](LRControl *child) { return child->findByName(type, wanted); });
}

LRControl *LRGroup::findById(int type, uint32_t wanted, bool alsoAltId)
{
    if (LRControl *own = LRControl::findById(type, wanted, alsoAltId))
        return own;
    return findInControlRing(controls,
                             [&](LRControl *child) { return child->findById(type, wanted, alsoAltId); });
}

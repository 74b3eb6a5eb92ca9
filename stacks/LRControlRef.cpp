/*
 * Resolves a card's reference by looking its id up in the card's stack and caching the control
 * found. Changing the id or control makes the card forget its reference index, while clearing the
 * cache keeps the id.
 */
#include "stacks/LRControlRef.h"

#include "controls/LRControl.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"
#include "system/LRBinary.h"

LRControl *LRControlRef::getControl()
{
    if (cached != nullptr || card == nullptr)
        return cached;
    LRStack *stack = card->getStack();
    // A failed lookup leaves the cache null, so the next call searches again.
    if (stack != nullptr)
        cached = stack->findControlById(CT_LAYER, controlId);
    return cached;
}

void LRControlRef::setControl(LRControl *control)
{
    cached = control;
    controlId = control != nullptr ? control->getId() : 0;
    if (card != nullptr)
        card->forgetRefIndex();
}

void LRControlRef::setId(uint32_t newId)
{
    controlId = newId;
    cached = nullptr;
    if (card != nullptr)
        card->forgetRefIndex();
}

void LRControlRef::clearCache()
{
    cached = nullptr;
    if (card != nullptr)
        card->forgetRefsById();
}

int LRControlRef::load(LRStream *stream)
{
    return readU32(controlId, stream);
}

int LRControlRef::save(LRStream *stream)
{
    if (int stat = writeU8(7, stream))
        return stat;
    return writeU32(controlId, stream);
}

#include "stacks/LROpenStackList.h"

#include "stacks/LRStack.h"

void LROpenStackList::closeAll()
{
    stacks.clear();
}

void LROpenStackList::destroyAll()
{
    for (LRStack *s : stacks)
        delete s;
    stacks.clear();
}

void LROpenStackList::redrawAll(bool) {}

/*
 * Measures the stack in use as the distance between the recorded base and a local variable's
 * address.
 */
#include "core/LRStackDepth.h"

#include "core/LRGlobals.h"

uint32_t stackDepth()
{
    char here = 0;
    if (LRstackbase == nullptr)
        return 0;
    uintptr_t a = uintptr_t(LRstackbase), b = uintptr_t(&here);
    return uint32_t(a > b ? a - b : b - a);
}

bool recursionTooDeep()
{
    return LRcheckrecursion && stackDepth() > LRrecursionlimit;
}

// How deep scripts have taken the machine stack. Handler calls, do, send
// and the evaluation of nested expressions check it, so that a script
// nested too deep fails with the recursion error before the stack runs
// out, whatever the size of the frames of the build.
#pragma once

#include <cstdint>

#include "core/LRGlobals.h"

// The bytes of machine stack in use since start-up (0 before it).
inline uint32_t stackDepth()
{
    char here = 0;
    if (LRstackbase == nullptr)
        return 0;
    uintptr_t a = uintptr_t(LRstackbase), b = uintptr_t(&here);
    return uint32_t(a > b ? a - b : b - a);
}
// Whether the stack in use passed the recursion limit (never when the
// check is off or before start-up).
// A stack within the limit of its base on either side passes with one
// comparison: the distance shifted by the limit lies in [0, 2 * limit].
// Anything else (no base yet included) takes the full test.
inline bool recursionTooDeep()
{
    char here = 0;
    uint64_t limit = LRrecursionlimit;
    if (uint64_t(uintptr_t(&here) - uintptr_t(LRstackbase)) + limit <= 2 * limit)
        return false;
    return LRcheckrecursion && stackDepth() > LRrecursionlimit;
}

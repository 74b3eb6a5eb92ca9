// How deep scripts have taken the machine stack. Handler calls, do, send
// and the evaluation of nested expressions check it, so that a script
// nested too deep fails with the recursion error before the stack runs
// out, whatever the size of the frames of the build.
#pragma once

#include <cstdint>

// The bytes of machine stack in use since start-up (0 before it).
uint32_t stackDepth();
// Whether the stack in use passed the recursion limit (never when the
// check is off or before start-up).
bool recursionTooDeep();

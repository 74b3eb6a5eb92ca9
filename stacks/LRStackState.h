// The stacks' engine-wide state: the stack with the focus, the count of the I-beam cursor's users, the top stack and the library
// stacks.
#pragma once

#include <cstdint>
#include <vector>

#include "core/LRStateList.h"

class LRStack;

#define LR_STACK_STATE_LIST(X)                                                                     \
    X(LRStack *, LRfocusedstack, nullptr)                                                          \
    X(uint16_t, LRibeamcount, 0)                                                                   \
    X(LRStack *, LRtopstack, nullptr)                                                              \
    X(std::vector<LRStack *>, LRlibrarystacks, {})

// LRfocusedstack is the stack whose window has the keyboard focus (the mouse
// position of the last event in its window is the display's state);
// LRibeamcount counts the text areas the mouse is inside (while above 0 the
// browse cursor is the I-beam); LRtopstack is the stack of LRstacks that
// scripts and the engine treat as the top one: the first stack in list order
// with the lowest window mode from 1 to 15; LRlibrarystacks holds the library
// stacks in the order they were added. Reset forgets the stacks without
// freeing them and empties the list.
LR_STATE_STRUCT(LRStackState, LR_STACK_STATE_LIST)
extern LRStackState &LRstackstate; // a part of the engine state (engine/LREngineState.h)
#define LR_STATE_INSTANCE LRstackstate
LR_STACK_STATE_LIST(LR_STATE_NAME)
#undef LR_STATE_INSTANCE

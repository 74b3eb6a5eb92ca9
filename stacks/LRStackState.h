// The stacks' engine-wide state: the stack with the focus, the count of the I-beam cursor's users, the top stack and the library
// stacks.
#pragma once

#include <algorithm>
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
LR_STATE_STRUCT(LRStackValues, LR_STACK_STATE_LIST)

class LRStackState : public LRStatePart<LRStackValues> {
public:
    void focusStack(LRStack *stack) { held.LRfocusedstack = stack; }
    // The stack takes the focus when no stack has it.
    void focusStackIfNone(LRStack *stack)
    {
        if (held.LRfocusedstack == nullptr)
            held.LRfocusedstack = stack;
    }
    // The stack losing the focus, or going: no stack has it after.
    void unfocusStack(const LRStack *stack)
    {
        if (held.LRfocusedstack == stack)
            held.LRfocusedstack = nullptr;
    }

    void enterIBeam() { held.LRibeamcount++; }
    void leaveIBeam()
    {
        if (held.LRibeamcount > 0)
            held.LRibeamcount--;
    }

    void setTopStack(LRStack *stack) { held.LRtopstack = stack; }

    // A library stack added last, once.
    void addLibraryStack(LRStack *stack)
    {
        removeLibraryStack(stack);
        held.LRlibrarystacks.push_back(stack);
    }
    // False when the stack was no library stack.
    bool removeLibraryStack(const LRStack *stack)
    {
        auto at = std::find(held.LRlibrarystacks.begin(), held.LRlibrarystacks.end(), stack);
        if (at == held.LRlibrarystacks.end())
            return false;
        held.LRlibrarystacks.erase(at);
        return true;
    }
};

extern LRStackState &LRstackstate; // a part of the engine state (engine/LREngineState.h)
#define LR_STATE_INSTANCE LRstackstate
LR_STACK_STATE_LIST(LR_STATE_READ_NAME)
#undef LR_STATE_INSTANCE

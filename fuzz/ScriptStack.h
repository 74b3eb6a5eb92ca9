// The engine a fuzz program runs scripts in: the globals of a small engine
// and a dispatcher holding one stack with one card, the default stack.
#pragma once

#include "objects/LRDispatch.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"
#include "tests/support/EngineGlobals.h"

inline LRStack *makeScriptStack()
{
    makeEngineGlobals();
    LRcommandname = "lr";
    LRdispatcher = new LRDispatch;
    LRStack *stack = new LRStack;
    stack->setOwner(LRdispatcher);
    stack->appendCard(new LRCard);
    LRdispatcher->appendStack(stack);
    LRmainloop.setDefaultStack(stack);
    return stack;
}

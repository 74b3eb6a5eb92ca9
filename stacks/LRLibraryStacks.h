// The stacks in use as libraries (start using): the message path offers a
// message a main stack passes to them, the last added first.
#pragma once

#include <vector>

#include "core/LRTypes.h"
#include "script/LRHandler.h"
#include "stacks/LRStackState.h"

class LRExecContext;
class LRParameter;
class LRStack;

// Puts the stack at the end of the list (moving it there when it is in
// use already).
void useLibraryStack(LRStack *stack);
// Takes the stack out of the list; whether it was there.
bool releaseLibraryStack(LRStack *stack);
// Offers a message the stack passed to the library stacks, the last added
// first, while the status is pass or not handled; the stack itself, when
// it is a library, is not asked twice. The status after them.
LRExecStatus askLibraryStacks(const LRStack *from, LRExecStatus stat, LRHandlerKind kind,
                              LRStringRef msg, LRParameter *params);
// The stacksInUse property: the short names, the last added first, one a
// line.
LRExecStatus getStacksInUse(LRExecContext &ctxt);

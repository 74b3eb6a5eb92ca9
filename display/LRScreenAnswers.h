// What the display's own code asks of the engine above it: where a
// stack's window lies, and what a colour picked from the screen becomes.
// The stacks and the global settings answer them.
#pragma once

#include "core/LRColor.h"
#include "core/LRRect.h"

class LRStack;

// The rectangle of the stack's window on the screen.
LRRect stackWindowRect(const LRStack *stack);

// The colour picked from the screen becomes the brush colour (brush) or
// the pen colour.
void takePickedColor(bool brush, const LRColor &color);

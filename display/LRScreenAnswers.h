// What the display's own code asks of the engine above it: where a
// stack's window lies, what a colour picked from the screen becomes, and
// what the objects made before the screen opened measure of it. The
// stacks, the global settings and the EPS objects answer them.
#pragma once

#include "core/LRColor.h"
#include "core/LRRect.h"

class LRDisplay;
class LRStack;

// The rectangle of the stack's window on the screen.
LRRect stackWindowRect(const LRStack *stack);

// The colour picked from the screen becomes the brush colour (brush) or
// the pen colour.
void takePickedColor(bool brush, const LRColor &color);

// The screen is open: the objects made before it measure it (the EPS
// objects take its points per pixel).
void screenOpened(LRDisplay *screen);

// The mouse events of the stacks' windows: where the mouse is, which stack
// it is over, where the last click was, and the stack or menu that takes
// each event.
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "objects/LRDispatch.h"
#include "stacks/LRStack.h"

void LRDispatch::windowMouseMove(LRStack *stack, int16_t x, int16_t y)
{
    LRdisplaystate.moveMouse(x, y);
    if (LRmenuobject != nullptr) {
        LRmenuobject->mouseMove(x, y);
        return;
    }
    if (stack == nullptr)
        return;
    if (LRmousestack != nullptr && LRmousestack != stack)
        LRmousestack->loseMouse();
    LRmainloop.setMouseStack(stack);
    stack->mouseMove(x, y);
}

void LRDispatch::windowMouseDown(LRStack *stack, uint16_t button)
{
    if (LRmenuobject != nullptr) {
        LRmenuobject->mouseDown(button);
        return;
    }
    if (stack == nullptr)
        return;
    LRdisplaystate.clickAtMouse(stack);
    stack->mouseDown(button);
}

void LRDispatch::windowMouseUp(LRStack *stack, uint16_t button)
{
    if (LRmenuobject != nullptr) {
        LRmenuobject->mouseUp(button);
        return;
    }
    if (stack != nullptr)
        stack->mouseUp(button);
}

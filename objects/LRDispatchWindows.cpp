// The dispatcher's part of the event road: the display hands it the events
// of a platform window, and it passes them to the stack shown there.
#include "core/LRGlobals.h"
#include "display/LRDrawable.h"
#include "objects/LRDispatch.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"

LRStack *LRDispatch::findStackByWindow(const LRDrawable *window)
{
    if (window == nullptr || mainStacks == nullptr)
        return nullptr;
    LRStack *s = mainStacks;
    do {
        if (LRStack *found = s->findByWindow(window))
            return found;
        s = static_cast<LRStack *>(s->getNext());
    } while (s != mainStacks);
    return nullptr;
}

void LRDispatch::windowCloseRequest(LRDrawable *window)
{
    LRStack *stack = findStackByWindow(window);
    if (stack == nullptr || stack->getCurrentCard() == nullptr)
        return;
    LRExecStatus status = stack->getCurrentCard()->message("closeStackRequest");
    if (status != ES_NOT_HANDLED && status != ES_PASS)
        return;
    stack->focusOut();
    stack->close();
}

void LRDispatch::windowFocusIn(LRDrawable *window)
{
    if (LRStack *stack = findStackByWindow(window))
        stack->focusIn();
}

void LRDispatch::windowFocusOut(LRDrawable *window)
{
    if (LRStack *stack = findStackByWindow(window))
        stack->focusOut();
}

bool LRDispatch::windowKeyDown(LRDrawable *window, LRStringRef text, uint32_t keyCode)
{
    LRStack *stack = findStackByWindow(window);
    return stack != nullptr && stack->keyDown(text, keyCode);
}

void LRDispatch::windowKeyUp(LRDrawable *window, LRStringRef text, uint32_t keyCode)
{
    if (LRStack *stack = findStackByWindow(window))
        stack->keyUp(text, keyCode);
}

void LRDispatch::windowMouseMove(LRDrawable *window, int16_t x, int16_t y)
{
    if (LRStack *stack = findStackByWindow(window))
        windowMouseMove(stack, x, y);
}

void LRDispatch::windowMouseLeave(LRDrawable *window)
{
    if (LRStack *stack = findStackByWindow(window))
        stack->loseMouse();
}

void LRDispatch::windowMouseDown(LRDrawable *window, uint16_t button)
{
    if (LRStack *stack = findStackByWindow(window))
        windowMouseDown(stack, button);
}

void LRDispatch::windowMouseUp(LRDrawable *window, uint16_t button)
{
    if (LRStack *stack = findStackByWindow(window))
        windowMouseUp(stack, button);
}

void LRDispatch::windowDoubleDown(LRDrawable *window, uint16_t button)
{
    if (LRStack *stack = findStackByWindow(window))
        stack->doubleDown(button);
}

void LRDispatch::windowDoubleUp(LRDrawable *window, uint16_t button)
{
    if (LRStack *stack = findStackByWindow(window))
        stack->doubleUp(button);
}

void LRDispatch::windowConfigured(LRDrawable *window)
{
    if (LRStack *stack = findStackByWindow(window))
        stack->readWindowGeometry(true);
}

void LRDispatch::windowRedraw(LRDrawable *window, const LRRect &area)
{
    if (LRStack *stack = findStackByWindow(window))
        stack->redrawRect(area);
}

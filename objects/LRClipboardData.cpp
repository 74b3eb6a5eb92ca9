/*
 * Keeps private clones of controls: add stores a clone without an owner, paste clones each stored
 * one onto the default stack, and clear, also run on destruction, deletes just the stored ones, so
 * originals and pasted copies are untouched.
 */
#include "objects/LRClipboardData.h"

#include "controls/LRControl.h"
#include "core/LRGlobals.h"
#include "stacks/LRStack.h"

LRClipboardData::~LRClipboardData()
{
    clear();
}

void LRClipboardData::clear()
{
    for (LRControl *control : controls)
        delete control;
    controls.clear();
}

bool LRClipboardData::add(LRControl *control)
{
    LRControl *copy = control->clone(false, 0);
    if (copy == nullptr)
        return false;
    copy->setOwner(nullptr);
    controls.push_back(copy);
    return true;
}

LRControl *LRClipboardData::paste()
{
    LRStack *stack = LRdefaultstack;
    if (controls.empty() || stack == nullptr || stack->isCantModify())
        return nullptr;
    LRControl *last = nullptr;
    for (LRControl *control : controls) {
        // The copy on the clipboard stays for the next paste.
        LRControl *copy = control->clone(false, 0);
        // One failed clone doesn't stop the rest; null comes back if all fail.
        if (copy == nullptr)
            continue;
        copy->setOwner(stack);
        copy->setId(0);
        copy->attach(PLACE_OFFSET);
        last = copy;
    }
    return last;
}

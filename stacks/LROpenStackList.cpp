#include "stacks/LROpenStackList.h"

#include <algorithm>
#include <cctype>

#include "core/LRGlobals.h"
#include "objects/LRDispatch.h"
#include "script/LRExecContext.h"
#include "stacks/LRStack.h"
#include "stacks/LRStackRings.h"

void LROpenStackList::closeAll()
{
    stacks.clear();
}

void LROpenStackList::destroyAll()
{
    std::vector<LRStack *> doomed;
    doomed.swap(stacks);
    for (LRStack *s : doomed) {
        if (LRdispatcher != nullptr && LRdispatcher->isMainStack(s))
            LRdispatcher->destroyStack(s, true);
        else
            delete s;
    }
}

void LROpenStackList::addLast(LRStack *stack)
{
    std::erase(stacks, stack);
    stacks.push_back(stack);
}

void LROpenStackList::redrawAll(bool) {}

void LROpenStackList::listProperty(LRExecContext &ctxt, int which) const
{
    ctxt.clear();
    bool first = true;
    auto list = [&](LRStack *stack) {
        if (stack->getOpenCount() == 0)
            return;
        LRExecContext value(ctxt);
        if (stack->getProperty(0, which, value, LRStringRef(), false) != ES_NORMAL)
            return;
        if (value.format == VF_NUMBER)
            value.numberToText();
        ctxt.appendText(value.text, SEP_LINE, first);
        first = false;
    };
    if (LRdispatcher == nullptr)
        return;
    forEachInRing(LRdispatcher->getMainStacks(), [&](LRStack *main) {
        list(main);
        forEachInRing(main->getSubstacks(), list);
    });
}

void LROpenStackList::addAccelerator(LRButton *button, LRStack *stack, uint16_t key, uint8_t modifiers)
{
    accelerators.push_back(LRAccelerator{key, modifiers, button, stack});
}

void LROpenStackList::removeAccelerators(LRButton *button, LRStack *stack)
{
    std::erase_if(accelerators, [&](const LRAccelerator &a) {
        return a.button == button && (stack == nullptr || a.stack == stack);
    });
}

void LROpenStackList::changeAccelerator(LRButton *button, uint16_t key, uint8_t modifiers)
{
    for (LRAccelerator &a : accelerators)
        if (a.button == button) {
            a.key = key;
            a.modifiers = modifiers;
        }
}

LRButton *LROpenStackList::findAccelerator(LRStack *stack, uint16_t key, uint8_t modifiers) const
{
    for (const LRAccelerator &a : accelerators)
        if (a.stack == stack && a.key == key && a.modifiers == modifiers)
            return a.button;
    return nullptr;
}

void LROpenStackList::addMnemonic(LRButton *button, uint8_t key)
{
    mnemonics.push_back(LRMnemonic{uint8_t(std::tolower(key)), button});
}

void LROpenStackList::removeMnemonic(LRButton *button)
{
    auto at = std::find_if(mnemonics.begin(), mnemonics.end(),
                           [button](const LRMnemonic &m) { return m.button == button; });
    if (at != mnemonics.end())
        mnemonics.erase(at);
}

LRButton *LROpenStackList::findMnemonic(uint8_t key) const
{
    uint8_t folded = uint8_t(std::tolower(key));
    for (const LRMnemonic &m : mnemonics)
        if (m.key == folded)
            return m.button;
    return nullptr;
}

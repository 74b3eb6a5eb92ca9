// A card of 300 by 200 whose stack's script logs messages, with the
// open-stack list the buttons' mnemonics and accelerators need.
#pragma once

#include "core/LRGlobals.h"
#include "objects/LRDispatch.h"
#include "stacks/LROpenStackList.h"
#include "tests/stacks/StackFixture.h"

class ButtonFixture : public StackFixture {
protected:
    explicit ButtonFixture(const char *logger) : logger(logger) {}
    void SetUp() override
    {
        StackFixture::SetUp();
        card->setId(stack->newId());
        card->setSize(300, 200);
        stack->setScript(logger);
        if (LRstacks == nullptr)
            LRstacks = ownStacks = new LROpenStackList;
    }
    void TearDown() override
    {
        card->close();
        StackFixture::TearDown();
        if (ownStacks != nullptr) {
            delete ownStacks;
            LRstacks = ownStacks = nullptr;
        }
    }
    const char *logger;
    LROpenStackList *ownStacks = nullptr;
};

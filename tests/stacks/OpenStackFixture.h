// The stack fixture with the stack and its card open and the engine's
// recent-card lists made.
#pragma once

#include "core/LRGlobals.h"
#include "stacks/LRRecentCards.h"
#include "tests/stacks/StackFixture.h"

class OpenStackFixture : public StackFixture {
protected:
    void SetUp() override
    {
        StackFixture::SetUp();
        LRrecentcards = new LRRecentCards;
        LRpushedcards = new LRRecentCards;
        card->setId(stack->newId());
        stack->open();
        card->open();
    }
    void TearDown() override
    {
        delete LRrecentcards;
        delete LRpushedcards;
        LRrecentcards = LRpushedcards = nullptr;
        StackFixture::TearDown();
    }
};

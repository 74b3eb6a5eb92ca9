// The stack fixture drawing through the screen display: a button on the
// card, owned by the card, which the stack owns; the look-and-feel comes
// back as it was.
#pragma once

#include "controls/LRButton.h"
#include "core/LRGlobals.h"
#include "display/mac/LRMacDisplay.h"
#include "tests/stacks/StackFixture.h"

class DrawingFixture : public StackFixture {
protected:
    void SetUp() override
    {
        StackFixture::SetUp();
        delete LRdisplay;
        LRdisplay = display = new LRMacDisplay;
        card->setOwner(stack);
        button = place<LRButton>(card, "b");
        button->setOwner(card);
    }

    LRMacDisplay *display = nullptr;
    LRButton *button = nullptr;
};

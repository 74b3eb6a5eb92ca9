// A window fixture for drags: the browse tool, drag data of the engine's
// own for the test when none exists, and a stack of the name at 100,120
// sized 300 by 200; Box is a control that draws nothing and tells its
// scripts of the mouse.
#pragma once

#include "controls/LRControl.h"
#include "objects/LRClipboardData.h"
#include "objects/LRToolChoice.h"
#include "tests/support/WindowFixture.h"

class DragBox : public LRControl {
public:
    void draw(LRDisplay *, const LRRect &) override {}
    bool mouseDown(uint16_t) override
    {
        message("mouseDown");
        return true;
    }
    bool mouseUp(uint16_t) override
    {
        message("mouseUp");
        return true;
    }
};

class DragFixture : public WindowFixture {
protected:
    // False when the window fixture could not start.
    bool startDragStack(const char *name)
    {
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return false;
        LRtool = T_BROWSE;
        if (LRdragdata == nullptr)
            LRdragdata = ownData = new LRClipboardData(2);
        stack->setName(name);
        stack->setRect(LRRect{100, 120, 300, 200});
        return true;
    }
    DragBox *box(const char *name, LRRect r, const char *script)
    {
        auto *b = place<DragBox>(card, name);
        b->setRect(r);
        b->setScript(script);
        return b;
    }
    void TearDown() override
    {
        WindowFixture::TearDown();
        if (ownData != nullptr) {
            delete ownData;
            LRdragdata = ownData = nullptr;
        }
    }

    LRClipboardData *ownData = nullptr;
};

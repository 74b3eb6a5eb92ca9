// The window-mode commands: toplevel, modeless, palette, modal, sheet,
// drawer, pulldown, popup and option open a stack in that window mode;
// popup also pops up the menu of a button.
#pragma once

#include "script/LRStatement.h"

class LRButton;
class LRChunk;
class LRExpression;
class LRStack;

class LRSubwindow : public LRStatement {
public:
    ~LRSubwindow() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

protected:
    explicit LRSubwindow(int windowMode) : mode(windowMode) {}

private:
    LRExecStatus popupButton(LRExecContext &ctxt, LRButton *button);
    // The parent of a sheet or drawer: the stack the parent expression
    // names, this stack with the flag, else none; false after an error.
    bool findParent(LRExecContext &ctxt, LRStack *&parent);
    // A drawer beside its parent: the edge and alignment the position
    // and the alignment expression give, applied to the drawer's place.
    bool placeDrawer(LRExecContext &ctxt, LRStack *stack, const LRStack *parent);
    bool evalPoint(LRExecContext &ctxt, int16_t &x, int16_t &y);

    int mode;
    LRChunk *object = nullptr;
    bool thisStack = false;
    LRExpression *parent = nullptr;
    LRExpression *position = nullptr;
    LRExpression *alignment = nullptr;
};

#define LR_WINDOW_MODE_COMMAND(Name, windowMode)                                                   \
    class Name : public LRSubwindow {                                                              \
    public:                                                                                        \
        Name() : LRSubwindow(windowMode) {}                                                        \
    };
LR_WINDOW_MODE_COMMAND(LRToplevel, 1)
LR_WINDOW_MODE_COMMAND(LRModeless, 3)
LR_WINDOW_MODE_COMMAND(LRPalette, 4)
LR_WINDOW_MODE_COMMAND(LRModal, 5)
LR_WINDOW_MODE_COMMAND(LRSheet, 6)
LR_WINDOW_MODE_COMMAND(LRPulldown, 7)
LR_WINDOW_MODE_COMMAND(LRPopup, 8)
LR_WINDOW_MODE_COMMAND(LROption, 9)
LR_WINDOW_MODE_COMMAND(LRDrawer, 13)
#undef LR_WINDOW_MODE_COMMAND

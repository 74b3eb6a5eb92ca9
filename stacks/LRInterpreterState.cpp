#include "stacks/LRInterpreterState.h"

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "objects/LRSelection.h"
#include "stacks/LROpenStackList.h"
#include "stacks/LRStack.h"
#include "script/LRCallGate.h"

void setBusyCursor(LRStack *stack, bool force)
{
    if (LRlockcursor)
        return;
    LRcursorchanged = 1;
    if (stack == nullptr)
        stack = LRmousestack != nullptr ? LRmousestack : LRdefaultstack;
    if (stack != nullptr)
        stack->resetCursor(force);
}

void resetInterpreterState(bool full)
{
    if (full) {
        if (LRcursorchanged || LRcursor != 0) {
            if (!LRlockcursor)
                LRcursor = 0;
            LRcursorchanged = 0;
            LRStack *s = LRmousestack != nullptr ? LRmousestack : LRdefaultstack;
            if (s != nullptr)
                s->resetCursor(true);
        }
        if (LRlockscreen > 0) {
            LRlockscreen = 0;
            if (LRdefaultstack != nullptr)
                LRdefaultstack->advanceCards(0);
            LRstacks->redrawAll(true);
        }
        if (LRlockmenus) {
            LRdisplay->updateMenubar(true);
            LRlockmenus = 0;
        }
        if (LRhidehandles) {
            LRhidehandles = 0;
            LRselection->redraw();
        }
    }
    setDynamicCard(nullptr);
    setExitTop(0);
    LRsuppresserrors = 0;
    LRlockrecent = 0;
    LRlockmoves = 0;
    LRlockmessages = 0;
    LRlockerrors = 0;
    LRerrordialogtarget = nullptr;
    LRabortrequested = 0;
    LRdragspeed = 0;
}

void saveInterpreterState(LRInterpreterState &s)
{
#define LR_SAVE_FIELD(field, global) s.field = global;
    LR_INTERPRETER_STATE(LR_SAVE_FIELD)
#undef LR_SAVE_FIELD
    LRcursorchanged = 0;
}

void restoreInterpreterState(const LRInterpreterState &s)
{
    bool wasLocked = LRlockscreen > 0;
#define LR_RESTORE_FIELD(field, global) global = s.field;
    LR_INTERPRETER_STATE(LR_RESTORE_FIELD)
#undef LR_RESTORE_FIELD
    refreshCallGate();
    if (wasLocked && s.lockScreen == 0)
        LRstacks->redrawAll(false);
}

/*
 * Ends, saves and restores the per-event part of LRlockstate, and puts the cursor, screen and menu
 * bar back in step with it. The gate refresh follows directly after endEvent() or restoreEvent(),
 * so it runs with the new state in place.
 */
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
    LRlockstate.setCursorChanged(true);
    if (stack == nullptr)
        stack = LRmousestack != nullptr ? LRmousestack : LRdefaultstack;
    if (stack != nullptr)
        stack->resetCursor(force);
}

void resetInterpreterState(bool full)
{
    if (full) {
        if (LRcursorchanged || LRcursor != 0) {
            // A locked cursor keeps its value here; the changed mark is dropped either way.
            if (!LRlockcursor)
                LRlockstate.setCursor(0);
            LRlockstate.setCursorChanged(false);
            LRStack *s = LRmousestack != nullptr ? LRmousestack : LRdefaultstack;
            if (s != nullptr)
                s->resetCursor(true);
        }
        if (LRlockscreen > 0) {
            LRlockstate.clearScreenLock();
            if (LRdefaultstack != nullptr)
                LRdefaultstack->advanceCards(0);
            LRstacks->redrawAll(true);
        }
        if (LRlockmenus) {
            LRdisplay->updateMenubar(true);
            LRlockstate.lockMenus(false);
        }
        if (LRhidehandles) {
            LRlockstate.hideHandles(false);
            LRselection->redraw();
        }
    }
    LRlockstate.endEvent();
    refreshCallGate();
}

void saveInterpreterState(LRInterpreterState &state)
{
    state = LRlockstate.saveEvent();
}

void restoreInterpreterState(const LRInterpreterState &state)
{
    // Read before restoreEvent() replaces the count. Only a drop from above 0 to exactly 0
    // redraws: 2 to 1 leaves the screen locked, and 0 to 0 has nothing held back.
    bool wasLocked = LRlockscreen > 0;
    LRlockstate.restoreEvent(state);
    refreshCallGate();
    if (wasLocked && state.LRlockscreen == 0)
        LRstacks->redrawAll(false);
}

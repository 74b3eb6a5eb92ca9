/*
 * Sets or releases one of several interpreter locks, with the unlock flag deciding the direction
 * for both commands. The parser picks the target from one keyword table, and exec sets that lock;
 * for the cursor, the menus and the screen, releasing it also brings the display up to date. Only
 * unlocking the screen can carry a visual effect.
 */
#include "commands/LRLock.h"

#include <cstdint>

#include "commands/LRVisual.h"
#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "objects/LRGlobalProperties.h"
#include "script/LRExecContext.h"
#include "script/LRKeywordLists.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "stacks/LROpenStackList.h"
#include "stacks/LRStack.h"

LRLock::~LRLock()
{
    delete visual;
}

// ("lock" | "unlock") target ["dialogs"] ["with" "visual" effect]
LRParseStatus LRLock::parse(LRScanner &sp)
{
    setPosition(sp);
    LRCharClass cls;
    if (sp.next(cls) != PS_NORMAL)
        return fail(unlock ? E_UNLOCK_NOTHING : E_LOCK_NOTHING, sp);
    const LRKeyword *kw = nullptr;
    if (sp.lookup(KT_LOCK, kw) != PS_NORMAL)
        return fail(unlock ? E_UNLOCK_NOT_TARGET : E_LOCK_NOT_TARGET, sp);
    // Stored at once, because the look ahead below reuses kw.
    target = kw->which;
    if (target == LT_ERRORS) {
        // lock error dialogs
        LRScanner before(sp);
        // A second word from the same table is swallowed without changing the target, as in "lock
        // error dialogs". A word from outside the table is given back.
        if (sp.next(cls) != PS_NORMAL || sp.lookup(KT_LOCK, kw) != PS_NORMAL)
            sp.restore(before);
    }
    if (unlock && target == LT_SCREEN) {
        LRScanner before(sp);
        if (skipWord(sp, "with")) {
            if (!skipWord(sp, "visual")) {
                // A "with" that is not followed by "visual" does not belong to this statement, so
                // the scanner returns to before it.
                sp.restore(before);
                return PS_NORMAL;
            }
            visual = new LRVisual;
            // An effect that does not parse stays in visual and is freed by the destructor.
            if (visual->parse(sp) != PS_NORMAL)
                return fail(E_UNLOCK_BAD_VISUAL, sp);
        }
    }
    return PS_NORMAL;
}

LRExecStatus LRLock::exec(LRExecContext &ctxt)
{
    bool on = !unlock;
    switch (target) {
    case LT_COLORMAP:
        LRlockcolormap = on;
        // Applied in both directions, unlike the cursor and menu updates, which follow an unlock
        // only.
        if (LRdisplay != nullptr)
            LRdisplay->applyColormapLock();
        break;
    case LT_CURSOR:
        LRlockstate.lockCursor(on);
        if (!on && LRdefaultstack != nullptr)
            LRdefaultstack->resetCursor(false);
        break;
    case LT_ERRORS:
        LRlockstate.lockErrors(on);
        // Locking records the object of the running context as the target for error dialogs;
        // unlocking leaves the recorded one alone.
        if (on)
            LRlockstate.setErrorDialogTarget(ctxt.object);
        break;
    case LT_MENUS:
        LRlockstate.lockMenus(on);
        if (!on && LRdisplay != nullptr)
            LRdisplay->updateMenubar(true);
        break;
    case LT_MESSAGES: LRlockstate.lockMessages(on); break;
    case LT_MOVES: LRlockstate.lockMoves(on); break;
    case LT_RECENT: LRlockstate.lockRecent(on); break;
    case LT_SCREEN:
        if (on) {
            LRlockstate.lockScreen();
            break;
        }
        // The screen was not locked, so there is no lock to release: updates are handled at once,
        // and a visual effect is not played.
        if (LRlockscreen == 0) {
            if (LRdisplay != nullptr)
                LRdisplay->handleUpdates();
            break;
        }
        // When the answer is false the command stops here, with neither effect nor redraw.
        if (!LRlockstate.unlockScreen())
            break;
        // The effect has to run before the cards are advanced and the stacks redrawn, while the
        // unlocked screen has not yet been repainted by this command.
        if (visual != nullptr && visual->exec(ctxt) != ES_NORMAL) {
            LRexecerrors->addAt(E_UNLOCK_EFFECT_FAILED, line, column);
            break;
        }
        if (LRdefaultstack != nullptr)
            LRdefaultstack->advanceCards(0);
        if (LRstacks != nullptr)
            LRstacks->redrawAll(false);
        break;
    default: break;
    }
    return ES_NORMAL;
}

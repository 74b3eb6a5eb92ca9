/*
 * Undo goes to the global undo list and redo has no effect, while revert deletes a main stack and
 * looks it up again by file name. Revert copies the mode, rectangle and file name before the
 * deletion, because they are all that carries over to the stack it opens afterwards.
 */
#include "commands/LRUndoRedo.h"

#include <string>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "objects/LRDispatch.h"
#include "objects/LRPendingMessages.h"
#include "objects/LRUndoList.h"
#include "stacks/LROpenStackList.h"
#include "stacks/LRStack.h"

LRExecStatus LRUndo::exec(LRExecContext &)
{
    if (LRundolist != nullptr)
        LRundolist->undo();
    return ES_NORMAL;
}

LRExecStatus LRRedo::exec(LRExecContext &)
{
    return ES_NORMAL;
}

LRExecStatus LRRevert::exec(LRExecContext &)
{
    if (LRtopstack == nullptr || LRdispatcher == nullptr)
        return ES_NORMAL;
    LRStack *top = LRtopstack;
    LRStack *main = top->getMainStack();
    if (main == nullptr)
        main = top;
    if (main == LRdispatcher->getMainStacks())
        return fail(E_REVERT_HOME);
    int mode = top->getMode();
    LRRect rect = top->getRect();
    std::string fileName = main->getFileName();
    // A stack with no file, or one running a handler, cannot be read back
    // in its place: it stays as it is.
    if (fileName.empty())
        return ES_NORMAL;
    LRlockstate.suppressErrors();
    // The earlier lock value is kept, so messages a script had already locked stay locked after
    // the revert.
    uint8_t oldLock = LRlockmessages;
    LRlockstate.lockMessages();
    bool deleted = main->deleteObject();
    if (deleted) {
        // Pending messages are cancelled before the stack is queued for deletion, so none is left
        // waiting for an object about to go.
        if (LRdisplay != nullptr)
            LRpendingmessages.cancelMessagesWithin(main);
        LRmainloop.deleteLater(main);
    }
    LRlockstate.lockMessages(oldLock);
    LRlockstate.allowErrors();
    if (!deleted)
        return ES_NORMAL;
    LRStack *again = LRdispatcher->findStackByName(LRStringRef(fileName));
    if (again != nullptr) {
        again->setRect(rect);
        again->openWindow(mode);
    }
    return ES_NORMAL;
}

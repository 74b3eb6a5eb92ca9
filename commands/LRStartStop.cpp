/*
 * Runs start, stop and library through one class: stop is told apart by a flag and library by a
 * preset kind, both set in the subclass constructors. parse turns the word after the command into
 * kind and stores an object chunk, or for a library stack perhaps a name expression. exec sends
 * library stacks to execUsing and stop to execStop, and handles starting players and group editing
 * itself. Since parse settles which kinds may lack an object, execStop relies on its checks.
 */
#include "commands/LRStartStop.h"

#include "core/LRErrorCodes.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "media/LRAudioClip.h"
#include "media/LRPlayer.h"
#include "media/LRRecording.h"
#include "objects/LRMovingObjects.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRKeywordLists.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "stacks/LRGroup.h"
#include "stacks/LRLibraryStacks.h"
#include "stacks/LRStack.h"

LRStart::~LRStart()
{
    delete object;
    delete stackName;
}

LRParseStatus LRStart::parseUsing(LRScanner &sp)
{
    // The words are read just to choose the form and then given back, as the chunk parser needs
    // them: using stack "lib" becomes an object, while using "lib" becomes a name expression.
    LRScanner before(sp);
    bool chunk = skipWord(sp, "stack") || skipWord(sp, "window") || skipWord(sp, "this");
    sp.restore(before);
    if (chunk) {
        object = new LRChunk(false);
        if (object->parse(sp, false) != PS_NORMAL)
            return fail(E_START_BAD_OBJECT, sp);
    } else if (sp.parseExpression(false, true, stackName) != PS_NORMAL) {
        return fail(E_START_BAD_OBJECT, sp);
    }
    return PS_NORMAL;
}

// ("start" | "stop") word [object]
LRParseStatus LRStart::parse(LRScanner &sp)
{
    setPosition(sp);
    if (kind == SW_USING)
        return parseUsing(sp); // the library command
    LRCharClass cls;
    if (sp.next(cls) != PS_NORMAL)
        return fail(stop ? E_STOP_NOTHING : E_START_NOTHING, sp);
    const LRKeyword *kw = nullptr;
    if (sp.lookup(KT_START, kw) != PS_NORMAL)
        return fail(stop ? E_STOP_NOT_TARGET : E_START_NOT_TARGET, sp);
    kind = kw->which;
    if (kind == SW_USING)
        return parseUsing(sp);
    if (stop && kind == SW_RECORDING)
        return PS_NORMAL;
    // "me" and "player" begin the object.
    if (kind == SW_PLAYER)
        sp.backup();
    // Saved after the backup, so a failed attempt returns to the object's first word. Errors are
    // held back because the object may turn out to be optional.
    LRScanner before(sp);
    object = new LRChunk(false);
    LRlockstate.suppressErrors();
    LRParseStatus stat = object->parse(sp, false);
    LRlockstate.allowErrors();
    if (stat == PS_NORMAL)
        return PS_NORMAL;
    // Clearing the pointer marks the object as left out for exec and keeps the destructor from
    // deleting it twice.
    delete object;
    object = nullptr;
    sp.restore(before);
    // The object may be left out for editing (the default stack's).
    if (kind == SW_EDITING || kind == SW_DRAG)
        return PS_NORMAL;
    return fail(stop ? E_STOP_BAD_OBJECT : E_START_BAD_OBJECT, sp);
}

LRExecStatus LRStart::exec(LRExecContext &ctxt)
{
    if (kind == SW_USING)
        return execUsing(ctxt);
    if (stop)
        return execStop(ctxt);
    if (kind == SW_DRAG && object == nullptr)
        return ES_NORMAL;
    // An object left out ends in the same error as one not found, so "start editing" needs a group
    // although parse accepts it bare.
    LRObject *found = object != nullptr ? object->getObjectQuietly(ctxt) : nullptr;
    if (found == nullptr)
        return fail(E_START_NO_OBJECT);
    if (found->getType() == CT_PLAYER) {
        static_cast<LRPlayer *>(found)->playFile();
        return ES_NORMAL;
    }
    if (found->getType() == CT_GROUP) {
        LRStack *stack = found->getStack();
        if (stack == nullptr || stack->isCantModify())
            return fail(E_START_CANT_MODIFY);
        stack->startEditingBackground(static_cast<LRGroup *>(found));
        return ES_NORMAL;
    }
    return fail(E_START_NOT_PLAYER_OR_GROUP);
}

// The stack named or designated, its script compiled; null when there is
// none or its script does not compile.
LRStack *LRStart::findLibraryStack(LRExecContext &ctxt)
{
    LRStack *stack = nullptr;
    if (object != nullptr) {
        LRObject *found = object->getObjectQuietly(ctxt);
        if (found != nullptr && found->getType() == CT_STACK)
            stack = static_cast<LRStack *>(found);
    } else if (stackName != nullptr && LRdefaultstack != nullptr) {
        LRExecContext name(ctxt);
        if (stackName->eval(name) != ES_NORMAL)
            return nullptr;
        stack = LRdefaultstack->findStackByName(name.text);
    }
    if (stack == nullptr || !stack->parseScript(false))
        return nullptr;
    return stack;
}

// start using, library, stop using, release library.
LRExecStatus LRStart::execUsing(LRExecContext &ctxt)
{
    LRStack *stack = findLibraryStack(ctxt);
    if (stack == nullptr)
        return fail(E_START_NO_OBJECT);
    // The stack is released before releaseStack is sent, and that message's result is ignored;
    // libraryStack goes out after the stack is put in use, and its error is passed on.
    if (stop) {
        releaseLibraryStack(stack);
        stack->message("releaseStack");
        return ES_NORMAL;
    }
    useLibraryStack(stack);
    // A failing libraryStack handler fails the command.
    return stack->message("libraryStack") == ES_ERROR ? ES_ERROR : ES_NORMAL;
}

LRExecStatus LRStart::execStop(LRExecContext &ctxt)
{
    if (kind == SW_RECORDING) {
        stopRecording(LRtemplateplayer);
        return ES_NORMAL;
    }
    // Null has two sources: an object that was named but not found fails at once, while one left
    // out goes on, so that editing can fall back to the default stack.
    LRObject *found = object != nullptr ? object->getObjectQuietly(ctxt) : nullptr;
    if (object != nullptr && found == nullptr)
        return fail(E_STOP_NO_OBJECT);
    switch (kind) {
    case SW_EDITING: {
        if (found != nullptr && found->getType() != CT_GROUP)
            return fail(E_STOP_NOT_GROUP);
        LRStack *stack = found != nullptr ? found->getStack() : LRdefaultstack;
        if (stack != nullptr)
            stack->stopEditingBackground();
        return ES_NORMAL;
    }
    case SW_MOVING:
        if (LRmovingobjects != nullptr)
            LRmovingobjects->stop(found, false);
        return ES_NORMAL;
    case SW_PLAYER:
    case SW_PLAYING: {
        // found is not null here, since parse refuses these kinds without an object and a failed
        // lookup has returned above. An object other than a player stops the sound instead.
        if (found->getType() != CT_PLAYER) {
            stopSound();
            return ES_NORMAL;
        }
        auto *player = static_cast<LRPlayer *>(found);
        if (player->isTemporary())
            player->closeMovie();
        else
            player->startOrStop(true);
        return ES_NORMAL;
    }
    default: return ES_NORMAL; // drag
    }
}

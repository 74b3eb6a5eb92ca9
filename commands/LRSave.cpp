/*
 * Saves or compacts a stack. Both commands resolve a chunk to an object, insist that it is a stack
 * and then call it; save may do without the chunk and use the default stack. Errors are suppressed
 * during the lookup, so a missing object is reported by the command's own error code.
 */
#include "commands/LRSave.h"

#include <string>

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "objects/LRObject.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"
#include "stacks/LRStack.h"

LRSave::~LRSave()
{
    delete target;
    delete fileName;
}

LRParseStatus LRSave::parse(LRScanner &sp)
{
    setPosition(sp);
    // "stack" alone, at the end or before "as", is the default stack.
    bool bare = false;
    if (sp.skipToken(KT_MAIN, TT_CHUNK, CT_STACK) == PS_NORMAL) {
        LRCharClass cls;
        LRParseStatus stat = sp.next(cls);
        // "save stack" ends here with target and fileName both null: the default stack under its
        // own file.
        if (stat != PS_NORMAL)
            return stat == PS_ERROR ? PS_ERROR : PS_NORMAL;
        sp.backup();
        // In "save stack as" followed by a name, target stays null and only the file name remains
        // to be parsed.
        bare = sp.skipToken(KT_MAIN, TT_PREP, PT_AS) == PS_NORMAL;
        if (!bare)
            sp.backup();
    }
    if (!bare) {
        target = new LRChunk(false);
        if (target->parse(sp, false) != PS_NORMAL)
            return fail(E_SAVE_BAD_STACK, sp);
        // Without "as" the statement is complete, and the null fileName makes exec pass an empty
        // path.
        if (sp.skipToken(KT_MAIN, TT_PREP, PT_AS) != PS_NORMAL)
            return PS_NORMAL;
    }
    if (sp.parseExpression(false, true, fileName) != PS_NORMAL)
        return fail(E_SAVE_BAD_FILE_NAME, sp);
    return PS_NORMAL;
}

LRExecStatus LRSave::exec(LRExecContext &ctxt)
{
    // Cleared before the checks, so no message of an earlier command remains, even when this one
    // fails.
    LRresult->clear(false);
    if (LRsecuremode)
        return fail(E_SAVE_NO_FILE_ACCESS);
    LRObject *found = LRdefaultstack;
    uint32_t cardId;
    LRExecStatus stat = ES_NORMAL;
    if (target != nullptr) {
        // suppressErrors and allowErrors must stay paired. The status is tested after the second
        // call, so no return can leave errors suppressed.
        LRlockstate.suppressErrors();
        stat = target->getObject(ctxt, found, cardId, false);
        LRlockstate.allowErrors();
    }
    if (stat != ES_NORMAL || found == nullptr)
        return fail(E_SAVE_NO_SUCH_OBJECT);
    // The type test must come before the cast to LRStack below.
    if (found->getType() != CT_STACK)
        return fail(E_SAVE_NOT_A_STACK);
    std::string path;
    if (fileName != nullptr) {
        if (!LRChunk::evalText(fileName, ctxt))
            return fail(E_SAVE_FILE_NAME);
        path.assign(ctxt.text.view());
    }
    static_cast<LRStack *>(found)->requestSave(LRStringRef(path.data(), uint32_t(path.size())));
    return ES_NORMAL;
}

LRCompact::~LRCompact()
{
    delete target;
}

LRParseStatus LRCompact::parse(LRScanner &sp)
{
    setPosition(sp);
    target = new LRChunk(false);
    if (target->parse(sp, false) != PS_NORMAL)
        return fail(E_COMPACT_BAD_STACK, sp);
    return PS_NORMAL;
}

LRExecStatus LRCompact::exec(LRExecContext &ctxt)
{
    LRObject *found = nullptr;
    uint32_t cardId;
    LRlockstate.suppressErrors();
    // There is no default stack here: parse makes the chunk in each case, so target needs no null
    // test.
    LRExecStatus stat = target->getObject(ctxt, found, cardId, false);
    LRlockstate.allowErrors();
    if (stat != ES_NORMAL || found == nullptr)
        return fail(E_COMPACT_NO_SUCH_OBJECT);
    if (found->getType() != CT_STACK)
        return fail(E_COMPACT_NOT_A_STACK);
    static_cast<LRStack *>(found)->compact();
    return ES_NORMAL;
}

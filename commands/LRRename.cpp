/*
 * Parses two path expressions, evaluates them and gives both to renameFile. A path that can't be
 * evaluated ends the statement with an error, while a rename that fails only leaves a message in
 * the result, which is empty after success.
 */
#include "commands/LRRename.h"

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRKeywordLists.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"
#include "system/LRFiles.h"

LRRename::~LRRename()
{
    delete from;
    delete to;
}

// "rename" ["file"] ["folder" | "directory"] path ["to"] path
LRParseStatus LRRename::parse(LRScanner &sp)
{
    setPosition(sp);
    sp.skipToken(KT_OPENTARGETS, TT_PLAIN, OT_FILE);
    sp.skipToken(KT_OPENTARGETS, TT_PLAIN, OT_DIRECTORY);
    if (sp.parseExpression(false, false, from) != PS_NORMAL) {
        return parseFailure(E_RENAME_OPERAND, sp);
    }
    sp.skipToken(KT_MAIN, TT_TO, 0);
    if (sp.parseExpression(false, false, to) != PS_NORMAL) {
        return parseFailure(E_RENAME_OPERAND, sp);
    }
    return PS_NORMAL;
}

LRExecStatus LRRename::exec(LRExecContext &ctxt)
{
    // Two contexts, because renameFile needs both texts at the same time.
    LRExecContext oldPath(ctxt), newPath(ctxt);
    // Secure mode gives scripts no file access.
    if (LRsecuremode || !LRChunk::evalText(from, oldPath)) {
        // Secure mode also ends here, before either path is evaluated, under the same error code
        // as a bad old path.
        return fail(E_RENAME_OLD_PATH);
    }
    if (!LRChunk::evalText(to, newPath)) {
        return fail(E_RENAME_NEW_PATH);
    }
    if (renameFile(oldPath.text.view(), newPath.text.view()))
        LRresult->clear(false);
    else
        LRresult->setText(LRStringRef("can't rename file"));
    return ES_NORMAL;
}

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
        if (stat != PS_NORMAL)
            return stat == PS_ERROR ? PS_ERROR : PS_NORMAL;
        sp.backup();
        bare = sp.skipToken(KT_MAIN, TT_PREP, PT_AS) == PS_NORMAL;
        if (!bare)
            sp.backup();
    }
    if (!bare) {
        target = new LRChunk(false);
        if (target->parse(sp, false) != PS_NORMAL) {
            LRparseerrors->addAtToken(E_SAVE_BAD_STACK, sp);
            return PS_ERROR;
        }
        if (sp.skipToken(KT_MAIN, TT_PREP, PT_AS) != PS_NORMAL)
            return PS_NORMAL;
    }
    if (sp.parseExpression(false, true, fileName) != PS_NORMAL) {
        LRparseerrors->addAtToken(E_SAVE_BAD_FILE_NAME, sp);
        return PS_ERROR;
    }
    return PS_NORMAL;
}

LRExecStatus LRSave::exec(LRExecContext &ctxt)
{
    LRresult->clear(false);
    if (LRsecuremode) {
        LRexecerrors->addAt(E_SAVE_NO_FILE_ACCESS, line, column);
        return ES_ERROR;
    }
    LRObject *found = LRdefaultstack;
    uint32_t cardId;
    LRExecStatus stat = ES_NORMAL;
    if (target != nullptr) {
        LRsuppresserrors++;
        stat = target->getObject(ctxt, found, cardId, false);
        LRsuppresserrors--;
    }
    if (stat != ES_NORMAL || found == nullptr) {
        LRexecerrors->addAt(E_SAVE_NO_SUCH_OBJECT, line, column);
        return ES_ERROR;
    }
    if (found->getType() != CT_STACK) {
        LRexecerrors->addAt(E_SAVE_NOT_A_STACK, line, column);
        return ES_ERROR;
    }
    std::string path;
    if (fileName != nullptr) {
        if (!LRChunk::evalText(fileName, ctxt)) {
            LRexecerrors->addAt(E_SAVE_FILE_NAME, line, column);
            return ES_ERROR;
        }
        path.assign(ctxt.text.view());
    }
    static_cast<LRStack *>(found)->requestSave(LRStringRef(path.data(), uint32_t(path.size())));
    return ES_NORMAL;
}

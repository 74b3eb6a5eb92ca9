#include "commands/LREditDefine.h"

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "objects/LRObject.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"

LREdit::~LREdit()
{
    delete object;
}

// "edit" ["the"] property "of" object
LRParseStatus LREdit::parse(LRScanner &sp)
{
    setPosition(sp);
    sp.skipToken(KT_MAIN, TT_THE, 0);
    LRCharClass cls;
    const LRKeyword *kw;
    if (sp.next(cls) != PS_NORMAL || sp.lookup(KT_MAIN, kw) != PS_NORMAL || kw->type != TT_PROPERTY)
        return fail(E_EDIT_NO_PROPERTY, sp);
    if (sp.skipToken(KT_MAIN, TT_OF, PT_OF) != PS_NORMAL)
        return fail(E_EDIT_NO_OF, sp);
    object = new LRChunk(false);
    if (object->parse(sp, false) != PS_NORMAL)
        return fail(E_EDIT_BAD_OBJECT, sp);
    return PS_NORMAL;
}

// "editScript" goes to the object's card with its long id; the script
// editor of the development environment answers it. Without one nothing
// takes the message, and the result says so.
LRExecStatus LREdit::exec(LRExecContext &ctxt)
{
    LRObject *found = object->getObjectQuietly(ctxt);
    if (found == nullptr)
        return fail(E_EDIT_NO_OBJECT);
    LRresult->clear(false);
    if (!found->editScript())
        LRresult->setText(LRStringRef("no script editor"));
    return ES_NORMAL;
}

LRDefine::~LRDefine()
{
    delete object;
}

// "define" | "undefine" word ["of"] object, the word not a keyword.
LRParseStatus LRDefine::parse(LRScanner &sp)
{
    setPosition(sp);
    LRCharClass cls;
    const LRKeyword *kw;
    if (sp.next(cls) != PS_NORMAL || cls != CC_WORD || sp.lookup(KT_MAIN, kw) == PS_NORMAL)
        return fail(E_DEFINE_BAD_NAME, sp);
    sp.skipToken(KT_MAIN, TT_OF, PT_OF);
    object = new LRChunk(false);
    if (object->parse(sp, false) != PS_NORMAL)
        return fail(E_DEFINE_BAD_OBJECT, sp);
    return PS_NORMAL;
}

LRExecStatus LRDefine::exec(LRExecContext &)
{
    return ES_NORMAL;
}

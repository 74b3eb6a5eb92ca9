#include "objects/LRProperty.h"

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"

LRParseStatus LRProperty::parse(LRScanner &sp, bool)
{
    setPosition(sp);
    LRCharClass cls;
    const LRKeyword *kw;
    if (sp.next(cls) != PS_NORMAL || sp.lookup(KT_MAIN, kw) != PS_NORMAL || kw->type != TT_PROPERTY)
        return PS_ERROR;
    which = kw->which;
    // Object properties ("of" and an object) need chunk expressions.
    if (sp.skipToken(KT_MAIN, TT_OF, 0) == PS_NORMAL)
        return PS_ERROR;
    return PS_NORMAL;
}

LRExecStatus LRProperty::eval(LRExecContext &)
{
    // Reading properties is not built yet.
    LRexecerrors->addAt(348, line, column);
    return ES_ERROR;
}

LRExecStatus LRProperty::set(LRExecContext &)
{
    // Setting properties is not built yet.
    LRexecerrors->addAt(361, line, column);
    return ES_ERROR;
}

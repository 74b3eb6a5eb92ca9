#include "commands/LRSet.h"

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "objects/LRProperty.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"

LRSet::~LRSet()
{
    delete target;
    delete value;
}

LRParseStatus LRSet::parse(LRScanner &sp)
{
    setPosition(sp);
    if (sp.skipToken(KT_MAIN, TT_THE, 0) == PS_ERROR) {
        return parseFailure(LRErrorCode(374), sp);
    }
    target = new LRProperty;
    if (target->parse(sp, true) != PS_NORMAL) {
        return parseFailure(LRErrorCode(373), sp);
    }
    // "to", or "relative" and "rel", which share its class.
    if (sp.skipToken(KT_MAIN, TT_TO, 0) != PS_NORMAL) {
        return parseFailure(LRErrorCode(375), sp);
    }
    if (sp.parseExpression(false, true, value) != PS_NORMAL) {
        return parseFailure(LRErrorCode(372), sp);
    }
    return PS_NORMAL;
}

LRExecStatus LRSet::exec(LRExecContext &ctxt)
{
    if (value->eval(ctxt) != ES_NORMAL) {
        return execFailure(LRErrorCode(534), line, column);
    }
    ctxt.grabText();
    LRresult->clear(false);
    if (target->set(ctxt) != ES_NORMAL) {
        return execFailure(LRErrorCode(535), line, column, ctxt.format == VF_ARRAY ? LRStringRef() : ctxt.text);
    }
    return ES_NORMAL;
}

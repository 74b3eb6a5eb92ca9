#include "commands/LRGet.h"

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRScanner.h"
#include "script/LRVariableRef.h"

LRGet::~LRGet()
{
    delete value;
    delete it;
}

LRParseStatus LRGet::parse(LRScanner &sp)
{
    setPosition(sp);
    if (sp.parseExpression(false, true, value) != PS_NORMAL) {
        LRparseerrors->addAtToken(LRErrorCode(147), sp);
        return PS_ERROR;
    }
    return getItVariable(sp, it);
}

LRExecStatus LRGet::exec(LRExecContext &ctxt)
{
    if (value->eval(ctxt) != ES_NORMAL) {
        LRexecerrors->addAt(LRErrorCode(223), line, column);
        return ES_ERROR;
    }
    if (it->set(ctxt, false) != ES_NORMAL) {
        if (ctxt.format == VF_NUMBER)
            ctxt.numberToText();
        LRexecerrors->add(LRErrorCode(224), line, column, ctxt.format == VF_ARRAY ? LRStringRef() : ctxt.text);
        return ES_ERROR;
    }
    return ES_NORMAL;
}

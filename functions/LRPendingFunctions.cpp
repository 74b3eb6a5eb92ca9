#include "functions/LRPendingFunctions.h"

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "objects/LRPropertyList.h"
#include "script/LRChunk.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"

LRSelectedbuttonFunction::~LRSelectedbuttonFunction()
{
    delete family;
    delete object;
}

LRParseStatus LRSelectedbuttonFunction::parse(LRScanner &sp, bool)
{
    setPosition(sp);
    if (!expectToken(sp, TT_OF, E_ARG_NO_OF))
        return PS_ERROR;
    if (sp.skipToken(KT_SHOW, TT_PLAIN, 3) == PS_NORMAL)
        background = true;
    else
        sp.skipToken(KT_SHOW, TT_PLAIN, 5);
    if (sp.skipToken(KT_MAIN, TT_PROPERTY, P_FAMILY) != PS_NORMAL) {
        return parseFailure(E_SELECTEDBUTTON_NO_FAMILY, sp);
    }
    if (sp.parseExpression(true, false, family) != PS_NORMAL) {
        return parseFailure(E_ARG_BAD_TERM, sp);
    }
    if (sp.skipToken(KT_MAIN, TT_OF, 0) == PS_NORMAL && !readChunk(sp, object, E_SELECTEDBUTTON_OBJECT))
        return PS_ERROR;
    return PS_NORMAL;
}

LRParseStatus LRTargetFunction::parse(LRScanner &sp, bool the)
{
    setPosition(sp);
    if (the)
        return PS_NORMAL;
    if (sp.skipToken(KT_MAIN, TT_LPAREN, 0) != PS_NORMAL) {
        contents = 1;
        return PS_NORMAL;
    }
    return expectToken(sp, TT_RPAREN, E_ARG_NO_RPAREN) ? PS_NORMAL : PS_ERROR;
}

LRWithinFunction::~LRWithinFunction()
{
    delete object;
    delete point;
}

LRParseStatus LRWithinFunction::parse(LRScanner &sp, bool)
{
    setPosition(sp);
    if (!expectToken(sp, TT_LPAREN, E_ARG_NO_LPAREN) || !readChunk(sp, object, E_WITHIN_BAD_OBJECT))
        return PS_ERROR;
    if (!skipComma(sp) || sp.parseExpression(true, false, point) != PS_NORMAL) {
        return parseFailure(E_WITHIN_BAD_POINT, sp);
    }
    return expectToken(sp, TT_RPAREN, E_ARG_NO_RPAREN) ? PS_NORMAL : PS_ERROR;
}


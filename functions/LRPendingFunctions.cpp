#include "functions/LRPendingFunctions.h"

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "script/LRChunk.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"

static bool expectToken(LRScanner &sp, LRTokenType type, int code)
{
    if (sp.skipToken(KT_MAIN, type, 0) == PS_NORMAL)
        return true;
    LRparseerrors->addAtToken(code, sp);
    return false;
}

LRFlusheventsFunction::~LRFlusheventsFunction()
{
    delete events;
}

LRParseStatus LRFlusheventsFunction::parse(LRScanner &sp, bool the)
{
    setPosition(sp);
    if (the || sp.parseExpression(false, true, events) != PS_NORMAL) {
        LRparseerrors->addAtToken(135, sp);
        return PS_ERROR;
    }
    return PS_NORMAL;
}

LRIntersectFunction::~LRIntersectFunction()
{
    delete first;
    delete second;
}

LRParseStatus LRIntersectFunction::parse(LRScanner &sp, bool)
{
    setPosition(sp);
    if (!expectToken(sp, TT_LPAREN, 124) || !readChunk(sp, first, 202))
        return PS_ERROR;
    if (!skipComma(sp)) {
        LRparseerrors->addAtToken(202, sp);
        return PS_ERROR;
    }
    if (!readChunk(sp, second, 202) || !expectToken(sp, TT_RPAREN, 125))
        return PS_ERROR;
    return PS_NORMAL;
}

LRParseStatus LRMeFunction::parse(LRScanner &sp, bool the)
{
    setPosition(sp);
    if (the) {
        LRparseerrors->addAtToken(242, sp);
        return PS_ERROR;
    }
    return PS_NORMAL;
}

LRSelectedbuttonFunction::~LRSelectedbuttonFunction()
{
    delete family;
    delete object;
}

LRParseStatus LRSelectedbuttonFunction::parse(LRScanner &sp, bool)
{
    setPosition(sp);
    if (!expectToken(sp, TT_OF, 123))
        return PS_ERROR;
    if (sp.skipToken(KT_SHOW, TT_PLAIN, 3) == PS_NORMAL)
        background = true;
    else
        sp.skipToken(KT_SHOW, TT_PLAIN, 5);
    if (sp.skipToken(KT_MAIN, TT_PROPERTY, 414) != PS_NORMAL) {
        LRparseerrors->addAtToken(367, sp);
        return PS_ERROR;
    }
    if (sp.parseExpression(true, false, family) != PS_NORMAL) {
        LRparseerrors->addAtToken(122, sp);
        return PS_ERROR;
    }
    if (sp.skipToken(KT_MAIN, TT_OF, 0) == PS_NORMAL && !readChunk(sp, object, 368))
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
    return expectToken(sp, TT_RPAREN, 125) ? PS_NORMAL : PS_ERROR;
}

LRWithinFunction::~LRWithinFunction()
{
    delete object;
    delete point;
}

LRParseStatus LRWithinFunction::parse(LRScanner &sp, bool)
{
    setPosition(sp);
    if (!expectToken(sp, TT_LPAREN, 124) || !readChunk(sp, object, 451))
        return PS_ERROR;
    if (!skipComma(sp) || sp.parseExpression(true, false, point) != PS_NORMAL) {
        LRparseerrors->addAtToken(452, sp);
        return PS_ERROR;
    }
    return expectToken(sp, TT_RPAREN, 125) ? PS_NORMAL : PS_ERROR;
}


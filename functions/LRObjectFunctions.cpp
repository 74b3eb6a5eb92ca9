/*
 * Answers script questions about objects and the display by writing one value into the execution
 * context. The object functions find their target through a chunk, the running context or a global
 * such as the focused stack, then reduce it to a truth value or one property. The screen functions
 * query LRdisplay at evaluation, and composed answers are formatted in a local buffer and handed
 * to setText. The intersect function must be parsed first, since its eval uses both chunks without
 * testing them.
 */
#include "functions/LRObjectFunctions.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRNumbers.h"
#include "core/LRRect.h"
#include "display/LRDisplay.h"
#include "script/LRChunk.h"
#include "objects/LRObject.h"
#include "script/LRExecContext.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "objects/LRDispatch.h"
#include "script/LRPropertyList.h"
#include "controls/LRControl.h"
#include "stacks/LRCard.h"
#include "stacks/LROpenStackList.h"
#include "stacks/LRStack.h"

LRExecStatus LRExistenceFunction::eval(LRExecContext &ctxt)
{
    setTruth(ctxt, chunk->getObjectQuietly(ctxt) != nullptr);
    return ES_NORMAL;
}

LRParseStatus LRMeFunction::parse(LRScanner &sp, bool the)
{
    setPosition(sp);
    if (the)
        return parseFailure(E_ME_ARGS, sp);
    return PS_NORMAL;
}

LRExecStatus LRMeFunction::eval(LRExecContext &ctxt)
{
    LRObject *me = ctxt.object;
    bool text = me != nullptr && (me->getType() == CT_FIELD || me->getType() == CT_BUTTON);
    setObjectProperty(ctxt, me, text ? P_TEXT : P_NAME);
    return ES_NORMAL;
}

LRExecStatus LRFocusedobjectFunction::eval(LRExecContext &ctxt)
{
    // A null at one level is passed on to the next, so a missing stack or card skips the lookup
    // below it.
    LRCard *card = LRfocusedstack != nullptr ? LRfocusedstack->getCurrentCard() : nullptr;
    LRControl *control = card != nullptr ? card->getKeyboardFocusedControl() : nullptr;
    // The cast gives both branches a common pointer type, as a control and a card pointer do not
    // convert to each other. With no card either, null goes to setObjectProperty.
    setObjectProperty(ctxt, control != nullptr ? static_cast<LRObject *>(control) : card, P_LONG_ID);
    return ES_NORMAL;
}

LRExecStatus LRMenubuttonFunction::eval(LRExecContext &ctxt)
{
    setObjectProperty(ctxt, LRmenuobject, P_NAME);
    return ES_NORMAL;
}

LRExecStatus LRMainstacksFunction::eval(LRExecContext &ctxt)
{
    LRdispatcher->listMainStacks(ctxt);
    return ES_NORMAL;
}

LRExecStatus LROpenstacksFunction::eval(LRExecContext &ctxt)
{
    LRstacks->listProperty(ctxt, P_SHORT_NAME);
    return ES_NORMAL;
}

LRExecStatus LRMenusFunction::eval(LRExecContext &ctxt)
{
    ctxt.clear();
    return ES_NORMAL;
}

static void setText(LRExecContext &ctxt, const char *text, int length)
{
    ctxt.clear();
    // snprintf returns a negative count on failure, and without the clamp a length of -1 would
    // become 4294967295.
    ctxt.copyText(text, uint32_t(length > 0 ? length : 0));
}

LRExecStatus LRScreendepthFunction::eval(LRExecContext &ctxt)
{
    ctxt.setUInt(LRdisplay->getDepth());
    return ES_NORMAL;
}

LRExecStatus LRScreencolorsFunction::eval(LRExecContext &ctxt)
{
    // 2 to the power of the depth: 4294967296 for 32 bits.
    char text[32];
    // A double holds the power exactly where a 32-bit shift would overflow at depth 32; depth 24
    // prints as 16777216.
    setText(ctxt, text, snprintf(text, sizeof text, "%.0f", std::ldexp(1.0, LRdisplay->getDepth())));
    return ES_NORMAL;
}

LRExecStatus LRScreenrectFunction::eval(LRExecContext &ctxt)
{
    char text[32];
    setText(ctxt, text, snprintf(text, sizeof text, "0,0,%d,%d", LRdisplay->getWidth(), LRdisplay->getHeight()));
    return ES_NORMAL;
}

LRExecStatus LRScreenlocFunction::eval(LRExecContext &ctxt)
{
    char text[32];
    // Integer division drops a half pixel: a 1367 by 769 display gives "683,384".
    setText(ctxt, text,
            snprintf(text, sizeof text, "%d,%d", LRdisplay->getWidth() / 2, LRdisplay->getHeight() / 2));
    return ES_NORMAL;
}

LRExecStatus LRScreennameFunction::eval(LRExecContext &ctxt)
{
    const char *name = LRdisplay->getDisplayName();
    setText(ctxt, name, int(strlen(name)));
    return ES_NORMAL;
}

LRExecStatus LRScreenvendorFunction::eval(LRExecContext &ctxt)
{
    LRdisplay->getVendorString(ctxt);
    return ES_NORMAL;
}

LRExecStatus LRScreentypeFunction::eval(LRExecContext &ctxt)
{
    static const char *const kClasses[] = {"StaticGray",  "GrayScale", "StaticColor",
                                           "PseudoColor", "TrueColor", "DirectColor"};
    // The class number indexes kClasses directly, so the order of the names and the limit of 6
    // must change together; 4 gives "TrueColor".
    uint16_t visual = LRdisplay->getVisualClass();
    // Another class leaves the value as it was.
    if (visual < 6)
        setText(ctxt, kClasses[visual], int(strlen(kClasses[visual])));
    return ES_NORMAL;
}

LRIntersectFunction::~LRIntersectFunction()
{
    delete first;
    delete second;
}

LRParseStatus LRIntersectFunction::parse(LRScanner &sp, bool)
{
    setPosition(sp);
    if (!expectToken(sp, TT_LPAREN, E_ARG_NO_LPAREN) || !readChunk(sp, first, E_INTERSECT_ARGS))
        return PS_ERROR;
    // skipComma takes no error code, so a missing comma is reported here, while expectToken and
    // readChunk are given theirs.
    if (!skipComma(sp)) {
        return parseFailure(E_INTERSECT_ARGS, sp);
    }
    if (!readChunk(sp, second, E_INTERSECT_ARGS) || !expectToken(sp, TT_RPAREN, E_ARG_NO_RPAREN))
        return PS_ERROR;
    return PS_NORMAL;
}

LRExecStatus LRIntersectFunction::eval(LRExecContext &ctxt)
{
    LRObject *a = first->getObjectQuietly(ctxt);
    LRObject *b = second->getObjectQuietly(ctxt);
    if (a == nullptr || b == nullptr)
        return fail(E_INTERSECT_NO_OBJECT);
    LRRect both;
    rectIntersect(both, a->getRect(), b->getRect());
    setTruth(ctxt, both.width != 0 && both.height != 0);
    return ES_NORMAL;
}

LRExecStatus LRLocationFunction::eval(LRExecContext &ctxt)
{
    int16_t x, y;
    // Kept as a flag so that the error below carries the text only when the argument evaluated but
    // is not a point.
    bool evaluated = args[0] != nullptr && args[0]->eval(ctxt) == ES_NORMAL;
    if (evaluated)
        makeText(ctxt);
    if (!evaluated || !stringToPoint(ctxt.text, x, y))
        return fail(failure, evaluated ? ctxt.text : LRStringRef());
    // Without an interface no menu bar takes room in the window.
    LRRect window = LRdefaultstack != nullptr ? LRdefaultstack->getRect() : LRRect{};
    char text[32];
    // With the window at 100,50 and sign 1, the point 10,20 becomes "110,70"; sign -1 turns 110,70
    // back into "10,20".
    setText(ctxt, text, snprintf(text, sizeof text, "%d,%d", x + sign * window.x, y + sign * window.y));
    return ES_NORMAL;
}

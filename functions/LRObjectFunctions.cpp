#include "functions/LRObjectFunctions.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"

LRExecStatus LRExistenceFunction::eval(LRExecContext &ctxt)
{
    LRObject *found = nullptr;
    uint32_t cardId = 0;
    LRsuppresserrors++;
    LRExecStatus stat = chunk->getObject(ctxt, found, cardId, false);
    LRsuppresserrors--;
    setTruth(ctxt, stat == ES_NORMAL && found != nullptr);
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
    uint16_t visual = LRdisplay->getVisualClass();
    // Another class leaves the value as it was.
    if (visual < 6)
        setText(ctxt, kClasses[visual], int(strlen(kClasses[visual])));
    return ES_NORMAL;
}

#include "objects/LRDispatch.h"
#include "display/LRFont.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/LRCharsetConverter.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRMacRoman.h"
#include "display/LRDisplay.h"
#include "display/mac/LRMacDisplay.h"
#include "objects/LRScriptList.h"
#include "script/LRExecContext.h"
#include "script/LRVariable.h"
#include "stacks/LRStack.h"
#include "system/LRFiles.h"
#include "system/LRStream.h"
#include "system/LRSystem.h"

char LRstandalonemarker[20] = "ZYZYZYZYX";

bool isStandalone()
{
    return LRstandalonemarker[8] != 'X';
}

LRDispatch::LRDispatch()
{
    name = "dispatch";
    flags = 0;
    LRwindowevents = this;
    LRdragtarget = this;
}

LRExecStatus LRDispatch::handle(LRHandlerKind kind, LRStringRef msg, LRParameter *params, bool,
                                bool)
{
    if (recursionLimitReached(mainStacks))
        return ES_ERROR;
    LRExecStatus stat = sendToScriptList(LRbackscripts, kind, msg, params);
    if (LRmessagemessages && stat != ES_PASS && LRtarget != nullptr)
        LRtarget->sendMessageNotice(kind, msg, false);
    return stat;
}

LRDispatch::~LRDispatch()
{
    while (mainStacks != nullptr)
        delete static_cast<LRStack *>(mainStacks->removeFrom(&mainStacks));
    LRFont::freeList(&fonts);
    // The stacks' windows reach the dispatcher while they close; then the
    // window events go back to the engine's dispatcher when another one (a
    // test's) goes.
    if (LRwindowevents == this)
        LRwindowevents = LRdispatcher != this ? LRdispatcher : nullptr;
    if (LRdragtarget == this)
        LRdragtarget = LRdispatcher != this ? LRdispatcher : nullptr;
}

LRFontMetrics *LRDispatch::findFont(const char *name, uint16_t size, uint16_t style)
{
    return LRFont::find(&fonts, name, size, style);
}

// The display's standard colours as pixels of a direct-colour screen
// (0x00RRGGBB), the only kind of screen so far.
static const uint32_t kBlackPixel = 0x000000;
static const uint32_t kWhitePixel = 0xFFFFFF;
static const uint32_t kBackgroundPixel = 0xDCDCDC;

LRExecStatus LRDispatch::getProperty(uint32_t, int which, LRExecContext &ctxt, LRStringRef, bool)
{
    const char *text = nullptr;
    switch (which) {
    case P_FORE_PIXEL: case P_HILITE_PIXEL: case P_BORDER_PIXEL: case P_BOTTOM_PIXEL:
    case P_SHADOW_PIXEL: case P_FOCUS_PIXEL:
        ctxt.setUInt(kBlackPixel & 0xFFFFFF);
        return ES_NORMAL;
    case P_BACK_PIXEL:
        ctxt.setUInt(kBackgroundPixel & 0xFFFFFF);
        return ES_NORMAL;
    case P_TOP_PIXEL:
        ctxt.setUInt(kWhitePixel & 0xFFFFFF);
        return ES_NORMAL;
    case P_BACK_COLOR: case P_HILITE_COLOR:
        text = "white";
        break;
    case P_FORE_COLOR: case P_BORDER_COLOR: case P_TOP_COLOR: case P_BOTTOM_COLOR:
    case P_SHADOW_COLOR: case P_FOCUS_COLOR:
        text = "black";
        break;
    case P_TEXT_ALIGN:
        text = "left";
        break;
    case P_TEXT_FONT:
        text = "helvetica";
        break;
    case P_TEXT_HEIGHT:
        ctxt.setUInt(18);
        return ES_NORMAL;
    case P_TEXT_SIZE:
        ctxt.setUInt(14);
        return ES_NORMAL;
    case P_TEXT_STYLE:
        text = "plain";
        break;
    default:
        if (which >= P_FORE_PATTERN && which <= P_FOCUS_PATTERN) {
            ctxt.clear();
            return ES_NORMAL;
        }
        return execFailure(E_PROP_NOT_ANSWERED, 0, 0);
    }
    ctxt.copyText(text, uint32_t(strlen(text)));
    return ES_NORMAL;
}

LRExecStatus LRDispatch::setProperty(uint32_t, int, LRExecContext &, LRStringRef, LRStringRef, bool)
{
    return ES_NORMAL;
}

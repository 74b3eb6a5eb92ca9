/*
 * Answers script functions that evaluate text as an expression, run a shell command, query a URL's
 * status or report engine and system state. Each eval leaves its answer in the LRExecContext it is
 * given. Where there is an argument, the same context first carries its evaluated text, so text
 * needed later is copied out before another call reuses the context. The state functions take no
 * argument and read globals, errno, the system or the display at the moment of the call.
 */
#include "functions/LREvaluationFunctions.h"

#include <cerrno>

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "media/LRAudioClip.h"
#include "script/LRPropertyList.h"
#include "objects/LRObject.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"
#include "script/LRHandler.h"
#include "script/LRKeywords.h"
#include "script/LRParameter.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"
#include "system/LRProcess.h"
#include "system/LRSystem.h"

LRValueFunction::~LRValueFunction()
{
    // Both stay null until parse fills them, so destroying a function whose parse stopped early is
    // harmless.
    delete expression;
    delete object;
}

LRParseStatus LRValueFunction::parse(LRScanner &sp, bool the)
{
    setPosition(sp);
    // Kept for eval, which hands the text to this handler when no object was named.
    handler = sp.getHandler();
    if (the) {
        if (parseOneArgument(sp, expression, true) != PS_NORMAL) {
            LRparseerrors->addAtToken(E_VALUE_BAD_EXPR, sp);
            return PS_ERROR;
        }
        return PS_NORMAL;
    }
    if (!expectToken(sp, TT_LPAREN, E_ARG_NO_LPAREN))
        return PS_ERROR;
    if (sp.parseExpression(false, false, expression) != PS_NORMAL) {
        LRparseerrors->addAtToken(E_VALUE_BAD_EXPR, sp);
        return PS_ERROR;
    }
    // The object is optional: without a comma it stays null, but once a comma is read a chunk must
    // follow or the parse fails.
    if (skipComma(sp) && !readChunk(sp, object, E_VALUE_BAD_OBJECT))
        return PS_ERROR;
    return expectToken(sp, TT_RPAREN, E_ARG_NO_RPAREN) ? PS_NORMAL : PS_ERROR;
}

LRExecStatus LRValueFunction::eval(LRExecContext &ctxt)
{
    if (!evalOperand(expression, ctxt, E_VALUE_ARGUMENT))
        return ES_ERROR;
    makeText(ctxt);
    // Empty text is answered as it stands, without reaching either evaluator.
    if (ctxt.text.length == 0)
        return ES_NORMAL;
    // Copied out because evaluation puts its answer into ctxt, while the error reports below still
    // quote the source text.
    std::string text(ctxt.text.view());
    if (object == nullptr) {
        if (handler == nullptr || handler->evalExpression(ctxt) != ES_NORMAL)
            return fail(E_VALUE_CANT_EVALUATE, LRStringRef(text));
        return ES_NORMAL;
    }
    LRObject *found = nullptr;
    uint32_t cardId = 0;
    // The object is resolved in a second context, which keeps the lookup's own values out of ctxt.
    LRExecContext lookup(ctxt);
    if (object->getObject(lookup, found, cardId, false) != ES_NORMAL || found == nullptr)
        return fail(E_VALUE_OBJECT);
    // The text is evaluated as the object's own: its script and the
    // message path from it.
    LRObject *running = ctxt.object;
    ctxt.object = found;
    bool ok = found->evaluate(LRStringRef(text), ctxt);
    // Restored before ok is tested, so a failed evaluation also leaves the caller's object in
    // place.
    ctxt.object = running;
    if (!ok)
        return fail(E_VALUE_CANT_EVALUATE, LRStringRef(text));
    return ES_NORMAL;
}

LRExecStatus LRShellFunction::eval(LRExecContext &ctxt)
{
    // Tested before the argument is evaluated, so a refused call has no side effects from its
    // operand.
    if (LRsecuremode)
        return fail(E_SHELL_SECURE);
    if (!evalOperand(args[0], ctxt, E_SHELL_ARGUMENT))
        return ES_ERROR;
    makeText(ctxt);
    if (runShellCommand(ctxt) != 0)
        return fail(E_SHELL_CANT_RUN);
    return ES_NORMAL;
}

LRExecStatus LRUrlstatusFunction::eval(LRExecContext &ctxt)
{
    if (!evalOperand(args[0], ctxt, E_URLSTATUS_ARGUMENT))
        return ES_ERROR;
    makeText(ctxt);
    // param refers to this local string, which therefore has to outlive the message call.
    std::string url(ctxt.text.view());
    // Sent as a script sends it, so that the handler's result stays.
    if (ctxt.object != nullptr) {
        LRParameter param;
        param.setText(LRStringRef(url));
        ctxt.object->message(LRStringRef("getURLStatus"), &param, true, true);
    }
    // The answer is whatever the result holds after the message; with no current object no message
    // is sent and the result is read as it is.
    LRresult->fetch(ctxt, false);
    ctxt.grabText();
    return ES_NORMAL;
}

LRExecStatus LRVersionFunction::eval(LRExecContext &ctxt)
{
    setConstant(ctxt, LRStringRef("2.6.2"));
    return ES_NORMAL;
}

LRExecStatus LRWaitdepthFunction::eval(LRExecContext &ctxt)
{
    ctxt.setUInt(LRwaitdepth);
    return ES_NORMAL;
}

LRExecStatus LRStackspaceFunction::eval(LRExecContext &ctxt)
{
    setConstant(ctxt, LRStringRef("1000000"));
    return ES_NORMAL;
}

LRExecStatus LRSyserrorFunction::eval(LRExecContext &ctxt)
{
    // errno keeps the code of an earlier failed library call, so any call placed before this line
    // could change the answer.
    ctxt.setInt(errno);
    return ES_NORMAL;
}

LRExecStatus LRSystemversionFunction::eval(LRExecContext &ctxt)
{
    std::string version = getSystemVersion();
    ctxt.copyText(version.data(), uint32_t(version.size()));
    return ES_NORMAL;
}

LRExecStatus LRShiftkeyFunction::eval(LRExecContext &ctxt)
{
    // Without a display the key counts as up.
    bool down = LRdisplay != nullptr && (LRdisplay->queryModifiers() & 1);
    setConstant(ctxt, LRStringRef(down ? "down" : "up"));
    return ES_NORMAL;
}

// The name of the audio clip being played, or "done".
LRExecStatus LRSoundFunction::eval(LRExecContext &ctxt)
{
    // Comes before LRplayingclip is read, so that a change it makes to the playing clip shows in
    // this same answer.
    checkSoundDone();
    if (LRplayingclip == nullptr) {
        setConstant(ctxt, LRStringRef("done"));
        return ES_NORMAL;
    }
    return LRplayingclip->getProperty(0, P_NAME, ctxt, LRStringRef(), false);
}

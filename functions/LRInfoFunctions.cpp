/*
 * Answers script functions that ask about the engine, the machine, its fonts, sockets, memory and
 * players. An eval method evaluates its operands, if it has them, into the execution context, then
 * leaves the answer in that same context and returns ES_NORMAL, or ES_ERROR or a fail() code.
 * Because operands and answer share one context, text from an operand is copied to a local string
 * before the context is used again. The four host and socket lookups share LRHostFunction::eval
 * and differ in their answer() override.
 */
#include "functions/LRInfoFunctions.h"

#include <cstring>
#include <string>

#include "core/LRCharsets.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "display/LRFont.h"
#include "media/LRPlayer.h"
#include "objects/LRDispatch.h"
#include "objects/LRObject.h"
#include "platform/MediaPlayer.h"
#include "script/LRExecContext.h"
#include "script/LRParameter.h"
#include "script/LRVariable.h"
#include "system/LRAppleEvents.h"
#include "system/LRSerial.h"
#include "system/LRSocket.h"
#include "system/LRStreamTables.h"
#include "system/LRSystem.h"
#include "system/LRSystemInfo.h"
#include <cmath>

namespace {

// The build this engine reports to scripts.
constexpr int kBuildNumber = 73;

// Drops whatever an operand left in the context before storing the text. The length is passed
// along, so a zero byte inside the text does not end it.
void answerText(LRExecContext &ctxt, const std::string &text)
{
    ctxt.clear();
    ctxt.copyText(text.data(), uint32_t(text.size()));
}

// Clears first, then sets value and format together: the number field counts as the context's
// value once the format says VF_NUMBER.
void answerNumber(LRExecContext &ctxt, double value)
{
    ctxt.clear();
    ctxt.number = value;
    ctxt.format = VF_NUMBER;
}

// A stack appended to the engine file marks it: the marker's eighth
// character is then no longer "X".
bool runsAsStandalone()
{
    return LRstandalonemarker[7] != 'X';
}

} // namespace

LRExecStatus LRColornamesFunction::eval(LRExecContext &ctxt)
{
    LRDisplay::getColorNames(ctxt);
    return ES_NORMAL;
}

LRExecStatus LRFontnamesFunction::eval(LRExecContext &ctxt)
{
    // The argument may be absent (null). When present its value is overwritten by the list, but an
    // error while evaluating it still fails the call.
    if (args[0] != nullptr && !evalOperand(args[0], ctxt, E_FONTNAMES_ARG))
        return ES_ERROR;
    getFontNames(ctxt);
    return ES_NORMAL;
}

LRExecStatus LRFontsizesFunction::eval(LRExecContext &ctxt)
{
    if (!evalOperand(args[0], ctxt, E_FONTSIZES_ARG))
        return ES_ERROR;
    makeText(ctxt);
    // The name is copied because getFontSizes receives the same context for its answer, and a view
    // into the context's text could change under it.
    std::string font(ctxt.text.view());
    getFontSizes(LRStringRef(font), ctxt);
    return ES_NORMAL;
}

LRExecStatus LRFontstylesFunction::eval(LRExecContext &ctxt)
{
    if (!evalOperand(args[0], ctxt, E_FONTSTYLES_FONT))
        return ES_ERROR;
    makeText(ctxt);
    // The copy must be made before args[1] is evaluated, since that evaluation reuses the context
    // that holds the font name.
    std::string font(ctxt.text.view());
    int16_t size;
    // A second operand that evaluates but does not convert to a 16-bit integer fails with the same
    // code as one that cannot be evaluated.
    if (!evalOperand(args[1], ctxt, E_FONTSTYLES_SIZE) ||
        !ctxt.getShort(size, line, column, E_FONTSTYLES_SIZE))
        return ES_ERROR;
    getFontStyles(LRStringRef(font), ctxt);
    return ES_NORMAL;
}

LRExecStatus LRDrivernamesFunction::eval(LRExecContext &ctxt)
{
    // The mode is tested before the argument is evaluated, so in secure mode the argument's side
    // effects do not happen either.
    if (LRsecuremode)
        return fail(E_SECURE_MODE);
    if (args[0] != nullptr && !evalOperand(args[0], ctxt, E_DRIVERNAMES_ARG))
        return ES_ERROR;
    std::string list = listSerialPorts();
    ctxt.copyText(list.data(), uint32_t(list.size()));
    return ES_NORMAL;
}

LRExecStatus LRAlternatelanguagesFunction::eval(LRExecContext &ctxt)
{
    listAlternateLanguages(ctxt);
    return ES_NORMAL;
}

LRExecStatus LRMachineFunction::eval(LRExecContext &ctxt)
{
    answerText(ctxt, getMachineName());
    return ES_NORMAL;
}

LRExecStatus LRPlatformFunction::eval(LRExecContext &ctxt)
{
    ctxt.copyText("Linux", 5);
    return ES_NORMAL;
}

LRExecStatus LRProcessidFunction::eval(LRExecContext &ctxt)
{
    ctxt.setInt(getProcessId());
    return ES_NORMAL;
}

LRExecStatus LRProcessorFunction::eval(LRExecContext &ctxt)
{
    answerText(ctxt, getProcessorName());
    return ES_NORMAL;
}

LRExecStatus LROpensocketsFunction::eval(LRExecContext &ctxt)
{
    // Timeouts are handled with a fresh time before the table is read, so the list shows the
    // sockets as that check leaves them.
    checkSocketTimeouts(updateCurrentTime());
    std::string list;
    for (uint32_t i = 0; i < LRnsockets; i++) {
        // A negative descriptor marks an entry that is not open; it stays out of the list.
        if (LRsockets[i]->descriptor < 0)
            continue;
        // The separator goes in front of each later name, so two sockets a and b give "a",
        // newline, "b" with no newline at the end.
        if (!list.empty())
            list += '\n';
        list += LRsockets[i]->name;
    }
    ctxt.clear();
    ctxt.copyText(list.data(), uint32_t(list.size()));
    return ES_NORMAL;
}

LRExecStatus LRHostnameFunction::eval(LRExecContext &ctxt)
{
    std::string name = getHostName();
    ctxt.clear();
    ctxt.copyText(name.data(), uint32_t(name.size()));
    return ES_NORMAL;
}

// Runs the steps common to the lookups: evaluate the one operand, reporting the subclass's own
// failure code, turn it into text, cut it at a zero byte, and let the virtual answer() supply the
// reply. An argument of "abc", a zero byte and "def" is looked up as "abc".
LRExecStatus LRHostFunction::eval(LRExecContext &ctxt)
{
    if (!evalOperand(args[0], ctxt, failure))
        return ES_ERROR;
    makeText(ctxt);
    std::string argument(ctxt.text.view());
    // A name ends at its first zero byte.
    argument.resize(strnlen(argument.c_str(), argument.size()));
    // Cleared before answer() runs, so an old result does not linger and anything the lookup puts
    // there is kept.
    LRresult->clear(false);
    std::string value = answer(argument);
    ctxt.clear();
    ctxt.copyText(value.data(), uint32_t(value.size()));
    return ES_NORMAL;
}

// Gives null when no socket has the name; index is used only after findSocket reports success. The
// pointer refers to an entry of the shared socket table, so callers use it at once and do not keep
// it.
static const LRSocket *openSocketNamed(const std::string &name)
{
    uint32_t index;
    return findSocket(name, index) ? LRsockets[index] : nullptr;
}

std::string LRHostaddressFunction::answer(const std::string &argument)
{
    // An unknown name is not a script error: the call succeeds and the explanatory text is its
    // answer.
    const LRSocket *s = openSocketNamed(argument);
    return s != nullptr ? getSocketLocalAddress(*s) : "not an open socket";
}

std::string LRPeeraddressFunction::answer(const std::string &argument)
{
    const LRSocket *s = openSocketNamed(argument);
    return s != nullptr ? getSocketPeerAddress(*s) : "not an open socket";
}

std::string LRHostnametoaddressFunction::answer(const std::string &argument)
{
    return hostNameToAddress(argument);
}

std::string LRHostaddresstonameFunction::answer(const std::string &argument)
{
    return hostAddressToName(argument);
}

LRExecStatus LRBuildnumberFunction::eval(LRExecContext &ctxt)
{
    ctxt.setInt(kBuildNumber);
    return ES_NORMAL;
}

// This engine is never the development environment: it has no authoring
// tools of its own.
LRExecStatus LREnvironmentFunction::eval(LRExecContext &ctxt)
{
    // The order of the tests decides when several hold: a standalone started without a user
    // interface answers "command line", and one in secure mode answers "helper application".
    const char *name = LRnoui ? "command line"
                       : LRsecuremode ? "helper application"
                       : runsAsStandalone() ? "standalone application"
                                            : "player";
    setConstant(ctxt, LRStringRef(name));
    return ES_NORMAL;
}

LRExecStatus LRCachedurlFunction::eval(LRExecContext &ctxt)
{
    // Without a current object no message is sent, and the function answers the result as it
    // already stands.
    if (ctxt.object != nullptr)
        ctxt.object->message(LRStringRef("getCachedURLs"), nullptr, true, true);
    LRresult->fetch(ctxt, false);
    ctxt.grabText();
    return ES_NORMAL;
}

LRExecStatus LRHeapspaceFunction::eval(LRExecContext &ctxt)
{
    answerNumber(ctxt, getFreeMemory());
    return ES_NORMAL;
}

LRExecStatus LRHasmemoryFunction::eval(LRExecContext &ctxt)
{
    double wanted;
    if (!evalOperand(args[0], ctxt, E_HASMEMORY_ARG) ||
        !ctxt.getReal(wanted, line, column, E_HASMEMORY_ARG))
        return ES_ERROR;
    // Bytes are whole and not negative: 1000.5 asks for 1001, and -5 asks for 0.
    wanted = wanted < 0 ? 0 : std::floor(wanted + 0.5);
    setTruth(ctxt, getFreeMemory() >= wanted);
    return ES_NORMAL;
}

LRExecStatus LRDiskspaceFunction::eval(LRExecContext &ctxt)
{
    answerNumber(ctxt, getFreeDiskSpace());
    return ES_NORMAL;
}

LRExecStatus LRDrivesFunction::eval(LRExecContext &ctxt)
{
    // As with the serial ports, secure mode refuses before the argument is evaluated.
    if (LRsecuremode)
        return fail(E_SECURE_MODE);
    if (args[0] != nullptr && !evalOperand(args[0], ctxt, E_DRIVES_ARG))
        return ES_ERROR;
    answerText(ctxt, listVolumes());
    return ES_NORMAL;
}

LRExecStatus LRDnsserversFunction::eval(LRExecContext &ctxt)
{
    answerText(ctxt, getDnsServers());
    return ES_NORMAL;
}

LRExecStatus LRFontlanguageFunction::eval(LRExecContext &ctxt)
{
    if (!evalOperand(args[0], ctxt, E_FONTSIZES_ARG))
        return ES_ERROR;
    makeText(ctxt);
    std::string font(ctxt.text.view());
    // Without a display the character set number falls back to 0, and a number that charsetName
    // has no name for gives empty text, not an error.
    uint16_t charset = LRdisplay != nullptr ? LRdisplay->getFontCharset(font.c_str()) : 0;
    const char *name = charsetName(charset);
    answerText(ctxt, name != nullptr ? name : "");
    return ES_NORMAL;
}

LRExecStatus LRMovieFunction::eval(LRExecContext &ctxt)
{
    // Due messages are dispatched before the players are examined, so a script that calls this in
    // a loop still gets them, and what their handlers start or stop shows in the answer. It also
    // keeps the dispatch outside the loop over the open players. The call fills in nextDue, which
    // is not needed here.
    double now = updateCurrentTime(), nextDue = 0;
    if (LRdisplay != nullptr)
        LRdisplay->dispatchDueMessages(now, nextDue, true);
    std::string list;
    for (const LRPlayer *player : LRPlayer::openPlayers()) {
        if (!player->isPlaying())
            continue;
        if (!list.empty())
            list += '\n';
        list += player->getName();
    }
    answerText(ctxt, list.empty() ? "done" : list);
    return ES_NORMAL;
}

LRExecStatus LRQteffectsFunction::eval(LRExecContext &ctxt)
{
    ctxt.clear();
    return ES_NORMAL;
}

LRExecStatus LRQtversionFunction::eval(LRExecContext &ctxt)
{
    answerText(ctxt, platform::MediaPlayer::engineVersion());
    return ES_NORMAL;
}

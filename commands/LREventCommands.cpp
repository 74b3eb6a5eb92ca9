/*
 * Implements statements that wait, beep, move a control or open a listening port, each split into
 * a parse step that fills its members and an exec step that evaluates them. Numeric operands go
 * through evalReal, which tells a failed evaluation from a value that is no number, so that exec
 * can list the fitting error. Times are turned into seconds by toSeconds before they reach the
 * display. Pauses run inside LRdisplay->wait, and its answer is combined with LRinterrupt to
 * decide whether the statement was aborted. Wait statements also share the depth globals kept by
 * LRmessagestate, which must be set before a pause and restored after it.
 */
#include "commands/LREventCommands.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <strings.h>

#include "commands/LROpenClose.h"
#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRNumbers.h"
#include "core/LRRect.h"
#include "display/LRDisplay.h"
#include "media/LRAudioClip.h"
#include "core/LRMessageState.h"
#include "objects/LRMovingObjects.h"
#include "objects/LRObject.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRFunctionList.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"
#include "system/LRSocket.h"
#include "system/LRSystem.h"

namespace {

constexpr uint16_t kFormFor = 2;
constexpr uint16_t kFormUntil = 5;
constexpr uint16_t kFormWhile = 6;

} // namespace

// Writes out only on success, so a caller may preset a default. Null and a failed evaluation both
// return false with notNumber clear.
bool evalReal(LRExpression *expression, LRExecContext &ctxt, double &out, bool &notNumber)
{
    // Evaluation goes into a copy of the context, which leaves the caller's own value and format
    // as they were.
    LRExecContext value(ctxt);
    notNumber = false;
    if (expression == nullptr || expression->eval(value) != ES_NORMAL)
        return false;
    // Text gets one chance to convert, so "12" in a text value is accepted. Arrays and undefined
    // values are refused before any conversion is tried.
    if (value.format == VF_ARRAY || value.format == VF_UNDEFINED ||
        (value.format == VF_TEXT && !value.textToNumber())) {
        notNumber = true;
        return false;
    }
    out = value.number;
    return true;
}

namespace {

// Gives seconds for the display: 1500 milliseconds and 90 ticks both become 1.5. A unit other than
// these two is taken as seconds already.
double toSeconds(double time, uint16_t unit)
{
    if (unit == F_MILLISEC)
        return time / 1000.0;
    if (unit == F_TICK)
        return time / 60.0;
    return time;
}

// LRinterrupt is tested as well as the wait's own answer, so an interrupt counts even when the
// wait itself reported nothing.
bool aborted(bool waitAnswer)
{
    return waitAnswer || LRinterrupt != 0;
}

} // namespace

LRAccept::~LRAccept()
{
    delete port;
    delete message;
}

LRParseStatus LRAccept::parse(LRScanner &sp)
{
    setPosition(sp);
    parseSocketForm(sp, secure, datagram);
    // Up to three of "connections", "on", "port".
    for (int i = 0; i < 3; i++)
        if (!skipWord(sp, "connections") && !skipWord(sp, "on") && !skipWord(sp, "port"))
            break;
    if (sp.parseExpression(false, true, port) != PS_NORMAL)
        return fail(E_ACCEPT_BAD, sp);
    // Both words are optional, so the message expression may follow the port directly.
    skipWord(sp, "with");
    skipWord(sp, "message");
    if (sp.parseExpression(false, true, message) != PS_NORMAL)
        return fail(E_ACCEPT_BAD, sp);
    return parseVerification(sp, verify);
}

// A port out of range is reported through the result and does not stop the script, while operands
// that cannot be evaluated are execution errors. The result is cleared first so that no text from
// an earlier command remains.
LRExecStatus LRAccept::exec(LRExecContext &ctxt)
{
    LRresult->clear(false);
    // No listening port is opened while file and process access is off,
    // as no socket is.
    if (LRsecuremode) {
        LRexecerrors->addAt(E_OPEN_SECURE, line, column);
        return ES_ERROR;
    }
    double n;
    bool notNumber;
    if (!evalReal(port, ctxt, n, notNumber)) {
        if (notNumber)
            LRexecerrors->addAt(E_NOT_A_NUMBER, line, column);
        return fail(E_ACCEPT_EVAL);
    }
    std::string text;
    if (!evalName(message, ctxt, E_ACCEPT_EVAL, uint16_t(line), uint16_t(column), text))
        return ES_ERROR;
    // Rounds to the nearest whole port and lifts negatives to 0. The range test comes after
    // rounding and before the cast to 16 bits: 65535.4 becomes 65535 and passes, 65535.5 becomes
    // 65536 and is refused instead of wrapping to 0.
    n = n < 0 ? 0 : std::floor(n + 0.5);
    if (n > 65535) {
        LRresult->setText(LRStringRef("not a valid port"));
        return ES_NORMAL;
    }
    // The socket is listed only when one was made; a null return still ends the statement
    // normally.
    LRSocket *s = acceptConnections(uint16_t(n), ctxt.object, &text, datagram != 0, secure != 0);
    if (s != nullptr)
        appendSocket(s);
    return ES_NORMAL;
}

LRWait::~LRWait()
{
    delete expression;
}

LRParseStatus LRWait::parse(LRScanner &sp)
{
    setPosition(sp);
    LRCharClass cls;
    if (sp.next(cls) != PS_NORMAL)
        return fail(E_WAIT_NOTHING, sp);
    const LRKeyword *kw;
    // Without a leading form word the token is put back and form keeps its default, so "wait 2
    // seconds" is read like "wait for 2 seconds".
    if (sp.lookup(KT_REPEAT, kw) == PS_NORMAL)
        form = kw->which;
    else
        sp.backup();
    // Returning here leaves expression null, which is how exec recognises a wait for messages
    // alone.
    if (skipWord(sp, "messages"))
        return PS_NORMAL;
    if (sp.parseExpression(false, true, expression) != PS_NORMAL)
        return fail(E_READ_BAD_TIMEOUT, sp);
    // Only a timed wait has a unit; a condition is followed directly by the optional "with
    // messages".
    if (form == kFormFor)
        unit = parseTimeUnit(sp);
    if (skipWord(sp, "with")) {
        skipWord(sp, "messages");
        withMessages = true;
    }
    return PS_NORMAL;
}

// Polls the condition: it is evaluated before the first pause, so one that already holds ends the
// statement without waiting. Between tests the display waits with a limit of 0.25 seconds.
LRExecStatus LRWait::waitForCondition(LRExecContext &ctxt)
{
    // "until" ends on the text "true" and "while" on "false", in any letter case. Other text, such
    // as an empty value, ends neither form and the polling goes on.
    const char *done = form == kFormUntil ? "true" : "false";
    while (true) {
        checkSoundDone();
        // A fresh copy for each round keeps the last round's value out of the next evaluation.
        LRExecContext value(ctxt);
        if (expression->eval(value) != ES_NORMAL)
            return fail(E_WAIT_EVAL);
        // The comparison below reads the text member, so a numeric value must be given its text
        // first.
        if (value.format == VF_NUMBER)
            value.numberToText();
        if (value.text.length == strlen(done) && strncasecmp(value.text.ptr, done, value.text.length) == 0)
            return ES_NORMAL;
        if (LRExecStatus stat = displayWait(0.25, withMessages, true); stat != ES_NORMAL)
            return stat;
    }
}

LRExecStatus LRWait::exec(LRExecContext &ctxt)
{
    // Must come before the tests of form, since every path below needs an expression.
    if (expression == nullptr)
        return displayWait(LRmaxwait, true, true);
    if (form == kFormUntil || form == kFormWhile)
        return waitForCondition(ctxt);
    if (form != kFormFor)
        return ES_ERROR;
    double time;
    bool notNumber;
    if (!evalReal(expression, ctxt, time, notNumber)) {
        if (!notNumber)
            return fail(E_WAIT_EVAL);
        LRexecerrors->addAt(E_NOT_A_NUMBER, line, column);
        return fail(E_WAIT_NOT_NUMBER);
    }
    return displayWait(toSeconds(time, unit), withMessages, false);
}

// Brackets one display wait with the bookkeeping that ties a nesting failure to this statement.
// The outer depth is saved because a message dispatched during the wait can itself run a wait
// statement.
LRExecStatus LRWait::displayWait(double seconds, bool dispatch, bool anyEvent)
{
    uint16_t outer = LRwaitstatementdepth;
    uint16_t depth = uint16_t(LRwaitdepth + 1);
    LRmessagestate.setWaitStatementDepth(depth);
    bool abort = aborted(LRdisplay->wait(seconds, dispatch, anyEvent));
    LRmessagestate.setWaitStatementDepth(outer);
    // Tested before the abort answer, so a nesting failure is reported as such even if the wait
    // was also aborted. Comparing with this wait's own depth leaves a failure recorded for another
    // depth alone.
    if (LRfailedwaitdepth == depth) {
        LRmessagestate.failWait(0);
        return fail(E_RECURSION_LIMIT);
    }
    return abort ? fail(E_WAIT_ABORTED) : ES_NORMAL;
}

LRBeep::~LRBeep()
{
    delete count;
}

LRParseStatus LRBeep::parse(LRScanner &sp)
{
    setPosition(sp);
    // A count that does not parse is ignored.
    LRlockstate.suppressErrors();
    if (sp.parseExpression(false, true, count) != PS_NORMAL) {
        // The pointer is cleared after the delete, so the destructor does not free it again and
        // exec falls back to one beep.
        delete count;
        count = nullptr;
    }
    // Runs on both outcomes, as the suppression above has to be paired.
    LRlockstate.allowErrors();
    return PS_NORMAL;
}

LRExecStatus LRBeep::exec(LRExecContext &ctxt)
{
    double n = 1;
    bool notNumber;
    if (count != nullptr && !evalReal(count, ctxt, n, notNumber))
        return fail(E_BEEP_COUNT);
    // 2.5 gives three beeps, and zero or a negative count gives none.
    n = n < 0 ? 0 : std::floor(n + 0.5);
    for (double i = 0; i < n; i++) {
        // The half-second pause falls between beeps, not before the first: three beeps take two
        // pauses. An abort ends the beeping early but is no error.
        if (i > 0 && aborted(LRdisplay->wait(0.5, false, false)))
            break;
        LRdisplay->beep();
    }
    return ES_NORMAL;
}

LRMove::~LRMove()
{
    delete object;
    delete from;
    delete destination;
    delete delay;
}

LRParseStatus LRMove::parse(LRScanner &sp)
{
    setPosition(sp);
    object = new LRChunk(false);
    if (object->parse(sp, false) != PS_NORMAL)
        return fail(E_MOVE_BAD_OBJECT, sp);
    if (sp.skipToken(KT_MAIN, TT_FROM, PT_FROM) == PS_NORMAL &&
        sp.parseExpression(false, true, from) != PS_NORMAL)
        return fail(E_MOVE_BAD_FROM, sp);
    LRCharClass cls;
    const LRKeyword *kw;
    // Both accepted words share the token type TT_TO, so which decides whether the destination is
    // a position or an offset.
    if (sp.next(cls) != PS_NORMAL || sp.lookup(KT_MAIN, kw) != PS_NORMAL || kw->type != TT_TO ||
        (kw->which != PT_TO && kw->which != PT_RELATIVE))
        return fail(E_MOVE_NO_TO, sp);
    relative = kw->which == PT_RELATIVE;
    if (sp.parseExpression(false, true, destination) != PS_NORMAL)
        return fail(E_MOVE_BAD_DESTINATION, sp);
    if (parseDelay(sp, delay, unit) != PS_NORMAL)
        return PS_ERROR;
    if (skipWord(sp, "without")) {
        if (skipWord(sp, "messages"))
            messages = false;
        else if (skipWord(sp, "waiting"))
            waiting = false;
        else
            return fail(E_MOVE_BAD_WITHOUT, sp);
    }
    return PS_NORMAL;
}

// Fills path for exec. With "from", both operands must be single points and the path is the line
// between them; otherwise the destination text may hold one point or a list, and empty text leaves
// path empty.
bool LRMove::readPath(LRExecContext &ctxt, LRObject *moved, const std::string &text, std::vector<LRPoint> &path)
{
    if (from != nullptr) {
        int16_t x, y, sx, sy;
        if (!stringToPoint(LRStringRef(text), x, y)) {
            fail(E_MOVE_NOT_POINTS, LRStringRef(text));
            return false;
        }
        std::string start;
        if (!evalName(from, ctxt, E_MOVE_EVAL_FROM, uint16_t(line), uint16_t(column), start))
            return false;
        if (!stringToPoint(LRStringRef(start), sx, sy)) {
            fail(E_MOVE_FROM_NOT_POINT);
            return false;
        }
        path = {LRPoint{sx, sy}, LRPoint{x, y}};
        return true;
    }
    if (text.empty())
        return true;
    if (!textToPoints(path, LRStringRef(text))) {
        fail(E_MOVE_NOT_POINTS, LRStringRef(text));
        return false;
    }
    // A lone point needs a start, taken from the centre of the control. With x 10 and width 100
    // the centre is at x 60, so a relative 20 ends at x 80 and an absolute 20 at x 20.
    if (path.size() == 1) {
        const LRRect &r = moved->getRect();
        LRPoint centre{int16_t(r.x + r.width / 2), int16_t(r.y + r.height / 2)};
        LRPoint end = path[0];
        if (relative)
            end = LRPoint{int16_t(centre.x + end.x), int16_t(centre.y + end.y)};
        path = {centre, end};
    }
    return true;
}

LRExecStatus LRMove::exec(LRExecContext &ctxt)
{
    LRObject *found = object->getObjectQuietly(ctxt);
    if (found == nullptr)
        return fail(E_MOVE_NO_OBJECT);
    std::string text;
    if (!evalName(destination, ctxt, E_MOVE_EVAL_DESTINATION, uint16_t(line), uint16_t(column), text))
        return ES_ERROR;
    std::vector<LRPoint> path;
    if (!readPath(ctxt, found, text, path))
        return ES_ERROR;
    // Fewer than two points give no movement, which is not an error. The upper bound protects the
    // 16-bit count passed to start.
    if (path.size() < 2 || path.size() > 65535)
        return ES_NORMAL;
    double duration = 0;
    if (delay != nullptr) {
        bool notNumber;
        if (!evalReal(delay, ctxt, duration, notNumber)) {
            if (!notNumber)
                return fail(E_MOVE_EVAL_TIME);
            LRexecerrors->addAt(E_NOT_A_NUMBER, line, column);
            return fail(E_MOVE_TIME_NOT_NUMBER);
        }
        duration = toSeconds(duration, unit);
    }
    // The array is freed here only when start is not reached; after the call this code no longer
    // touches it, so it belongs to the callee.
    LRPoint *points = new LRPoint[path.size()];
    std::copy(path.begin(), path.end(), points);
    if (LRmovingobjects == nullptr) {
        delete[] points;
        return ES_NORMAL;
    }
    LRmovingobjects->start(found, points, uint16_t(path.size()), duration, !messages);
    if (!waiting)
        return ES_NORMAL;
    if (aborted(LRdisplay->wait(duration, messages, false)))
        return fail(E_MOVE_ABORTED);
    // The global is tested again because messages may have run during the wait.
    if (LRmovingobjects != nullptr)
        LRmovingobjects->stop(found, true);
    return ES_NORMAL;
}

/*
 * Parses and runs the commands that press, move and release the mouse from a script. Parsing keeps
 * the button and points as expressions; running evaluates them before the code here touches the
 * mouse, so a bad operand stops the command with nothing to undo. The run then saves the global
 * mouse state, sets the keys and buttons, sends move, down and up through the dispatcher in that
 * order, and puts the saved state back. Click holds its button for a fixed wait, while drag
 * follows a line timed by LRdragspeed.
 */
#include "commands/LRClickDrag.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "commands/LREventCommands.h"
#include "commands/LROpenClose.h"
#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRNumbers.h"
#include "display/LRDisplay.h"
#include "objects/LRDispatch.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "stacks/LRStack.h"
#include "system/LRSystem.h"

namespace {

// The mouse state a simulation changes, put back when it ends.
struct LRSavedMouse {
    // The initialisers copy the globals when the struct is constructed, so it must be declared
    // after the last check that can return early and before the first change to the input state.
    int16_t x = LRmousex, y = LRmousey;
    uint8_t modifiers = LRmodifiers;
    uint16_t buttons = LRmousebuttons;
    LRStack *stack = LRmousestack;
    bool simulated = LRdisplay->modifiersFromEvent;

    // Called before restorePointer, so the move sent there already carries the saved modifiers and
    // buttons.
    void restoreKeys() const
    {
        LRinputstate.setModifiers(modifiers);
        LRinputstate.setMouseButtons(buttons);
        LRdisplay->modifiersFromEvent = simulated;
    }

    // The mouse goes back where it was: over the stack it was over, when
    // that one is still open, or over none.
    void restorePointer() const
    {
        if (stack != nullptr && stack->getOpenCount() == 0)
            return;
        if (stack != nullptr) {
            LRdispatcher->windowMouseMove(stack, x, y);
            return;
        }
        // No stack had the mouse before, so the one the simulation entered is told it lost it
        // while LRmousestack still points to it.
        if (LRmousestack != nullptr)
            LRmousestack->loseMouse();
        LRmainloop.setMouseStack(nullptr);
        LRdisplaystate.moveMouse(x, y);
    }
};

// Whether both numbers of a point text fit the 16-bit coordinates of a
// window, rather than wrapping into another point.
bool coordinatesFit(LRStringRef text)
{
    // Reads the text as 32-bit numbers, first up to the comma and then up to the end. "40000,10"
    // is refused because 40000 is above 32767; cut to 16 bits it would become -25536.
    const char *cursor = text.ptr;
    uint32_t remaining = text.length;
    for (char delimiter : {',', '\0'}) {
        bool ok;
        int32_t n = scanInteger(cursor, remaining, delimiter, ok, true, false);
        if (!ok || n < -32768 || n > 32767)
            return false;
    }
    return true;
}

uint16_t buttonBit(uint16_t button)
{
    // Button 1 gives bit 0 (value 1) and button 3 gives bit 2 (value 4). A number outside 1 to 16
    // gives 0, so adding or removing it leaves the button mask unchanged.
    return button >= 1 && button <= 16 ? uint16_t(1u << (button - 1)) : 0;
}

} // namespace

bool LRMouseSimulation::evalPoint(LRExpression *expression, LRExecContext &ctxt, LRErrorCode evalCode,
                                  LRErrorCode notPointCode, int16_t &x, int16_t &y, std::string &text)
{
    if (!evalName(expression, ctxt, evalCode, uint16_t(line), uint16_t(column), text))
        return false;
    // The range check comes second, so it sees only text already accepted as a point.
    if (stringToPoint(LRStringRef(text), x, y) && coordinatesFit(LRStringRef(text)))
        return true;
    fail(notPointCode, LRStringRef(text));
    return false;
}

LRMouseSimulation::~LRMouseSimulation()
{
    delete button;
}

LRParseStatus LRMouseSimulation::parseButton(LRScanner &sp, LRErrorCode code)
{
    // The result is ignored because the word is optional. Without the button keyword the
    // expression stays null, which evalButton takes as button 1.
    skipWord(sp, "with");
    if (sp.skipToken(KT_MAIN, TT_CHUNK, CT_BUTTON) == PS_NORMAL &&
        sp.parseExpression(false, true, button) != PS_NORMAL)
        return fail(code, sp);
    return PS_NORMAL;
}

LRParseStatus LRMouseSimulation::parseModifiers(LRScanner &sp)
{
    // Without the word no keys are read and modifiers keeps its 0.
    if (!skipWord(sp, "with"))
        return PS_NORMAL;
    return parseModifierKeys(sp, modifiers);
}

bool LRMouseSimulation::evalButton(LRExecContext &ctxt, LRErrorCode code, uint16_t &number)
{
    number = 1;
    if (button == nullptr)
        return true;
    double n;
    bool notNumber;
    // A value that is no number adds its own error before the caller's code, so both the cause and
    // the command are reported.
    if (!evalReal(button, ctxt, n, notNumber)) {
        if (notNumber)
            fail(E_NOT_A_NUMBER);
        fail(code);
        return false;
    }
    // Adding 0.5 before floor rounds halves up: 2.5 gives 3, 2.4 gives 2. Both ends are limited
    // before the value is narrowed: -3 gives 0 and 70000 gives 65535.
    n = n < 0 ? 0 : std::floor(n + 0.5);
    number = n > 65535 ? 65535 : uint16_t(n);
    return true;
}

LRClick::~LRClick()
{
    delete point;
}

LRParseStatus LRClick::parse(LRScanner &sp)
{
    setPosition(sp);
    if (parseButton(sp, E_CLICK_BAD_BUTTON) != PS_NORMAL)
        return PS_ERROR;
    if (sp.skipToken(KT_MAIN, TT_PREP, PT_AT) != PS_NORMAL)
        return fail(E_CLICK_NO_AT, sp);
    if (sp.parseExpression(false, true, point) != PS_NORMAL)
        return fail(E_CLICK_BAD_POINT, sp);
    return parseModifiers(sp);
}

LRExecStatus LRClick::exec(LRExecContext &ctxt)
{
    uint16_t which;
    if (!evalButton(ctxt, E_CLICK_BUTTON, which))
        return ES_ERROR;
    int16_t x, y;
    std::string text;
    if (!evalPoint(point, ctxt, E_CLICK_EVAL_POINT, E_CLICK_NOT_POINT, x, y, text))
        return ES_ERROR;
    LRStack *stack = LRdefaultstack;
    if (stack == nullptr || stack->getOpenCount() == 0)
        return fail(E_CLICK_NO_WINDOW, LRStringRef(text));

    LRSavedMouse saved;
    LRinputstate.setModifiers(uint8_t(modifiers));
    // The click's bit joins the buttons already down: with button 3 held (4), button 1 makes the
    // mask 5.
    LRinputstate.setMouseButtons(uint16_t(LRmousebuttons | buttonBit(which)));
    LRdisplay->modifiersFromEvent = true;
    LRdispatcher->windowMouseMove(stack, x, y);
    LRdispatcher->windowMouseDown(stack, which);
    // The button stays down a moment, as a hand's click does.
    LRdisplay->flush(nullptr);
    // An abort is only remembered here, since the release and the restoring below must still run
    // or the button would stay down.
    bool aborted = LRdisplay->wait(0.2, false, false);
    LRdisplaystate.setClickPoint(x, y);
    LRinputstate.setMouseButtons(uint16_t(LRmousebuttons & ~buttonBit(which)));
    LRdispatcher->windowMouseUp(stack, which);
    saved.restoreKeys();
    saved.restorePointer();
    if (aborted || LRinterrupt != 0)
        return fail(E_CLICK_ABORTED);
    return ES_NORMAL;
}

LRDrag::~LRDrag()
{
    delete start;
    delete end;
}

LRParseStatus LRDrag::parse(LRScanner &sp)
{
    setPosition(sp);
    if (parseButton(sp, E_DRAG_BAD_BUTTON) != PS_NORMAL)
        return PS_ERROR;
    if (sp.skipToken(KT_MAIN, TT_FROM, PT_FROM) != PS_NORMAL)
        return fail(E_DRAG_NO_FROM, sp);
    if (sp.parseExpression(false, true, start) != PS_NORMAL)
        return fail(E_DRAG_BAD_START, sp);
    if (sp.skipToken(KT_MAIN, TT_TO, PT_TO) != PS_NORMAL)
        return fail(E_DRAG_NO_TO, sp);
    if (sp.parseExpression(false, true, end) != PS_NORMAL)
        return fail(E_DRAG_BAD_END, sp);
    return parseModifiers(sp);
}

bool LRDrag::moveInSteps(LRStack *stack, int16_t sx, int16_t sy, int16_t ex, int16_t ey)
{
    // Doubles hold the full distance: from -30000 to 30000 is 60000, more than an int16_t can.
    double dx = double(ex) - sx, dy = double(ey) - sy;
    // The speed is above 0 here, as exec takes the direct move otherwise. From 0,0 to 30,40 is a
    // distance of 50, so a speed of 100 gives a duration of 0.5.
    double duration = std::sqrt(dx * dx + dy * dy) / LRdragspeed;
    double began = updateCurrentTime();
    int16_t x = sx, y = sy;
    LRdisplay->flush(nullptr);
    while (x != ex || y != ey) {
        if (LRdisplay->wait(LRsyncrate / 1000.0, false, true) || LRinterrupt != 0)
            return false;
        double elapsed = updateCurrentTime() - began;
        int16_t nx = ex, ny = ey;
        // The position follows the elapsed time, not a count of steps, so a late wait skips points
        // without slowing the drag. With dx 30 and a duration of 0.5, an elapsed 0.2 gives 12.
        // When the time is up the exact end point is used, which also ends the loop.
        if (elapsed < duration) {
            nx = int16_t(sx + std::trunc(dx * elapsed / duration));
            ny = int16_t(sy + std::trunc(dy * elapsed / duration));
        }
        // A slow drag can land on the same point twice; no move is sent then.
        if (nx != x || ny != y) {
            x = nx;
            y = ny;
            LRdispatcher->windowMouseMove(stack, x, y);
        }
    }
    return true;
}

LRExecStatus LRDrag::exec(LRExecContext &ctxt)
{
    uint16_t which;
    if (!evalButton(ctxt, E_DRAG_BUTTON, which))
        return ES_ERROR;
    int16_t sx, sy, ex, ey;
    std::string text;
    if (!evalPoint(start, ctxt, E_DRAG_EVAL_START, E_DRAG_START_NOT_POINT, sx, sy, text) ||
        !evalPoint(end, ctxt, E_DRAG_EVAL_END, E_DRAG_END_NOT_POINT, ex, ey, text))
        return ES_ERROR;
    LRStack *stack = LRdefaultstack;

    LRSavedMouse saved;
    LRinputstate.setModifiers(uint8_t(modifiers));
    LRinputstate.setMouseButtons(buttonBit(which));
    LRdisplay->modifiersFromEvent = true;
    LRdispatcher->windowMouseMove(stack, sx, sy);
    LRdispatcher->windowMouseDown(stack, which);
    bool aborted = false;
    // A speed of 0 or less means one jump to the end, and keeps moveInSteps from dividing by zero.
    if (LRdragspeed <= 0)
        LRdispatcher->windowMouseMove(stack, ex, ey);
    else
        aborted = !moveInSteps(stack, sx, sy, ex, ey);
    LRinputstate.setMouseButtons(uint16_t(LRmousebuttons & ~buttonBit(which)));
    LRdispatcher->windowMouseUp(stack, which);
    saved.restoreKeys();
    saved.restorePointer();
    if (aborted)
        return fail(E_DRAG_ABORTED);
    return ES_NORMAL;
}

/*
 * Answers script functions about clicks, the pointer, keys, drags, the clipboard and queued
 * events, and flushes events by kind. The values come from two sources: globals such as LRclickx
 * and LRmousestack, which hold what was last recorded, and LRdisplay, which is asked at the moment
 * of the call. Each eval puts its answer into the context as a number, a truth value or text, with
 * small helpers shaping points and up or down answers. Text built piecewise is made in a local
 * buffer first, and the context is cleared before it is copied in.
 */
#include "functions/LREventFunctions.h"

#include <cmath>
#include <cstdio>
#include <strings.h>

#include <string>

#include "controls/LRControl.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "fields/LRField.h"
#include "objects/LRClipboardData.h"
#include "objects/LRDispatch.h"
#include "objects/LRPendingMessages.h"
#include "objects/LRMovingObjects.h"
#include "script/LRPropertyList.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"
#include "script/LRExecContext.h"
#include "script/LRScanner.h"

LRExecStatus LRPendingmessagesFunction::eval(LRExecContext &ctxt)
{
    LRpendingmessages.listPendingMessages(ctxt);
    return ES_NORMAL;
}

LRExecStatus LRClickhFunction::eval(LRExecContext &ctxt)
{
    ctxt.setInt(LRclickx);
    return ES_NORMAL;
}

LRExecStatus LRClickvFunction::eval(LRExecContext &ctxt)
{
    ctxt.setInt(LRclicky);
    return ES_NORMAL;
}

// "x,y" as the value.
static void setPoint(LRExecContext &ctxt, int x, int y)
{
    // Just large enough for the extreme case: two ints of 11 characters such as -2147483648, a
    // comma and the terminator make 24.
    char text[24];
    int n = snprintf(text, sizeof text, "%d,%d", x, y);
    ctxt.clear();
    ctxt.copyText(text, uint32_t(n));
}

LRExecStatus LRClicklocFunction::eval(LRExecContext &ctxt)
{
    setPoint(ctxt, LRclickx, LRclicky);
    return ES_NORMAL;
}

LRExecStatus LRClickstackFunction::eval(LRExecContext &ctxt)
{
    setObjectProperty(ctxt, LRclickstack, P_LONG_NAME);
    return ES_NORMAL;
}

LRExecStatus LRMousePointFunction::eval(LRExecContext &ctxt)
{
    int16_t x = 0, y = 0;
    LRdisplay->queryMouse(x, y);
    // Stacks have no menu bar group in their windows yet.
    LRRect window = LRdefaultstack != nullptr ? LRdefaultstack->getRect() : LRRect{};
    // The display's pointer position is made relative to the window's corner: x 150 with the
    // window at 100 gives 50. A pointer left of or above the window gives negative values, and
    // without a default stack the zero rectangle leaves the position unchanged.
    int h = x - window.x, v = y - window.y;
    if (part == 0)
        ctxt.setInt(h);
    else if (part == 1)
        ctxt.setInt(v);
    else
        setPoint(ctxt, h, v);
    return ES_NORMAL;
}

LRExecStatus LRMousecolorFunction::eval(LRExecContext &ctxt)
{
    int16_t x = 0, y = 0;
    LRdisplay->queryMouse(x, y);
    LRColor color;
    LRdisplay->pickColor(nullptr, x, y, &color);
    char text[16];
    // Each component is cut to its high byte, so 65535 becomes 255. The longest such text,
    // 255,255,255, is 11 characters and fits the buffer with its terminator.
    int n = snprintf(text, sizeof text, "%d,%d,%d", color.red >> 8, color.green >> 8, color.blue >> 8);
    ctxt.clear();
    ctxt.copyText(text, uint32_t(n));
    return ES_NORMAL;
}

LRExecStatus LRMousestackFunction::eval(LRExecContext &ctxt)
{
    setObjectProperty(ctxt, LRmousestack, P_SHORT_NAME);
    return ES_NORMAL;
}

LRExecStatus LRMousecontrolFunction::eval(LRExecContext &ctxt)
{
    // The control is found through the mouse stack's current card; a missing stack or card counts
    // as no control.
    LRCard *card = LRmousestack != nullptr ? LRmousestack->getCurrentCard() : nullptr;
    LRControl *control = card != nullptr ? card->getMouseFocusedControl() : nullptr;
    setObjectProperty(ctxt, control, P_LAYER);
    if (control == nullptr)
        return ES_NORMAL;
    // The layer number already in ctxt is copied into the new string before ctxt is cleared, so
    // layer 3 becomes "control 3". Clearing first would lose the number.
    std::string text = "control " + std::string(ctxt.text.ptr, ctxt.text.length);
    ctxt.clear();
    ctxt.copyText(text.data(), uint32_t(text.size()));
    return ES_NORMAL;
}

LRExecStatus LRDragsourceFunction::eval(LRExecContext &ctxt)
{
    setObjectProperty(ctxt, LRdragsource, P_LONG_ID);
    return ES_NORMAL;
}

LRExecStatus LRDragdestinationFunction::eval(LRExecContext &ctxt)
{
    setObjectProperty(ctxt, LRdragdest, P_LONG_ID);
    return ES_NORMAL;
}

// What the clipboard holds by its type; with nothing held, the text the
// system offers to the focused field.
LRExecStatus LRClipboardFunction::eval(LRExecContext &ctxt)
{
    const char *kind = "empty";
    // A missing clipboard object counts as TF_NONE, which also keeps the isEmpty call below from
    // being reached with a null pointer.
    int type = LRclipboarddata != nullptr ? LRclipboarddata->getType() : TF_NONE;
    static const char *const byType[] = {nullptr, "styled text", "image", "objects", "text",
                                         "styled text", "unicode text", "styled text"};
    // The range test keeps the index inside byType and away from its null first entry. Data that
    // is held but empty fails here too and falls through to the system clipboard.
    if (type > TF_NONE && type <= TF_STYLED && !LRclipboarddata->isEmpty()) {
        kind = byType[type];
    } else if (LRactivefield != nullptr) {
        // Text on the system clipboard (source 1).
        char *data = nullptr;
        uint32_t length = 0;
        LRdisplay->getTransferData(data, length, nullptr, 1, TF_TEXT);
        if (data != nullptr && length != 0)
            kind = "text";
        // The buffer from getTransferData belongs to this function, and it is released even when
        // its length is zero; deleting null does nothing.
        delete[] data;
    }
    setConstant(ctxt, LRStringRef(kind));
    return ES_NORMAL;
}

static void upOrDown(LRExecContext &ctxt, bool down)
{
    ctxt.clear();
    ctxt.copyText(down ? "down" : "up", down ? 4 : 2);
}

LRExecStatus LRMouseFunction::eval(LRExecContext &ctxt)
{
    double button = 0;
    // The argument is optional, and leaving it out asks about button 0.
    if (args[0] != nullptr && !evalNumber(args[0], ctxt, E_MOUSE_BUTTON, button))
        return ES_ERROR;
    // Rounds to the nearest whole button, halves upwards, and brings the value into the range of
    // uint16_t before the cast: 1.5 becomes 2, -1 becomes 0 and 70000 becomes 65535.
    button = button < 0 ? 0 : std::floor(button + 0.5);
    upOrDown(ctxt, LRdisplay->getMouseButton(button > 65535 ? 65535 : uint16_t(button)));
    return ES_NORMAL;
}

LRExecStatus LRMouseclickFunction::eval(LRExecContext &ctxt)
{
    setTruth(ctxt, LRdisplay->getMouseClick(0));
    return ES_NORMAL;
}

LRExecStatus LRModifierKeyFunction::eval(LRExecContext &ctxt)
{
    // Any nonzero result of the mask means down; the subclass's constructor chose the bit, for
    // example 4 for LRAltkeyFunction.
    upOrDown(ctxt, (LRdisplay->queryModifiers() & bit) != 0);
    return ES_NORMAL;
}

LRExecStatus LRKeysdownFunction::eval(LRExecContext &ctxt)
{
    LRdisplay->queryKeysDown(ctxt);
    return ES_NORMAL;
}

LRExecStatus LRInterruptFunction::eval(LRExecContext &ctxt)
{
    setTruth(ctxt, LRinterruptrequested);
    return ES_NORMAL;
}

LRExecStatus LRMovingcontrolsFunction::eval(LRExecContext &ctxt)
{
    // With no move list the answer is made empty explicitly, so that no earlier value in ctxt is
    // taken for it.
    if (LRmovingobjects != nullptr)
        LRmovingobjects->list(ctxt);
    else
        ctxt.clear();
    return ES_NORMAL;
}

LRFlusheventsFunction::~LRFlusheventsFunction()
{
    delete events;
}

LRParseStatus LRFlusheventsFunction::parse(LRScanner &sp, bool the)
{
    setPosition(sp);
    // The form with "the" is refused before anything is scanned, because an expression naming the
    // events is required.
    if (the || sp.parseExpression(false, true, events) != PS_NORMAL) {
        return parseFailure(E_FLUSHEVENTS_ARGS, sp);
    }
    return PS_NORMAL;
}

LRExecStatus LRFlusheventsFunction::eval(LRExecContext &ctxt)
{
    // The event kinds in the order of their numbers.
    static const char *const kKinds[] = {"all",     "mousedown", "mouseup",  "keydown",   "keyup",
                                         "autokey", "disk",      "activate", "highlevel", "system"};
    if (!evalOperand(events, ctxt, E_FLUSHEVENTS_ARG))
        return ES_ERROR;
    makeText(ctxt);
    // Lengths are compared first, so that "key" does not match the start of "keydown"; case is
    // ignored, so "KeyUp" gives kind 4. A name not in the table removes nothing and raises no
    // error.
    for (int kind = 0; kind < int(std::size(kKinds)); kind++)
        if (ctxt.text.length == strlen(kKinds[kind]) &&
            strncasecmp(ctxt.text.ptr, kKinds[kind], ctxt.text.length) == 0) {
            LRdisplay->flushEvents(kind);
            break;
        }
    // The call is made for its effect, so its answer is empty, whether or not a kind matched.
    ctxt.clear();
    return ES_NORMAL;
}

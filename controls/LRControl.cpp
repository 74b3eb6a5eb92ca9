/*
 * Gives controls their shared behaviour: focus, mouse tracking, selection handles, margins,
 * borders and arrows, and their place in a stack, card or group. mouseMove records the point and
 * tells whether the control takes the event; handle hits, grabs and idle timers then work from
 * that recorded point. mouseEnter and mouseLeave keep LRmousecontrol, which closing, deleting and
 * destruction also clear so that it does not outlive the control. attach puts a control into its
 * owner's lists with an id, and deleteObject takes it out again. The draw and clone here only
 * report an error, so a usable control type overrides them.
 */
#include "controls/LRControl.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRNumbers.h"
#include "display/LRDisplay.h"
#include "display/LRTheme.h"
#include "objects/LRGlobalProperties.h"
#include "objects/LRPendingMessages.h"
#include "objects/LRMovingObjects.h"
#include "objects/LRPropertyValues.h"
#include "objects/LRSelection.h"
#include "script/LRExecContext.h"
#include "stacks/LRCard.h"
#include "stacks/LRCardContent.h"
#include "stacks/LRGroup.h"
#include "stacks/LRStack.h"
#include "stacks/LRTooltip.h"
#include "system/LRBinary.h"

namespace {

// Keys that press a focused control.
constexpr uint32_t kReturnKey = 0xFF0D;
constexpr uint32_t kEnterKey = 0xFF8D;
constexpr uint32_t kSpaceKey = 0x20;

// Whether the Macintosh look is in force, drawn by the engine or emulated
// by a theme.
bool macintoshLook()
{
    return LRlookandfeel == LF_MACINTOSH;
}

} // namespace

// ---------------------------------------------------------------------------
// Lifecycle

LRControl::LRControl()
    : leftMargin(LRdefaultmargin), rightMargin(LRdefaultmargin), topMargin(LRdefaultmargin),
      bottomMargin(LRdefaultmargin)
{
    ::setRect(rect, -1, -1, uint16_t(16 * LRsizeunit), uint16_t(4 * LRsizeunit));
}

// A focused Motif control has its rect grown by the focus border, but the copy starts without
// focus. With a border of 2, an original of 104 x 24 gives a copy of 100 x 20.
LRControl::LRControl(const LRControl &other)
    : LRObject(other), leftMargin(other.leftMargin), rightMargin(other.rightMargin),
      topMargin(other.topMargin), bottomMargin(other.bottomMargin)
{
    if (other.hasFocusOutset()) {
        rectInset(rect, rect, LRfocusborderwidth);
        state &= ~CS_KFOCUSED;
    }
}

// Other objects hold plain pointers to the control, so each is told to let go before the memory is
// released. The control index is dropped as a whole, not entry by entry.
LRControl::~LRControl()
{
    if (LRmousecontrol == this)
        LRcontrolstate.setMouseControl(nullptr);
    if (LRselection != nullptr)
        LRselection->forget(this);
    if (LRmovingobjects != nullptr)
        LRmovingobjects->stop(this, false);
    if (indexed)
        LRControlIndex::forgetAll();
}

void LRControl::open()
{
    // The first open starts from a clean run-time state.
    if (openCount == 0)
        state &= uint32_t(CS_NO_MESSAGES) | 0x2 | CS_SELECTED;
    LRObject::open();
}

void LRControl::close()
{
    // The mouse is given up on any close, whatever openCount says.
    if (LRmousecontrol == this)
        LRcontrolstate.setMouseControl(nullptr);
    LRObject::close();
}

int LRControl::currentTool() const
{
    LRStack *stack = const_cast<LRControl *>(this)->getStack();
    return stack != nullptr ? stack->getTool(this) : T_BROWSE;
}

bool LRControl::hasFocusOutset() const
{
    // While this holds, rect includes the focus border. The look and the EF_NO_FOCUS_BORDER bit
    // must therefore be the same at focusIn and focusOut, or the rect does not come back to its
    // own size.
    return (state & CS_KFOCUSED) && LRlookandfeel == LF_MOTIF && !(extraFlags & EF_NO_FOCUS_BORDER);
}

int LRControl::outsideMargin() const
{
    return hasFocusOutset() ? LRfocusborderwidth : 0;
}

// ---------------------------------------------------------------------------
// Keyboard, focus and the mouse

bool LRControl::keyDown(LRStringRef text, uint32_t keyCode)
{
    // LRObject gets the key first. Only when it declines do Return, Enter and Space act as a
    // click, and then just mouseUp is sent, with no mouseDown before it.
    if (LRObject::keyDown(text, keyCode))
        return true;
    if (keyCode == kReturnKey || keyCode == kEnterKey || keyCode == kSpaceKey) {
        messageWithText("mouseUp", LRStringRef("1"));
        return true;
    }
    return false;
}

void LRControl::focusIn()
{
    if (!(flags & F_TRAVERSAL_ON))
        return;
    // The bit must be set before hasFocusOutset is asked, as that tests it. A negative inset then
    // grows the rect: with a border of 2, 100 x 20 at 10,10 becomes 104 x 24 at 8,8.
    state |= CS_KFOCUSED;
    if (hasFocusOutset()) {
        rectInset(rect, rect, -LRfocusborderwidth);
        redraw(rect, false);
    }
    message("focusIn");
}

void LRControl::focusOut()
{
    if (!(state & CS_KFOCUSED))
        return;
    // Asked before the bit is cleared, after which the answer would be false and the rect would
    // keep its border.
    bool outset = hasFocusOutset();
    state &= ~CS_KFOCUSED;
    if (outset) {
        // The larger, old rect is redrawn, since the border to be wiped lies outside the new one.
        LRRect old = rect;
        rectInset(rect, rect, LRfocusborderwidth);
        redraw(old, true);
    }
    message("focusOut");
}

bool LRControl::mouseMove(int16_t x, int16_t y)
{
    if (state & CS_MENU_OPEN)
        return LRObject::mouseMove(x, y);
    int tool = currentTool();
    if (!(flags & F_VISIBLE) && !LRshowinvisibles)
        return false;
    // A disabled control ignores the mouse only in the browse tool; the editing tools can still
    // reach it.
    if ((flags & F_DISABLED) && tool == T_BROWSE)
        return false;
    if (state & CS_GRABBED) {
        LRRect moved = rect;
        // The grab offset is the distance from the control's corner to the mouse when startGrab
        // ran. With an offset of 5,5 a move to 100,80 puts the corner at 95,75.
        moved.x = int16_t(x - LRgraboffset.x);
        moved.y = int16_t(y - LRgraboffset.y);
        setMousePoint(x, y);
        if (!(moved == rect)) {
            // Old and new places are redrawn as one area, so that the control leaves no trace
            // where it was.
            LRRect both;
            rectUnion(both, rect, moved);
            setRect(moved);
            redraw(both, true);
        }
        messageWithTwoNumbers("mouseMove", x, y);
        return true;
    }
    if (state & CS_MOVING) {
        if (LRselection != nullptr)
            LRselection->continueMove(x, y);
        setMousePoint(x, y);
        messageWithTwoNumbers("mouseMove", x, y);
        return true;
    }
    if (state & CS_SIZING) {
        resizeWithMouse(x, y);
        messageWithTwoNumbers("mouseMove", x, y);
        return true;
    }
    LRRect spot = {x, y, 1, 1};
    setMousePoint(x, y);
    // The point must be set first because hitHandle reads mousex and mousey. hitHandle also stores
    // the grab offset, so this test has a side effect when the mouse is on a handle.
    bool hit = intersectsRect(spot) || ((state & CS_SELECTED) && pointInRect(rect, x, y) && hitHandle() != 0);
    bool pressed = (state & CS_PRESSED) != 0;
    // A pressed control goes on hearing the mouse after it has left the rectangle.
    if (hit || pressed)
        messageWithTwoNumbers(LRdisplay != nullptr && LRdisplay->dragPending ? "dragMove" : "mouseMove", x, y);
    switch (tool) {
    case T_BROWSE:
    case T_HELP:
    case T_POINTER:
        return hit || pressed;
    case T_BUTTON:
    case T_FIELD:
    case T_GRAPHIC:
    case T_IMAGE:
    case T_SCROLLBAR:
    case T_PLAYER:
        // In the tools for single object types an unselected control does not claim the mouse
        // unless it is already pressed.
        return pressed || (hit && (state & CS_SELECTED));
    default:
        return false;
    }
}

void LRControl::loseMouse()
{
    if (LRmousecontrol != this)
        return;
    // A press that is cut short ends with mouseRelease in place of mouseUp, after a last mouseMove
    // at the known point.
    if (state & CS_PRESSED) {
        mouseMove(mousex, mousey);
        state &= ~CS_PRESSED;
        message("mouseRelease");
    } else {
        mouseLeave();
    }
    // Leaves the recorded point just outside the control, so later tests against mousex and mousey
    // do not find it inside. A control at 10,10 gets 9,9.
    setMousePoint(int16_t(rect.x - 1), int16_t(rect.y - 1));
}

void LRControl::mouseEnter()
{
    // The control being left hears of it before this one is entered. Its mouseLeave clears
    // LRmousecontrol, which is set to this control at the end.
    if (LRmousecontrol != nullptr && LRmousecontrol != this)
        LRmousecontrol->mouseLeave();
    if (LRdisplay != nullptr && LRdisplay->dragPending) {
        // Acceptance starts afresh for each control entered in a drag. enterAsDropTarget is the
        // fallback for when dragEnter does not end normally.
        LRdisplay->dropAccepted = false;
        if (message("dragEnter") != ES_NORMAL)
            enterAsDropTarget();
    } else {
        message("mouseEnter");
    }
    // The timer posted here comes back to timer(), which sends mouseWithin and then posts the next
    // one.
    if ((scriptInfo & SI_MOUSE_WITHIN) && !(scriptInfo & SI_IDLE) && LRdisplay != nullptr)
        LRpendingmessages.addTimer(this, LRidlemessage, int32_t(LRidlerate));
    if (currentTool() == T_BROWSE && LRtooltip != nullptr)
        LRtooltip->setTip(tooltip.c_str());
    LRcontrolstate.setMouseControl(this);
}

void LRControl::mouseLeave()
{
    if (LRdisplay != nullptr && LRdisplay->dragPending)
        message("dragLeave");
    else
        message("mouseLeave");
    if (LRmousecontrol == this)
        LRcontrolstate.setMouseControl(nullptr);
}

namespace {

// "mouseDoubleDown" or "mouseDoubleUp": buttons 2 and 3 always; button 1
// in the browse tool and the tools that edit controls.
// Without a message only tells whether the tool takes button 1.
bool sendDoubleClick(LRControl *control, const char *message, uint16_t button, int tool)
{
    // A call without a message is meant for button 1 only, since this branch passes the message on
    // unchecked. The result is false when the handler ended in an error.
    if (button != 1)
        return control->messageWithNumber(message, button) != ES_ERROR;
    switch (tool) {
    case T_BROWSE: case T_BUTTON: case T_FIELD: case T_GRAPHIC: case T_IMAGE: case T_POINTER:
    case T_SCROLLBAR: case T_PLAYER:
        if (message != nullptr)
            control->messageWithText(message, LRStringRef("1"));
        return true;
    default:
        return false;
    }
}

} // namespace

bool LRControl::doubleDown(uint16_t button)
{
    return sendDoubleClick(this, "mouseDoubleDown", button, currentTool());
}

bool LRControl::doubleUp(uint16_t button)
{
    // In the editing tools the pointer tool's release comes first.
    int tool = currentTool();
    if (button == 1 && tool != T_BROWSE && sendDoubleClick(this, nullptr, button, tool))
        pointerMouseUp();
    return sendDoubleClick(this, "mouseDoubleUp", button, tool);
}

void LRControl::timer(LRStringRef msg, LRParameter *params)
{
    // The pointer is compared, not the text: only timers posted with LRidlemessage itself are idle
    // ticks. A message that merely has the same spelling goes to LRObject.
    if (msg.ptr != LRidlemessage) {
        LRObject::timer(msg, params);
        return;
    }
    // Returning here posts no further timer, so the ticks stop once the control is closed or the
    // tool changes.
    if (openCount == 0 || currentTool() != T_BROWSE)
        return;
    LRRect spot = {mousex, mousey, 1, 1};
    bool over = intersectsRect(spot);
    bool sent = false, anyOk = false;
    auto send = [&](const char *name) {
        sent = true;
        if (message(LRStringRef(name), nullptr, true, true) == ES_ERROR)
            reportError();
        else
            anyOk = true;
    };
    if (over && (scriptInfo & SI_MOUSE_WITHIN))
        send("mouseWithin");
    if ((state & CS_PRESSED) && (scriptInfo & SI_MOUSE_STILL_DOWN))
        send("mouseStillDown");
    if (scriptInfo & SI_IDLE)
        send("idle");
    // The next tick is posted only if at least one handler ran without error. A script whose
    // handlers all fail therefore does not report again on each tick, and one that has only
    // mouseWithin stops ticking when the mouse is elsewhere.
    if (sent && anyOk && LRdisplay != nullptr)
        LRpendingmessages.addTimer(this, LRidlemessage, int32_t(LRidlerate));
}

void LRControl::startGrab()
{
    // A grab makes sense only during a press, since a release is what ends it.
    if (!(state & CS_PRESSED))
        return;
    state |= CS_GRABBED;
    LRcontrolstate.setGrabOffset({int16_t(mousex - rect.x), int16_t(mousey - rect.y)});
}

void LRControl::endGrab(uint16_t button)
{
    state &= ~CS_GRABBED;
    redraw(rect, true);
    messageWithNumber("mouseUp", button);
}

// ---------------------------------------------------------------------------
// Redraw and selection

void LRControl::redraw(const LRRect &area, bool whole)
{
    // With whole set the checks are skipped, so the area of a control that has just been hidden or
    // made smaller can still be repainted.
    if (!whole && (openCount == 0 || (!isShown() && !LRshowinvisibles)))
        return;
    // The stack collects the area while the screen is locked and redraws
    // it with everything in it (an opaque, unobscured control alone) into
    // its window, once stacks have windows.
    if (LRStack *stack = getStack())
        stack->redraw(area, whole);
}

void LRControl::select()
{
    state |= CS_SELECTED;
    // The check keeps a control that is already in the selection from being entered again.
    if (LRselection != nullptr && !LRselection->contains(this))
        LRselection->makeFirst(this);
    // Losing focus can shrink the rect, so it comes before the redraw.
    focusOut();
    redraw(rect, LRmacosx != 0);
}

void LRControl::deselect()
{
    if (LRselection != nullptr)
        LRselection->forget(this);
    if (!(state & CS_SELECTED))
        return;
    // Moving and sizing end together with the selection, so later mouse moves no longer drag the
    // control.
    state &= ~(uint32_t(CS_SELECTED) | CS_CREATED | CS_MOVING | CS_SIZING);
    redraw(rect, true);
}

uint16_t LRControl::handleSize() const
{
    // A third of the shorter side leaves room for three handles along it, but a handle is never
    // under 3 pixels. If LRhandlesize is 8, a control 15 high gets 5, and one 6 high gets 3
    // instead of 2.
    int side = std::min<int>(LRhandlesize, std::min(rect.width, rect.height) / 3);
    return uint16_t(std::max(side, 3));
}

void LRControl::getHandleRects(LRRect handles[8]) const
{
    int side = handleSize();
    // For x 10, width 100 and a side of 8 the handles start at 10, 56 and 102.
    const int xs[3] = {rect.x, rect.x + (rect.width - side) / 2, rect.x + rect.width - side};
    const int ys[3] = {rect.y, rect.y + (rect.height - side) / 2, rect.y + rect.height - side};
    int n = 0;
    // Row by row without the centre, which gives the order that the edge table in hitHandle is
    // indexed by.
    for (int row = 0; row < 3; row++)
        for (int column = 0; column < 3; column++)
            if (row != 1 || column != 1)
                ::setRect(handles[n++], int16_t(xs[column]), int16_t(ys[row]), uint16_t(side),
                          uint16_t(side));
}

void LRControl::drawSelectionHandles(LRDisplay *display)
{
    if (LRhidehandles)
        return;
    LRRect handles[8];
    getHandleRects(handles);
    display->setForeground(LRselectionhandlecolor.color);
    if (getFlag(F_LOCK_LOCATION))
        display->setFillStyle(FS_STIPPLED, nullptr, 0, 0);
    display->fillRects(handles, 8);
    // The fill style belongs to the display, so it is put back to solid for whatever is drawn
    // next.
    if (getFlag(F_LOCK_LOCATION))
        display->setFillStyle(FS_SOLID, nullptr, 0, 0);
}

uint32_t LRControl::hitHandle()
{
    if (getFlag(F_LOCK_LOCATION))
        return 0;
    LRRect handles[8];
    getHandleRects(handles);
    // Edges by handle, top-left to bottom-right.
    static const uint32_t edges[8] = {
        CS_SIZE_TOP | CS_SIZE_LEFT,    CS_SIZE_TOP,    CS_SIZE_TOP | CS_SIZE_RIGHT,
        CS_SIZE_LEFT,                  CS_SIZE_RIGHT,
        CS_SIZE_BOTTOM | CS_SIZE_LEFT, CS_SIZE_BOTTOM, CS_SIZE_BOTTOM | CS_SIZE_RIGHT,
    };
    // Searched from the last handle, so where handles overlap on a tiny control the bottom right
    // one wins and the control can still be made larger.
    for (int i = 7; i >= 0; i--) {
        if (!pointInRect(handles[i], mousex, mousey))
            continue;
        uint32_t e = edges[i];
        // The offset is measured from the edge being dragged, so that the edge does not jump to
        // the mouse. With the right edge at 110 and the mouse at 107 it is 3; an axis without a
        // dragged edge gets 0.
        int16_t x = (e & CS_SIZE_LEFT) ? int16_t(mousex - rect.x)
                  : (e & CS_SIZE_RIGHT) ? int16_t(rect.x + rect.width - mousex) : 0;
        int16_t y = (e & CS_SIZE_TOP) ? int16_t(mousey - rect.y)
                  : (e & CS_SIZE_BOTTOM) ? int16_t(rect.y + rect.height - mousey) : 0;
        LRcontrolstate.setGrabOffset({x, y});
        return e;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Deleting and placing

bool LRControl::deleteObject()
{
    LRStack *stack = getStack();
    if (owner == nullptr || nesting != 0 || (stack != nullptr && stack->isCantModify())) {
        LRexecerrors->addAt(E_CANT_DELETE_CONTROL, 0, 0);
        return false;
    }
    static const struct {
        LRChunkType type;
        const char *message;
    } deleteMessages[] = {
        {CT_BUTTON, "deleteButton"},     {CT_FIELD, "deleteField"}, {CT_IMAGE, "deleteImage"},
        {CT_SCROLLBAR, "deleteScrollbar"}, {CT_PLAYER, "deletePlayer"},
        {CT_GRAPHIC, "deleteGraphic"},   {CT_EPS, "deleteEPS"},     {CT_GROUP, "deleteGroup"},
    };
    // Sent while the control is still in place, so a handler can still refer to it. Types missing
    // from the table send nothing.
    for (const auto &m : deleteMessages)
        if (m.type == getType())
            message(m.message);
    if (getType() == CT_GROUP)
        message("deleteBackground");
    // Taken after the messages, whose handlers may have moved the control, and before the removal,
    // which may change its owner.
    LRRect old = rect;
    LRObject *from = owner;
    // A card's control is listed by both the card and the stack and must leave both; a control in
    // a group is removed from the group alone.
    if (from->getType() == CT_CARD) {
        static_cast<LRCard *>(from)->removeControl(this, false, true);
        if (stack != nullptr)
            stack->removeControl(this);
    } else if (from->getType() == CT_GROUP) {
        static_cast<LRGroup *>(from)->removeChild(this, true);
    } else if (stack != nullptr) {
        // A control of the stack lies on its current card.
        if (LRCard *card = stack->getCurrentCard())
            card->removeControl(this, false, true);
        stack->removeControl(this);
    }
    if (from->getType() == CT_CARD || from->getType() == CT_GROUP)
        from->redraw(old, false);
    if (LRmousecontrol == this)
        LRcontrolstate.setMouseControl(nullptr);
    return true;
}

void LRControl::attach(int placement)
{
    // The position -1,-1 is what the constructor sets and stands for not yet placed. A control
    // that has been given a place stays there.
    if (placement == PLACE_CENTERED && rect.x == -1 && rect.y == -1) {
        if (LRCard *card = getCard())
            positionRelativeTo(card->getRect(), 3, 8);
    } else if (placement == PLACE_OFFSET) {
        rect.x = int16_t(rect.x + LRcopyoffset);
        rect.y = int16_t(rect.y + LRcopyoffset);
    }
    LRStack *stack = getStack();
    if (owner != nullptr && owner->getType() == CT_GROUP) {
        // Inside a group too a control needs an id of its own.
        if (id == 0 && stack != nullptr)
            setId(stack->newId());
        static_cast<LRGroup *>(owner)->appendChild(this);
    } else if (stack != nullptr) {
        // The card has to be found before setOwner below replaces the owner with the stack.
        LRCard *card = owner != nullptr && owner->getType() == CT_CARD ? static_cast<LRCard *>(owner)
                                                                      : stack->getCurrentCard();
        stack->appendControl(this);
        setOwner(stack);
        // An id of 0 means none yet. It is filled in before addControl, so the card is handed a
        // control that already has its id.
        if (id == 0)
            setId(stack->newId());
        if (card != nullptr)
            card->addControl(this, true);
    }
    sendNewMessage();
}

LRControl *LRControl::finishClone(LRControl *copy, bool attachIt, int placement)
{
    // Clearing the id makes attach assign a new one. A copy that is not attached keeps the id of
    // its original.
    if (attachIt) {
        copy->id = 0;
        copy->attach(placement);
    }
    return copy;
}

void LRControl::sendNewMessage()
{
    std::string text = "new";
    text += getTypeName();
    message(LRStringRef(text));
    if (getType() == CT_GROUP)
        message("newBackground");
}

// ---------------------------------------------------------------------------
// Properties

LRExecStatus LRControl::getProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                                    bool effective)
{
    switch (which) {
    case P_TOOLTIP:
        ctxt.copyText(tooltip.data(), uint32_t(tooltip.size()));
        return ES_NORMAL;
    case P_MARGINS:
        // Four equal margins read as one number, otherwise as left, top, right, bottom.
        // setProperty accepts both forms.
        if (leftMargin == rightMargin && leftMargin == topMargin && leftMargin == bottomMargin) {
            ctxt.setInt(leftMargin);
        } else {
            char text[32];
            // The longest result, four times -32768 with commas, is 27 characters and fits the
            // buffer.
            int n = snprintf(text, sizeof text, "%d,%d,%d,%d", leftMargin, topMargin, rightMargin,
                             bottomMargin);
            ctxt.copyText(text, uint32_t(n));
        }
        return ES_NORMAL;
    case P_LEFT_MARGIN: ctxt.setInt(leftMargin); return ES_NORMAL;
    case P_RIGHT_MARGIN: ctxt.setInt(rightMargin); return ES_NORMAL;
    case P_TOP_MARGIN: ctxt.setInt(topMargin); return ES_NORMAL;
    case P_BOTTOM_MARGIN: ctxt.setInt(bottomMargin); return ES_NORMAL;
    default:
        return LRObject::getProperty(cardId, which, ctxt, name, effective);
    }
}

namespace {

// One 16-bit integer (a fraction is truncated).
bool marginValue(LRStringRef text, int16_t &out)
{
    return stringToI16(text, out) != 0;
}

} // namespace

LRExecStatus LRControl::setIdProperty(LRStringRef value)
{
    if (openCount == 0)
        return execFailure(E_IMAGE_NOT_OPEN, 0, 0, value);
    double whole;
    // The number is read as a double so that the range can be tested before converting. 0, 2.5 and
    // 4294967296 are all refused.
    if (!stringToReal(value, whole, false) || whole < 1 || whole > UINT32_MAX ||
        whole != uint32_t(whole))
        return execFailure(E_CONTROL_BAD_ID, 0, 0, value);
    uint32_t n = uint32_t(whole);
    if (n == id)
        return ES_NORMAL;
    LRStack *stack = getStack();
    // Cards and controls of a stack share one set of ids, so both are searched.
    if (stack != nullptr &&
        (stack->findControlById(CT_LAYER, n) != nullptr || stack->findCardById(n) != nullptr))
        return execFailure(E_CONTROL_ID_IN_USE, 0, 0, value);
    uint32_t old = id;
    setId(n);
    // The card refers to its controls by id and must be told of the change, or it would go on
    // using the old one.
    if (owner != nullptr && owner->getType() == CT_CARD)
        static_cast<LRCard *>(owner)->changeControlId(old, n);
    if (stack != nullptr)
        stack->reserveId(n);
    messageWithTwoNumbers("idChanged", int32_t(old), int32_t(n));
    return ES_NORMAL;
}

LRExecStatus LRControl::setProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                                    LRStringRef key, bool effective)
{
    if (which == P_TOOLTIP) {
        LRStringRef text = propertyValueText(ctxt);
        tooltip.assign(text.view());
        // If the mouse is on the control now, the tooltip takes the new text at once rather than
        // at the next mouseEnter.
        if (LRmousecontrol == this && LRtooltip != nullptr)
            LRtooltip->setTip(tooltip.c_str());
        return ES_NORMAL;
    }
    // Relies on the margin properties being numbered without a gap from P_MARGINS to
    // P_BOTTOM_MARGIN.
    if (which < P_MARGINS || which > P_BOTTOM_MARGIN)
        return LRObject::setProperty(cardId, which, ctxt, name, key, effective);
    LRStringRef text = propertyValueText(ctxt);
    int16_t values[4];
    int count = 0;
    if (which == P_MARGINS) {
        // One integer for all four, or left, top, right and bottom.
        uint32_t start = 0;
        // A count of 5 marks bad input and ends the loop. "4" gives one value for all sides and
        // "1,2,3,4" gives left 1, top 2, right 3, bottom 4. "1,2" stops at a count of 2 and is
        // refused below.
        while (count < 5) {
            uint32_t end = start;
            while (end < text.length && text.ptr[end] != ',')
                end++;
            // The test for 4 comes first so that a fifth item is never stored past the end of
            // values. A trailing comma after four numbers counts as such an item.
            if (count == 4 || !marginValue(LRStringRef(text.ptr + start, end - start), values[count]))
                count = 5;
            else
                count++;
            if (end >= text.length)
                break;
            start = end + 1;
        }
        if (count == 1)
            values[1] = values[2] = values[3] = values[0];
        else if (count != 4)
            count = 0;
    } else if (marginValue(text, values[0])) {
        count = 1;
    }
    // No margin has been touched yet, so a bad value leaves all four as they were.
    if (count == 0) {
        return execFailure(E_BAD_MARGINS, 0, 0, text);
    }
    switch (which) {
    case P_MARGINS:
        leftMargin = values[0];
        topMargin = values[1];
        rightMargin = values[2];
        bottomMargin = values[3];
        break;
    case P_LEFT_MARGIN: leftMargin = values[0]; break;
    case P_RIGHT_MARGIN: rightMargin = values[0]; break;
    case P_TOP_MARGIN: topMargin = values[0]; break;
    default: bottomMargin = values[0]; break;
    }
    if (openCount != 0)
        redraw(rect, LRmacosx != 0);
    return ES_NORMAL;
}

// ---------------------------------------------------------------------------
// Drawing

void LRControl::draw(LRDisplay *, const LRRect &)
{
    fprintf(stderr, "Control: ERROR tried to draw control id %u\n", unsigned(id));
}

void LRControl::drawClipped(LRDisplay *display, const LRRect &dirty)
{
    // With LRshowinvisibles on, even a control that is not open or not shown is drawn.
    if (!((openCount != 0 && isShown()) || LRshowinvisibles))
        return;
    LRRect area;
    rectIntersect(area, dirty, rect);
    if (area.width == 0 || area.height == 0)
        return;
    display->setClip(area);
    draw(display, area);
    display->clearClip();
}

LRRect LRControl::clipToGroups(const LRRect &area) const
{
    LRRect shown = area;
    // Goes outward through nested groups, so the result is the part visible through every one of
    // them, and may be empty.
    for (LRObject *o = owner; o != nullptr && o->getType() == CT_GROUP; o = o->getOwner())
        rectIntersect(shown, shown, static_cast<LRGroup *>(o)->getContentRect());
    return shown;
}

const LRColor &LRControl::slotColor(LRDisplay *, int slot, const LRColor &fallback) const
{
    uint16_t i;
    // The fallback is returned by reference, so callers must pass a colour that outlives the call
    // and not a temporary.
    return getColorIndex(slot, i) ? colors[i] : fallback;
}

void LRControl::drawFocusBorder(LRDisplay *display, const LRRect &area, uint16_t width)
{
    if (LRlookandfeel == LF_WINDOWS_95 || (extraFlags & EF_NO_FOCUS_BORDER))
        return;
    // The outline form stands in for the platform's focus ring.
    display->setForeground(slotColor(display, SLOT_FOCUS, *display->getBlack()));
    LRRect frame = area;
    if ((macintoshLook() && LRtheme == nullptr) ||
        (LRtheme != nullptr && LRtheme->getLookAndFeel() == LF_NATIVE_THEME))
        rectInset(frame, frame, 1);
    // Stops early once the frame is used up, so a border wider than the control does not shrink an
    // empty rectangle.
    for (uint16_t i = 0; i < width && frame.width > 0 && frame.height > 0; i++) {
        display->drawRect(frame);
        rectInset(frame, frame, 1);
    }
}

void LRControl::drawPlainBorder(LRDisplay *display, const LRRect &area, uint16_t width)
{
    display->setForeground(slotColor(display, SLOT_BORDER, *display->getBlack()));
    LRRect frame = area;
    for (uint16_t i = 0; i < width && frame.width > 0 && frame.height > 0; i++) {
        display->drawRect(frame);
        rectInset(frame, frame, 1);
    }
}

void LRControl::drawMotifTriangle(LRDisplay *display, int16_t x, int16_t y, uint16_t size,
                                  LRDirection direction, bool pressed)
{
    // The three points by direction, as offsets from the square's corner:
    // a number n stands for n, -n for size - n, and 99 for size / 2.
    static const int8_t corners[4][6] = {
        {99, 1, -1, -2, 1, -2}, // up
        {99, -1, 1, 1, -1, 1},  // down
        {0, 99, -2, -1, -2, 1}, // left
        {-1, 99, 1, 1, 1, -1},  // right
    };
    // For size 12, 99 gives 6, -2 gives 10 and 1 stays 1. The up triangle is then (6,1), (11,10),
    // (1,10). The table's rows must follow the numbering of LRDirection.
    auto offset = [size](int n) { return n == 99 ? size / 2 : (n < 0 ? size + n : n); };
    LRPoint t[3];
    for (int i = 0; i < 3; i++)
        t[i] = {int16_t(x + offset(corners[direction][2 * i])),
                int16_t(y + offset(corners[direction][2 * i + 1]))};
    display->setForeground(slotColor(display, SLOT_BACK, *display->getBackground()));
    display->fillPolygon(t, 3);
    // Without threeD both bevel edges are in the border colour.
    bool threeD = getFlag(F_3D);
    const LRColor &border = slotColor(display, SLOT_BORDER, *display->getBlack());
    const LRColor *top = threeD ? &slotColor(display, SLOT_TOP, *display->getWhite()) : &border;
    const LRColor *bottom = threeD ? &slotColor(display, SLOT_BOTTOM, *display->getGray()) : &border;
    // Exchanging the light and dark edges makes the triangle look sunken.
    if (pressed)
        std::swap(top, bottom);
    bool upOrLeft = direction == DIR_UP || direction == DIR_LEFT;
    int cx = (t[0].x + t[1].x + t[2].x) / 3, cy = (t[0].y + t[1].y + t[2].y) / 3;
    for (int pass = 0; pass < 2; pass++) {
        // This outline covers all but the side from the first to the last point, which the next
        // line draws in the other colour. For up and left that side faces the light, for down and
        // right it faces away, so the colours change places.
        display->setForeground(upOrLeft ? *bottom : *top);
        display->drawLines(t, 3);
        display->setForeground(upOrLeft ? *top : *bottom);
        display->drawLine(t[0].x, t[0].y, t[2].x, t[2].y);
        // One pixel inwards for the second pass.
        for (LRPoint &p : t) {
            // The difference of the two comparisons is +1, -1 or 0, which moves each corner
            // towards the centre, or not at all when it is level with it.
            p.x = int16_t(p.x + (p.x < cx) - (p.x > cx));
            p.y = int16_t(p.y + (p.y < cy) - (p.y > cy));
        }
    }
}

void LRControl::drawDirectionArrow(LRDisplay *display, int16_t x, int16_t y, uint16_t size,
                                   LRDirection direction, bool box, bool pressed)
{
    if (LRtheme != nullptr && LRtheme->isWidgetSupported(TW_DIRECTION_ARROW))
        return;
    // The arrow normally sits one pixel up and left; a press in the Windows 95 look drops that
    // shift, so the arrow seems to move down and right.
    int shift = (pressed && LRlookandfeel == LF_WINDOWS_95) ? 0 : -1;
    bool mac = macintoshLook();
    bool opaque = getFlag(F_OPAQUE);
    LRRect square = {x, y, size, size};
    if (LRlookandfeel == LF_MOTIF)
        drawMotifTriangle(display, x, y, size, direction, pressed);
    if (box) {
        bool hilite = opaque && pressed && mac;
        display->setForeground(hilite ? slotColor(display, SLOT_HILITE, *display->getGray())
                                      : slotColor(display, SLOT_BACK, *display->getBackground()));
        display->fillRect(square);
    }
    // The solid arrow: base m wide, apex m / 2 from it.
    int s = size + (mac ? 2 : 0);
    int m = s / 2 - 2 + (mac ? 1 : 0);
    if (m < 1)
        m = 1;
    int a = (s - m) / 2, b = (s - m / 2) / 2;
    LRPoint points[5];
    bool vertical = direction == DIR_UP || direction == DIR_DOWN;
    bool towardsStart = direction == DIR_UP || direction == DIR_LEFT;
    int along0 = (vertical ? x : y) + shift + a;      // where the base starts
    int across0 = (vertical ? y : x) + shift + b;     // the base line (down or right)
    int base = towardsStart ? across0 + m / 2 : across0;
    int apex = towardsStart ? base - m / 2 : base + m / 2;
    // The arrow is worked out along and across its base; swapping the two coordinates here lets
    // one calculation serve all four directions.
    auto point = [&](int along, int across) {
        return vertical ? LRPoint{int16_t(along), int16_t(across)}
                        : LRPoint{int16_t(across), int16_t(along)};
    };
    points[0] = point(along0, base);
    points[1] = point(along0 + m, base);
    // With an odd m the apex is two neighbouring points, so the arrow stays symmetrical; with an
    // even m both points coincide.
    points[2] = point(along0 + m / 2 + (m % 2), apex);
    points[3] = point(along0 + m / 2, apex);
    points[4] = points[0];
    const LRColor *color;
    if (!opaque)
        color = &slotColor(display, SLOT_FORE, *display->getBlack());
    else if ((flags & F_DISABLED) && LRlookandfeel != LF_MOTIF)
        color = display->getGray();
    else
        color = display->getBlack();
    // A pressed arrow without a box is shown in the background colour in the Macintosh look,
    // overriding the choice above.
    if (pressed && !box && mac)
        color = &slotColor(display, SLOT_BACK, *display->getBackground());
    display->setForeground(*color);
    display->fillPolygon(points, 5);
    display->drawLines(points, 5);
    if (box) {
        // Bevels wait for the object borders; a plain frame marks the box.
        LRRect frame = square;
        if (mac)
            rectInset(frame, frame, 2);
        display->setForeground(*display->getBlack());
        display->drawRect(frame);
    }
}

// ---------------------------------------------------------------------------
// Saving, cloning, finding

int LRControl::save(LRStream *stream)
{
    return saveAttributes(stream);
}

// A comma in the font name marks text stored as UTF-16. Writer and reader both decide by this, so
// the font must be known before any text of the record is read.
bool recordTextIsUtf16(LRObject *object)
{
    std::string fontName;
    uint16_t height, size, style;
    object->getFontAttributes(fontName, height, size, style);
    return fontName.find(',') != std::string::npos;
}

int writeRecordText(const std::string &text, LRStream *stream, bool utf16)
{
    return writeString(text.data(), uint32_t(text.size()), stream, utf16, 2);
}

int readRecordText(std::string &text, LRStream *stream, bool utf16)
{
    char *data = nullptr;
    uint32_t length = 0;
    int r = readString(data, length, stream, utf16, 2);
    if (r == 0)
        text.assign(data != nullptr ? data : "", data != nullptr ? length : 0);
    // The buffer belongs to this function and is released on failure too. A failed read leaves
    // text unchanged, and a null buffer gives an empty string.
    delete[] data;
    return r;
}

LRControl *LRControl::clone(bool, int)
{
    fprintf(stderr, "Control: ERROR tried to clone control id %u\n", unsigned(id));
    return nullptr;
}

static bool typeMatches(int wanted, LRChunkType actual)
{
    // CT_LAYER as the wanted type matches a control of any type.
    return wanted == CT_LAYER || wanted == actual;
}

LRControl *LRControl::findByNumber(int type, uint32_t &counter)
{
    if (!typeMatches(type, getType()))
        return nullptr;
    // Counts down from a zero-based number: with 2, the third matching control is returned. The
    // counter then wraps below 0, so the caller must stop at the first result.
    return counter-- == 0 ? this : nullptr;
}

LRControl *LRControl::findByName(int type, LRStringRef wanted)
{
    if (!typeMatches(type, getType()))
        return nullptr;
    return matchObjectName(wanted, uint16_t(getType()), LRStringRef(name)) ? this : nullptr;
}

LRControl *LRControl::findById(int type, uint32_t wanted, bool alsoAltId)
{
    if (!typeMatches(type, getType()))
        return nullptr;
    return (wanted == id || (alsoAltId && wanted == altId)) ? this : nullptr;
}

bool LRControl::countUpTo(int type, LRControl *target, uint32_t &counter)
{
    // The target is counted too if its type matches, so its number starts at 1. A true result
    // tells the caller to stop.
    if (typeMatches(type, getType()))
        counter++;
    return target == this;
}

bool LRControl::intersectsRect(const LRRect &area)
{
    if (!(flags & F_VISIBLE) && !LRshowinvisibles)
        return false;
    LRRect overlap;
    rectIntersect(overlap, area, rect);
    // Rectangles that merely touch along an edge have an empty overlap and do not count.
    return overlap.width != 0 && overlap.height != 0;
}

void LRControl::relocate(LRStack *previous)
{
    // A control with its own text attributes takes the entry of its font
    // in its present stack's font table.
    LRStack *present = getStack();
    if (!(flags & F_HAS_TEXT_ATTRIBUTES) || previous == nullptr || present == nullptr ||
        present == previous)
        return;
    std::string fontName;
    uint16_t size = 0, style = 0;
    // fontIndex has meaning only in the table of one stack, so the old stack turns it into a name,
    // size and style, for which the new stack finds its own entry.
    previous->getFontAttributes(fontIndex, fontName, size, style);
    fontIndex = present->findOrAddFont(fontName, size, style);
}

void LRControl::getThemeDrawInfo(LRThemeDrawInfo &info)
{
    info.control = this;
    if (flags & F_DISABLED)
        info.state = TS_DISABLED;
    else if ((state & CS_PRESSED) && !(state & CS_SELECTED) && pointInRect(rect, mousex, mousey))
        info.state = TS_PRESSED;
    else
        info.state = 0;
    info.attributes = 0;
    info.part = 0;
    info.valueKind = TV_NONE;
    info.values = nullptr;
}

bool LRControl::setTruthFlag(LRExecContext &ctxt, uint32_t bit, bool &changed)
{
    LRStringRef value = propertyValueText(ctxt);
    if (setFlagFromBoolean(value, flags, bit, changed) == 0) {
        execFailure(E_NOT_A_BOOLEAN, 0, 0, value);
        return false;
    }
    return true;
}

void LRControl::purgeCardRecords(LRCardContent *&ring, LRStack *stack, bool dropAll,
                                 const LRCardContent *keep)
{
    if (ring == nullptr || stack == nullptr)
        return;
    // The card must hold the outermost group around the control.
    LRObject *top = this;
    // Cards list the outermost group rather than the controls inside it, so its id is the one to
    // look for.
    while (top->getOwner() != nullptr && top->getOwner()->getType() == CT_GROUP)
        top = top->getOwner();
    std::vector<LRCardContent *> records;
    LRCardContent *c = ring;
    do {
        records.push_back(c);
        c = c->next();
    } while (c != ring);
    // The records were gathered beforehand because removing one changes the ring that the walk
    // above follows.
    for (LRCardContent *record : records) {
        uint32_t cardId = record->getCardId();
        // Records with card id 0 belong to no card and stay, even when dropAll is set; so does the
        // one to keep.
        if (cardId == 0 || record == keep)
            continue;
        LRCard *card = stack->findCardById(cardId);
        if (dropAll || card == nullptr || !card->hasControlId(top->getId()))
            delete static_cast<LRCardContent *>(record->removeFrom(&ring));
    }
}

void LRControl::keepFirstCardRecord(LRCardContent *&ring, bool shared)
{
    // The record before the first is the last of the ring. Taking that one away each time leaves
    // the first in place until it is alone.
    while (ring != nullptr && ring->getNext() != ring)
        delete static_cast<LRCardContent *>(
            static_cast<LRCardContent *>(ring->getPrevious())->removeFrom(&ring));
    // An unshared control's remaining record is tied to the card the control is on now; a shared
    // one keeps the card id it had.
    if (ring != nullptr && !shared)
        if (LRCard *card = getCard())
            ring->setCardId(card->getId());
}

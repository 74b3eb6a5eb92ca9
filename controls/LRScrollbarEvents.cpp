// The scrollbar's mouse, keyboard and timer behaviour: the part under a
// press, thumb drags, the middle-button jump, the auto-repeat of arrows and
// pages, and the Home, End, arrow and Page keys.
#include <cmath>
#include <cstring>

#include "controls/LRButton.h"
#include "controls/LRScrollbar.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "display/LRTheme.h"
#include "objects/LRGlobalProperties.h"
#include "objects/LRPendingMessages.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"

namespace {

constexpr uint8_t kShiftKey = 0x1;

// The timers of the auto-repeat: the first step and the later ones.
const char kFirstStep[] = "internal";
// timer() acts on these two texts alone and passes other messages on to LRControl, so whatever
// queues a step must use one of them.
const char kNextStep[] = "internal2";

enum : uint32_t {
    kHomeKey = 0xFF50,
    kLeftKey = 0xFF51,
    kUpKey = 0xFF52,
    kRightKey = 0xFF53,
    kDownKey = 0xFF54,
    kPageUpKey = 0xFF55,
    kPageDownKey = 0xFF56,
    kEndKey = 0xFF57,
};

const char *const kButtonTexts[] = {"0", "1", "2", "3"};

// An index past the table falls back to entry 0, so button 7 gives "0" instead of a read beyond
// the array.
const char *buttonText(uint16_t button)
{
    return kButtonTexts[button < 4 ? button : 0];
}

bool themeLoaded()
{
    return LRtheme != nullptr && LRtheme->getLookAndFeel() == LF_NATIVE_THEME;
}

} // namespace

void LRScrollbar::open()
{
    LRControl::open();
    if (openCount == 1) {
        // A bar of the other look's thickness is converted on the first open. With a native theme
        // a side of exactly 20 becomes 16, without one 16 becomes 20, and other sizes stay as they
        // are.
        uint16_t from = themeLoaded() ? 20 : 16, to = themeLoaded() ? 16 : 20;
        if (rect.width == from)
            rect.width = to;
        if (rect.height == from)
            rect.height = to;
        borderWidth = 2;
    }
    // This follows the resize because the bar's rectangle may just have changed.
    computeBarLength();
}

void LRScrollbar::loseMouse()
{
    LRControl::loseMouse();
}

bool LRScrollbar::keyDown(LRStringRef text, uint32_t keyCode)
{
    if (!(state & CS_NO_MESSAGES) && LRObject::keyDown(text, keyCode))
        return true;
    // The sums are not limited to the range here, so update() can be handed a value beyond
    // startValue or endValue.
    switch (keyCode) {
    case kHomeKey: update(startValue, "scrollbarBeginning"); break;
    case kLeftKey: case kUpKey: update(value - lineInc, "scrollbarLineDec"); break;
    case kRightKey: case kDownKey: update(value + lineInc, "scrollbarLineInc"); break;
    // The keys move by a whole pageInc, while a held press in stepPart() moves by pageInc less
    // lineInc: with 10 and 1 that is 10 against 9.
    case kPageUpKey: update(value - pageInc, "scrollbarPageDec"); break;
    case kPageDownKey: update(value + pageInc, "scrollbarPageInc"); break;
    case kEndKey: update(endValue, "scrollbarEnd"); break;
    default: return false;
    }
    // A handled key ends with the same message as a released button 1. Keys that fall to the
    // default case return before it.
    messageWithText("mouseUp", LRStringRef("1"));
    return true;
}

// Returns the number of pixels of mouse travel that stand for range, and may shrink range itself,
// so the caller must read range only after the call. The result can be zero or negative on a short
// bar and has to be tested before dividing.
int LRScrollbar::dragDivisor(double &range) const
{
    LRRect bar = getBarRect();
    bool horizontal = isHorizontal();
    int length = horizontal ? bar.width : bar.height;
    int thickness = horizontal ? bar.height : bar.width;
    if (isScale()) {
        if (!horizontal)
            return bar.height - 2 * borderWidth - 30;
        return LRlookandfeel == LF_WINDOWS_95 ? bar.width - 11 : bar.width + 2 * borderWidth - 30;
    }
    if (LRproportionalthumbs) {
        // A horizontal bar of 200 by 20 with no theme gives 200 - 40 - 0 + 1 = 161. Here range is
        // left whole.
        int e = LRtheme == nullptr || !themeLoaded() ? 0 : (LRmacosx ? 16 : 8);
        return length - 2 * thickness - e + 1;
    }
    // The thumb's size is taken off towards zero in either direction: with a thumbSize of 10, a
    // range of 100 becomes 90 and one of -100 becomes -90.
    range -= range < 0 ? -thumbSize : thumbSize;
    return length - 2 * thickness - 17;
}

bool LRScrollbar::mouseMove(int16_t x, int16_t y)
{
    if (!(flags & F_VISIBLE) && !LRshowinvisibles)
        return false;
    if ((flags & F_DISABLED) && currentTool() == T_BROWSE)
        return false;
    if (!(state & SBS_DRAGGING))
        return LRControl::mouseMove(x, y);
    // The control's last mouse point stays the point of the press.
    int d = isHorizontal() ? x - mousex : y - mousey;
    double range = endValue - startValue;
    int divisor = dragDivisor(range);
    // A bar too short for its thumb does not follow the mouse.
    if (divisor > 0)
        update(LRscrollbardragvalue + d * range / divisor, "scrollbarDrag");
    return true;
}

bool LRScrollbar::mouseDown(uint16_t button)
{
    // A second button pressed during a press is refused, which keeps the part and drag value of
    // the first one intact.
    if (state & CS_PRESSED)
        return false;
    if (state & CS_MENU_OPEN)
        return LRObject::mouseDown(button);
    state |= CS_PRESSED;
    if (!(LRlookandfeel == LF_MACINTOSH && LRtheme == nullptr) && (flags & F_TRAVERSAL_ON) &&
        !(state & CS_KFOCUSED))
        if (LRCard *card = getCard())
            card->setKeyboardFocus(this);
    // With messages switched off the bar behaves as under the browse tool, whatever tool is
    // chosen.
    int tool = (state & CS_NO_MESSAGES) ? T_BROWSE : currentTool();
    LRRect bar = getBarRect();
    bool horizontal = isHorizontal();
    // The length of an arrow along the bar, one less than the bar's thickness. A scale has no
    // arrows, hence 0.
    int d = isScale() ? 0 : (horizontal ? bar.height : bar.width) - 1;
    if (button == 1) {
        if (tool == T_HELP)
            return true;
        if (tool == T_POINTER || tool == T_SCROLLBAR) {
            pointerMouseDown(true);
            return true;
        }
        if (tool != T_BROWSE)
            return false;
        messageWithText("mouseDown", LRStringRef("1"));
        if (isProgress())
            return false;
        bool shift = (LRmodifiers & kShiftKey) != 0;
        // The thumb is the default, so a press that matches none of the tests below starts a drag.
        LRcontrolstate.pressScrollbarPart(SBP_THUMB);
        if (themeDraws()) {
            LRThemeDrawInfo info;
            getThemeDrawInfo(info);
            switch (LRtheme->hitTest(info, mousex, mousey, rect)) {
            case 2: LRcontrolstate.pressScrollbarPart(shift ? SBP_BEGINNING : SBP_LINE_DEC); break;
            case 3: LRcontrolstate.pressScrollbarPart(shift ? SBP_END : SBP_LINE_INC); break;
            case 4: LRcontrolstate.pressScrollbarPart(SBP_PAGE_DEC); break;
            case 5: LRcontrolstate.pressScrollbarPart(SBP_PAGE_INC); break;
            default: break;
            }
        } else {
            int at = horizontal ? mousex : mousey;
            int start = horizontal ? bar.x : bar.y;
            int end = start + (horizontal ? bar.width : bar.height);
            LRRect thumb = getThumbRect(value);
            int thumbStart = horizontal ? thumb.x : thumb.y;
            int thumbEnd = thumbStart + (horizontal ? thumb.width : thumb.height);
            // For a bar from 0 to 200 with d = 19 and a thumb from 60 to 90, a press at 10 is the
            // first arrow, 40 a page back, 70 the thumb, 95 a page forward and 182 the last arrow.
            // The arrows are tested first and so win over the thumb.
            if (at < start + d)
                LRcontrolstate.pressScrollbarPart(shift ? SBP_BEGINNING : SBP_LINE_DEC);
            else if (at > end - d)
                LRcontrolstate.pressScrollbarPart(shift ? SBP_END : SBP_LINE_INC);
            else if (at < thumbStart)
                LRcontrolstate.pressScrollbarPart(SBP_PAGE_DEC);
            else if (at >= thumbEnd)
                LRcontrolstate.pressScrollbarPart(SBP_PAGE_INC);
        }
        switch (LRscrollbarpart) {
        case SBP_BEGINNING: update(startValue, "scrollbarBeginning"); break;
        case SBP_END: update(endValue, "scrollbarEnd"); break;
        case SBP_LINE_DEC: case SBP_LINE_INC:
            // Calling the timer directly makes the first step at once and queues the next one.
            timer(LRStringRef(kFirstStep), nullptr);
            redrawArrow(LRscrollbarpart);
            break;
        case SBP_PAGE_DEC: case SBP_PAGE_INC:
            timer(LRStringRef(kFirstStep), nullptr);
            break;
        default:
            state |= SBS_DRAGGING;
            // mouseMove() adds its offset to this value, so it must be stored before the first
            // move.
            LRcontrolstate.setScrollbarDragValue(value);
            redraw(rect, LRmacosx != 0);
            break;
        }
        return true;
    }
    if (button == 2) {
        // A result of ES_NORMAL from the message suppresses the jump.
        if (messageWithText("mouseDown", LRStringRef("2")) == ES_NORMAL)
            return true;
        state |= SBS_DRAGGING;
        int at = horizontal ? mousex - bar.x : mousey - bar.y;
        int length = horizontal ? bar.width : bar.height;
        double range = endValue - startValue;
        int h = isScale() ? 15 : (LRproportionalthumbs ? d : 8);
        double base = startValue;
        // Half a thumb is taken off so that the thumb is centred on the press. For 0 to 100, a
        // thumbSize of 20 and a bar of 200 by 20, h is 19 and the divisor 162, so a press at 100
        // gives 50 - 10 = 40 and the thumb spans 40 to 60. A reversed range needs the opposite
        // sign.
        if (!isScale() && LRproportionalthumbs)
            base = startValue < endValue ? startValue - thumbSize / 2 : startValue + thumbSize / 2;
        int divisor = length - 2 * h;
        if (divisor > 0)
            update((at - h) * range / divisor + base, "scrollbarDrag");
        // Stored after the jump, so that a drag goes on from the new value and not from the old
        // one.
        LRcontrolstate.setScrollbarDragValue(value);
        return true;
    }
    if (button == 3)
        messageWithText("mouseDown", LRStringRef("3"));
    return true;
}

bool LRScrollbar::mouseUp(uint16_t button)
{
    if (!(state & CS_PRESSED))
        return false;
    if (state & CS_MENU_OPEN)
        return LRObject::mouseUp(button);
    // Cleared before the early returns below, otherwise mouseDown() would refuse the next press.
    state &= ~CS_PRESSED;
    if (state & CS_GRABBED) {
        endGrab(button);
        return true;
    }
    int tool = (state & CS_NO_MESSAGES) ? T_BROWSE : currentTool();
    bool inside = pointInRect(rect, mousex, mousey);
    if (button == 1) {
        if (tool == T_HELP) {
            message("help");
            return true;
        }
        if (tool == T_POINTER || tool == T_SCROLLBAR) {
            pointerMouseUp();
            return true;
        }
        if (tool != T_BROWSE)
            return false;
        if (state & SBS_DRAGGING) {
            state &= ~SBS_DRAGGING;
            redraw(rect, LRmacosx != 0);
        } else {
            uint16_t part = LRscrollbarpart;
            // The part is reset before the arrow is redrawn, and the old one is kept in a local to
            // know which arrow that is. The reset also ends the auto-repeat, since timer() returns
            // when it finds SBP_THUMB.
            LRcontrolstate.pressScrollbarPart(SBP_THUMB);
            if (part == SBP_LINE_DEC || part == SBP_LINE_INC)
                redrawArrow(part);
        }
        LRcontrolstate.pressScrollbarPart(SBP_THUMB);
        messageWithText(inside ? "mouseUp" : "mouseRelease", LRStringRef("1"));
        return true;
    }
    if (button == 2 && (state & SBS_DRAGGING)) {
        state &= ~SBS_DRAGGING;
        redraw(rect, showsValue() || (isScale() && LRlookandfeel != LF_MOTIF));
    }
    if (button == 2 || button == 3)
        messageWithText(inside ? "mouseUp" : "mouseRelease", LRStringRef(buttonText(button)));
    return true;
}

// Under the browse tool the second press of a double click counts as a plain press, so quick
// clicks on an arrow each make a step. doubleUp() must match this, as mouseUp() is what clears
// CS_PRESSED.
bool LRScrollbar::doubleDown(uint16_t button)
{
    if (button == 1 && currentTool() == T_BROWSE)
        return mouseDown(button);
    return LRControl::doubleDown(button);
}

bool LRScrollbar::doubleUp(uint16_t button)
{
    if (button == 1 && currentTool() == T_BROWSE)
        return mouseUp(button);
    return LRControl::doubleUp(button);
}

void LRScrollbar::stepPart()
{
    switch (LRscrollbarpart) {
    case SBP_LINE_DEC: update(value - lineInc, "scrollbarLineDec"); break;
    case SBP_LINE_INC: update(value + lineInc, "scrollbarLineInc"); break;
    // A page step is shorter than pageInc by one lineInc, so neighbouring pages overlap by a line.
    case SBP_PAGE_DEC: update(value - (pageInc - lineInc), "scrollbarPageDec"); break;
    case SBP_PAGE_INC: update(value + (pageInc - lineInc), "scrollbarPageInc"); break;
    default: return;
    }
    if (LRscrollbarpart == SBP_PAGE_DEC || LRscrollbarpart == SBP_PAGE_INC) {
        // The page steps stop once the thumb reaches the mouse.
        LRRect thumb = getThumbRect(value);
        bool horizontal = isHorizontal();
        int at = horizontal ? mousex : mousey;
        int near = horizontal ? thumb.x : thumb.y;
        int far = near + (horizontal ? thumb.width : thumb.height);
        if (LRscrollbarpart == SBP_PAGE_DEC ? far < at : near > at)
            LRcontrolstate.pressScrollbarPart(SBP_THUMB);
    }
}

// Runs one step of the auto-repeat and queues the next, until the part becomes SBP_THUMB or the
// button is found released. mouseDown() makes the first call itself.
void LRScrollbar::timer(LRStringRef msg, LRParameter *params)
{
    bool first = msg.view() == kFirstStep;
    if (!first && msg.view() != kNextStep) {
        LRControl::timer(msg, params);
        return;
    }
    if (LRdisplay != nullptr && !first)
        LRdisplay->wait(LRsyncrate / 1000.0, true, true);
    // The press is still marked but no button is down, so the release is carried out here. Without
    // it the bar would go on scrolling by itself.
    if ((state & CS_PRESSED) && LRmousebuttons == 0) {
        mouseUp(1);
        return;
    }
    if (LRscrollbarpart == SBP_THUMB)
        return;
    if (LRdisplay != nullptr)
        LRpendingmessages.addTimer(this, kNextStep, first ? LRrepeatdelay : LRrepeatrate);
    stepPart();
    // The owner reads the positions after the step, so that it picks up the new value. The cast
    // relies on an embedded bar being owned by an LRControl.
    if (isEmbedded())
        static_cast<LRControl *>(owner)->readScrollbars();
}

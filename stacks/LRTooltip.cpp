/*
 * Puts a one-line hint window under the mouse after a delay and takes it down again after a fixed
 * time. setTarget() supplies the point and the control, setTip() the text, and either may arm a
 * timer on the pending-message queue. The queue comes back through timer(), which leads to show()
 * or close(). The shown flag keeps one text from opening twice, and without a display no timer is
 * armed.
 */
#include "stacks/LRTooltip.h"

#include <algorithm>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "objects/LRDispatch.h"
#include "objects/LRGlobalProperties.h"
#include "objects/LRPendingMessages.h"
#include "script/LRPropertyList.h"
#include "stacks/LRCard.h"

const char LRTooltip::kShowMessage[] = "internal";
const char LRTooltip::kCloseMessage[] = "internal2";

namespace {

enum : int { MODE_PALETTE = 4, MODE_TOOLTIP = 14 };
// The box at the mouse the window is placed against, and the margins
// around the text.
constexpr uint16_t kPointerBox = 16;
constexpr int kTextMargin = 8;
constexpr int kHeightMargin = 3;
// The tip font's ascent and descent without font metrics.
constexpr int kAscent = 9, kDescent = 3;

} // namespace

LRTooltip::LRTooltip()
{
    setName("Tool Tip");
    setMessagesEnabled(false);
    LRCard *card = new LRCard;
    card->setMessagesEnabled(false);
    appendCard(card);
}

LRTooltip::~LRTooltip()
{
    if (LRtooltip == this)
        LRtooltip = nullptr;
}

void LRTooltip::setTarget(int16_t atX, int16_t atY, LRObject *object)
{
    if (LRdisplay == nullptr)
        return;
    // Each move starts the wait over, so the tip opens only once the mouse has rested for the
    // whole delay.
    LRpendingmessages.cancelMessages(this, nullptr);
    x = atX;
    y = atY;
    target = object;
    // The point and target are stored even without a tip, because a later setTip() relies on them
    // when show() runs.
    if (tip == nullptr)
        return;
    if (openCount != 0)
        LRpendingmessages.addTimer(this, kCloseMessage, kShowTime);
    else if (!shown && LRtooltipdelay > 0)
        LRpendingmessages.addTimer(this, kShowMessage, LRtooltipdelay);
}

void LRTooltip::setTip(const char *text)
{
    if (text != nullptr && *text == '\0')
        text = nullptr;
    // The same pointer with changed content still counts as a new text, hence the second
    // comparison with the stored copy.
    if (text == tip && (text == nullptr || tipText == text))
        return;
    tip = text;
    tipText = text != nullptr ? text : "";
    shown = false;
    // A window that is already closing is treated as closed: the new text waits for the delay.
    if (openCount == 0 || getStateBit(CS_CLOSING)) {
        if (LRdisplay == nullptr)
            return;
        if (tip == nullptr)
            LRpendingmessages.cancelMessages(this, nullptr);
        else if (LRtooltipdelay > 0)
            LRpendingmessages.addTimer(this, kShowMessage, LRtooltipdelay);
        return;
    }
    LRStack::close();
    if (tip != nullptr)
        show();
}

void LRTooltip::timer(LRStringRef message, LRParameter *)
{
    if (message.view() == kShowMessage)
        show();
    else
        close();
}

void LRTooltip::close()
{
    if (LRdisplay != nullptr)
        LRpendingmessages.cancelMessages(this, nullptr);
    LRStack::close();
}

void LRTooltip::forgetTarget(const LRObject *object)
{
    // With no target, show() returns at once, so a show message still pending does nothing.
    if (target == object)
        target = nullptr;
}

void LRTooltip::show()
{
    if (tip == nullptr || target == nullptr)
        return;
    LRStack *stack = target->getStack();
    // Returning here leaves shown false, so the next mouse move can arm the timer again.
    if (stack == nullptr || (stack->getMode() != MODE_PALETTE && !stack->getStateBit(CS_KFOCUSED)))
        return;
    setOwner(LRdispatcher);
    minWidth = minHeight = 1;
    setPropertyText(P_BACK_COLOR, LRStringRef(kBackgroundColor));
    int32_t width = LRdisplay != nullptr
                        ? LRdisplay->textWidth(nullptr, tipText.data(), uint32_t(tipText.size()))
                        : 0;
    // Below the box at the mouse, left edges aligned, in screen coordinates.
    const LRRect &window = stack->getRect();
    LRRect r;
    // With the window at (100, 50) and the mouse at (30, 20) the tip lands at (130, 86); a
    // 60-pixel text gives a box of 68 by 15.
    r.x = int16_t(window.x + x);
    r.y = int16_t(window.y + y + kPointerBox);
    r.width = uint16_t(std::clamp<int32_t>(width + kTextMargin, 1, 65535));
    r.height = uint16_t(kAscent + kDescent + kHeightMargin);
    setRect(r);
    openWindow(MODE_TOOLTIP);
    if (LRdisplay != nullptr)
        LRpendingmessages.addTimer(this, kCloseMessage, kShowTime);
    shown = true;
}

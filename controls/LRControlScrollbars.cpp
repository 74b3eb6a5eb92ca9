// The scrollbars a field or a group embeds: the properties that make,
// delete and size them, and the routing of mouse events to the bar under
// the mouse or tracking it. The embedding class owns the bars, the offsets
// and the layout; these operations are what every such class shares.
#include <algorithm>

#include "controls/LRControl.h"
#include "controls/LRScrollbar.h"
#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRNumbers.h"
#include "display/LRDisplay.h"
#include "display/LRTheme.h"
#include "objects/LRObjectKinds.h"
#include "objects/LRPropertyRows.h"
#include "objects/LRPropertyValues.h"
#include "script/LRExecContext.h"
#include "stacks/LRStack.h"

namespace {

constexpr int kHoverFeedbackFlag = 0;

// A new embedded bar: a copy of the template scrollbar that sends no
// messages of its own and takes its owner's look.
LRScrollbar *makeEmbeddedBar(LRControl *owner)
{
    LRScrollbar *bar = newFromTemplate<LRScrollbar>();
    bar->setOwner(owner);
    bar->setFlag(F_TRAVERSAL_ON, false);
    bar->setFlag(F_3D, owner->getFlag(F_3D));
    bar->setFlag(F_DISABLED, owner->getFlag(F_DISABLED));
    bar->setMessagesEnabled(false);
    return bar;
}

bool shownAt(LRScrollbar *bar, const LRControl *owner, uint32_t flag, int x, int y)
{
    return bar != nullptr && owner->getFlag(flag) && pointInRect(bar->getRect(), x, y);
}

} // namespace

LRExecStatus LRControl::setScrollbarProperty(int which, LRExecContext &ctxt, int32_t &hOffset,
                                             int32_t &vOffset, uint16_t &barWidth,
                                             LRScrollbar *&hBar, LRScrollbar *&vBar, bool &changed)
{
    changed = false;
    LRStringRef text = propertyValueText(ctxt);
    switch (which) {
    case P_HSCROLL: case P_VSCROLL: {
        int32_t n;
        if (!stringToI32(text, n))
            return ES_ERROR;
        if (openCount == 0)
            return ES_NORMAL;
        bool horizontal = which == P_HSCROLL;
        int32_t delta = n - (horizontal ? hOffset : vOffset);
        delta = std::clamp<int32_t>(delta, -32768, 32767);
        int r = horizontal ? hScroll(int16_t(delta), true) : vScroll(int16_t(delta), true);
        resetScrollbars(true);
        changed = delta != 0;
        return r != 0 ? ES_NORMAL : ES_ERROR;
    }
    case P_HSCROLLBAR: case P_VSCROLLBAR: {
        bool on;
        if (stringToBoolean(text, on) == 0)
            return execFailure(E_NOT_A_BOOLEAN, 0, 0, text);
        bool horizontal = which == P_HSCROLLBAR;
        uint32_t flag = horizontal ? F_HSCROLLBAR : F_VSCROLLBAR;
        LRScrollbar *&bar = horizontal ? hBar : vBar;
        if (on == getFlag(flag))
            return ES_NORMAL;
        setFlag(flag, on);
        changed = true;
        if (on) {
            if (bar == nullptr)
                bar = makeEmbeddedBar(this);
            if (openCount != 0) {
                bar->open();
                LRRect r = bar->getRect();
                if (horizontal) {
                    barWidth = r.height;
                    r.width = uint16_t(r.height + 1);
                    bar->setRect(r);
                } else {
                    barWidth = r.width;
                }
                layoutScrollbars();
            }
        } else {
            delete bar;
            bar = nullptr;
            if (openCount != 0)
                layoutScrollbars();
        }
        return ES_NORMAL;
    }
    case P_SCROLLBAR_WIDTH: {
        int64_t n;
        if (!cutNumberIn(text, 0, UINT16_MAX, n))
            return execFailure(E_SCROLLBAR_WIDTH_NOT_INTEGER, 0, 0, text);
        if (uint16_t(n) != barWidth) {
            barWidth = uint16_t(n);
            layoutScrollbars();
            changed = true;
        }
        return ES_NORMAL;
    }
    default:
        return ES_NOT_HANDLED;
    }
}

bool LRControl::scrollbarMouseMove(int16_t x, int16_t y, LRScrollbar *hBar, LRScrollbar *vBar)
{
    LRScrollbar *tracking = (state & CS_HSCROLLBAR_TRACKING) ? hBar
                          : (state & CS_VSCROLLBAR_TRACKING) ? vBar : nullptr;
    if (tracking != nullptr) {
        tracking->mouseMove(x, y);
        readScrollbars();
        if (LRdisplay != nullptr) {
            LRdisplay->sync(nullptr);
            LRdisplay->handleUpdates();
        }
        setMousePoint(x, y);
        messageWithTwoNumbers("mouseMove", x, y);
        return true;
    }
    if (state & CS_SELECTED)
        return false;
    LRScrollbar *under = shownAt(hBar, this, F_HSCROLLBAR, x, y)   ? hBar
                       : shownAt(vBar, this, F_VSCROLLBAR, x, y) ? vBar : nullptr;
    if (under == nullptr)
        return false;
    if (getType() != CT_GROUP && currentTool() != T_BROWSE)
        return false;
    if (LRtheme != nullptr && LRtheme->getThemeFlag(kHoverFeedbackFlag))
        under->mouseMove(x, y);
    else
        under->setMousePoint(x, y);
    setMousePoint(x, y);
    messageWithTwoNumbers("mouseMove", x, y);
    return true;
}

namespace {

// The bar that holds the control's last mouse point, with its tracking bit.
LRScrollbar *barUnderMouse(LRControl *control, LRScrollbar *hBar, LRScrollbar *vBar, uint32_t &bit)
{
    int x = control->getMouseX(), y = control->getMouseY();
    if (shownAt(hBar, control, F_HSCROLLBAR, x, y)) {
        bit = CS_HSCROLLBAR_TRACKING;
        return hBar;
    }
    if (shownAt(vBar, control, F_VSCROLLBAR, x, y)) {
        bit = CS_VSCROLLBAR_TRACKING;
        return vBar;
    }
    return nullptr;
}

} // namespace

// The press of a bar under the mouse (with a move there first for a
// single click), and the release of the bar tracking the mouse.
static bool pressBar(LRControl *control, LRScrollbar *hBar, LRScrollbar *vBar, bool twice,
                     uint16_t button)
{
    uint32_t bit = 0;
    LRScrollbar *bar = barUnderMouse(control, hBar, vBar, bit);
    if (bar == nullptr)
        return false;
    control->setState(bit, true);
    if (twice) {
        bar->doubleDown(button);
    } else {
        bar->mouseMove(control->getMouseX(), control->getMouseY());
        bar->mouseDown(button);
    }
    control->readScrollbars();
    return true;
}

static bool releaseBar(LRControl *control, LRScrollbar *hBar, LRScrollbar *vBar, bool twice,
                       uint16_t button)
{
    bool horizontal = control->getStateBit(CS_HSCROLLBAR_TRACKING);
    LRScrollbar *bar = horizontal ? hBar : control->getStateBit(CS_VSCROLLBAR_TRACKING) ? vBar : nullptr;
    if (bar == nullptr)
        return false;
    control->setState(horizontal ? CS_HSCROLLBAR_TRACKING : CS_VSCROLLBAR_TRACKING, false);
    twice ? bar->doubleUp(button) : bar->mouseUp(button);
    control->readScrollbars();
    return true;
}

bool LRControl::scrollbarMouseDown(uint16_t button, LRScrollbar *hBar, LRScrollbar *vBar)
{
    return pressBar(this, hBar, vBar, false, button);
}

bool LRControl::scrollbarMouseUp(uint16_t button, LRScrollbar *hBar, LRScrollbar *vBar)
{
    return releaseBar(this, hBar, vBar, false, button);
}

bool LRControl::scrollbarDoubleDown(uint16_t button, LRScrollbar *hBar, LRScrollbar *vBar)
{
    return pressBar(this, hBar, vBar, true, button);
}

bool LRControl::scrollbarDoubleUp(uint16_t button, LRScrollbar *hBar, LRScrollbar *vBar)
{
    return releaseBar(this, hBar, vBar, true, button);
}

// Stacks draw into their windows once windows exist; until then there are
// no pixels to move, and the scrolled area is drawn again whole.
void LRControl::scrollContentsHorizontally(const LRRect &area, int32_t amount)
{
    if (amount != 0)
        redraw(area, true);
}

void LRControl::scrollContentsVertically(const LRRect &area, int32_t amount)
{
    if (amount != 0)
        redraw(area, true);
}

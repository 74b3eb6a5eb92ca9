/*
 * Holds a ring of child controls and presents it to its card or outer group as one control.
 * computeRect fits rect around bounds, the area of the visible children, or with a locked location
 * leaves rect alone and lets the contents scroll under it. Children keep their positions as
 * scrolled, so scrolling moves them and the offsets record how far. Keys and mouse presses go to
 * focused and mouseChild, which must not outlive the child's stay in the group. Drawing and redraw
 * requests need an open group, and save and load must agree on the order of the record's parts.
 */
#include "stacks/LRGroup.h"
#include "stacks/LRRecordTags.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "controls/LRButton.h"
#include "controls/LRColorPalette.h"
#include "controls/LREPS.h"
#include "controls/LRGraphic.h"
#include "controls/LRScrollbar.h"
#include "system/LRBinary.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRNumbers.h"
#include "display/LRDisplay.h"
#include "fields/LRField.h"
#include "fields/LRTextFont.h"
#include "images/LRImage.h"
#include "images/LRMagnifier.h"
#include "media/LRPlayer.h"
#include "objects/LRGlobalProperties.h"
#include "objects/LRObjectKinds.h"
#include "objects/LRPropertyRows.h"
#include "script/LRExecContext.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"
#include "stacks/LRStackRings.h"

namespace {


// Keys the group handles itself with tabGroupBehavior.
constexpr uint32_t kTabKey = 0xFF09, kLeftKey = 0xFF51, kUpKey = 0xFF52, kRightKey = 0xFF53,
                   kDownKey = 0xFF54;

void setRectText(LRExecContext &ctxt, int a, int b, int c, int d)
{
    // Four ints of at most 11 characters, three commas and the terminator need 48 bytes, so the
    // text is never cut and n is its true length.
    char text[64];
    int n = snprintf(text, sizeof text, "%d,%d,%d,%d", a, b, c, d);
    ctxt.copyText(text, uint32_t(n));
}

void setBoolText(LRExecContext &ctxt, bool on)
{
    ctxt.copyText(on ? "true" : "false", on ? 4 : 5);
}

bool wantsGroup(int type)
{
    return type == CT_GROUP || type == CT_LAYER;
}

}  // namespace

// ---------------------------------------------------------------------------
// Lifecycle

LRGroup::LRGroup()
{
    // The background flag is stored inverted: a new group carries GF_NOT_BACKGROUND and becomes a
    // background when that bit is cleared. Border and opaque drawing are taken out of the common
    // object defaults.
    flags = (F_OBJECT_DEFAULTS & ~(F_SHOW_BORDER | F_OPAQUE)) | F_TRAVERSAL_ON | GF_RADIO_BEHAVIOR |
            GF_NOT_BACKGROUND;
}

LRGroup::LRGroup(const LRGroup &other)
    : LRControl(other), hScrollOffset(other.hScrollOffset), vScrollOffset(other.vScrollOffset),
      scrollbarWidth(other.scrollbarWidth), label(other.label), bounds(other.bounds)
{
    // The children are cloned unattached and then entered in this group's own ring, which sets
    // their owner to the copy. A child that gives no clone is left out.
    other.eachChild([this](LRControl *child) {
        if (LRControl *copy = child->clone(false, 0))
            appendControl(copy);
    });
    // The scrollbars are not in the child ring, so eachChild does not reach them and they are
    // copied here, each owned by the new group.
    for (LRScrollbar *LRGroup::*bar : {&LRGroup::hBar, &LRGroup::vBar})
        if (other.*bar != nullptr) {
            this->*bar = new LRScrollbar(*(other.*bar));
            (this->*bar)->setOwner(this);
        }
}

LRGroup::~LRGroup()
{
    // Each child is unlinked before it is deleted, so the ring never holds a dead node. The loop
    // counts on removeFrom to move the head on and to leave it null after the last child.
    while (controls != nullptr)
        delete static_cast<LRControl *>(controls->removeFrom(&controls));
    delete hBar;
    delete vBar;
    // A group that was a menu bar gives up its place; the windows' menu
    // bars follow at the next turn of the event wait.
    if (LRmenubar == this)
        LRmenubar = nullptr;
    if (LRdefaultmenubar == this)
        LRdefaultmenubar = nullptr;
}

// Brings the two bar objects into line with the two scrollbar flags: a flag without a bar makes
// one, a bar without its flag is deleted. Calling it again with nothing changed does nothing, so
// open and the scrollbar properties can both use it.
void LRGroup::matchScrollbars()
{
    for (bool horizontal : {true, false}) {
        LRScrollbar *&bar = horizontal ? hBar : vBar;
        bool wanted = getFlag(horizontal ? GF_HSCROLLBAR : GF_VSCROLLBAR);
        if (wanted && bar == nullptr) {
            // Made as the scrollbar property makes it, then laid out here.
            LRExecContext ctxt(this);
            ctxt.text = LRtruestring;
            ctxt.format = VF_TEXT;
            bool changed;
            uint16_t width = scrollbarWidth;
            // The flag is cleared so that the property code starts from "off" and is then asked to
            // switch the bar on. It gets a local copy of the width, so the group's scrollbarWidth
            // is not altered by the call.
            setFlag(horizontal ? GF_HSCROLLBAR : GF_VSCROLLBAR, false);
            setScrollbarProperty(horizontal ? P_HSCROLLBAR : P_VSCROLLBAR, ctxt, hScrollOffset,
                                 vScrollOffset, width, hBar, vBar, changed);
        } else if (!wanted && bar != nullptr) {
            delete bar;
            bar = nullptr;
        }
    }
}

// Walks the circular ring once, from the head until it is back there. The following node is read
// before f runs, so f must not delete that node. There is no early stop: callers that are done
// sooner keep a flag and ignore the remaining children.
template <class F> void LRGroup::eachChild(F f) const
{
    if (controls == nullptr)
        return;
    LRListNode *node = controls;
    do {
        LRListNode *following = node->getNext();
        f(static_cast<LRControl *>(node));
        node = following;
    } while (node != controls && controls != nullptr);
}

// The part shared by all ways of adding a child: ring, owner and index change together. It does
// not touch geometry or open the child, so load and cloning can use it without disturbing the
// stored rect; appendChild adds those steps.
void LRGroup::appendControl(LRControl *control)
{
    control->appendTo(&controls);
    control->setOwner(this);
    LRControlIndex::childEntered(this, control);
}

void LRGroup::removeControl(LRControl *control)
{
    control->removeFrom(&controls);
    LRControlIndex::childLeft(this, control);
}

void LRGroup::appendChild(LRControl *control)
{
    appendControl(control);
    // The group is refitted first, then the child is opened if the group itself is open. A child
    // added to a closed group is opened later, with the others, by open.
    computeRect(false);
    if (openCount != 0) {
        control->open();
        redrawArea(control->getRect());
    }
}

void LRGroup::insertChildAt(LRControl *control, uint32_t position)
{
    // Appending first does the owner, index, geometry and opening. The control is then relinked in
    // the ring alone, because its owner and its index entry stay valid when just its position
    // changes.
    appendChild(control);
    control->removeFrom(&controls);
    control->insertAt(&controls, position);
}

// Takes the child out, closes it if the group is open, and hands it to the stack as owner. With
// forgetFocus false an open group may still point at the control through focused, previousFocused
// or mouseChild, so the caller must not delete it in that state.
void LRGroup::removeChild(LRControl *control, bool forgetFocus)
{
    removeControl(control);
    if (openCount != 0) {
        control->close();
        if (forgetFocus)
            forgetChild(control);
    }
    control->setOwner(getStack());
    computeRect(false);
}

// Builds the group up from loose controls and puts it on the card. The children go in before
// computeRect, so the group has its final rect when it joins the stack and the card.
void LRGroup::moveChildFrom(const std::vector<LRControl *> &children, LRCard *card)
{
    LRStack *stack = card->getStack();
    for (LRControl *child : children)
        appendControl(child);
    computeRect(false);
    setOwner(stack);
    // An id of 0 marks a newly made group. A group that is being used again keeps the id it had.
    if (getId() == 0)
        setId(stack->newId());
    stack->appendControl(this);
    card->addControl(this, true);
    // A regrouped group goes back to the layer it had.
    if (savedLayer > 0)
        card->setControlLayer(this, savedLayer);
}

void LRGroup::rememberLayer()
{
    savedLayer = controlOrdinal(0, true);
}

// Hands the whole ring to the caller and leaves the group empty. The children still name this
// group as owner until the caller gives them another.
LRControl *LRGroup::detachChildren()
{
    // A layer of 0 does not overwrite the layer remembered earlier; moveChildFrom treats a
    // savedLayer of 0 as none.
    if (uint32_t layer = controlOrdinal(0, true))
        savedLayer = layer;
    LRControl *ring = controls;
    controls = nullptr;
    objectsChanged();
    LRControlIndex::forgetAll();
    // These point into the ring that has just been given away, so they must not stay set.
    focused = previousFocused = keyTarget = mouseChild = nullptr;
    pressed = false;
    return ring;
}

// The ring that was there is neither freed nor re-owned, so the group should be empty, as after
// detachChildren. The owners are set last, when the new ring can be walked.
void LRGroup::setChildren(LRControl *ring)
{
    controls = ring;
    objectsChanged();
    LRControlIndex::forgetAll();
    eachChild([this](LRControl *child) { child->setOwner(this); });
}

void LRGroup::forgetChild(LRControl *control)
{
    if (focused == control)
        focused = nullptr;
    if (previousFocused == control)
        previousFocused = nullptr;
    // A press is tied to the mouse child, so pressed has to fall with it; otherwise mouseMove
    // would go on as if a child still held the button.
    if (mouseChild == control) {
        mouseChild = nullptr;
        pressed = false;
    }
}

void LRGroup::open()
{
    // Read before LRControl::open, as the set-up at the end is meant for the change from closed to
    // open alone. The scrollbars have to exist before the loop below opens them.
    bool first = openCount == 0;
    if (first)
        matchScrollbars();
    LRControl::open();
    eachChild([](LRControl *child) { child->open(); });
    for (LRScrollbar *bar : {hBar, vBar})
        if (bar != nullptr)
            bar->open();
    if (first) {
        pressed = false;
        keyTarget = mouseChild = focused = previousFocused = nullptr;
        // The children are open by now, so the group is fitted around them in that state, and the
        // bars are laid out in the resulting rect.
        computeRect(false);
        layoutScrollbars();
    }
}

void LRGroup::close()
{
    if (openCount == 0)
        return;
    eachChild([](LRControl *child) { child->close(); });
    for (LRScrollbar *bar : {hBar, vBar})
        if (bar != nullptr)
            bar->close();
    LRControl::close();
}

// ---------------------------------------------------------------------------
// Geometry

void LRGroup::computeBoundingRect()
{
    // Unites the rects of the visible children; the first one replaces the old bounds, so nothing
    // of the earlier area lingers. Hidden children do not count.
    bool any = false;
    eachChild([&](LRControl *child) {
        if (!child->getFlag(F_VISIBLE))
            return;
        if (any)
            rectUnion(bounds, bounds, child->getRect());
        else
            bounds = child->getRect();
        any = true;
    });
    // With no visible child the bounds shrink to an empty area at the margin corner. With rect.x
    // 100 and margins of 4, bounds.x is 104 and the width 0; computeRect takes the margin off
    // again and gets x 100 and width 8, so the group does not wander.
    if (!any)
        ::setRect(bounds, int16_t(rect.x + leftMargin), int16_t(rect.y + topMargin), 0, 0);
}

// Refits the group after its contents changed and tells whether rect changed. Without a locked
// location, rect is built up from the contents outwards: margins, border, label band, scrollbars.
// With one, rect stays and the contents are aligned or scrolled inside it.
bool LRGroup::computeRect(bool afterDrag)
{
    LRRect oldRect = rect, oldBounds = bounds;
    if (!getFlag(GF_BOUNDS_LOCKED))
        computeBoundingRect();
    // The contents with the margins and the border around them.
    LRRect grown;
    ::setRect(grown, int16_t(bounds.x - leftMargin), int16_t(bounds.y - topMargin),
              uint16_t(bounds.width + leftMargin + rightMargin),
              uint16_t(bounds.height + topMargin + bottomMargin));
    if (getFlag(F_SHOW_BORDER))
        rectInset(grown, grown, -int(borderWidth));
    bool hasBars = getFlag(GF_HSCROLLBAR | GF_VSCROLLBAR);
    if (getFlag(F_LOCK_LOCATION)) {
        alignContent();
        // While dragging past an edge the contents scroll by half the distance of the pointer from
        // it: 20 pixels left of the content area asks for a scroll of -10. The further out the
        // pointer is, the faster it goes.
        if (afterDrag && getFlag(GF_BOUNDS_LOCKED)) {
            LRRect content = getContentRect();
            if (mousex < content.x)
                hScroll(int16_t((mousex - content.x) / 2), true);
            else if (mousex > content.x + content.width)
                hScroll(int16_t((mousex - (content.x + content.width)) / 2), true);
            if (mousey < content.y)
                vScroll(int16_t((mousey - content.y) / 2), true);
            else if (mousey > content.y + content.height)
                vScroll(int16_t((mousey - (content.y + content.height)) / 2), true);
            resetScrollbars(false);
        }
    } else {
        rect = grown;
        if (getFlag(GF_SHOW_NAME)) {
            // The border's width is taken off because the label shares that strip with it: ascent
            // 12, descent 4 and border 2 add 14 above the contents. The top moves up by the same
            // amount as the height grows, so the bottom edge stays.
            int band = labelAscent() + labelDescent() - borderWidth;
            rect.y = int16_t(rect.y - band);
            rect.height = uint16_t(rect.height + band);
        }
        if (getFlag(GF_HSCROLLBAR))
            rect.height = uint16_t(rect.height + scrollbarWidth);
        if (getFlag(GF_VSCROLLBAR))
            rect.width = uint16_t(rect.width + scrollbarWidth);
        // The rect now encloses all of the bounds, so there is nothing scrolled away to remember.
        hScrollOffset = vScrollOffset = 0;
        layoutScrollbars();
    }
    // An unchanged rect can still need drawing: when the contents' extent changed, the scrollbar
    // thumbs did too.
    if (rect == oldRect) {
        if (hasBars && !(bounds == oldBounds))
            redrawArea(rect);
        return false;
    }
    LRRect dirty;
    rectUnion(dirty, oldRect, rect);
    if (afterDrag)
        state |= 0x80;
    // A group inside a group passes the change outwards, since the outer one may have to grow or
    // shrink. Otherwise the old and new areas are redrawn together, so the place the group left is
    // repainted as well.
    if (owner != nullptr && owner->getType() == CT_GROUP)
        static_cast<LRGroup *>(owner)->computeRect(false);
    else
        redrawArea(dirty);
    if (afterDrag)
        state &= ~uint32_t(0x80);
    return true;
}

LRFontMetrics *LRGroup::labelFont() const
{
    std::string name;
    uint16_t height, size, style;
    const_cast<LRGroup *>(this)->getFontAttributes(name, height, size, style);
    return findTextFont(name, size, style);
}

int LRGroup::labelAscent() const
{
    return fontAscent(labelFont());
}

int LRGroup::labelDescent() const
{
    return fontDescent(labelFont());
}

// The part of rect left for the children after label, scrollbars and border. The sizes are
// unsigned, so each subtraction is held at 0: a height of 10 less a bar of 16 gives 0 and not
// 65530.
LRRect LRGroup::getContentRect() const
{
    LRRect content = rect;
    if (getFlag(GF_SHOW_NAME)) {
        int ascent = labelAscent();
        content.y = int16_t(content.y + ascent);
        content.height = uint16_t(std::max(0, int(content.height) - ascent));
    }
    if (getFlag(GF_HSCROLLBAR))
        content.height = uint16_t(std::max(0, int(content.height) - scrollbarWidth));
    if (getFlag(GF_VSCROLLBAR))
        content.width = uint16_t(std::max(0, int(content.width) - scrollbarWidth));
    if (getFlag(F_SHOW_BORDER))
        rectInset(content, content, borderWidth);
    return content;
}

void LRGroup::layoutScrollbars()
{
    // The bars lie along the bottom and right edges, inside the border and
    // below the label.
    LRRect inner = rect;
    if (getFlag(F_SHOW_BORDER))
        rectInset(inner, inner, borderWidth);
    int top = getFlag(GF_SHOW_NAME) ? (labelAscent() + labelDescent()) / 2 : 0;
    int w = scrollbarWidth;
    if (vBar != nullptr) {
        // With both bars shown each gives up one bar width, which keeps the bottom right corner
        // free. An inner height of 200, a top of 8 and a width of 16 leave the vertical bar 176.
        int h = inner.height - top - (hBar != nullptr ? w : 0);
        vBar->setRect(LRRect{int16_t(inner.x + inner.width - w), int16_t(inner.y + top), uint16_t(w),
                             uint16_t(std::max(0, h))});
    }
    if (hBar != nullptr) {
        int length = inner.width - (vBar != nullptr ? w : 0);
        hBar->setRect(LRRect{inner.x, int16_t(inner.y + inner.height - w),
                             uint16_t(std::max(0, length)), uint16_t(w)});
    }
    resetScrollbars(false);
}

// Writes the group's scroll state into the bars; readScrollbars goes the other way. With valueOnly
// the offsets are taken as they are, otherwise they are worked out again from where the contents
// lie.
void LRGroup::resetScrollbars(bool valueOnly)
{
    if (!getFlag(GF_HSCROLLBAR | GF_VSCROLLBAR) && bounds.width == 0)
        return;
    LRRect content = getContentRect();
    if (getFlag(F_SHOW_BORDER))
        rectInset(content, content, borderWidth);
    if (!valueOnly) {
        // Contents that begin left of the visible area are scrolled by that distance: content.x
        // 100 and bounds.x 70 give 30. Contents that begin further right count as unscrolled.
        hScrollOffset = std::max(0, content.x - bounds.x);
        vScrollOffset = std::max(0, content.y - bounds.y);
    }
    // Each bar spans the contents, its thumb the part shown.
    if (hBar != nullptr) {
        // The extent is never less than the visible width, so with short contents the thumb fills
        // the bar.
        int extent = std::max(int(bounds.width), int(content.width));
        hBar->setValues(hScrollOffset, content.width, 8, extent);
        hBar->update(hScrollOffset, "scrollbarDrag");
    }
    if (vBar != nullptr) {
        int extent = std::max(int(bounds.height), int(content.height));
        vBar->setValues(vScrollOffset, content.height, 8, extent);
        vBar->update(vScrollOffset, "scrollbarDrag");
    }
}

void LRGroup::readScrollbars()
{
    double v;
    if (hBar != nullptr) {
        hBar->getValue(v);
        // hScroll takes a 16-bit change, so the difference is limited before the cast. Without
        // that a large jump could wrap and scroll the opposite way.
        hScroll(int16_t(std::clamp<int32_t>(int32_t(v) - hScrollOffset, -32768, 32767)), true);
    }
    if (vBar != nullptr) {
        vBar->getValue(v);
        vScroll(int16_t(std::clamp<int32_t>(int32_t(v) - vScrollOffset, -32768, 32767)), true);
    }
}

// Closes a gap at the left or top edge: bounds.x 120 in a rect at 100 moves the contents by -20.
// Contents that start beyond the edge are left alone, as they are merely scrolled. Locked bounds
// were set on purpose and are not shifted.
void LRGroup::alignContent()
{
    if (!getFlag(GF_HSCROLLBAR | GF_VSCROLLBAR) || getFlag(GF_BOUNDS_LOCKED))
        return;
    int dx = bounds.x > rect.x ? bounds.x - rect.x : 0;
    int dy = bounds.y > rect.y ? bounds.y - rect.y : 0;
    if (dx != 0 || dy != 0)
        moveContents(-dx, -dy);
}

// Shifts the children and bounds by the same amount, so bounds stays right without being computed
// again. The scroll offsets are not touched; callers that scroll have to change them too.
void LRGroup::moveContents(int dx, int dy)
{
    eachChild([dx, dy](LRControl *child) {
        LRRect moved = child->getRect();
        moved.x = int16_t(moved.x + dx);
        moved.y = int16_t(moved.y + dy);
        child->setRect(moved);
    });
    bounds.x = int16_t(bounds.x + dx);
    bounds.y = int16_t(bounds.y + dy);
}

int LRGroup::scrollBy(int32_t &offset, int delta, int extent, int visible, bool horizontal,
                      bool redraw)
{
    // With an extent of 500, 200 visible and an offset of 280, a delta of 50 is cut at the limit
    // of 300: change is 20 and the contents move by -20. Contents that fit have a limit of 0 and
    // cannot be scrolled further.
    int32_t limit = std::max(0, extent - visible);
    int32_t wanted = std::clamp<int32_t>(offset + delta, 0, limit);
    int change = wanted - offset;
    if (change == 0)
        return 1;
    offset = wanted;
    moveContents(horizontal ? -change : 0, horizontal ? 0 : -change);
    // A closed group scrolls silently: no redraw and no scrollbarDrag message. The message carries
    // the new offset and not the change.
    if (openCount != 0) {
        if (redraw)
            redrawArea(rect);
        messageWithNumber("scrollbarDrag", offset);
    }
    return 1;
}

int LRGroup::hScroll(int16_t delta, bool redraw)
{
    return scrollBy(hScrollOffset, delta, bounds.width, getContentRect().width, true, redraw);
}

int LRGroup::vScroll(int16_t delta, bool redraw)
{
    return scrollBy(vScrollOffset, delta, bounds.height, getContentRect().height, false, redraw);
}

// Tells a move from a resize, because a move takes the contents along while a resize leaves them
// in place. A group without children has nothing to shift and simply takes the new rect.
void LRGroup::setRect(const LRRect &newRect)
{
    if (controls == nullptr) {
        rect = newRect;
        layoutScrollbars();
        return;
    }
    bool resizing = (state & 0xF00) != 0;
    // The far corner is compared. If it differs while width and height are the same, the whole
    // group has moved.
    bool cornerMoves = newRect.x + newRect.width != rect.x + rect.width ||
                       newRect.y + newRect.height != rect.y + rect.height;
    if (!resizing && cornerMoves && newRect.width == rect.width && newRect.height == rect.height) {
        // A move of the whole group: the contents move with it and keep
        // their scroll offsets.
        int32_t h = hScrollOffset, v = vScrollOffset;
        uint8_t wasOpen = openCount;
        // While openCount is 0, redrawArea and scrollBy treat the group as closed, so the steps in
        // between cause no drawing or messages from it.
        openCount = 0;
        // The contents are unscrolled, moved and scrolled back. With h 30 and a move of 50 to the
        // right, a child at 70 goes to 100, then 150, then 120. The offsets are put back at the
        // end because layoutScrollbars works them out anew from the unscrolled bounds.
        moveContents(h, v);
        hScrollOffset = vScrollOffset = 0;
        moveContents(newRect.x - rect.x, newRect.y - rect.y);
        rect = newRect;
        layoutScrollbars();
        moveContents(-h, -v);
        hScrollOffset = h;
        vScrollOffset = v;
        openCount = wasOpen;
        return;
    }
    if (getFlag(GF_HSCROLLBAR | GF_VSCROLLBAR)) {
        // The contents stay where they are on the screen.
        hScrollOffset = std::max(0, hScrollOffset + (newRect.x - rect.x));
        vScrollOffset = std::max(0, vScrollOffset + (newRect.y - rect.y));
    }
    rect = newRect;
    layoutScrollbars();
    // Enlarging the group to the left or top can open a gap there. With scrollbars and rect.x
    // going from 100 to 80, contents at 100 move by -20 to the new edge.
    alignContent();
}

void LRGroup::relayout()
{
    eachChild([](LRControl *child) { child->relayout(); });
}

void LRGroup::redrawArea(const LRRect &area)
{
    // The owner does the drawing, as the area may show other objects besides this group. A closed
    // or unowned group asks for nothing.
    if (openCount != 0 && owner != nullptr)
        owner->redraw(area, false);
}

// ---------------------------------------------------------------------------
// Drawing

void LRGroup::draw(LRDisplay *display, const LRRect &dirty)
{
    if (openCount == 0 || display == nullptr || (!getFlag(F_VISIBLE) && !LRshowinvisibles))
        return;
    if (getFlag(F_OPAQUE))
        display->fillRect(rect);
    LRRect clip;
    // Children are clipped to the content area, so a child that is partly scrolled out cannot
    // paint over the label strip, the border or the scrollbars.
    rectIntersect(clip, dirty, getContentRect());
    // Hidden children are not drawn (unless showInvisibles).
    eachChild([&](LRControl *child) { child->drawClipped(display, clip); });
    for (LRScrollbar *bar : {hBar, vBar}) {
        LRRect area;
        // A missing bar is replaced by an empty rect. The overlap is then empty and the test below
        // keeps the null pointer from being used.
        rectIntersect(area, dirty, bar != nullptr ? bar->getRect() : LRRect{});
        if (area.width != 0 && area.height != 0) {
            display->setClip(area);
            bar->draw(display, area);
        }
    }
    // The border is drawn last and with the clip widened to the whole rect, since it lies outside
    // the content area used for the children.
    rectIntersect(clip, dirty, rect);
    display->setClip(clip);
    if (getFlag(F_SHOW_BORDER))
        display->drawRect(rect);
    display->clearClip();
}

// ---------------------------------------------------------------------------
// Keyboard focus

bool LRGroup::findFocus(bool restart, bool forwards)
{
    if (controls == nullptr)
        return false;
    // The ring's head is the first child and the node before it the last, so going backwards swaps
    // the two ends. The search stops at the far end and does not wrap; a false result lets the
    // focus leave the group.
    LRListNode *first = forwards ? controls : controls->getPrevious();
    LRListNode *last = forwards ? controls->getPrevious() : controls;
    // The search begins with the focused child itself and not the one after it, so that a nested
    // group can first move the focus among its own children.
    LRListNode *start = (restart || focused == nullptr) ? first : focused;
    for (LRListNode *node = start;; node = forwards ? node->getNext() : node->getPrevious()) {
        LRControl *child = static_cast<LRControl *>(node);
        if (forwards ? child->focusNext(restart) : child->focusPrevious(restart)) {
            // With nothing focused yet the child is just noted in previousFocused, where focusIn
            // picks it up and gives it the focus.
            if (focused == nullptr) {
                previousFocused = child;
            } else if (child != focused) {
                LRControl *old = focused;
                // focused is cleared before the old child is told, so a handler that puts the
                // focus somewhere else can be noticed. If one did, its choice stands and the child
                // found here is not focused.
                focused = nullptr;
                old->focusOut();
                if (focused == nullptr) {
                    focused = child;
                    child->focusIn();
                }
            }
            return true;
        }
        if (node == last)
            return false;
    }
}

bool LRGroup::focusNext(bool restart)
{
    // With tab group behaviour a group that already has the focus refuses, so Tab steps out of it.
    // keyDown gets round this for the arrow keys by clearing CS_KFOCUSED for the time of the
    // search.
    if (!getFlag(F_TRAVERSAL_ON) || (!getFlag(F_VISIBLE) && !LRshowinvisibles) ||
        (getStateBit(CS_KFOCUSED) && getFlag(GF_TAB_GROUP_BEHAVIOR)))
        return false;
    // During keyDown and mouseUp keyTarget names the child that is handling the event, and a focus
    // search in that time ends at that child.
    if (keyTarget != nullptr) {
        focused = keyTarget;
        return true;
    }
    if (findFocus(restart, true))
        return true;
    if (getStateBit(CS_KFOCUSED) && focused != nullptr) {
        LRControl *old = focused;
        // No child further on takes the focus, so the present one gives it up. True is returned
        // just when focused was changed in the course of that.
        old->focusOut();
        return focused != old;
    }
    return false;
}

bool LRGroup::focusPrevious(bool restart)
{
    if (!getFlag(F_TRAVERSAL_ON) || (!getFlag(F_VISIBLE) && !LRshowinvisibles) ||
        (getStateBit(CS_KFOCUSED) && getFlag(GF_TAB_GROUP_BEHAVIOR)))
        return false;
    if (findFocus(restart, false))
        return true;
    if (getStateBit(CS_KFOCUSED) && focused != nullptr) {
        LRControl *old = focused;
        old->focusOut();
        return focused != old;
    }
    return false;
}

void LRGroup::focusIn()
{
    if (getStateBit(CS_KFOCUSED))
        return;
    // Coming back to the group restores the child that had the focus last. focused and the state
    // bit are set before the child is told, so its handlers find the group already focused.
    if (previousFocused != nullptr) {
        focused = previousFocused;
        setState(CS_KFOCUSED, true);
        focused->focusIn();
        return;
    }
    // No child is remembered, so the search starts from the first one. If none takes the focus,
    // the card is asked to move on.
    if (!focusNext(true))
        if (LRCard *card = getCard())
            card->focusNext(false);
}

void LRGroup::focusOut()
{
    // focused is cleared before the child is told, which makes a new value afterwards the sign
    // that a handler chose another child. Without one, the old child is remembered for the next
    // focusIn.
    LRControl *old = focused;
    if (old != nullptr) {
        focused = nullptr;
        old->focusOut();
        if (focused != nullptr)
            return; // a handler put the focus on another child
    }
    previousFocused = old;
    setState(CS_KFOCUSED, false);
}

// The first child that accepts ends the asking, and it is remembered as the one to return to. If
// none accepts, the focus is elsewhere and the group lets go of its own.
bool LRGroup::claimFocus(LRObject *wanted)
{
    bool taken = false;
    eachChild([&](LRControl *child) {
        if (!taken && child->claimFocus(wanted)) {
            previousFocused = child;
            taken = true;
        }
    });
    if (!taken)
        focusOut();
    return taken;
}

// ---------------------------------------------------------------------------
// Events

bool LRGroup::keyDown(LRStringRef text, uint32_t keyCode)
{
    // The group may have been left with just a remembered child, which then receives the key. With
    // neither one set the key is refused.
    if (focused == nullptr)
        focused = previousFocused;
    if (focused == nullptr)
        return false;
    if (!getFlag(GF_TAB_GROUP_BEHAVIOR))
        return focused->keyDown(text, keyCode);
    // Within a tab group Tab goes to the card, so that it leaves the group in one step, while the
    // arrow keys move between the children.
    if (keyCode == kTabKey) {
        if (LRCard *card = getCard())
            card->focusNext(false);
        return true;
    }
    if (keyCode == kLeftKey || keyCode == kUpKey || keyCode == kRightKey || keyCode == kDownKey) {
        bool backwards = keyCode == kLeftKey || keyCode == kUpKey;
        // The searches refuse a tab group that has the focus, so the bit is off while they run. If
        // the first search finds nothing, a second starts at the other end: Right on the last
        // child of three goes round to the first that accepts.
        setState(CS_KFOCUSED, false);
        bool found = backwards ? focusPrevious(false) : focusNext(false);
        if (!found)
            backwards ? focusPrevious(true) : focusNext(true);
        setState(CS_KFOCUSED, true);
        return true;
    }
    // The child is kept in a local variable because a handler may change focused. radioClick is
    // told about the child that got the key, and just when it took it.
    keyTarget = focused;
    LRControl *target = focused;
    bool taken = target->keyDown(text, keyCode);
    if (taken)
        radioClick(0, target);
    keyTarget = nullptr;
    return taken;
}

bool LRGroup::keyUp(LRStringRef text, uint32_t keyCode)
{
    return focused != nullptr && focused->keyUp(text, keyCode);
}

void LRGroup::timer(LRStringRef message, LRParameter *params)
{
    LRControl::timer(message, params);
}

bool LRGroup::mouseMove(int16_t x, int16_t y)
{
    if (!getFlag(F_VISIBLE) && !LRshowinvisibles)
        return false;
    LRStack *stack = getStack();
    int tool = stack != nullptr ? stack->getTool(this) : T_BROWSE;
    if (getFlag(F_DISABLED) && tool == T_BROWSE)
        return false;
    if (scrollbarMouseMove(x, y, hBar, vBar))
        return true;
    // A selected or empty group behaves as a plain control and does not look for a child under the
    // pointer.
    if (getStateBit(CS_SELECTED) || controls == nullptr)
        return LRControl::mouseMove(x, y);
    setMousePoint(x, y);
    // Comes before the test against rect, so a pressed child goes on getting the moves when the
    // pointer leaves the group, for as long as it accepts them.
    if (pressed && mouseChild != nullptr && mouseChild->mouseMove(x, y))
        return true;
    pressed = false;
    if (!pointInRect(rect, x, y)) {
        if (mouseChild != nullptr) {
            LRControl *old = mouseChild;
            // Cleared before the child is told, so a handler that runs during loseMouse does not
            // find the old child still set.
            mouseChild = nullptr;
            old->loseMouse();
        }
        return false;
    }
    // Hit scan from the top layer down.
    LRListNode *node = controls->getPrevious();
    for (;;) {
        LRControl *child = static_cast<LRControl *>(node);
        if (child->mouseMove(x, y)) {
            // The new child has already accepted the move when the old one is told it lost the
            // mouse. Staying on the same child sends no loseMouse.
            if (mouseChild != child) {
                if (mouseChild != nullptr)
                    mouseChild->loseMouse();
                mouseChild = child;
            }
            return true;
        }
        if (node == controls)
            break;
        node = node->getPrevious();
    }
    return getStateBit(CS_SELECTED);
}

// Passes a press to the mouse child, keeping the pressed flag and bit set
// only while the child takes it.
bool LRGroup::pressMouseChild(bool (LRControl::*press)(uint16_t), uint16_t button)
{
    if (mouseChild == nullptr)
        return false;
    // Set before the call, so that mouse moves arriving while the child handles the press already
    // go to that child. Both marks are taken back if it refuses.
    pressed = true;
    setState(CS_MENU_MOUSE_DOWN, true);
    if (!(mouseChild->*press)(button)) {
        pressed = false;
        setState(CS_MENU_MOUSE_DOWN, false);
    }
    return pressed;
}

bool LRGroup::mouseDown(uint16_t button)
{
    if (scrollbarMouseDown(button, hBar, vBar))
        return true;
    return pressMouseChild(&LRControl::mouseDown, button);
}

bool LRGroup::mouseUp(uint16_t button)
{
    if (scrollbarMouseUp(button, hBar, vBar))
        return true;
    if (mouseChild == nullptr)
        return false;
    // The local copy keeps both radioClick calls and mouseUp on the same child even if a handler
    // changes mouseChild. keyTarget is set for the whole time and cleared on both ways out.
    LRControl *child = mouseChild;
    keyTarget = child;
    setState(CS_MENU_MOUSE_DOWN, false);
    radioClick(0, child);
    pressed = false;
    if (!child->mouseUp(button)) {
        keyTarget = nullptr;
        return false;
    }
    keyTarget = nullptr;
    radioClick(0, child);
    return true;
}

bool LRGroup::doubleDown(uint16_t button)
{
    return pressMouseChild(&LRControl::doubleDown, button);
}

bool LRGroup::doubleUp(uint16_t button)
{
    pressed = false;
    setState(CS_MENU_MOUSE_DOWN, false);
    return mouseChild != nullptr && mouseChild->doubleUp(button);
}

void LRGroup::loseMouse()
{
    pressed = false;
    // The loss goes to the child under the pointer if there is one; the group gets mouseLeave
    // itself when there is none.
    if (mouseChild != nullptr) {
        LRControl *old = mouseChild;
        mouseChild = nullptr;
        old->loseMouse();
    } else {
        message("mouseLeave");
    }
    state &= ~uint32_t(0x20 | 0x4000 | 0x8000);
}

// Tells whether an area of a child shows in full. It has to lie inside the content area and no
// visible child later in the ring, which is higher up, may overlap it. The owner is then asked the
// same about the group. Touching edges give an overlap of zero size and do not count.
bool LRGroup::isUnobscured(LRObject *child, const LRRect &area)
{
    if (!isShown() || !rectInsideRect(area, getContentRect()))
        return false;
    bool above = false, covered = false;
    eachChild([&](LRControl *c) {
        if (above && c->getFlag(F_VISIBLE)) {
            LRRect overlap;
            rectIntersect(overlap, area, c->getRect());
            if (overlap.width != 0 && overlap.height != 0)
                covered = true;
        }
        if (c == child)
            above = true;
    });
    if (covered)
        return false;
    return owner == nullptr || owner->isUnobscured(this, area);
}

// ---------------------------------------------------------------------------
// Lookups

LRControl *LRGroup::findByNumber(int type, uint32_t &counter)
{
    // counter is the number of matching objects still to pass, starting at 0 for the first. The
    // group counts before its children: looking for groups with counter 1, this one brings it to 0
    // and the first nested group is returned.
    if (wantsGroup(type) && counter-- == 0)
        return this;
    return findInControlRing(controls, [&](LRControl *child) { return child->findByNumber(type, counter); });
}

LRControl *LRGroup::findByName(int type, LRStringRef wanted)
{
    if (LRControl *own = LRControl::findByName(type, wanted))
        return own;
    return findInControlRing(controls, [&](LRControl *child) { return child->findByName(type, wanted); });
}

LRControl *LRGroup::findById(int type, uint32_t wanted, bool alsoAltId)
{
    if (LRControl *own = LRControl::findById(type, wanted, alsoAltId))
        return own;
    return findInControlRing(controls,
                             [&](LRControl *child) { return child->findById(type, wanted, alsoAltId); });
}

// The reverse of findByNumber: adds up matching objects in the same order until target is reached,
// and returns true there. The order of the two must stay the same, or numbers would not lead back
// to their objects. A null target counts the whole group.
bool LRGroup::countUpTo(int type, LRControl *target, uint32_t &counter)
{
    if (type == CT_CARD) {
        // The cards of the stack that hold the group and pass its filters.
        LRStack *stack = getStack();
        if (stack != nullptr)
            forEachInRing(stack->getCards(), [&](LRCard *card) {
                if (card->isControlOnCard(id, stack->getStateBit(CS_MARKED_ONLY)))
                    counter++;
            });
        return false;
    }
    if (wantsGroup(type))
        counter++;
    if (target == this)
        return true;
    return findInControlRing(controls, [&](LRControl *child) {
               return child->countUpTo(type, target, counter) ? child : nullptr;
           }) != nullptr;
}

LRControl *LRGroup::findChild(int selector, LRStringRef text, int wanted, bool nested)
{
    if (wanted <= CT_MARKED || controls == nullptr)
        return nullptr;
    // Here text is an id, and one that is not a number finds nothing.
    if (selector == 26) {
        uint32_t wantedId;
        if (!stringToU32(text, wantedId))
            return nullptr;
        return findInControlRing(controls, [&](LRControl *c) { return c->findById(wanted, wantedId, true); });
    }
    int64_t index = -1;
    // Selectors 10 to 19 hold the position directly: 12 gives index 2, the third match. An index
    // beyond the last match ends in null, as the counter never reaches 0.
    if (selector >= 10 && selector <= 19) {
        index = selector - 10;
    } else if (selector == 20 || selector == 23 || selector == 24) {
        // These positions depend on how many matches there are, so they are counted first. With 5
        // matches selector 20 gives index 4 and 23 gives 2; 24 picks one at random. With no match
        // the function returns before randomInteger is asked for a number out of none.
        uint32_t count = 0;
        eachChild([&](LRControl *c) { c->countUpTo(wanted, nullptr, count); });
        if (count == 0)
            return nullptr;
        index = selector == 20 ? int64_t(count) - 1 : selector == 23 ? count / 2 : randomInteger(count);
    } else if (selector == 27) {
        uint32_t number;
        // The text "3" becomes index 2. "0" is below the first position and is looked up as a
        // name, like any text that is not a number.
        if (stringToU32(text, number) && number >= 1)
            index = int64_t(number) - 1;
        else
            return findInControlRing(controls, [&](LRControl *c) { return c->findByName(wanted, text); });
    } else {
        return nullptr;
    }
    (void)nested;
    uint32_t counter = uint32_t(index);
    return findInControlRing(controls, [&](LRControl *c) { return c->findByNumber(wanted, counter); });
}

// A group is touched where one of its children is, so an area that falls into a gap between them
// misses it. An empty group is judged by its own rect.
bool LRGroup::intersectsRect(const LRRect &area)
{
    if (!isShown() || !LRControl::intersectsRect(area))
        return false;
    if (controls == nullptr)
        return true;
    return findInControlRing(controls, [&](LRControl *c) { return c->intersectsRect(area) ? c : nullptr; }) !=
           nullptr;
}

void LRGroup::installAccelerators(LRStack *stack)
{
    eachChild([stack](LRControl *child) { child->installAccelerators(stack); });
}

void LRGroup::removeAccelerators(LRStack *stack)
{
    eachChild([stack](LRControl *child) { child->removeAccelerators(stack); });
}

void LRGroup::purgeCardData(LRStack *stack)
{
    eachChild([stack](LRControl *child) { child->purgeCardData(stack); });
}

void LRGroup::relocate(LRStack *previous)
{
    eachChild([previous](LRControl *child) { child->relocate(previous); });
    LRControl::relocate(previous);
}

// ---------------------------------------------------------------------------
// Deleting and cloning

bool LRGroup::deleteObject()
{
    bool running = getFlag(GF_CANT_DELETE);
    // A nesting count other than 0 in a direct child blocks the deletion, as does the group's own
    // cantDelete flag. The check runs before anything is taken apart, so a refusal leaves the
    // group whole.
    eachChild([&](LRControl *child) { running = running || child->getNesting() != 0; });
    if (running) {
        LRexecerrors->addAt(E_CANT_DELETE_CONTROL, 0, 0);
        return false;
    }
    return LRControl::deleteObject();
}

// The copy constructor has already copied the children, along with the positions they had. The
// offset is applied to the contents here, before finishClone places the group itself.
LRControl *LRGroup::clone(bool attachIt, int placement)
{
    LRGroup *copy = new LRGroup(*this);
    if (attachIt) {
        // The children come along offset with the group, under new ids.
        if (placement == PLACE_OFFSET)
            copy->moveContents(LRcopyoffset, LRcopyoffset);
        if (LRStack *stack = copy->getStack())
            copy->renumberChildren(stack);
    }
    return finishClone(copy, attachIt, placement);
}

// Gives new ids to all children, including those of nested groups. The id of the group it is
// called on is not changed here.
void LRGroup::renumberChildren(LRStack *stack)
{
    eachChild([stack](LRControl *child) {
        child->setId(stack->newId());
        if (child->getType() == CT_GROUP)
            static_cast<LRGroup *>(child)->renumberChildren(stack);
    });
}

// ---------------------------------------------------------------------------
// Properties

void LRGroup::passPropertyToChildren(uint32_t cardId, int which, LRExecContext &ctxt)
{
    // The screen is locked so that the change appears at once and not child by child. Errors are
    // suppressed because one child that rejects the property should not fail the setting for the
    // whole group.
    LRlockstate.lockScreen();
    LRlockstate.suppressErrors();
    eachChild([&](LRControl *child) {
        // Each child gets its own copy of the value, so a setter that converts it in place does
        // not change what the next child sees.
        LRExecContext value(ctxt);
        value.text = ctxt.text;
        value.format = ctxt.format;
        value.number = ctxt.number;
        child->setProperty(cardId, which, value, LRStringRef(), LRStringRef(), false);
    });
    LRlockstate.allowErrors();
    LRlockstate.unlockScreen();
}

// What setting a boolean property of the group does after its flag is
// stored, before the group is drawn again: the card and whether the flag
// changed.
template <> struct LRPropertyCode<LRGroup> {
    using After = void (*)(LRGroup &, uint32_t cardId, bool changed);
    // Radio behaviour on takes tab group behaviour with it, and the
    // focused and the pointed-at child keep the one hilite.
    static void radioSet(LRGroup &g, uint32_t cardId, bool)
    {
        if (!g.getFlag(GF_RADIO_BEHAVIOR))
            return;
        g.setFlag(GF_TAB_GROUP_BEHAVIOR, true);
        g.radioClick(cardId, g.focused);
        g.radioClick(cardId, g.mouseChild);
    }
    static void nameShown(LRGroup &g, uint32_t, bool changed)
    {
        if (changed)
            g.computeRect(false);
    }
    static void scrollbarSet(LRGroup &g, uint32_t, bool changed)
    {
        // The flag is already stored, so matchScrollbars can make or delete the bar by it.
        // computeRect follows because the bar's width is part of an unlocked rect. Aligning is
        // done even without a change.
        if (changed) {
            g.matchScrollbars();
            g.computeRect(false);
        }
        g.alignContent();
    }

    // The stored flag of each boolean property the group keeps itself;
    // extra: what a set does after storing it, or null.
    static constexpr LRFlagRow<After> flagRows[] = {
        {P_CANT_DELETE, GF_CANT_DELETE, nullptr},        {P_TAB_GROUP_BEHAVIOR, GF_TAB_GROUP_BEHAVIOR, nullptr},
        {P_RADIO_BEHAVIOR, GF_RADIO_BEHAVIOR, radioSet}, {P_DONT_SEARCH, GF_DONT_SEARCH, nullptr},
        {P_SHOW_NAME, GF_SHOW_NAME, nameShown},          {P_HSCROLLBAR, GF_HSCROLLBAR, scrollbarSet},
        {P_VSCROLLBAR, GF_VSCROLLBAR, scrollbarSet},
    };
    // Both getProperty and setProperty look here before their switch, so a property in this table
    // needs no case of its own.
    static constexpr LRFlagTable<After> flags{flagRows};
};

using GroupRows = LRPropertyCode<LRGroup>;

LRExecStatus LRGroup::getProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                                  bool effective)
{
    if (const auto *p = GroupRows::flags.find(which)) {
        setBoolText(ctxt, getFlag(p->bit));
        return ES_NORMAL;
    }
    switch (which) {
    case P_BACKGROUND_BEHAVIOR:
        setBoolText(ctxt, isBackground());
        return ES_NORMAL;
    case P_DISABLED:
    case P_ENABLED:
        // One comparison serves both names: for an enabled group the flag is false, which gives
        // false for disabled and true for enabled.
        setBoolText(ctxt, getFlag(F_DISABLED) == (which == P_DISABLED));
        return ES_NORMAL;
    case P_HILITED_BUTTON:
    case P_HILITED_BUTTON_ID:
    case P_HILITED_BUTTON_NAME:
        getHilitedButtonProperty(cardId, which, ctxt);
        return ES_NORMAL;
    case P_SHOW_PICT:
        setBoolText(ctxt, true);
        return ES_NORMAL;
    case P_CARD_NAMES:
        listCardNames(ctxt);
        return ES_NORMAL;
    case P_BACK_SIZE: {
        char text[32];
        int n = snprintf(text, sizeof text, "%d,%d", rect.width, rect.height);
        ctxt.copyText(text, uint32_t(n));
        return ES_NORMAL;
    }
    case P_BOUNDING_RECT:
        // Bounds that follow the children read as empty, the same text that unlocks them when set.
        // The formatted rect gives the numbers in either case.
        if (!getFlag(GF_BOUNDS_LOCKED)) {
            ctxt.clear();
            return ES_NORMAL;
        }
        [[fallthrough]];
    case P_FORMATTED_RECT:
        // The text holds edges and not sizes: x 10 with a width of 50 gives a right edge of 60.
        setRectText(ctxt, bounds.x, bounds.y, bounds.x + bounds.width, bounds.y + bounds.height);
        return ES_NORMAL;
    case P_FORMATTED_LEFT:
        ctxt.setInt(bounds.x);
        return ES_NORMAL;
    case P_FORMATTED_TOP:
        ctxt.setInt(bounds.y);
        return ES_NORMAL;
    case P_FORMATTED_WIDTH:
        ctxt.setUInt(bounds.width);
        return ES_NORMAL;
    case P_FORMATTED_HEIGHT:
        ctxt.setUInt(bounds.height);
        return ES_NORMAL;
    case P_LABEL:
        ctxt.copyText(label.data(), uint32_t(label.size()));
        return ES_NORMAL;
    case P_HSCROLL:
        ctxt.setInt(hScrollOffset);
        return ES_NORMAL;
    case P_VSCROLL:
        ctxt.setInt(vScrollOffset);
        return ES_NORMAL;
    case P_SCROLLBAR_WIDTH:
        ctxt.setUInt(scrollbarWidth);
        return ES_NORMAL;
    default:
        return LRControl::getProperty(cardId, which, ctxt, name, effective);
    }
}

LRExecStatus LRGroup::setProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                                  LRStringRef key, bool effective)
{
    // Kept from before the change, so that the redraw covers both the area the group leaves and
    // the one it takes.
    LRRect oldRect = rect;
    LRStringRef text = ctxt.text;
    auto redrawChanged = [&]() {
        LRRect area;
        rectUnion(area, oldRect, rect);
        redrawArea(area);
        return ES_NORMAL;
    };
    bool on = false;
    if (const auto *p = GroupRows::flags.find(which)) {
        if (!ctxt.getBool(on, 0, 0, E_NOT_A_BOOLEAN))
            return ES_ERROR;
        // Compared before the flag is stored, as the follow-up code needs to know whether it
        // really changed. That code runs even if it did not.
        bool changed = getFlag(p->bit) != on;
        setFlag(p->bit, on);
        if (p->extra != nullptr)
            p->extra(*this, cardId, changed);
        return redrawChanged();
    }
    switch (which) {
    case P_BACKGROUND_BEHAVIOR:
        if (!ctxt.getBool(on, 0, 0, E_NOT_A_BOOLEAN))
            return ES_ERROR;
        if (isBackground() != on) {
            // Which card lookups the group is in follows from it.
            setFlag(GF_NOT_BACKGROUND, !on);
            objectsChanged();
        }
        return ES_NORMAL;
    case P_DISABLED:
    case P_ENABLED: {
        if (!ctxt.getBool(on, 0, 0, E_NOT_A_BOOLEAN))
            return ES_ERROR;
        // The children are told when the group's own flag changes, and then they all get the new
        // state, whatever each had before. Setting the same value again leaves them as they are.
        bool disabled = which == P_DISABLED ? on : !on;
        if (disabled != getFlag(F_DISABLED)) {
            setFlag(F_DISABLED, disabled);
            passPropertyToChildren(cardId, which, ctxt);
        }
        return redrawChanged();
    }
    case P_SHOW_PICT:
        return ES_NORMAL;
    case P_HILITED_BUTTON:
    case P_HILITED_BUTTON_ID:
    case P_HILITED_BUTTON_NAME:
        return setHilitedButtonProperty(cardId, which, ctxt);
    case P_BACK_SIZE: {
        int16_t w, h;
        // Negative sizes are refused here because they would become very large in the unsigned
        // width and height.
        if (!stringToPoint(text, w, h) || w < 0 || h < 0) {
            return execFailure(E_GROUP_BAD_BACK_SIZE, 0, 0, text);
        }
        LRRect sized = rect;
        sized.width = uint16_t(w);
        sized.height = uint16_t(h);
        setRect(sized);
        return redrawChanged();
    }
    case P_BOUNDING_RECT: {
        // An empty text gives up the fixed bounds, and computeRect takes them from the children
        // again.
        if (text.length == 0) {
            setFlag(GF_BOUNDS_LOCKED, false);
            computeRect(false);
            return redrawChanged();
        }
        int16_t l, t, r, b;
        if (!stringToRect(text, l, t, r, b)) {
            return execFailure(E_NOT_A_RECT, 0, 0, text);
        }
        // The size is at least 1 in each direction: the edges 10,10,5,40 give a width of 1 and a
        // height of 30, where 5 less 10 would wrap in the unsigned field.
        LRRect wanted;
        ::setRect(wanted, l, t, uint16_t(std::max(1, r - l)), uint16_t(std::max(1, b - t)));
        if (!(wanted == bounds)) {
            bounds = wanted;
            resetScrollbars(false);
        }
        // From here on computeRect leaves the bounds as they were set, until an empty text unlocks
        // them.
        setFlag(GF_BOUNDS_LOCKED, true);
        return redrawChanged();
    }
    case P_LABEL:
        if (text.view() == label)
            return ES_NORMAL;
        label.assign(text.view());
        // The flag tells save whether to write a label and load whether to expect one, so it has
        // to follow the text.
        setFlag(GF_LABEL, !label.empty());
        return redrawChanged();
    case P_HSCROLL:
    case P_VSCROLL: {
        int32_t offset;
        if (!ctxt.getInt(offset, 0, 0, E_NOT_AN_INTEGER))
            return ES_ERROR;
        // The scroll functions take a change, so 50 with a present offset of 20 becomes 30. An
        // offset outside the contents is not an error; scrollBy limits it.
        if (which == P_HSCROLL)
            hScroll(int16_t(std::clamp<int32_t>(offset - hScrollOffset, -32768, 32767)), true);
        else
            vScroll(int16_t(std::clamp<int32_t>(offset - vScrollOffset, -32768, 32767)), true);
        return ES_NORMAL;
    }
    case P_SCROLLBAR_WIDTH: {
        int64_t width;
        if (!readValue(ctxt, VK_USHORT, 0, 0, E_SCROLLBAR_WIDTH_NOT_INTEGER, width))
            return ES_ERROR;
        scrollbarWidth = uint16_t(width);
        // An unlocked group grows or shrinks with the bar width. The contents are aligned
        // afterwards, when rect has its new size.
        computeRect(false);
        alignContent();
        return redrawChanged();
    }
    default:
        return LRControl::setProperty(cardId, which, ctxt, name, key, effective);
    }
}

// ---------------------------------------------------------------------------
// The stack-file record

int LRGroup::save(LRStream *stream)
{
    // The children are stored unscrolled.
    int32_t h = hScrollOffset, v = vScrollOffset;
    uint8_t wasOpen = openCount;
    // The group counts as closed while its children stand at their unscrolled places, so it asks
    // for no redraw in that time.
    openCount = 0;
    moveContents(h, v);
    // Each way out has to go through this, or the contents would stay unscrolled and the group
    // closed. It passes the status on unchanged.
    auto restore = [&](int status) {
        moveContents(-h, -v);
        openCount = wasOpen;
        return status;
    };
    int r;
    // The order is tag, attributes, label, margins, bounds, property sets, children and end tag.
    // load reads the same parts in the same order but starts after the tag, which has already been
    // consumed when it runs. The optional parts depend on flags, so both sides must test the same
    // bits.
    if ((r = writeU8(TAG_GROUP, stream)) != 0 || (r = saveAttributes(stream)) != 0)
        return restore(r);
    if ((flags & GF_LABEL) && (r = writeRecordText(label, stream, recordTextIsUtf16(this))) != 0)
        return restore(r);
    if ((flags & GF_MARGINS) &&
        ((r = writeI16(leftMargin, stream)) != 0 || (r = writeI16(rightMargin, stream)) != 0 ||
         (r = writeI16(topMargin, stream)) != 0 || (r = writeI16(bottomMargin, stream)) != 0))
        return restore(r);
    if ((flags & GF_BOUNDS_LOCKED) &&
        ((r = writeI16(bounds.x, stream)) != 0 || (r = writeI16(bounds.y, stream)) != 0 ||
         (r = writeU16(bounds.width, stream)) != 0 || (r = writeU16(bounds.height, stream)) != 0))
        return restore(r);
    if ((r = savePropertySets(stream)) != 0)
        return restore(r);
    bool failed = false;
    eachChild([&](LRControl *child) {
        // eachChild cannot be stopped, so after a failure the other children are passed over and r
        // keeps the first error.
        if (!failed && (r = child->save(stream)) != 0)
            failed = true;
    });
    if (failed)
        return restore(r);
    return restore(writeU8(TAG_GROUP_END, stream));
}

int LRGroup::load(LRStream *stream, const char *version)
{
    int r;
    // Has to come first, because the flags tested below decide which of the optional parts follow
    // in the stream.
    if ((r = loadAttributes(stream, version)) != 0)
        return r;
    // A label in a Unicode font is UTF-16 text.
    if ((flags & GF_LABEL) && (r = readRecordText(label, stream, recordTextIsUtf16(this))) != 0)
        return r;
    if (flags & GF_MARGINS) {
        if ((r = readI16(leftMargin, stream)) != 0 || (r = readI16(rightMargin, stream)) != 0 ||
            (r = readI16(topMargin, stream)) != 0 || (r = readI16(bottomMargin, stream)) != 0)
            return r;
        // Margins equal to the default need no place in the record, so the flag is cleared and the
        // next save leaves them out.
        if (leftMargin == LRdefaultmargin && rightMargin == LRdefaultmargin &&
            topMargin == LRdefaultmargin && bottomMargin == LRdefaultmargin)
            flags &= ~GF_MARGINS;
    }
    if ((flags & GF_BOUNDS_LOCKED) &&
        ((r = readI16(bounds.x, stream)) != 0 || (r = readI16(bounds.y, stream)) != 0 ||
         (r = readU16(bounds.width, stream)) != 0 || (r = readU16(bounds.height, stream)) != 0))
        return r;
    if ((r = loadPropertySets(stream)) != 0)
        return r;
    return readTaggedRecords(stream, [&](uint8_t tag) {
        if (tag == TAG_GROUP_END) {
            // Records of version 1.0 lose border and opaque drawing when rect exactly equals the
            // children's area, which leaves no room for a border. This waits for the end tag
            // because the children must be loaded before their area is known.
            if (compareVersion(version, "1.0") == 0) {
                computeBoundingRect();
                if (rect == bounds)
                    flags &= ~(F_SHOW_BORDER | F_OPAQUE);
            }
            return LR_END_OF_RECORDS;
        }
        LRObject *child = nullptr;
        int status = loadObjectRecord(tag, KP_CONTROL, this, stream, version, child);
        // Entered without computeRect, so the rect read from the record is kept and not fitted
        // anew for each child.
        if (status == 0)
            appendControl(static_cast<LRControl *>(child));
        return status;
    });
}

void LRGroup::listCardNames(LRExecContext &ctxt)
{
    // A group inside a group is on the cards that hold the outermost one.
    LRObject *top = this;
    while (top->getOwner() != nullptr && top->getOwner()->getType() == CT_GROUP)
        top = top->getOwner();
    std::string names;
    LRStack *stack = getStack();
    LRCard *first = stack != nullptr ? stack->getCards() : nullptr;
    LRCard *card = first;
    bool any = false;
    while (card != nullptr) {
        if (card->hasControlId(top->getId())) {
            LRExecContext name(ctxt);
            card->getProperty(0, P_SHORT_NAME, name, LRStringRef(), false);
            // A flag and not a test for empty names, because a card's name could itself be empty
            // and would still need its line.
            if (any)
                names += '\n';
            names += name.text.view();
            any = true;
        }
        // The cards form a ring, so the walk ends when it is back at the first one.
        card = static_cast<LRCard *>(card->getNext());
        if (card == first)
            break;
    }
    ctxt.copyText(names.data(), uint32_t(names.size()));
}

// Takes the controls off the card and the stack and puts them into a group, which it returns. A
// group of this stack still kept in LRungroupedgroups is used again before a new one is made, so
// that its id and remembered layer survive ungrouping and regrouping.
LRGroup *LRGroup::groupControls(const std::vector<LRControl *> &controls, LRCard *card)
{
    LRStack *stack = card->getStack();
    for (LRControl *control : controls) {
        card->removeControl(control, false, true);
        // A background shared with other cards leaves them too: its id now
        // names a child of the group.
        stack->forgetControlOnCards(control->getId());
        stack->removeControl(control);
    }
    LRGroup *group = nullptr;
    if (LRungroupedgroups != nullptr) {
        LRObject *kept = LRungroupedgroups;
        do {
            if (kept->getStack() == stack) {
                // Taken off the list of ungrouped groups before it is used again, so the same
                // group cannot be handed out twice. The search stops here, as the ring has changed
                // under it.
                LRmainloop.forgetUngrouped(kept);
                group = static_cast<LRGroup *>(kept);
                break;
            }
            kept = static_cast<LRObject *>(kept->getNext());
        } while (kept != LRungroupedgroups);
    }
    if (group == nullptr) {
        group = newFromTemplate<LRGroup>();
        // The id 0 tells moveChildFrom to ask the stack for a new one.
        group->setId(0);
        group->setOwner(stack);
    }
    group->moveChildFrom(controls, card);
    return group;
}

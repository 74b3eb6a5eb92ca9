// Where an open field's text lies and how it scrolls: the text rectangle
// inside the borders and scrollbars, the measures the paragraphs lay out
// with, the layout of every paragraph, scrolling clamped to the text, and
// the embedded scrollbars kept in step.
#include <algorithm>
#include <cmath>

#include "controls/LRScrollbar.h"
#include "core/LRCommandLine.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "fields/LRField.h"
#include "fields/LRTextFont.h"
#include "fields/LRTextParagraph.h"
#include "objects/LRTextAttributes.h"

// Works out the field's text positions in stages. applyTextLayout copies the current measures into
// members, layoutParagraphs lays paragraphs out with them and tallies the largest extents, and
// finishLayout stores those extents beside a snapshot of the settings used. relayout redoes the
// whole text, relayoutEdited redoes just an edited span while the snapshot still matches, and
// relayoutLater can put the work off until ensureLayout is called. Scroll offsets are clamped
// against the extents the last layout left, so scrollTo makes a waiting layout before it does
// anything else.
int32_t LRField::getDefaultTabStop()
{
    LRFontMetrics *font = getTextFont();
    int32_t space = 0;
    if (LRdisplay != nullptr)
        space = fontIsTwoByte(font) ? LRdisplay->textWidth(font, " \0", 2)
                                    : LRdisplay->textWidth(font, " ", 1);
    // A stop is eight spaces wide. The minimum of 1 keeps it positive when there is no display and
    // space stays 0.
    return std::max(8 * space, int32_t(1));
}

LRFontMetrics *LRField::getTextFont()
{
    std::string name;
    uint16_t height = 0, size = 0, style = 0;
    getFontAttributes(name, height, size, style);
    return findTextFont(name, size, style);
}

// Stores the values and lays nothing out. relayoutEdited compares these members before and after
// applyTextLayout calls this, to see whether a property changed.
void LRField::setTextLayout(int32_t width, int32_t margins, int32_t indent, uint32_t align,
                            int32_t fixedHeight)
{
    textAreaWidth = width;
    marginWidth = margins;
    layoutIndent = indent;
    textAlign = align;
    fixedLineHeight = fixedHeight;
}

void LRField::setTabStops(std::vector<int16_t> stops)
{
    tabStops = std::move(stops);
    // The flag follows the list, so an empty list clears it. Nothing is laid out here;
    // relayoutEdited notices the change by comparing tabStops with layoutTabStops.
    setFlag(FF_TAB_STOPS, !tabStops.empty());
}

void LRField::setTextColor(LRDisplay *display, int slot)
{
    if (display == nullptr)
        return;
    uint16_t index = 0;
    // The slot's own color counts when its index lies inside colors and the entry has nonzero
    // flags. Otherwise the fallback is white for SLOT_BACK and black for other slots.
    if (getColorIndex(slot, index) && index < colors.size() && colors[index].flags != 0) {
        display->setForeground(colors[index]);
        return;
    }
    display->setForeground(slot == SLOT_BACK ? *display->getWhite() : *display->getBlack());
}

bool LRField::hasFocusBorder() const
{
    // A field whose own border is 0 gets no focus border. Where this holds, the text rectangle,
    // the wrap width and the scrollbars all give up LRfocusborderwidth, so a change of focus can
    // change the layout.
    return (state & CS_KFOCUSED) && getFlag(F_SHOW_BORDER) && borderWidth != 0 &&
           !(extraFlags & EF_NO_FOCUS_BORDER) && LRlookandfeel != LF_WINDOWS_95;
}

LRRect LRField::getTextRect() const
{
    LRRect r = rect;
    if (borderWidth != 0)
        rectInset(r, r, borderWidth);
    int32_t w = r.width, h = r.height;
    // A shadow as large as either side is ignored here, so it cannot use up the whole rectangle.
    if (getFlag(F_SHADOW) && shadowOffset > 0 && shadowOffset < w && shadowOffset < h) {
        w -= shadowOffset;
        h -= shadowOffset;
    }
    // With a border, layoutScrollbars puts the bar one pixel over it, so the text gives up one
    // pixel less than the bar's width. In a field 100 high with a border of 2 and a bar of 16, the
    // text ends at 2 + 96 - 15 = 83, which is where the bar starts (100 - 1 - 16).
    if (getFlag(FF_HSCROLLBAR) && scrollbarWidth < h)
        h -= scrollbarWidth - 1;
    if (getFlag(FF_VSCROLLBAR) && scrollbarWidth < w)
        w -= scrollbarWidth - 1;
    // Clamped before the cast, because a negative size would wrap to a huge unsigned one.
    r.width = uint16_t(std::max(w, int32_t(0)));
    r.height = uint16_t(std::max(h, int32_t(0)));
    if (hasFocusBorder())
        rectInset(r, r, LRfocusborderwidth);
    return r;
}

int32_t LRField::computeTextWidth() const
{
    int32_t w = rect.width;
    // A border counts 2 pixels less on each side than in getTextRect: a field 200 wide with a
    // border of 2 wraps at 200 while its text rectangle is 196 wide.
    if (borderWidth != 0)
        w -= 2 * (borderWidth - 2);
    if (getFlag(F_SHADOW))
        w -= shadowOffset;
    if (getFlag(FF_VSCROLLBAR))
        w -= scrollbarWidth;
    if (hasFocusBorder())
        w -= 2 * LRfocusborderwidth;
    // A width outside 1 to 65534 becomes 0, which applyTextLayout then replaces with 1.
    return w >= 1 && w <= 65534 ? w : 0;
}

int32_t LRField::getTextAreaHeight() const
{
    // Unlike getTextRect, this takes off the shadow whatever its size and the full width of the
    // bar. A height outside 1 to 65534 is given as 0.
    int32_t h = rect.height - 2 * borderWidth;
    if (getFlag(F_SHADOW))
        h -= shadowOffset;
    if (getFlag(FF_HSCROLLBAR))
        h -= scrollbarWidth;
    if (hasFocusBorder())
        h -= 2 * LRfocusborderwidth;
    return h >= 1 && h <= 65534 ? h : 0;
}

int32_t LRField::getAlignOffset() const
{
    // Equal margins leave centered text unshifted. Right-aligned text moves left by the right
    // margin, hence the minus sign.
    switch (flags & F_ALIGNMENT) {
    case TA_CENTER: return leftMargin - rightMargin;
    case TA_RIGHT: return -rightMargin;
    default: return leftMargin; // 0x600 is placed like left
    }
}

void LRField::setRect(const LRRect &newRect)
{
    // The bars move, and resetScrollbars clamps the scroll to the new area. The paragraphs keep
    // their line breaks until a layout is asked for.
    rect = newRect;
    layoutScrollbars();
}

// The parameters every paragraph is laid out with, as the properties give
// them now.
void LRField::applyTextLayout(uint16_t &lineHeight, LRFontMetrics *&font)
{
    std::string name;
    uint16_t size = 0, style = 0;
    getFontAttributes(name, lineHeight, size, style);
    font = findTextFont(name, size, style);
    int32_t width = computeTextWidth();
    uint32_t align = flags & F_ALIGNMENT;
    // Unwrapped text gets no first indent, and 0x600 is laid out as left, in step with
    // getAlignOffset. The fixed height passed is 0, so fixedLineHeight stays 0 until finishLayout
    // sets it; heights read before that need the value given another way.
    setTextLayout(width != 0 ? width : 1, leftMargin + rightMargin,
                  getFlag(FF_DONT_WRAP) ? 0 : firstIndent, align == 0x600 ? TA_LEFT : align, 0);
}

// Lays the paragraphs from `from` up to `stop` (none: the end of the text)
// out and adds their extents.
void LRField::layoutParagraphs(LRTextParagraph *from, LRTextParagraph *stop, LRFontMetrics *font,
                               LRLineExtents &extents)
{
    LRTextParagraph *p = from;
    // The paragraphs form a ring, so the walk ends at `stop` or on coming back to `shown`. `from`
    // is laid out before the first test and must not be null.
    do {
        if (getFlag(FF_DONT_WRAP))
            p->layoutNoWrap(font);
        else
            p->layout(font);
        extents.add(p);
        p = p->next();
    } while (p != stop && p != shown);
}

// Each maximum is kept with the number of paragraphs that reach it, so that replace can tell
// whether it survives when some of them go. Widths of 80, 120 and 120 give a widest of 120 with 2
// holders.
void LRLineExtents::add(const LRTextParagraph *p)
{
    int32_t w = 0, a = 0, d = 0;
    p->getLineExtents(w, a, d);
    keep(widest, widestCount, w, 1);
    keep(ascent, ascentCount, a, 1);
    keep(descent, descentCount, d, 1);
}

// The same tally, read from the paragraph's laid-out record instead of from getLineExtents.
void LRLineExtents::addLaidOut(const LRTextParagraph *p)
{
    const LRTextParagraph::LRLaidOut &laid = p->getLaidOut();
    keep(widest, widestCount, laid.widest, 1);
    keep(ascent, ascentCount, laid.ascent, 1);
    keep(descent, descentCount, laid.descent, 1);
}

void LRLineExtents::keep(int32_t &largest, uint32_t &holders, int32_t value, uint32_t count)
{
    if (count == 0)
        return;
    // No holders means no value yet, so the first one is taken even if it is not above the initial
    // number.
    if (holders == 0 || value > largest) {
        largest = value;
        holders = count;
    } else if (value == largest) {
        holders += count;
    }
}

// One extent of paragraphs that gave way to others: false when the largest
// value has no holder left, so that only a look at every paragraph tells.
bool LRLineExtents::swap(int32_t &largest, uint32_t &holders, int32_t goneValue,
                         uint32_t goneCount, int32_t addedValue, uint32_t addedCount)
{
    if (goneCount != 0 && goneValue == largest)
        holders -= std::min(holders, goneCount);
    // A larger added value takes over whatever was lost. If 120 had 2 holders and both go, adding
    // 130 gives a valid new maximum, but adding 90 leaves no holder and the result is false.
    if (addedCount != 0 && addedValue > largest) {
        largest = addedValue;
        holders = addedCount;
    } else if (addedCount != 0 && addedValue == largest) {
        holders += addedCount;
    }
    return holders != 0;
}

bool LRLineExtents::replace(const LRLineExtents &gone, const LRLineExtents &added)
{
    // The three swaps run before their results are joined. Joining the calls themselves with &&
    // would skip the later ones after a false and leave their counts stale.
    bool w = swap(widest, widestCount, gone.widest, gone.widestCount, added.widest,
                  added.widestCount);
    bool a = swap(ascent, ascentCount, gone.ascent, gone.ascentCount, added.ascent,
                  added.ascentCount);
    bool d = swap(descent, descentCount, gone.descent, gone.descentCount, added.descent,
                  added.descentCount);
    return w && a && d;
}

// What follows every layout: the drawing walk starts at the top again, the
// focus and selection tops and the scrollbars follow the text.
void LRField::finishLayout(uint16_t lineHeight)
{
    widestLine = lineExtents.widest;
    maxAscent = lineExtents.ascent;
    maxDescent = lineExtents.descent;
    // With a fixed line height the ascent is what the descent leaves of it: a height of 16 and a
    // descent of 4 give an ascent of 12.
    if (getFlag(FF_FIXED_LINE_HEIGHT)) {
        fixedLineHeight = lineHeight;
        maxAscent = fixedLineHeight - maxDescent;
    }
    topParagraph = shown;
    topY = 0;
    // The settings this layout was made with. relayoutEdited compares them with the present ones
    // before it trusts the paragraphs it does not touch.
    layoutTabStops = tabStops;
    layoutFlags = flags & (FF_DONT_WRAP | FF_FIXED_LINE_HEIGHT);
    layoutLineHeight = lineHeight;
    layoutCurrent = true;
}

void LRField::relayoutLater()
{
    // With an interface the layout is made at once; putting it off is for running without one.
    if (!LRnoui) {
        relayout();
        return;
    }
    if (openCount == 0 || shown == nullptr)
        return;
    // Without an interface nothing is drawn: the layout waits for what asks
    // for it (a formatted property, a scroll, the selection, events).
    layoutPending = true;
    layoutCurrent = false;
    // Tops measured by the old layout no longer hold, so they are dropped now instead of when the
    // layout is made.
    textIndex.dropTops();
    topParagraph = shown;
    topY = 0;
    if (LRclickfield == this)
        LRfieldstate.setClickField(nullptr);
}

void LRField::ensureLayout()
{
    if (!layoutPending)
        return;
    // What a layout forgets was forgotten when it was put off.
    LRField *clicked = LRclickfield;
    // relayout clears the click field when it is this one. A click field set since the layout was
    // put off has to outlive it, so it is saved and put back.
    relayout();
    LRfieldstate.setClickField(clicked);
}

void LRField::relayout()
{
    // Cleared before anything else: resetScrollbars, called below, returns at once while a layout
    // is pending.
    layoutPending = false;
    if (openCount == 0 || shown == nullptr)
        return;
    uint16_t height = 0;
    LRFontMetrics *font = nullptr;
    applyTextLayout(height, font);
    lineExtents = LRLineExtents();
    layoutParagraphs(shown, nullptr, font, lineExtents);
    layoutFont = font;
    finishLayout(height);
    // Summed after finishLayout, because until then fixedLineHeight is the 0 that applyTextLayout
    // passed and fixed-height lines would be measured by their own heights.
    textHeight = 0;
    LRTextParagraph *p = shown;
    do {
        textHeight += p->getHeight(fixedLineHeight);
        p = p->next();
    } while (p != shown);
    if (textIndex.holds(shownCardId(), shown))
        textIndex.fillTops(fixedLineHeight);
    // These tops are stored, not looked up at each use, so a layout that moves paragraphs has to
    // refresh them.
    if (focusParagraph != nullptr)
        focusY = getParagraphY(focusParagraph);
    if (firstSelected != nullptr)
        firstSelectedY = getParagraphY(firstSelected);
    resetScrollbars(false);
    if (LRclickfield == this)
        LRfieldstate.setClickField(nullptr);
}

// Lays out the paragraphs from `from` up to `stop`. `replaced` and `replacedHeight` must describe
// the paragraphs they took the place of, as they were last counted. True means that this span
// alone was laid out; false means that the whole text was, or that the layout was put off.
bool LRField::relayoutEdited(LRTextParagraph *from, LRTextParagraph *stop,
                             const LRLineExtents &replaced, int32_t replacedHeight)
{
    if (layoutPending || (LRnoui && !layoutCurrent)) {
        relayoutLater();
        return false;
    }
    // Saved first, because applyTextLayout overwrites these members and the comparison needs both
    // sets.
    int32_t width = textAreaWidth, margins = marginWidth, indent = layoutIndent;
    uint32_t align = textAlign;
    uint16_t height = 0;
    LRFontMetrics *font = nullptr;
    applyTextLayout(height, font);
    // Anything else that the layout of every paragraph depends on changed:
    // all of them are laid out again.
    if (!layoutCurrent || font != layoutFont || width != textAreaWidth ||
        margins != marginWidth || indent != layoutIndent || align != textAlign ||
        height != layoutLineHeight || tabStops != layoutTabStops ||
        (flags & (FF_DONT_WRAP | FF_FIXED_LINE_HEIGHT)) != layoutFlags) {
        relayout();
        return false;
    }
    // fixedLineHeight is 0 at this point, so the height that finishLayout will set is worked out
    // here for measuring the new paragraphs.
    int32_t fixed = getFlag(FF_FIXED_LINE_HEIGHT) ? height : 0;
    LRLineExtents added;
    layoutParagraphs(from, stop, font, added);
    int32_t addedHeight = 0;
    LRTextParagraph *p = from;
    do {
        addedHeight += p->getHeight(fixed);
        p = p->next();
    } while (p != stop && p != shown);
    // The rest of the text keeps its height: 300 with a span of 40 replaced by one of 60 becomes
    // 320.
    textHeight += addedHeight - replacedHeight;
    // A maximum lost its last holder. The extents are gathered again from every paragraph, without
    // laying any of them out again.
    if (!lineExtents.replace(replaced, added)) {
        lineExtents = LRLineExtents();
        p = shown;
        do {
            lineExtents.add(p);
            p = p->next();
        } while (p != shown);
    }
    finishLayout(height);
    if (firstSelected != nullptr)
        firstSelectedY = getParagraphY(firstSelected);
    resetScrollbars(false);
    if (LRclickfield == this)
        LRfieldstate.setClickField(nullptr);
    return true;
}

// The largest scroll the text allows, 0 when it fits.
static int32_t scrollLimit(int32_t extent, int32_t area)
{
    // A text 500 high in an area of 200 scrolls up to 300.
    return extent < area ? 0 : extent - area;
}

int LRField::scrollTo(int32_t h, int32_t v, bool redrawNow)
{
    ensureLayout();
    LRRect area = getTextRect();
    if (borderWidth == 0) {
        area.width = uint16_t(std::max(int(area.width) - 1, 0));
        area.height = uint16_t(std::max(int(area.height) - 1, 0));
    }
    int32_t hMax = scrollLimit(widestLine + leftMargin + rightMargin - 4, area.width);
    int32_t vMax = scrollLimit(textHeight + topMargin + bottomMargin - 12, area.height);
    h = std::clamp(h, int32_t(0), hMax);
    v = std::clamp(v, int32_t(0), vMax);
    // Compared after clamping, so a scroll past an end the text already rests at counts as no
    // move.
    bool hMoved = h != hscroll, vMoved = v != vscroll;
    if (!hMoved && !vMoved)
        return 1; // nothing moved: no message
    hscroll = h;
    vscroll = v;
    // The bars show every scroll, by key, script or mouse.
    resetScrollbars(true);
    if (openCount != 0 && redrawNow)
        redraw(rect, true);
    // One message goes out even if both directions moved, and it then carries the horizontal
    // offset. An error in its handler makes the result 0, though the scroll stays.
    LRExecStatus stat = messageWithNumber("scrollbarDrag", hMoved ? hscroll : vscroll);
    return stat == ES_ERROR ? 0 : 1;
}

// Relative to the present offset. A delta that overshoots either end stops there, since scrollTo
// clamps.
int LRField::hScroll(int16_t delta, bool redrawNow)
{
    return scrollTo(hscroll + delta, vscroll, redrawNow);
}

int LRField::vScroll(int16_t delta, bool redrawNow)
{
    return scrollTo(hscroll, vscroll + delta, redrawNow);
}

void LRField::layoutScrollbars()
{
    LRRect base = rect;
    if (borderWidth != 0)
        rectInset(base, base, borderWidth - 1);
    if (hasFocusBorder())
        rectInset(base, base, LRfocusborderwidth);
    if (getFlag(F_SHADOW)) {
        base.width = uint16_t(std::max(int(base.width) - shadowOffset, 0));
        base.height = uint16_t(std::max(int(base.height) - shadowOffset, 0));
    }
    bool both = vScrollbar != nullptr && hScrollbar != nullptr;
    int16_t sw = int16_t(scrollbarWidth);
    if (vScrollbar != nullptr) {
        LRRect r = base;
        r.x = int16_t(base.x + base.width - sw);
        r.width = uint16_t(sw);
        // With both bars 16 wide, each is made 15 shorter, so they share one pixel at the corner.
        if (both)
            r.height = uint16_t(std::max(int(r.height) - (sw - 1), 0));
        vScrollbar->setRect(r);
    }
    if (hScrollbar != nullptr) {
        LRRect r = base;
        r.y = int16_t(base.y + base.height - sw);
        r.height = uint16_t(sw);
        if (both)
            r.width = uint16_t(std::max(int(r.width) - (sw - 1), 0));
        hScrollbar->setRect(r);
    }
    resetScrollbars(false);
}

void LRField::resetScrollbars(bool valueOnly)
{
    // The scroll stays inside what the text allows; a layout that waits
    // sets the bars when it is made.
    if (openCount == 0 || layoutPending)
        return;
    LRRect area = getTextRect();
    hscroll = std::clamp(hscroll, int32_t(0),
                         scrollLimit(widestLine + leftMargin + rightMargin - 4, area.width));
    vscroll = std::clamp(vscroll, int32_t(0),
                         scrollLimit(textHeight + topMargin + bottomMargin - 12, area.height));
    // Tested after the clamping, so a field without bars still has its offsets kept in range.
    if (hScrollbar == nullptr && vScrollbar == nullptr)
        return;
    std::string font;
    uint16_t lineHeight = 0, size = 0, style = 0;
    getFontAttributes(font, lineHeight, size, style);
    // Each bar: its value, the part of the text shown, a line and the
    // whole extent; a text that all shows fills the bar with the thumb.
    auto reset = [&](LRScrollbar *bar, int32_t offset, int32_t visible, int32_t extent) {
        if (bar == nullptr)
            return;
        // Text 400 high in an area of 150 gives a thumb of 150 in an extent of 400. Text 100 high
        // gives a value of 0 and a thumb of 100 in an extent of 100.
        bool scrolls = visible < extent;
        double value = scrolls ? offset : 0, thumb = scrolls ? visible : std::max(extent, 0);
        if (valueOnly) {
            bar->setValue(value);
            return;
        }
        bar->setValues(value, thumb, scrolls ? lineHeight : 0, std::max(extent, 0));
        bar->setFlag(F_DISABLED, getFlag(F_DISABLED));
    };
    reset(hScrollbar, hscroll, area.width, widestLine + leftMargin + rightMargin - 8);
    reset(vScrollbar, vscroll, area.height, textHeight + topMargin + bottomMargin - 12);
}

void LRField::readScrollbars()
{
    // Starting from the present offsets leaves a direction without a bar unchanged.
    double h = hscroll, v = vscroll;
    if (hScrollbar != nullptr)
        hScrollbar->getValue(h);
    if (vScrollbar != nullptr)
        vScrollbar->getValue(v);
    // Rounded before the comparison, so a bar that differs by less than half a pixel causes no
    // scroll and no message.
    int32_t toH = int32_t(std::lround(h)), toV = int32_t(std::lround(v));
    if (toH == hscroll && toV == vscroll)
        return;
    scrollTo(toH, toV, true);
    showCaret(false, true);
}

// The scrollbar's geometry (bar, arrows, thumb at a value) and its drawing
// in its three styles under the Motif, Macintosh and Windows 95 looks or
// through the native theme. The mouse code uses the same rectangles.
#include "controls/LRScrollbar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/LRGlobals.h"
#include "core/LRNumbers.h"
#include "display/LRDisplay.h"
#include "display/LRTheme.h"
#include "fields/LRTextFont.h"
#include "objects/LRGlobalProperties.h"

namespace {

constexpr int kThumbPart = 10;
// The ink draw leaves set on the display when it is done.
constexpr uint8_t kCopyInk = 3;
// With this ink draw paints nothing but the selection handles.
constexpr uint8_t kNoopInk = 5;

// Packs the high byte of each 16-bit channel into one 24-bit pixel and keeps the full channels
// beside it: 0xCCCC, 0xCCCC, 0xFFFF gives the pixel 0xCCCCFF.
constexpr LRColor builtIn(uint16_t r, uint16_t g, uint16_t b)
{
    return LRColor{uint32_t((r >> 8) << 16 | (g >> 8) << 8 | (b >> 8)), r, g, b, 7};
}

// False as soon as a theme is loaded, even one that does not support this widget, so the fallback
// drawing then takes the general branches.
bool macLook()
{
    return LRlookandfeel == LF_MACINTOSH && LRtheme == nullptr;
}

// Cuts toward zero. Infinity and NaN become 0, because converting them to int is undefined.
int truncated(double v)
{
    return std::isfinite(v) ? int(v) : 0;
}

// A negative width or height becomes 0; stored directly in the unsigned fields it would turn into
// a huge size.
LRRect makeRect(int x, int y, int w, int h)
{
    return LRRect{int16_t(x), int16_t(y), uint16_t(std::max(0, w)), uint16_t(std::max(0, h))};
}

// Builds a rectangle from positions along and across the bar.
LRRect barPart(bool horizontal, int along, int length, int across, int thickness)
{
    // Callers think in positions along and across the bar, and only this choice maps them to x and
    // y.
    return horizontal ? makeRect(along, across, length, thickness)
                      : makeRect(across, along, thickness, length);
}

LRFontMetrics *controlFont(LRObject *object)
{
    std::string name;
    uint16_t height, size, style;
    object->getFontAttributes(name, height, size, style);
    return findTextFont(name, size, style);
}

} // namespace

// Entries 1 to 5 run from the lightest to the darkest blue, and the drawing below relies on that
// order: the progress ramp counts through them, and a dragged thumb takes the next darker entry.
// Entries 0 and 6 are greys.
const LRColor LRscrollbarcolors[7] = {
    builtIn(0x7070, 0x7070, 0x7070), builtIn(0xCCCC, 0xCCCC, 0xFFFF),
    builtIn(0x9999, 0x9999, 0xFFFF), builtIn(0x6666, 0x6666, 0xCCCC),
    builtIn(0x3333, 0x3333, 0x9999), builtIn(0x0000, 0x0000, 0x5555),
    builtIn(0xE8E8, 0xE8E8, 0xE8E8),
};
// One array shared by the scrollbars. Each getThemeDrawInfo overwrites it, so an info's values
// hold only until the next call, for whichever bar that is.
double LRscrollbarthemevalues[6] = {};

// ---------------------------------------------------------------------------
// Geometry

void LRScrollbar::setRect(const LRRect &newRect)
{
    rect = newRect;
    // SBF_HORIZONTAL is a mask of three bits, so all of them are cleared before the lowest alone
    // is set.
    setFlag(SBF_HORIZONTAL, false);
    if (isHorizontal())
        flags |= 0x1;
    computeBarLength();
}

// Works out barLength, the thickness left for the bar once the value text has its room beside or
// above it. getBarRect cuts the rectangle down to it, so it must be recomputed whenever the
// rectangle, the font, the format or the range texts change.
void LRScrollbar::computeBarLength()
{
    int w = rect.width, h = rect.height;
    if (hasFocusOutset()) {
        w -= 2 * LRfocusborderwidth;
        h -= 2 * LRfocusborderwidth;
    }
    bool horizontal = isHorizontal();
    int length;
    if (!showsValue() || (LRlookandfeel != LF_MOTIF && horizontal)) {
        length = horizontal ? rect.height : rect.width;
    } else if (horizontal) {
        std::string fontName;
        uint16_t height, size, style;
        getFontAttributes(fontName, height, size, style);
        // A horizontal Motif bar gives up one line of text above it. The result can be negative
        // for a low bar, which the clamp at the end catches.
        length = h - height;
    } else {
        // The room is measured in characters: the longest of the format width, the start text and
        // the end text, where a missing end text counts as the five digits of "65535".
        size_t n = std::max<size_t>(formatWidth, 1);
        n = std::max(n, startText.size());
        n = endText.empty() ? std::max<size_t>(n, 5) : std::max(n, endText.size());
        LRFontMetrics *font = controlFont(this);
        // Without a display to measure on, a digit is taken to be half the font size wide.
        int c = LRdisplay != nullptr ? LRdisplay->textWidth(font, "0", 1) : font->size / 2;
        // d is the text's width in pixels. The bar then gets what remains, reduced once more in
        // the same proportion: with w 100 and d 30, 70 remain, 21 of them are taken off and the
        // bar is 49 wide.
        int d = int(n) * c;
        // A bar without width has no room for the bar part.
        length = w <= 0 ? 0 : w - d - (w - d) * d / w;
    }
    barLength = uint16_t(std::clamp(length, 0, 65535));
}

LRRect LRScrollbar::getBarRect() const
{
    LRRect bar = rect;
    if (hasFocusOutset())
        rectInset(bar, bar, LRfocusborderwidth);
    // The same cases in which computeBarLength sets room aside; the two conditions must change
    // together.
    if (showsValue() && (LRlookandfeel == LF_MOTIF || !isHorizontal())) {
        if (!isHorizontal()) {
            // A vertical bar keeps the left side, and the value is drawn to its right.
            bar.width = std::min(bar.width, barLength);
        } else {
            // A horizontal Motif bar keeps the bottom. With a height of 40 and a barLength of 24
            // the cut is 16, so y moves down by 16 to leave the text its line.
            int cut = std::max(0, bar.height - barLength);
            bar.y = int16_t(bar.y + cut);
            bar.height = uint16_t(bar.height - cut);
        }
    }
    return bar;
}

// Gives the thumb's rectangle for any value, not just the stored one, so that the old and the new
// place can both be redrawn. Only the theme branch ignores v and answers for the stored value. An
// empty rectangle means that no thumb is shown.
LRRect LRScrollbar::getThumbRect(double v) const
{
    if (themeDraws()) {
        LRThemeDrawInfo info;
        const_cast<LRScrollbar *>(this)->getThemeDrawInfo(info);
        // Asks about the thumb itself, whichever part is being tracked at the moment.
        info.part = 6;
        // Starts as the whole control, which remains the answer if the theme does not fill it in.
        LRRect part = rect;
        LRtheme->getPartRect(info, kThumbPart, rect, part);
        return part;
    }
    LRRect bar = getBarRect();
    bool horizontal = isHorizontal();
    // A horizontal scale gets no border from drawBarBorder in the Macintosh and Windows 95 looks,
    // so there is nothing to step inside of.
    if (getFlag(F_SHOW_BORDER) && !(LRlookandfeel != LF_MOTIF && horizontal && isScale()))
        rectInset(bar, bar, macLook() ? 1 : borderWidth);
    // From here on a0 and alen run along the bar, c0 and clen across it, and one set of formulas
    // serves both directions.
    int a0 = horizontal ? bar.x : bar.y, alen = horizontal ? bar.width : bar.height;
    int c0 = horizontal ? bar.y : bar.x, clen = horizontal ? bar.height : bar.width;
    // r and off keep their signs, so off / r is the share of the way for either direction: from
    // 100 to 0 a value of 75 gives -25 / -100, a quarter.
    double r = endValue - startValue, ar = std::fabs(r), off = v - startValue;
    int along = rect.height > rect.width ? rect.height : rect.width;
    int across = rect.height > rect.width ? rect.width : rect.height;
    int pos = a0 + clen, length = 0, cpos = c0, thickness = clen;
    // The bar must be longer than three times its thickness to have a thumb: 60 by 20 shows none,
    // 61 by 20 can.
    if (!isScale() && (thumbSize == 0 || along <= 3 * across)) {
        // No room for a thumb: an empty one after the first arrow.
    } else if (isScale() && !horizontal) {
        length = 30;
        // The thumb travels the length less its own 30 pixels, so at the end value it still lies
        // inside. With alen 130 the halfway value puts it 50 pixels in.
        pos = a0 + (r == 0 ? 0 : truncated((alen - 30) * off / r));
    } else if (isScale()) {
        int track0 = a0, track = alen;
        if (LRlookandfeel == LF_MOTIF) {
            length = 30;
        } else if (LRlookandfeel == LF_WINDOWS_95) {
            // The pointer is 11 wide from an inner height of 26 on and shrinks in proportion below
            // that: at 13 it is 5 wide and 7 high.
            length = clen > 25 ? 11 : truncated(11.0 * clen / 26);
            thickness = std::min(clen, 26) - 6;
        } else {
            // The pointer's size here must agree with the outline in drawMacSlider. The track
            // starts 7 pixels in, and the travel is alen - 26: with alen 126 it is 100 pixels, and
            // the halfway value puts the pointer at a0 + 57.
            length = 15;
            thickness = 16;
            track0 = a0 + 7;
            track = alen - 11;
        }
        pos = track0 + (r == 0 ? 0 : truncated((track - length) * off / r));
    } else if (LRproportionalthumbs) {
        // t is the side of the square arrows at both ends. With alen 200 and t 16 the track is
        // 169. On a range of 0 to 100 with a thumb of 20, a value of 80 gives an offset of 135 and
        // a length of 33, which ends at 184, just where the second arrow begins.
        int t = clen, track = alen - 2 * t + 1;
        pos = a0 + t;
        // A thumb as large as the range fills the space between the arrows exactly. The test also
        // keeps a range of no width out of the divisions below.
        if (r == 0 || ar == thumbSize) {
            length = track - 1;
        } else {
            pos += truncated(track * off / r);
            length = truncated(thumbSize * track / ar);
            // The least length that can still be grabbed: a square in the Macintosh look,
            // otherwise 8 pixels.
            int m = macLook() ? t : 8;
            if (length < m) {
                // Lengthening the thumb would push it over the second arrow, so on a rising range
                // it is moved back by the share of the range its far edge has reached. A thumb of
                // 3 raised to 8 moves back the full 5 pixels at the end and hardly at all near the
                // start.
                pos -= truncated((m - length) * (v + thumbSize - startValue) / ar);
                length = m;
                // Moving back must not carry it over the first arrow.
                pos = std::max(pos, a0 + t);
            }
        }
    } else {
        // Thumbs of a fixed 17 pixels: the track is what remains after both arrows and the thumb
        // itself.
        int t = clen, track = alen - 2 * t - 17;
        // The value stops one thumb short of the end, so the share is taken of the shortened
        // range: with 0 to 100 and a thumb of 20 the divisor is 80, and a value of 80 reaches the
        // end of the track.
        double divisor = r < 0 ? r + thumbSize : r - thumbSize;
        length = 17;
        // The divisor is 0 when the thumb fills the range; it then rests against the first arrow.
        pos = a0 + t + (divisor == 0 ? 0 : truncated(track * off / divisor));
    }
    return barPart(horizontal, pos, length, cpos, thickness);
}

int LRScrollbar::getWidgetType() const
{
    if (isProgress())
        return TW_PROGRESS_BAR;
    if (isScale())
        return TW_SLIDER;
    // The thickness below which the theme's small variant is used, larger under the native theme.
    int s = (LRtheme != nullptr && LRtheme->getLookAndFeel() == LF_NATIVE_THEME) ? 14 : 10;
    // A vertical bar is also small when it is short. The ratio is an integer division, so 20 by 59
    // gives 2 and is small, while 20 by 60 gives 3 and is not. A width of 0 is tested first to
    // avoid dividing by it.
    bool small;
    if (rect.height < rect.width)
        small = rect.height < s;
    else if (rect.height > rect.width)
        small = (rect.width != 0 && rect.height / rect.width <= 2) || rect.width < s;
    else
        small = rect.width < s;
    return small ? TW_SMALL_SCROLL_BAR : TW_SCROLL_BAR;
}

void LRScrollbar::getThemeDrawInfo(LRThemeDrawInfo &info)
{
    LRControl::getThemeDrawInfo(info);
    // Replaces whatever state the base class filled in by the four bits a scrollbar reports.
    info.state = 0;
    if (flags & F_DISABLED)
        info.state |= TS_DISABLED;
    // A selected control is not shown as pressed.
    if ((state & CS_PRESSED) && !(state & CS_SELECTED))
        info.state |= TS_PRESSED;
    if (state & CS_HILITED)
        info.state |= TS_HILITED;
    if (state & CS_KFOCUSED)
        info.state |= TS_FOCUSED;
    info.attributes = (showsValue() ? 0x2000 : 0) | (rect.height > rect.width ? 0x4000 : 0);
    // During a drag the thumb is the active part, whatever LRscrollbarpart says.
    if (state & SBS_DRAGGING) {
        info.part = 6;
    } else {
        switch (LRscrollbarpart) {
        case SBP_LINE_DEC: info.part = 2; break;
        case SBP_LINE_INC: info.part = 3; break;
        case SBP_PAGE_DEC: info.part = 4; break;
        case SBP_PAGE_INC: info.part = 5; break;
        default: info.part = 6; break;
        }
    }
    info.valueKind = TV_SLIDER;
    // The theme reads these by position, so the order is fixed, with the page increment before the
    // line increment.
    double values[6] = {startValue, value, endValue, thumbSize, pageInc, lineInc};
    std::copy(values, values + 6, LRscrollbarthemevalues);
    info.values = LRscrollbarthemevalues;
}

// Redraws one arrow. Anything but SBP_LINE_DEC means the arrow at the far end, and when the theme
// draws, the whole bar is redrawn instead.
void LRScrollbar::redrawArrow(uint16_t part)
{
    LRRect bar = getBarRect();
    LRRect square = bar;
    if (!themeDraws()) {
        bool horizontal = isHorizontal();
        // The square is as wide as the whole bar with its border, so it covers the arrow that draw
        // places inside the border.
        int t = horizontal ? bar.height : bar.width;
        int a0 = horizontal ? bar.x : bar.y, alen = horizontal ? bar.width : bar.height;
        int at = part == SBP_LINE_DEC ? a0 : a0 + alen - t;
        square = barPart(horizontal, at, t, horizontal ? bar.y : bar.x, t);
    }
    redraw(square, LRmacosx != 0);
}

// ---------------------------------------------------------------------------
// Drawing

void LRScrollbar::draw(LRDisplay *display, const LRRect &)
{
    setFlag(SBF_HORIZONTAL, false);
    if (isHorizontal())
        flags |= 0x1;
    if (ink == kNoopInk) {
        if (state & CS_SELECTED)
            drawSelectionHandles(display);
        return;
    }
    // The display is shared, so the ink changed here is set back at the end; the early return
    // above leaves before it is touched.
    if (ink != kCopyInk)
        display->setInk(ink);
    bool horizontal = isHorizontal();
    bool disabled = getFlag(F_DISABLED);
    bool mac = macLook();
    LRRect bar = getBarRect();
    if (themeDraws()) {
        LRThemeDrawInfo info;
        getThemeDrawInfo(info);
        LRtheme->drawWidget(display, info, rect);
        // The value text is not left to the theme but drawn over its widget.
        if (showsValue())
            drawValue(display, getThumbRect(value));
    } else {
        // The ring lies outside the bar: getBarRect has taken the focus width off, and the
        // negative inset adds it again. Only the Motif look draws it here.
        if (LRlookandfeel == LF_MOTIF && hasFocusOutset()) {
            LRRect ring = bar;
            rectInset(ring, ring, -LRfocusborderwidth);
            drawFocusBorder(display, ring, uint16_t(LRfocusborderwidth));
        }
        LRRect inner = bar;
        rectInset(inner, inner, mac ? 1 : borderWidth);
        bool plain = !isScale() && !isProgress();
        // t is the thickness inside the border and so the side of the arrow squares.
        int t = horizontal ? inner.height : inner.width;
        int a0 = horizontal ? inner.x : inner.y, alen = horizontal ? inner.width : inner.height;
        int c0 = horizontal ? inner.y : inner.x;
        display->setFillStyle(FS_SOLID, nullptr, 0, 0);
        // The trough.
        if (mac && disabled && plain) {
            display->setForeground(LRscrollbarcolors[6]);
            display->fillRect(inner);
        } else if (LRlookandfeel == LF_WINDOWS_95 && plain) {
            // The stipple mixes grey and white, so both colours are set before it is used. The
            // solid style must come back afterwards, or the arrows and the thumb would be filled
            // with the pattern too.
            display->setForeground(*display->getGray());
            display->setBackground(*display->getWhite());
            display->setFillStyle(FS_OPAQUE_STIPPLED, nullptr, 0, 0);
            display->fillRect(inner);
            display->setBackground(*display->getWhite());
            display->setFillStyle(FS_SOLID, nullptr, 0, 0);
        } else if (getFlag(F_OPAQUE) && !disabled &&
                   (LRlookandfeel == LF_MOTIF || isProgress() || !horizontal || (mac && plain))) {
            display->setForeground(slotColor(display, SLOT_SHADOW, *display->getBackground()));
            display->fillRect(inner);
            // Only when something is left between the two arrows are they set apart by black lines
            // and the space between them drawn with a border.
            if (mac && plain && alen > 2 * t) {
                display->setForeground(*display->getBlack());
                LRRect first = barPart(horizontal, a0 + t - 1, 1, c0, t);
                LRRect second = barPart(horizontal, a0 + alen - t, 1, c0, t);
                display->fillRect(first);
                display->fillRect(second);
                draw3DBorder(display, barPart(horizontal, a0 + t, alen - 2 * t, c0, t), 2, 1);
            }
        }
        // The arrows.
        if (plain) {
            // The part being tracked is global, so an arrow is drawn pressed only if this bar is
            // pressed as well; otherwise every scrollbar would show it.
            bool pressed = (state & CS_PRESSED) != 0;
            // Disabled Macintosh arrows come without their boxes, so the two grey lines below have
            // to mark them off from the trough.
            bool boxed = !(mac && disabled);
            LRDirection first = horizontal ? DIR_LEFT : DIR_UP;
            LRDirection second = horizontal ? DIR_RIGHT : DIR_DOWN;
            LRRect one = barPart(horizontal, a0, t, c0, t);
            LRRect two = barPart(horizontal, a0 + alen - t, t, c0, t);
            drawDirectionArrow(display, one.x, one.y, uint16_t(t), first, boxed,
                               pressed && LRscrollbarpart == SBP_LINE_DEC);
            drawDirectionArrow(display, two.x, two.y, uint16_t(t), second, boxed,
                               pressed && LRscrollbarpart == SBP_LINE_INC);
            if (!boxed) {
                display->setForeground(*display->getGray());
                display->fillRect(barPart(horizontal, a0 + t - 1, 1, c0, t));
                display->fillRect(barPart(horizontal, a0 + alen - t, 1, c0, t));
            }
        }
        // The value part.
        LRRect thumb = getThumbRect(value);
        if (isProgress()) {
            LRRect fill = inner;
            rectInset(fill, fill, 1);
            double range = endValue - startValue;
            // A range of no width shows an empty bar.
            double share = range == 0 ? 0 : std::clamp((value - startValue) / range, 0.0, 1.0);
            // The fill grows from left to right even if the bar is higher than wide: at x 10 with
            // a width of 200, a share of a quarter ends it at 60.
            int endX = fill.x + truncated(share * fill.width);
            if (mac && horizontal)
                drawMacProgress(display, fill, endX);
            else
                drawProgressBlocks(display, fill, endX);
        } else if (isScale() && horizontal && mac) {
            drawMacSlider(display, inner, thumb);
        } else if (isScale() && horizontal && LRlookandfeel == LF_WINDOWS_95) {
            drawWindowsSlider(display, inner, thumb);
        } else if (!disabled) {
            // A disabled scrollbar shows its trough without a thumb.
            drawThumb(display, thumb, plain);
        }
        drawBarBorder(display, bar);
    }
    if (ink != kCopyInk)
        display->setInk(kCopyInk);
    if (state & CS_SELECTED)
        drawSelectionHandles(display);
}

// The thumb of a scrollbar or scale that is not disabled, its groove on a
// scale, and the value shown on it.
void LRScrollbar::drawThumb(LRDisplay *display, const LRRect &thumb, bool plain)
{
    bool horizontal = isHorizontal();
    bool mac = macLook();
    // An empty rectangle skips the thumb, but the value text may still be drawn at its position.
    bool thumbShown = thumb.width != 0 && thumb.height != 0;
    if (thumbShown) {
        if (LRlookandfeel == LF_MOTIF || !getFlag(F_OPAQUE))
            display->setForeground(slotColor(display, SLOT_BACK, *display->getBackground()));
        else if (mac)
            display->setForeground(LRscrollbarcolors[(state & SBS_DRAGGING) ? 3 : 2]);
        else
            display->setForeground(slotColor(display, SLOT_BACK, *display->getBackground()));
        display->fillRect(thumb);
        // On a one-bit display the thumb stays a plain fill without edges.
        if (display->getDepth() > 1) {
            if (mac && plain)
                drawMacThumb(display, thumb);
            else if (getFlag(F_3D))
                draw3DBorder(display, thumb, 1, 2);
            else
                drawBorder(display, thumb, 2);
        }
        if (isScale()) {
            // The groove is a light line beside a dark one across the middle, kept 2 pixels away
            // from the thumb's own border.
            LRRect groove = thumb;
            rectInset(groove, groove, 2);
            int mid = horizontal ? groove.x + groove.width / 2 : groove.y + groove.height / 2;
            int g0 = horizontal ? groove.y : groove.x;
            int glen = horizontal ? groove.height : groove.width;
            display->setForeground(slotColor(display, SLOT_TOP, *display->getWhite()));
            display->fillRect(barPart(horizontal, mid, 1, g0, glen));
            display->setForeground(slotColor(display, SLOT_BOTTOM, *display->getGray()));
            display->fillRect(barPart(horizontal, mid - 1, 1, g0, glen));
        }
    }
    if (showsValue()) {
        LRRect spot = thumb;
        if (thumbShown)
            rectInset(spot, spot, 2);
        drawValue(display, spot);
    }
}

// The border around the bar, in the look's own form.
void LRScrollbar::drawBarBorder(LRDisplay *display, const LRRect &bar)
{
    bool horizontal = isHorizontal();
    bool disabled = getFlag(F_DISABLED);
    bool mac = macLook();
    if (getFlag(F_SHOW_BORDER)) {
        if (mac) {
            if (isProgress()) {
                // A progress bar has two frames: an outer one, dark along the top and left and
                // light along the right and bottom so that it looks sunken, and a black one a
                // pixel further in. Disabled, both are drawn in flat colours.
                LRRect frame = bar;
                int right = frame.x + frame.width - 1, low = frame.y + frame.height - 1;
                if (!disabled) {
                    display->setForeground(LRscrollbarcolors[0]);
                    display->drawLine(frame.x, frame.y, int16_t(right), frame.y);
                    display->drawLine(frame.x, frame.y, frame.x, int16_t(low));
                    display->setForeground(slotColor(display, SLOT_TOP, *display->getWhite()));
                    display->drawLine(int16_t(right), frame.y, int16_t(right), int16_t(low));
                    display->drawLine(frame.x, int16_t(low), int16_t(right), int16_t(low));
                    rectInset(frame, frame, 1);
                    display->setForeground(*display->getBlack());
                    display->drawRect(frame);
                } else {
                    display->setForeground(slotColor(display, SLOT_TOP, *display->getWhite()));
                    display->drawRect(frame);
                    rectInset(frame, frame, 1);
                    display->setForeground(slotColor(display, SLOT_FORE, *display->getBlack()));
                    display->drawRect(frame);
                }
            } else if (!(isScale() && horizontal)) {
                drawBorder(display, bar, 1);
            }
        } else if (!(isScale() && horizontal && LRlookandfeel == LF_WINDOWS_95)) {
            // Here the border has the control's own width, while the Macintosh branch uses 1
            // pixel; getThumbRect steps inside by the same amounts.
            if (getFlag(F_3D))
                draw3DBorder(display, bar, 2, borderWidth);
            else
                drawBorder(display, bar, borderWidth);
        }
    }
}

void LRScrollbar::drawValue(LRDisplay *display, const LRRect &thumb)
{
    LRFontMetrics *font = controlFont(this);
    int ascent = fontAscent(font), descent = fontDescent(font);
    // A vertical bar needs more free height beyond its thumb than the text's ascent, or the value
    // is left out.
    if (rect.height - thumb.height <= ascent && !(rect.height < rect.width))
        return;
    std::string text = formatValue(value);
    display->setForeground(slotColor(display, SLOT_FORE, *display->getBlack()));
    display->setFont("", uint16_t(font->size), 0, font);
    int width = display->textWidth(font, text.data(), uint32_t(text.size()));
    int x, y;
    bool focused = hasFocusOutset();
    if (isHorizontal()) {
        // The text is centred on the thumb and then held inside the control: with a control 100
        // wide at x 0, a text of 30 over a thumb at 90 that is 10 wide would start at 80 and is
        // moved to 70.
        x = thumb.x + (thumb.width - width) / 2;
        // The inner maximum keeps the upper limit from falling below the lower one when the text
        // is wider than the control, which std::clamp does not allow.
        x = std::clamp(x, int(rect.x), std::max<int>(rect.x, rect.x + rect.width - width));
        // Motif puts the text at the top, in the line getBarRect keeps free; the other looks put
        // it at the bottom.
        y = LRlookandfeel == LF_MOTIF ? rect.y + ascent + (focused ? LRfocusborderwidth : 0)
                                        : rect.y + rect.height - descent;
    } else {
        int right = rect.x + rect.width - (focused && LRlookandfeel == LF_MOTIF ? LRfocusborderwidth : 0);
        int left = thumb.x + thumb.width;
        if (right - left < width)
            return; // it would not fit beside the thumb
        // Centred in the space to the right of the thumb, and by its ascent level with the thumb's
        // middle.
        x = left + (right - left - width) / 2;
        y = thumb.y + (ascent + thumb.height) / 2;
    }
    display->drawString(int16_t(x), int16_t(y), text.data(), uint32_t(text.size()), font, false);
}

void LRScrollbar::drawProgressBlocks(LRDisplay *display, const LRRect &fill, int endX)
{
    uint16_t index;
    // A pattern is filled in one run, because gaps between blocks would cut it up.
    if (getPatternIndex(SLOT_HILITE, index)) {
        display->setForeground(slotColor(display, SLOT_HILITE, LRaccentcolor.color));
        display->fillRect(makeRect(fill.x, fill.y, endX - fill.x, fill.height));
        return;
    }
    display->setForeground(getColorIndex(SLOT_HILITE, index) ? colors[index] : LRaccentcolor.color);
    // Blocks are two thirds as long as the bar is high, with a gap of 2 pixels: a height of 18
    // gives blocks of 12 that start 14 apart. A height of 1 gives 0 and draws nothing.
    int block = fill.height * 2 / 3;
    if (block <= 0)
        return;
    // The last block stops at the end of the fill.
    for (int x = fill.x; x < endX; x += block + 2)
        display->fillRect(makeRect(x, fill.y, std::min(block, endX - x), fill.height));
}

void LRScrollbar::drawMacProgress(LRDisplay *display, const LRRect &fill, int endX)
{
    // The filled part is one pixel larger than fill on each side and so covers the frame's inner
    // edge.
    LRRect done = makeRect(fill.x - 1, fill.y - 1, endX - fill.x + 2, fill.height + 2);
    int low = fill.y + fill.height;
    // A disabled bar gets one flat colour and an end line, without the ramp.
    if (getFlag(F_DISABLED)) {
        display->setForeground(LRscrollbarcolors[2]);
        display->fillRect(done);
        display->setForeground(slotColor(display, SLOT_FORE, *display->getBlack()));
        display->drawLine(int16_t(endX), int16_t(fill.y), int16_t(endX), int16_t(low - 1));
        return;
    }
    // The unfilled part: gray along the top, the top colour along the bottom.
    if (endX + 1 < fill.x + fill.width) {
        display->setForeground(LRscrollbarcolors[0]);
        display->drawLine(int16_t(endX + 1), int16_t(fill.y), int16_t(endX + 1), int16_t(low - 1));
        display->setForeground(*display->getGray());
        display->drawLine(int16_t(endX + 1), int16_t(fill.y), int16_t(fill.x + fill.width - 1), int16_t(fill.y));
        display->setForeground(slotColor(display, SLOT_TOP, *display->getWhite()));
        display->drawLine(int16_t(endX + 1), int16_t(low - 1), int16_t(fill.x + fill.width - 1), int16_t(low - 1));
    }
    // Nested rings from the darkest edge to the lightest middle; a fill too
    // thin for a ramp is drawn in the middle colour.
    int c = done.height / 2 - 1;
    LRRect ring = done;
    for (int k = 0; ring.width > 0 && ring.height > 0; k++) {
        // With a height of 14, c is 6 and the seven rings take the colours 5, 5, 4, 3, 2, 1, 1.
        // The test for c avoids a division by 0, and the floor of 1 keeps the index in the blue
        // entries.
        int index = c <= 0 ? 1 : std::max(1, 5 - 5 * k / c);
        display->setForeground(LRscrollbarcolors[index]);
        display->drawRect(ring);
        rectInset(ring, ring, 1);
    }
    // The bands that make the bar look round are an eighth of its height, so a bar below 8 pixels
    // has none.
    int q = done.height / 8;
    if (c > 0 && q > 0) {
        display->setForeground(LRscrollbarcolors[3]);
        display->fillRect(makeRect(done.x, done.y, q, done.height));
        display->setForeground(LRscrollbarcolors[2]);
        display->fillRect(makeRect(done.x + q, done.y + c / 3, q, done.height - c / 3 - c / 2));
        // The light streak starts c pixels from either end; a fill at least as wide as it is high
        // leaves it 2 pixels or more.
        if (done.width >= done.height) {
            display->setForeground(slotColor(display, SLOT_TOP, *display->getWhite()));
            display->fillRect(makeRect(done.x + c, done.y + c + 1, done.width - 2 * c, q));
        }
    }
    display->setForeground(*display->getBlack());
    // A black line closes the fill at its end, drawn last so that the rings do not cover it.
    display->drawLine(int16_t(endX), int16_t(fill.y - 1), int16_t(endX), int16_t(low));
}

void LRScrollbar::drawMacSlider(LRDisplay *display, const LRRect &inner, const LRRect &thumb)
{
    bool disabled = getFlag(F_DISABLED);
    LRRect groove = makeRect(inner.x + 2, inner.y + 4, inner.width - 2, 3);
    display->setForeground(slotColor(display, SLOT_SHADOW, *display->getBackground()));
    display->fillRect(groove);
    display->setForeground(disabled ? *display->getGray() : *display->getBlack());
    display->drawRoundRect(groove, 2);
    // Only the horizontal place comes from the thumb; the height is taken from the bar, like the
    // groove's.
    int x = thumb.x, y = inner.y + 2;
    // The outline covers x to x + 14 and y - 3 to y + 12, the 15 by 16 pixels of getThumbRect. The
    // last point repeats the first, so that drawLines closes the shape.
    LRPoint pointer[11] = {{int16_t(x), int16_t(y)},           {int16_t(x), int16_t(y - 2)},
                           {int16_t(x + 1), int16_t(y - 3)},   {int16_t(x + 13), int16_t(y - 3)},
                           {int16_t(x + 14), int16_t(y - 2)},  {int16_t(x + 14), int16_t(y + 6)},
                           {int16_t(x + 8), int16_t(y + 12)},  {int16_t(x + 6), int16_t(y + 12)},
                           {int16_t(x + 1), int16_t(y + 7)},   {int16_t(x), int16_t(y + 6)},
                           {int16_t(x), int16_t(y)}};
    if (disabled)
        display->setForeground(slotColor(display, SLOT_BACK, *display->getBackground()));
    else
        display->setForeground(LRscrollbarcolors[(state & SBS_DRAGGING) ? 3 : 2]);
    display->fillPolygon(pointer, 11);
    if (!disabled) {
        // Light along the top and left, dark along the right and the slope below it, give the
        // raised look. The outline follows last and covers the ends of these lines.
        display->setForeground(LRscrollbarcolors[1]);
        display->drawLine(int16_t(x + 1), int16_t(y - 2), int16_t(x + 13), int16_t(y - 2));
        display->drawLine(int16_t(x + 1), int16_t(y - 2), int16_t(x + 1), int16_t(y + 6));
        display->setForeground(LRscrollbarcolors[4]);
        display->drawLine(int16_t(x + 13), int16_t(y - 1), int16_t(x + 13), int16_t(y + 6));
        display->drawLine(int16_t(x + 13), int16_t(y + 6), int16_t(x + 8), int16_t(y + 11));
    }
    display->setForeground(disabled ? *display->getGray() : *display->getBlack());
    display->drawLines(pointer, 11);
    // The value and the ticks use the same space under the slider, so only one of them is drawn.
    if (showsValue())
        drawValue(display, thumb);
    else
        drawTicks(display, makeRect(thumb.x, y - 3, thumb.width, 16));
}

void LRScrollbar::drawWindowsSlider(LRDisplay *display, const LRRect &inner, const LRRect &thumb)
{
    bool disabled = getFlag(F_DISABLED);
    // Scales with the same height of 26 as the pointer's size in getThumbRect.
    double k = inner.height > 25 ? 1.0 : inner.height / 26.0;
    // The groove lies about a quarter down, but at most 8 pixels: a control 40 high with an inner
    // height of 36 gives n 10 and e 8.
    int n = truncated(rect.height * 0.25 * k);
    int e = std::min(8, n + 1);
    // Four lines from top to bottom, grey, black and twice the light colour, make the groove look
    // sunken.
    const LRColor *lines[4] = {display->getGray(), display->getBlack(),
                               &slotColor(display, SLOT_TOP, *display->getWhite()),
                               &slotColor(display, SLOT_TOP, *display->getWhite())};
    for (int i = 0; i < 4; i++) {
        display->setForeground(*lines[i]);
        int y = rect.y + e + i;
        display->drawLine(rect.x, int16_t(y), int16_t(rect.x + rect.width - 1), int16_t(y));
    }
    int x = thumb.x, y = thumb.y, w = thumb.width, b = thumb.y + thumb.height;
    // A box with a point at the bottom. The slopes start half the width above the tip, and the
    // last point repeats the first to close the shape.
    LRPoint shape[6] = {{int16_t(x + 2), int16_t(y + 2)},         {int16_t(x + w - 2), int16_t(y + 2)},
                        {int16_t(x + w - 2), int16_t(b - w / 2 - 1)}, {int16_t(x + w / 2), int16_t(b - 2)},
                        {int16_t(x + 2), int16_t(b - w / 2 - 1)},   {int16_t(x + 2), int16_t(y + 2)}};
    display->setForeground(disabled ? slotColor(display, SLOT_BACK, *display->getBackground())
                                    : slotColor(display, SLOT_SHADOW, *display->getBackground()));
    display->fillPolygon(shape, 6);
    display->setForeground(slotColor(display, SLOT_BACK, *display->getBackground()));
    // Points 4 and 5 are the left edge, which together with the top takes the background colour;
    // points 1 to 3 are the right edge and the slope down to the tip, drawn in black.
    display->drawLines(shape + 4, 2);
    display->drawLine(shape[0].x, shape[0].y, shape[1].x, shape[1].y);
    display->setForeground(*display->getBlack());
    display->drawLines(shape + 1, 3);
    if (showsValue())
        drawValue(display, thumb);
    else
        drawTicks(display, thumb);
}

void LRScrollbar::drawTicks(LRDisplay *display, const LRRect &thumb)
{
    // The distance between ticks in units of the value. With the default increments it is 8192 -
    // 512 = 7680, which goes 8.53 times into 65535, so n is 9: eight inner ticks and the two at
    // the ends.
    double step = pageInc - lineInc;
    // Steps of no size give no ticks.
    if (step == 0 || !std::isfinite((endValue - startValue) / step))
        return;
    double count = std::fabs((endValue - startValue) / step) + 1;
    // Beyond this the ticks would run together, and the count stays small enough for an int.
    if (count > 65535)
        return;
    int n = int(count);
    // These numbers put the end ticks under the pointer's middle: it starts 7 pixels in and is 15
    // wide, so its middle is at 14, and 1 + 27 / 2 is 14 too.
    int thumbWidth = macLook() ? 27 : thumb.width;
    int left = macLook() ? rect.x + 1 : rect.x;
    int m = left + thumbWidth / 2;
    int bottom = thumb.y + thumb.height;
    display->setForeground(*display->getBlack());
    if (n > 0)
        for (int i = 1; i < n; i++) {
            int x = m + (rect.width - thumbWidth + 1) * i / n;
            display->drawLine(int16_t(x), int16_t(bottom + 2), int16_t(x), int16_t(bottom + 5));
        }
    int last = left + rect.width - thumbWidth / 2;
    // The two end ticks are one pixel longer than those between them.
    display->drawLine(int16_t(m), int16_t(bottom + 2), int16_t(m), int16_t(bottom + 6));
    display->drawLine(int16_t(last), int16_t(bottom + 2), int16_t(last), int16_t(bottom + 6));
}

void LRScrollbar::drawMacThumb(LRDisplay *display, const LRRect &thumb)
{
    // During a drag each pair of colours moves one entry down the table, so the whole thumb
    // darkens.
    bool dragging = (state & SBS_DRAGGING) != 0;
    bool horizontal = isHorizontal();
    int length = horizontal ? thumb.width : thumb.height;
    int thickness = horizontal ? thumb.height : thumb.width;
    int a0 = horizontal ? thumb.x : thumb.y, c0 = horizontal ? thumb.y : thumb.x;
    int right = thumb.x + thumb.width - 1, low = thumb.y + thumb.height - 1;
    // Grip ridges across the middle.
    if (thickness >= (horizontal ? 7 : 5)) {
        // The ridges stay clear of the thumb's edges and take at most 10 pixels: a horizontal
        // thumb 40 long gets 5 ridges of 2 pixels, starting 15 pixels in.
        int span = horizontal ? length - 6 : length - 4;
        if (length > (horizontal ? 15 : 13))
            span = std::min(span, 10);
        int ridges = span / 2;
        int start = a0 + (length - ridges * 2) / 2;
        int c1 = c0 + thickness / 4, clen = thickness / 2;
        for (int i = 0; i < ridges; i++) {
            display->setForeground(LRscrollbarcolors[dragging ? 2 : 1]);
            display->fillRect(barPart(horizontal, start + 2 * i, 1, c1, clen));
            // The dark line of each pair sits one pixel further along and across, which makes the
            // ridge look raised.
            display->setForeground(LRscrollbarcolors[dragging ? 5 : 4]);
            display->fillRect(barPart(horizontal, start + 2 * i + 1, 1, c1 + 1, clen));
        }
    }
    // The bevel lies one pixel inside the thumb, light at the top and left and darker at the right
    // and bottom.
    display->setForeground(LRscrollbarcolors[dragging ? 2 : 1]);
    display->drawLine(int16_t(thumb.x + 1), int16_t(thumb.y + 1), int16_t(right - 1), int16_t(thumb.y + 1));
    display->drawLine(int16_t(thumb.x + 1), int16_t(thumb.y + 1), int16_t(thumb.x + 1), int16_t(low - 1));
    display->setForeground(LRscrollbarcolors[dragging ? 4 : 3]);
    display->drawLine(int16_t(right - 1), int16_t(thumb.y + 1), int16_t(right - 1), int16_t(low - 1));
    display->drawLine(int16_t(thumb.x + 1), int16_t(low - 1), int16_t(right - 1), int16_t(low - 1));
    display->setForeground(*display->getBlack());
    // Black lines are drawn only at the two ends along the bar, where the thumb meets the trough.
    if (horizontal) {
        display->drawLine(thumb.x, thumb.y, thumb.x, int16_t(low));
        display->drawLine(int16_t(right), thumb.y, int16_t(right), int16_t(low));
    } else {
        display->drawLine(thumb.x, thumb.y, int16_t(right), thumb.y);
        display->drawLine(thumb.x, int16_t(low), int16_t(right), int16_t(low));
    }
}

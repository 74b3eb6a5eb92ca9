// Drawing an open field: its frame, the text area with its background,
// lines and grid, the paragraphs that meet the dirty rectangle, the
// embedded scrollbars and the selection handles; and where the caret is.
#include <algorithm>
#include <vector>

#include "controls/LRScrollbar.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "fields/LRField.h"
#include "fields/LRTextFont.h"
#include "fields/LRTextParagraph.h"

namespace {

// The grey of the lower edges of a sunken frame and of a scrollbar's
// track, and the light one of its upper edges and thumb.
LRColor grey(uint16_t level)
{
    LRColor c;
    // Multiplying by 257 repeats the byte in both halves of the 16-bit channel, so 0x80 becomes
    // 0x8080 and 0xFF becomes the full 0xFFFF.
    c.red = c.green = c.blue = uint16_t(level * 257);
    c.pixel = uint32_t(level) << 16 | uint32_t(level) << 8 | level;
    c.flags = 7;
    return c;
}

} // namespace

void LRField::drawFrame(LRDisplay *display)
{
    if (!getFlag(F_SHOW_BORDER) || borderWidth == 0)
        return;
    LRRect frame = getTextRect();
    // A negative inset grows the rectangle, so the frame lies around the text area and not over
    // it.
    rectInset(frame, frame, -int16_t(borderWidth));
    // The frame goes round the scrollbars too.
    if (vScrollbar != nullptr && scrollbarWidth < rect.width)
        frame.width = uint16_t(frame.width + scrollbarWidth - 1);
    if (hScrollbar != nullptr && scrollbarWidth < rect.height)
        frame.height = uint16_t(frame.height + scrollbarWidth - 1);
    if (!getFlag(F_3D)) {
        drawPlainBorder(display, frame, borderWidth);
        return;
    }
    // A sunken bevel: dark above and to the left, light below and right.
    LRRect r = frame;
    // Each pass draws one ring a pixel thick and moves inward, and it stops early when no room is
    // left. A width of 2 gives an outer ring of 0x80 and 0xFF and an inner one of 0x40 and 0xDD.
    // The light edges come second and so own the corners they share with the dark ones.
    for (uint16_t i = 0; i < borderWidth && r.width > 1 && r.height > 1; i++) {
        int16_t right = int16_t(r.x + r.width - 1), bottom = int16_t(r.y + r.height - 1);
        display->setForeground(i == 0 ? grey(0x80) : grey(0x40));
        display->fillRect(LRRect{r.x, r.y, r.width, 1});
        display->fillRect(LRRect{r.x, r.y, 1, r.height});
        display->setForeground(i == 0 ? grey(0xFF) : grey(0xDD));
        display->fillRect(LRRect{r.x, bottom, r.width, 1});
        display->fillRect(LRRect{right, r.y, 1, r.height});
        rectInset(r, r, 1);
    }
}

void LRField::draw(LRDisplay *display, const LRRect &dirty)
{
    ensureLayout();
    display->setClip(dirty);
    drawFrame(display);
    // drawText sets and clears clips of its own, so the dirty clip is dropped before it and has to
    // be set again for the caret, shadow and handles.
    display->clearClip();
    drawText(display, dirty);
    display->setClip(dirty);
    drawCaret(display);
    if (getFlag(F_SHADOW)) {
        display->setForeground(slotColor(display, SLOT_SHADOW, *display->getBlack()));
        // The shadow is two strips inside the field's rectangle. For a field of 100 by 50 and an
        // offset of 4, the right one is 4 by 46 and the bottom one 96 by 4. The max keeps a field
        // smaller than its shadow from wrapping to a huge unsigned size.
        int16_t o = shadowOffset;
        display->fillRect(LRRect{int16_t(rect.x + rect.width - o), int16_t(rect.y + o), uint16_t(o),
                                 uint16_t(std::max(int(rect.height) - o, 0))});
        display->fillRect(LRRect{int16_t(rect.x + o), int16_t(rect.y + rect.height - o),
                                 uint16_t(std::max(int(rect.width) - o, 0)), uint16_t(o)});
    }
    // Drawn last, so that neither text nor shadow covers the handles.
    if (getStateBit(CS_SELECTED))
        drawSelectionHandles(display);
    display->clearClip();
}

void LRField::drawText(LRDisplay *display, const LRRect &dirty)
{
    ensureLayout();
    LRRect text = getTextRect();
    LRRect clip = text;
    if (!getFlag(F_SHOW_BORDER))
        rectInset(clip, clip, -2);
    rectIntersect(clip, clip, dirty);
    if (clip.width != 0 && clip.height != 0 && shown != nullptr) {
        display->setClip(clip);
        if (getFlag(F_OPAQUE)) {
            setTextColor(display, SLOT_BACK);
            display->fillRect(clip);
        }
        int32_t left = text.x + leftMargin;
        int32_t narrowed = std::max(int32_t(text.width) - leftMargin - rightMargin, int32_t(0));
        int32_t bandLeft = left - 2, bandWidth = std::max(widestLine, narrowed + 4);
        // Lists and unwrapped fields hilite across the whole text area; otherwise the band starts
        // two pixels left of the margin and is at least as wide as the widest line.
        if (isList() || getFlag(FF_DONT_WRAP)) {
            bandLeft = text.x;
            bandWidth = text.width;
        }
        std::string name;
        uint16_t height = 0, size = 0, style = 0;
        getFontAttributes(name, height, size, style);
        LRFontMetrics *font = findTextFont(name, size, style);
        if (getFlag(FF_SHOW_LINES) && fixedLineHeight > 0) {
            // Dotted: the field's background colour and black in turn.
            setForeground(display, SLOT_BACK, false, false);
            display->setBackground(*display->getBlack());
            display->setFillStyle(FS_OPAQUE_STIPPLED, nullptr, 0, 0);
            int32_t lx = left - hscroll - 2, lw = std::max(widestLine, narrowed + 4);
            for (int32_t y = text.y + topMargin - vscroll + maxAscent - 6; y < clip.y + clip.height;
                 y += fixedLineHeight)
                if (y >= clip.y)
                    display->fillRect(LRRect{int16_t(lx), int16_t(y), uint16_t(lw), 1});
            // The stipple and the black background would otherwise carry over into the fills and
            // text that follow.
            display->setFillStyle(FS_SOLID, nullptr, 0, 0);
            display->setBackground(*display->getWhite());
        }
        display->setFont(name.c_str(), size, style, font);
        setTextColor(display, SLOT_FORE);
        int32_t x = text.x + getAlignOffset() - hscroll - 2;
        // From the paragraph nearest the clip's top that drawing knows of.
        int32_t origin = text.y + topMargin - vscroll - 6;
        // topParagraph and topY are kept between draws, so a scrolled field need not be walked
        // from its first paragraph. topY is the sum of the heights above topParagraph, so a change
        // to those heights must be matched here, or the text is drawn at the wrong place.
        if (topParagraph == nullptr) {
            topParagraph = shown;
            topY = 0;
        }
        while (topParagraph != shown && origin + topY > clip.y) {
            topParagraph = topParagraph->previous();
            topY -= topParagraph->getHeight(fixedLineHeight);
        }
        // Skips paragraphs that end at or above the clip. With heights of 20, an origin of 0 and a
        // clip top of 50, topY goes from 0 to 20 to 40 and stops, as that paragraph reaches down
        // to 60.
        while (topParagraph->next() != shown &&
               origin + topY + topParagraph->getHeight(fixedLineHeight) <= clip.y) {
            topY += topParagraph->getHeight(fixedLineHeight);
            topParagraph = topParagraph->next();
        }
        int32_t y = origin + topY;
        int32_t fixedAscent = fixedLineHeight != 0 ? maxAscent : 0;
        int32_t fixedDescent = fixedLineHeight != 0 ? maxDescent : 0;
        uint32_t align = flags & F_ALIGNMENT;
        // The found text is framed in its paragraph.
        LRTextParagraph *found = nullptr;
        // findParagraph turns these into offsets within the paragraph it returns, which is why
        // they are copies and the field's own found range stays as it was.
        uint32_t foundStart = foundOffset, foundEnd = foundOffset + foundLength;
        if (LRfoundfield == this && foundLength != 0 && foundCard == shownCardId())
            found = findParagraph(shown, foundStart, foundEnd);
        LRTextParagraph *p = topParagraph;
        do {
            int32_t h = p->getHeight(fixedLineHeight);
            if (y + h > clip.y && y < clip.y + clip.height)
                p->draw(display, x, y, align == 0x600 ? 0 : align, fixedAscent, fixedDescent,
                        p == found ? foundStart : LR_NO_OFFSET, p == found ? foundEnd : LR_NO_OFFSET,
                        LRTextParagraph::Composition(), bandLeft, bandWidth, name, size, style, font);
            // The position moves on for a paragraph that was not drawn too, or the later ones
            // would be drawn too high.
            y += h;
            if (y >= clip.y + clip.height)
                break; // the rest lies below the clip
            p = p->next();
        } while (p != shown);
        if (getFlag(FF_VGRID) || (getFlag(FF_HGRID) && fixedLineHeight > 0)) {
            display->setForeground(slotColor(display, SLOT_BORDER, *display->getBlack()));
            if (getFlag(FF_VGRID)) {
                // At each stop, then on at the last interval.
                std::vector<int32_t> stops(tabStops.begin(), tabStops.end());
                if (stops.empty())
                    stops.push_back(getDefaultTabStop());
                size_t n = stops.size();
                // With stops at 50 and 120 the interval is 70, so lines go on at 190 and 260. A
                // single stop serves as its own interval: 40 is followed by 80 and 120.
                int32_t step = n > 1 ? stops[n - 1] - stops[n - 2] : stops[0];
                for (size_t i = 0; step > 0 || i < n; i++) {
                    int32_t at = i < n ? stops[i] : stops[n - 1] + step * int32_t(i - n + 1);
                    int32_t gx = text.x + at - hscroll;
                    // The first test ends the endless run of repeated stops at the right edge. The
                    // second ends it after the listed stops when the interval is zero or negative
                    // and could never reach that edge.
                    if (gx >= text.x + text.width || (i >= n && step <= 0))
                        break;
                    if (gx >= text.x)
                        display->fillRect(LRRect{int16_t(gx), text.y, 1, text.height});
                }
            }
            if (getFlag(FF_HGRID) && fixedLineHeight > 0)
                for (int32_t gy = text.y + topMargin - vscroll + maxAscent + maxDescent - 6;
                     gy < text.y + text.height; gy += fixedLineHeight)
                    if (gy >= text.y)
                        display->fillRect(LRRect{text.x, int16_t(gy), text.width, 1});
        }
        display->clearClip();
    }
    // The scrollbars lie outside the text's clip, so they get one made from the whole field, and
    // they are drawn even when no text is dirty.
    LRRect area;
    rectIntersect(area, rect, dirty);
    if (area.width != 0 && area.height != 0) {
        display->setClip(area);
        for (LRScrollbar *bar : {hScrollbar, vScrollbar})
            if (bar != nullptr)
                bar->draw(display, area);
        display->clearClip();
    }
}

void LRField::drawHiliteBevel(LRDisplay *display, const LRRect &band)
{
    if (!getFlag(FF_3D_HILITE) || borderWidth == 0)
        return;
    draw3DBorder(display, band, 0, borderWidth);
    // Puts the text colour back for whatever is drawn after the bevel.
    setTextColor(display, SLOT_FORE);
}

void LRField::showFound()
{
    ensureLayout();
    if (openCount == 0 || shown == nullptr || foundLength == 0)
        return;
    uint32_t start = foundOffset, end = foundOffset + foundLength;
    LRTextParagraph *found = findParagraph(shown, start, end);
    // The line of the middle of the found text, from the top of the text.
    int32_t y = 0;
    for (LRTextParagraph *p = shown; p != found; p = p->next())
        y += p->getHeight(fixedLineHeight);
    int32_t x = 0, lineTop = 0;
    // The end is cut to the paragraph's length, for found text that runs on into the next one.
    // With a start of 4, an end of 12 and a length of 10, the middle is 7.
    found->getOffsetPosition((start + std::min(end, found->getLength())) / 2, flags & F_ALIGNMENT,
                             fixedLineHeight, x, lineTop, getTextFont());
    y += lineTop;
    int32_t h = getTextAreaHeight();
    // Scrolls only when the line is out of view, and then aims to put it halfway down: with a
    // height of 200 and a line at 500, the target is 400.
    if (y < vscroll || y >= vscroll + h - topMargin)
        scrollTo(hscroll, y - h / 2, false);
    redraw(rect, true);
}

// Gathers what an edit can change outside its own lines. redrawEdited compares a state taken
// before the edit with a fresh one, so the caller must take the first before it changes the text.
LRField::LRShownState LRField::shownState()
{
    LRShownState s;
    LRRect text = getTextRect();
    int32_t narrowed = std::max(int32_t(text.width) - leftMargin - rightMargin, int32_t(0));
    s.hscroll = hscroll;
    s.vscroll = vscroll;
    // The hilite bands and the lines span the widest line, the sideways
    // bar follows it.
    s.band = hScrollbar != nullptr ? widestLine : std::max(widestLine, narrowed + 4);
    s.ascent = maxAscent;
    s.descent = maxDescent;
    s.height = textHeight;
    s.marked = showsSelection() || LRfoundfield == this || getStateBit(FS_DROP_TARGET);
    // The caret, where the focus shows it.
    if ((state & CS_KFOCUSED) != 0 && focusParagraph != nullptr)
        s.caret = getCaretRect();
    if (vScrollbar != nullptr) {
        double value = 0;
        vScrollbar->getValue(value);
        s.thumb = vScrollbar->getThumbRect(value);
        s.barDisabled = vScrollbar->getFlag(F_DISABLED);
    }
    return s;
}

void LRField::redrawEdited(const LRShownState &before, int32_t top, int32_t height)
{
    LRShownState now = shownState();
    // A marked range, a scroll, or a new band width, ascent or descent can alter lines far from
    // the edit, so the whole field is redrawn.
    if (before.marked || now.marked || now.hscroll != before.hscroll ||
        now.vscroll != before.vscroll || now.band != before.band || now.ascent != before.ascent ||
        now.descent != before.descent) {
        redraw(rect, true);
        return;
    }
    LRRect text = getTextRect();
    LRRect clip = text;
    if (!getFlag(F_SHOW_BORDER))
        rectInset(clip, clip, -2);
    bool moved = now.height != before.height;
    // A line's height more on either side, for glyphs that reach past
    // their line.
    int64_t reach = int64_t(maxAscent) + maxDescent + 2;
    // top and height count from the top of the text, and the origin turns them into window
    // positions. With an origin of 10, a top of 40, a height of 20 and a reach of 16, the strip
    // runs from 34 to 86.
    int64_t origin = int64_t(text.y) + topMargin - vscroll - 6;
    int64_t from = std::max(origin + top - reach, int64_t(clip.y));
    // A changed text height shifts all that follows the edit, so the strip then goes down to the
    // clip's bottom.
    int64_t to = moved ? int64_t(clip.y) + clip.height
                       : std::min(origin + top + height + reach, int64_t(clip.y) + clip.height);
    // An edit scrolled out of view leaves an empty or reversed strip, whose height would wrap when
    // made unsigned.
    if (to > from)
        redraw(LRRect{clip.x, int16_t(from), clip.width, uint16_t(to - from)}, true);
    // The bar where its thumb moved or it turned on or off (a theme may
    // draw more of it).
    if (moved && vScrollbar != nullptr &&
        (LRtheme != nullptr || now.barDisabled != before.barDisabled ||
         !(now.thumb == before.thumb)))
        redraw(vScrollbar->getRect(), true);
    // The caret leaves its place for the end of the edit.
    for (const LRRect &caret : {before.caret, now.caret})
        if (caret.width != 0 && caret.height != 0)
            redraw(caret, true);
}

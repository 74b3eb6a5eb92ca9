// Drawing a graphic: the fill, the outline with its dashes, arcs with
// their pie radii, regular polygons, arrow heads, markers at the vertices,
// the label, the border and the selection handles.
#include <algorithm>
#include <cmath>

#include "controls/LRGraphic.h"
#include "core/LRGlobals.h"
#include "core/LRLists.h"
#include "display/LRDisplay.h"
#include "fields/LRTextFont.h"

namespace {

constexpr uint8_t kCopyInk = 3;
constexpr uint8_t kNoopInk = 5;
// Both bits are tested against the font style that getFontAttributes returns, not against the
// control's flags.
constexpr uint16_t kUnderline = 0x1000;
constexpr uint16_t kStrikeout = 0x2000;
// These are tested in the control's flags; when neither bit is set, drawLabel aligns the text to
// the left.
constexpr uint32_t kAlignCentre = 0x200;
constexpr uint32_t kAlignRight = 0x400;

// Line styles and the caps and joins of the display.
enum { LS_SOLID = 1, LS_DASHED = 2 };
enum { CAP_BUTT = 0, CAP_ROUND = 1, CAP_PROJECTING = 2 };
enum { JOIN_MITER = 0, JOIN_ROUND = 1, JOIN_BEVEL = 2 };

// Calls the action for each run of the list between separators.
template <class Action> void forEachRun(const std::vector<LRPoint> &list, Action action)
{
    // With S as a separator, the list A B S C D E gives two calls, one with 2 points and one with
    // 3. Neighbouring separators, or one at either end, give empty runs, which are skipped. The
    // action gets a pointer into the list itself, so it must not resize the list.
    size_t start = 0;
    while (start < list.size()) {
        size_t end = start;
        while (end < list.size() && !isSeparatorPoint(list[end]))
            end++;
        if (end > start)
            action(list.data() + start, end - start);
        start = end + 1;
    }
}

// Whether the run lies on one horizontal or vertical line.
bool straight(const LRPoint *run, size_t count)
{
    // A run of one point never enters the loop and so counts as straight.
    bool sameX = true, sameY = true;
    for (size_t i = 1; i < count; i++) {
        sameX = sameX && run[i].x == run[0].x;
        sameY = sameY && run[i].y == run[0].y;
    }
    return sameX || sameY;
}

uint16_t clampCount(size_t n)
{
    // The display calls take 16-bit counts. A plain cast would turn 65536 points into 0; clamping
    // draws the first 65535 instead.
    return uint16_t(std::min<size_t>(n, 65535));
}

} // namespace

LRRect LRGraphic::workRect() const
{
    // The insets add up from the outside in: focus outset, border, then half the line. A stroke is
    // centred on its path, so half of its width has to fit outside the path.
    LRRect r = rect;
    if (hasFocusOutset())
        rectInset(r, r, LRfocusborderwidth);
    if (getFlag(F_SHOW_BORDER))
        rectInset(r, r, borderWidth);
    if (lineSize != 0)
        rectInset(r, r, lineSize / 2);
    return r;
}

// Fills the vertex cache for a regular polygon inscribed in the given rectangle. draw and
// intersectsRect call it only when the cache is empty, so whatever changes the shape has to call
// clearVertexCache first.
void LRGraphic::computeVertices(const LRRect &r)
{
    // Fewer than three sides would enclose no area.
    int n = std::max<int>(polySides, 3);
    int cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    double rx = r.width / 2 - 1, ry = r.height / 2 - 1;
    double a0 = angle * M_PI / 180.0;
    // One entry more than there are sides: the last repeats the first, so that drawLines closes
    // the outline.
    vertices.assign(size_t(n) + 1, LRPoint{});
    for (int i = 0; i < n; i++) {
        // With 4 sides and angle 0 the corners lie at 0, 90, 180 and 270 degrees. Since y grows
        // downwards and the sine is added, the second corner is the one below the centre.
        double a = a0 + i * 2 * M_PI / n;
        vertices[i] = LRPoint{int16_t(cx + int(std::cos(a) * rx)), int16_t(cy + int(std::sin(a) * ry))};
    }
    vertices[n] = vertices[0];
}

// Draws each run as a separate line, so a separator lifts the pen. Runs shorter than the minimum
// are left out.
void LRGraphic::drawPolylines(LRDisplay *display, const std::vector<LRPoint> &list, size_t minimum)
{
    forEachRun(list, [&](const LRPoint *run, size_t count) {
        if (count >= minimum)
            display->drawLines(run, clampCount(count));
    });
}

void LRGraphic::fillPolygons(LRDisplay *display, const std::vector<LRPoint> &list)
{
    forEachRun(list, [&](const LRPoint *run, size_t count) {
        // A run needs three points that are not all on one horizontal or vertical line to have
        // something to fill. A polygon whose drawing has just begun holds two points and is
        // skipped here.
        if (count >= 3 && !straight(run, count))
            display->fillPolygon(run, clampCount(count));
    });
}

// Fills a triangle around the end point "to", pointing away from "from". Its tip lies beyond the
// end point, which is why the margins in growRect take the arrow extent into account.
void LRGraphic::drawArrowHead(LRDisplay *display, LRPoint from, LRPoint to)
{
    // Two equal points give no direction to point in.
    if (arrowSize == 0 || from == to)
        return;
    double a = std::atan2(double(to.y - from.y), double(to.x - from.x));
    double l = arrowExtent();
    auto corner = [&](double t) {
        return LRPoint{int16_t(to.x + int(std::cos(t) * l)), int16_t(to.y + int(std::sin(t) * l))};
    };
    // The corners lie at one distance from the end point, at 0 and plus or minus 135 degrees from
    // the line's direction. For a line running right to (50, 20) with an extent of 10 they are
    // (60, 20), (43, 27) and (43, 13).
    LRPoint head[3] = {corner(a), corner(a + 3 * M_PI / 4), corner(a - 3 * M_PI / 4)};
    display->fillPolygon(head, 3);
}

void LRGraphic::drawTextLine(LRDisplay *display, int x, int y, LRStringRef text, LRFontMetrics *font,
                             uint16_t style)
{
    display->drawString(int16_t(x), int16_t(y), text.ptr, text.length, font, false);
    if (!(style & (kUnderline | kStrikeout)))
        return;
    int width = display->textWidth(font, text.ptr, text.length);
    // Here y is the baseline. The underline goes one pixel below it and the strikeout half the
    // ascent above it; with both bits set, only the underline is drawn.
    int at = (style & kUnderline) ? y + 1 : y - fontAscent(font) / 2;
    display->drawLine(int16_t(x), int16_t(at), int16_t(x + width - 1), int16_t(at));
}

// Draws the label line by line, centred vertically between the top and bottom margins. It changes
// the display's font, foreground and, when focused, its dashes and line attributes; draw resets
// the line attributes afterwards.
void LRGraphic::drawLabel(LRDisplay *display, const LRRect &r)
{
    const std::string &text = getEffectiveLabel();
    if (!getFlag(GRF_SHOW_NAME) || text.empty())
        return;
    std::string fontName;
    uint16_t height, size, style;
    getFontAttributes(fontName, height, size, style);
    LRFontMetrics *font = findTextFont(fontName, size, style);
    display->setFont(fontName.c_str(), size, style, font);
    std::vector<LRStringRef> lines;
    splitLines(LRStringRef(text), lines, fontIsTwoByte(font));
    int ascent = fontAscent(font), descent = fontDescent(font);
    // A font height of 0 stands for the natural line height of ascent plus descent.
    int h = height != 0 ? height : ascent + descent;
    int cx = (r.x + leftMargin + r.x + r.width - rightMargin) / 2;
    int cy = (r.y + topMargin + r.y + r.height - bottomMargin) / 2;
    // A single line is centred by its ascent alone: with cy 50 and ascent 12 the baseline is 50 -
    // 6 + 12 = 56. Several lines are centred as a block: three lines of height 15 make 45, so the
    // first baseline is 50 - 22 + 12 = 40.
    int block = lines.size() == 1 ? ascent : int(lines.size()) * h;
    int baseline = cy - block / 2 + ascent;
    bool shadowed = getFlag(F_DISABLED) && LRlookandfeel != LF_MOTIF;
    for (const LRStringRef &line : lines) {
        int width = display->textWidth(font, line.ptr, line.length);
        int x;
        if (flags & kAlignCentre)
            x = cx - width / 2;
        else if (flags & kAlignRight)
            x = r.x + r.width - rightMargin - width - borderWidth + 2;
        else
            x = r.x + leftMargin + borderWidth - 2;
        // The disabled look draws the text twice, first one pixel down and right, then in place,
        // so the second copy must come last to lie on top.
        if (shadowed) {
            display->setForeground(slotColor(display, SLOT_FORE, *display->getBlack()));
            drawTextLine(display, x + 1, baseline + 1, line, font, style);
            display->setForeground(slotColor(display, SLOT_BOTTOM, *display->getGray()));
        } else {
            display->setForeground(slotColor(display, SLOT_FORE, *display->getBlack()));
        }
        drawTextLine(display, x, baseline, line, font, style);
        // With one line the dotted focus frame hugs the text; with several, a single frame inside
        // the whole rectangle is drawn after the loop.
        if ((state & CS_KFOCUSED) && lines.size() == 1) {
            static const uint8_t dots[2] = {1, 1};
            display->setDashes(0, dots, 2);
            display->setLineAttributes(0, LS_DASHED, CAP_BUTT, JOIN_MITER);
            display->drawRect(LRRect{int16_t(x - 1), int16_t(baseline - ascent), uint16_t(width + 2),
                                     uint16_t(ascent + descent)});
        }
        baseline += h;
    }
    if ((state & CS_KFOCUSED) && lines.size() > 1) {
        static const uint8_t dots[2] = {1, 1};
        display->setDashes(0, dots, 2);
        display->setLineAttributes(0, LS_DASHED, CAP_BUTT, JOIN_MITER);
        LRRect frame = r;
        rectInset(frame, frame, 3);
        display->drawRect(frame);
    }
}

// Paints from back to front: focus border, fill, outline with arrow heads, markers, label, border
// and selection handles. A changed ink is set at the start and put back at the end, so a return
// added in between would leave it set for whatever is drawn next.
void LRGraphic::draw(LRDisplay *display, const LRRect &)
{
    // With this ink the shape itself is not painted, but a selected graphic still shows its
    // handles.
    if (ink == kNoopInk) {
        if (state & CS_SELECTED)
            drawSelectionHandles(display);
        return;
    }
    if (ink != kCopyInk)
        display->setInk(ink);
    if (LRlookandfeel == LF_MOTIF && hasFocusOutset())
        drawFocusBorder(display, rect, uint16_t(LRfocusborderwidth));
    LRRect r = workRect();
    uint8_t style = getStyle();
    if (style == GS_REGULAR && vertices.empty())
        computeVertices(r);
    display->setFillStyle(FS_SOLID, nullptr, 0, 0);
    // The fill comes before the outline so that the stroke covers its edge. The line style has no
    // fill and falls to the default case.
    if (getFlag(F_OPAQUE)) {
        display->setForeground(slotColor(display, SLOT_BACK, *display->getWhite()));
        switch (style) {
        case GS_RECTANGLE: display->fillRect(r); break;
        case GS_ROUNDRECT: display->fillRoundRect(r, roundRadius); break;
        case GS_OVAL: display->fillArc(r, startAngle, arcAngle); break;
        case GS_REGULAR: display->fillPolygon(vertices.data(), clampCount(vertices.size())); break;
        case GS_POLYGON: case GS_CURVE: fillPolygons(display, points); break;
        default: break;
        }
    }
    // Line size 0 means no outline and no arrow heads here; the fill, markers and label do not
    // depend on it.
    if (lineSize != 0) {
        display->setForeground(slotColor(display, SLOT_FORE, *display->getBlack()));
        int lineStyle = LS_SOLID;
        if (!dashes.empty()) {
            display->setDashes(0, reinterpret_cast<const uint8_t *>(dashes.data()),
                               clampCount(dashes.size()));
            lineStyle = LS_DASHED;
        }
        switch (style) {
        case GS_RECTANGLE:
            display->setLineAttributes(lineSize, lineStyle, CAP_BUTT, JOIN_ROUND);
            display->drawRect(r);
            break;
        case GS_ROUNDRECT:
            display->setLineAttributes(lineSize, lineStyle, CAP_BUTT, JOIN_BEVEL);
            display->drawRoundRect(r, roundRadius);
            break;
        case GS_OVAL:
            display->setLineAttributes(lineSize, lineStyle, CAP_ROUND, JOIN_MITER);
            display->drawArc(r, startAngle, arcAngle);
            // A filled partial arc is outlined as a pie slice, with a line from the centre to each
            // end of the arc. The sine is subtracted because y grows downwards: in a box 60 high,
            // the radius at 90 degrees ends 30 above the centre.
            if (getFlag(F_OPAQUE) && arcAngle != 360) {
                int cx = r.x + r.width / 2, cy = r.y + r.height / 2;
                for (int t : {int(startAngle), startAngle + arcAngle}) {
                    double a = t * M_PI / 180.0;
                    display->drawLine(int16_t(cx), int16_t(cy),
                                      int16_t(cx + int(std::cos(a) * r.width * 0.5)),
                                      int16_t(cy - int(std::sin(a) * r.height * 0.5)));
                }
            }
            break;
        case GS_REGULAR:
            display->setLineAttributes(lineSize, lineStyle, CAP_BUTT, JOIN_MITER);
            display->drawLines(vertices.data(), clampCount(vertices.size()));
            break;
        default: {
            bool arrows = getFlag(GRF_START_ARROW | GRF_END_ARROW);
            // A projecting cap extends the stroke half a line width past its end. With arrow heads
            // the butt cap is used, so the stroke stops at the end point.
            if (getFlag(GRF_ROUND_ENDS))
                display->setLineAttributes(lineSize, lineStyle, CAP_ROUND, JOIN_MITER);
            else
                display->setLineAttributes(lineSize, lineStyle, arrows ? CAP_BUTT : CAP_PROJECTING,
                                           JOIN_BEVEL);
            drawPolylines(display, points, 2);
            if (points.size() > 1) {
                // Each head takes its direction from the neighbouring point towards the end point,
                // so at least two points are needed.
                if (getFlag(GRF_START_ARROW))
                    drawArrowHead(display, points[1], points[0]);
                if (getFlag(GRF_END_ARROW))
                    drawArrowHead(display, points[points.size() - 2], points.back());
            }
            break;
        }
        }
    }
    if (style == GS_POLYGON && getFlag(GRF_MARKER_DRAWN) && !points.empty() && !markerPoints.empty() &&
        markerLineSize != 0) {
        display->setForeground(slotColor(display, SLOT_HILITE, *display->getBlack()));
        display->setLineAttributes(markerLineSize, LS_SOLID, CAP_ROUND, JOIN_MITER);
        for (const LRPoint &p : points) {
            if (isSeparatorPoint(p))
                continue;
            // offsetPoints shifts in place, so each vertex starts from a fresh copy of the marker,
            // whose points are relative to the vertex.
            std::vector<LRPoint> marker = markerPoints;
            offsetPoints(marker.data(), uint32_t(marker.size()), p.x, p.y);
            if (getFlag(GRF_MARKER_FILLED)) {
                display->setForeground(slotColor(display, SLOT_BORDER, *display->getBlack()));
                fillPolygons(display, marker);
                // The outline colour is put back for this marker's lines and for the next marker.
                display->setForeground(slotColor(display, SLOT_HILITE, *display->getBlack()));
            }
            drawPolylines(display, marker, 2);
        }
    }
    drawLabel(display, r);
    // The outline, the markers or the label's focus frame may have left wide or dashed lines set,
    // so they are reset before the border is drawn.
    display->setLineAttributes(0, LS_SOLID, CAP_BUTT, JOIN_BEVEL);
    if (getFlag(F_SHOW_BORDER)) {
        if (getFlag(F_3D))
            draw3DBorder(display, rect, 0, borderWidth);
        else
            drawBorder(display, rect, borderWidth);
    }
    if (ink != kCopyInk)
        display->setInk(kCopyInk);
    // A polygon or curve that was just created and has no points yet shows no handles, nor does a
    // shape whose points are still being drawn.
    bool newEmpty = (state & CS_CREATED) && (style == GS_POLYGON || style == GS_CURVE) && points.empty();
    if ((state & CS_SELECTED) && !(state & GST_DRAWING_POINTS) && !newEmpty)
        drawSelectionHandles(display);
}

// The graphic on the card: how its rectangle follows its points and its
// points its rectangle, drawing new points with the mouse, and the hit test
// of a click against the shape.
#include <algorithm>
#include <cmath>

#include "controls/LRGraphic.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "objects/LRSystemSettings.h"
#include "stacks/LRStack.h"

namespace {

constexpr uint8_t kShiftKey = 0x1;

const char *const kButtonTexts[] = {"0", "1", "2", "3"};

const char *buttonText(uint16_t button)
{
    // Button numbers above 3 are reported as "0". The texts are literals, so a reference to them
    // stays valid.
    return kButtonTexts[button < 4 ? button : 0];
}

LRRect rectFromEdges(int left, int top, int right, int bottom)
{
    // A negative size would wrap to a huge unsigned number, so crossed edges give 0 instead.
    return LRRect{int16_t(left), int16_t(top), uint16_t(std::max(0, right - left)),
                  uint16_t(std::max(0, bottom - top))};
}

} // namespace

// With no points, or only separators, the smallest values stay above the largest. Callers test for
// maxX < minX to recognise this before using the box.
void getPointsBounds(const LRPoint *list, size_t count, int &minX, int &minY, int &maxX, int &maxY)
{
    minX = minY = 32767;
    maxX = maxY = -32768;
    for (size_t i = 0; i < count; i++) {
        if (isSeparatorPoint(list[i]))
            continue;
        minX = std::min<int>(minX, list[i].x);
        minY = std::min<int>(minY, list[i].y);
        maxX = std::max<int>(maxX, list[i].x);
        maxY = std::max<int>(maxY, list[i].y);
    }
}

// ---------------------------------------------------------------------------
// Rectangle and points

int LRGraphic::arrowExtent() const
{
    // The product is formed before the division to keep its fraction as long as possible: line
    // size 4 and arrow size 3 give 3 + 44 / 8 + 2 = 10. drawArrowHead and the margins share this
    // value, so a change here affects both the drawing and the rectangle.
    return arrowSize + lineSize * (arrowSize + 8) / 8 + 2;
}

namespace {

// How far the rectangle lies outside the box on its left, top, right and
// bottom sides.
struct Margins {
    int left = 0, top = 0, right = 0, bottom = 0;
};

} // namespace

// Works out how much room the stroke, arrow heads and markers take outside the bare points.
// growRect adds these margins and shrinkRect removes them, so both must pass the same arguments to
// stay in step.
static Margins graphicMargins(uint8_t style, uint16_t lineSize, bool arrows, int extent,
                              uint16_t arrowSize, bool markers, const std::vector<LRPoint> &marker,
                              uint16_t markerLineSize)
{
    Margins m;
    int grow;
    if (style == GS_RECTANGLE || style == GS_ROUNDRECT || style == GS_OVAL) {
        grow = lineSize / 2 + 1;
    } else {
        // Joins at corners can reach further than half the line, hence the factor of 1.5. Line
        // size 4 gives 1.5 * 2 + 1 = 4, against 3 for the rectangle and oval styles.
        grow = int(1.5 * (lineSize / 2) + 1);
        // Line size 1 and arrow size 3 give an extent of 6, so 3 + 4 = 7 is added on every side.
        if (arrows)
            grow += extent / 2 + 2 * (arrowSize - 1);
    }
    m.left = m.top = m.right = m.bottom = grow;
    if (style == GS_POLYGON && markers && !marker.empty()) {
        int minX, minY, maxX, maxY;
        getPointsBounds(marker.data(), marker.size(), minX, minY, maxX, maxY);
        // Marker points are relative to a vertex, so each side grows by how far the marker reaches
        // that way. A marker from -3 to 3 with line size 1 adds 3 + 1 = 4 to each side. Marker
        // lists without real points add nothing.
        if (maxX >= minX) {
            int extra = markerLineSize / 2 + 1;
            m.left += std::max(0, -minX) + extra;
            m.top += std::max(0, -minY) + extra;
            m.right += std::max(0, maxX) + extra;
            m.bottom += std::max(0, maxY) + extra;
        }
    }
    return m;
}

// Turns a box of points into the control's rectangle. For a nonzero line size shrinkRect is its
// reverse, except where one of the two enforces a minimum size.
LRRect LRGraphic::growRect(const LRRect &box) const
{
    if (getFlag(GRF_DONT_RESIZE))
        return box;
    if (lineSize == 0)
        return rect;
    Margins m = graphicMargins(getStyle(), lineSize, getFlag(GRF_START_ARROW | GRF_END_ARROW),
                               arrowExtent(), arrowSize, getFlag(GRF_MARKER_DRAWN), markerPoints,
                               markerLineSize);
    int left = box.x - m.left, top = box.y - m.top;
    int right = box.x + box.width + m.right, bottom = box.y + box.height + m.bottom;
    // A horizontal or vertical line would otherwise give a very thin rectangle. A box at x 10 with
    // width 0 and margin 1 spans 9 to 11, which becomes 6 to 14.
    if (getStyle() == GS_POLYGON && !getFlag(GRF_MARKER_DRAWN)) {
        // At least 8 by 8 about the centre.
        if (right - left < 8) {
            int c = (left + right) / 2;
            left = c - 4;
            right = left + 8;
        }
        if (bottom - top < 8) {
            int c = (top + bottom) / 2;
            top = c - 4;
            bottom = top + 8;
        }
    }
    return rectFromEdges(left, top, right, bottom);
}

LRRect LRGraphic::shrinkRect(const LRRect &area) const
{
    if (getFlag(GRF_DONT_RESIZE) || lineSize == 0)
        return area;
    Margins m = graphicMargins(getStyle(), lineSize, getFlag(GRF_START_ARROW | GRF_END_ARROW),
                               arrowExtent(), arrowSize, getFlag(GRF_MARKER_DRAWN), markerPoints,
                               markerLineSize);
    int left = area.x + m.left, top = area.y + m.top;
    // The margins can exceed the rectangle, so at least one pixel is kept; a negative size would
    // wrap when cast to unsigned.
    int width = std::max(1, area.width - m.left - m.right);
    int height = std::max(1, area.height - m.top - m.bottom);
    return LRRect{int16_t(left), int16_t(top), uint16_t(width), uint16_t(height)};
}

// Fits the rectangle to the current points after they change. It assigns rect directly, because
// setRect would in turn move or scale the points.
void LRGraphic::computeRect()
{
    uint8_t style = getStyle();
    if ((style != GS_POLYGON && style != GS_CURVE && style != GS_LINE) || getFlag(GRF_DONT_RESIZE))
        return;
    int minX, minY, maxX, maxY;
    getPointsBounds(points.data(), points.size(), minX, minY, maxX, maxY);
    // Without real points there is no box, and the rectangle stays as it is.
    if (maxX < minX || maxY < minY)
        return;
    rect = growRect(rectFromEdges(minX, minY, maxX, maxY));
}

// Moves or scales the points along with the rectangle. A move shifts them by the difference of the
// corners. A resize always scales from resizeBase, a copy taken at the first resize, so that
// rounding does not build up over the many small steps of a drag.
void LRGraphic::setRect(const LRRect &newRect)
{
    bool sameSize = newRect.width == rect.width && newRect.height == rect.height;
    if (points.empty() || sameSize) {
        if (sameSize)
            offsetPoints(points.data(), uint32_t(points.size()), newRect.x - rect.x,
                         newRect.y - rect.y);
        rect = newRect;
        if (!sameSize)
            clearVertexCache();
        return;
    }
    LRRect target = shrinkRect(newRect);
    if (!hasResizeBase) {
        // The base must be taken from the old rectangle, before rect is assigned below. Its points
        // are stored relative to the corner of the shrunk box, so later moves of the control do
        // not invalidate it.
        LRRect box = shrinkRect(rect);
        resizeBase = points;
        baseWidth = box.width;
        baseHeight = box.height;
        offsetPoints(resizeBase.data(), uint32_t(resizeBase.size()), -box.x, -box.y);
        // A horizontal or vertical line has no extent in one direction, and scaling would keep it
        // that way at any size. Moving its second point by one pixel, and widening the base to
        // match, lets it become slanted.
        if (resizeBase.size() == 2) {
            if (resizeBase[0].x == resizeBase[1].x) {
                resizeBase[1].x++;
                baseWidth++;
            }
            if (resizeBase[0].y == resizeBase[1].y) {
                resizeBase[1].y++;
                baseHeight++;
            }
        }
        hasResizeBase = true;
    }
    points.resize(resizeBase.size());
    for (size_t i = 0; i < resizeBase.size(); i++) {
        const LRPoint &b = resizeBase[i];
        // Separators mark breaks and are not coordinates, so they are copied unscaled.
        if (isSeparatorPoint(b)) {
            points[i] = b;
            continue;
        }
        // With a base width of 100, a point at 25 goes to 10 + 25 * 200 / 100 = 60 in a target at
        // x 10 with width 200. The product of a 16-bit coordinate and a 16-bit width still fits a
        // 32-bit int.
        if (baseWidth != 0)
            points[i].x = int16_t(target.x + b.x * target.width / baseWidth);
        if (baseHeight != 0)
            points[i].y = int16_t(target.y + b.y * target.height / baseHeight);
    }
    rect = newRect;
    clearVertexCache();
}

// Mirrors the resize base within its own width, so 25 of 100 becomes 75. The visible points take
// the mirrored shape when setRect next scales them; without a base nothing happens.
void LRGraphic::flipHorizontally()
{
    for (LRPoint &p : resizeBase)
        if (!isSeparatorPoint(p))
            p.x = int16_t(baseWidth - p.x);
}

void LRGraphic::flipVertically()
{
    for (LRPoint &p : resizeBase)
        if (!isSeparatorPoint(p))
            p.y = int16_t(baseHeight - p.y);
}

// ---------------------------------------------------------------------------
// Drawing points with the mouse

void LRGraphic::startPoints()
{
    int16_t x = rect.x, y = rect.y;
    snapToGrid(x);
    snapToGrid(y);
    LRcontrolstate.setMenuClickPoint({x, y});
    points.clear();
    uint8_t style = getStyle();
    if (style != GS_CURVE)
        points.assign(2, LRmenuclickpoint);
    // A polygon is drawn over several clicks, so the pointer stays grabbed between them until
    // mouseDown closes it or doubleUp ends it.
    if (style == GS_POLYGON && LRdisplay != nullptr)
        LRdisplay->grabPointer();
    state |= GST_DRAWING_POINTS;
}

// Handles moves while points are being drawn and passes all others to LRControl. The first move
// over a newly created polygon, curve or line without points starts the drawing.
bool LRGraphic::mouseMove(int16_t x, int16_t y)
{
    if (!(flags & F_VISIBLE) && !LRshowinvisibles)
        return false;
    if ((flags & F_DISABLED) && currentTool() == T_BROWSE)
        return false;
    uint8_t style = getStyle();
    bool pointStyle = style == GS_POLYGON || style == GS_CURVE || style == GS_LINE;
    if ((state & CS_SIZING) && style != GS_RECTANGLE && style != GS_OVAL)
        clearVertexCache();
    if ((state & CS_CREATED) && points.empty() && pointStyle && !(state & GST_DRAWING_POINTS))
        startPoints();
    if (!(state & GST_DRAWING_POINTS))
        return LRControl::mouseMove(x, y);
    uint16_t room = LRdisplay != nullptr ? LRdisplay->getMaxPoints() : 32767;
    if (style == GS_CURVE) {
        // Once the display's limit is reached, further positions are dropped, but the drawing goes
        // on.
        if (points.size() < room)
            points.push_back(LRPoint{x, y});
        setMousePoint(x, y);
    } else if (!points.empty()) {
        int16_t px = x, py = y;
        snapToGrid(px);
        snapToGrid(py);
        // Shift turns the segment to the nearest of LRslices directions around the last click and
        // keeps its length. With 8 slices the step is 45 degrees, so a segment at 50 degrees gives
        // floor(72.5 / 45) = 1 and snaps to 45.
        if ((LRmodifiers & kShiftKey) && LRslices > 0) {
            double dx = px - LRmenuclickpoint.x, dy = py - LRmenuclickpoint.y;
            double r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
            double step = 2 * M_PI / LRslices;
            double k = std::floor((a + step / 2) / step);
            px = int16_t(LRmenuclickpoint.x + int(std::cos(k * step) * r));
            py = int16_t(LRmenuclickpoint.y + int(std::sin(k * step) * r));
        }
        points.back() = LRPoint{px, py};
        setMousePoint(px, py);
    }
    LRRect old = rect;
    computeRect();
    // The old and new rectangles are redrawn together, otherwise traces of the previous segment
    // would remain when the shape shrinks.
    LRRect both;
    rectUnion(both, old, rect);
    redraw(both, getFlag(F_OPAQUE));
    messageWithTwoNumbers("mouseMove", x, y);
    return true;
}

bool LRGraphic::mouseDown(uint16_t button)
{
    if (state & GST_DRAWING_POINTS) {
        // A click that puts the last point exactly on the first closes the shape and ends the
        // drawing. Any other click fixes the last point and appends a copy of it, which then
        // follows the mouse.
        if (points.size() >= 2 && points.back() == points.front()) {
            if (LRdisplay != nullptr)
                LRdisplay->ungrabPointer();
            state &= ~GST_DRAWING_POINTS;
            pointerMouseUp();
        } else if (points.size() < 65535) {
            points.push_back(points.back());
        }
        // The click becomes the anchor from which mouseMove measures the next segment when Shift
        // is held.
        LRcontrolstate.setMenuClickPoint({mousex, mousey});
        return true;
    }
    if (state & CS_PRESSED)
        return false;
    if (state & CS_MENU_OPEN)
        return LRObject::mouseDown(button);
    // mouseUp acts only when this bit is set, so each handled release belongs to a press that
    // began here.
    state |= CS_PRESSED;
    if (button != 1) {
        messageWithText("mouseDown", LRStringRef(buttonText(button)));
        return true;
    }
    switch (currentTool()) {
    case T_BROWSE: messageWithText("mouseDown", LRStringRef("1")); return true;
    case T_GRAPHIC: case T_POINTER: pointerMouseDown(true); return true;
    case T_HELP: return true;
    default: return false;
    }
}

bool LRGraphic::mouseUp(uint16_t button)
{
    // A polygon goes on until it is closed or double-clicked.
    if ((state & GST_DRAWING_POINTS) && getStyle() == GS_POLYGON)
        return true;
    if (!(state & CS_PRESSED))
        return false;
    if (state & CS_MENU_OPEN)
        return LRObject::mouseUp(button);
    // For a curve or line, releasing the button also ends the point drawing.
    state &= ~(uint32_t(CS_PRESSED) | GST_DRAWING_POINTS);
    if (state & CS_GRABBED) {
        endGrab(button);
        return true;
    }
    // A release outside the rectangle sends mouseRelease instead of mouseUp, so a script can tell
    // a completed click from an abandoned one.
    bool inside = pointInRect(rect, mousex, mousey);
    if (button != 1) {
        messageWithText(inside ? "mouseUp" : "mouseRelease", LRStringRef(buttonText(button)));
        return true;
    }
    switch (currentTool()) {
    case T_BROWSE:
        messageWithText(inside ? "mouseUp" : "mouseRelease", LRStringRef("1"));
        return true;
    case T_GRAPHIC: case T_POINTER: pointerMouseUp(); return true;
    case T_HELP: message("help"); return true;
    default: return false;
    }
}

bool LRGraphic::doubleDown(uint16_t button)
{
    return LRControl::doubleDown(button);
}

bool LRGraphic::doubleUp(uint16_t button)
{
    if (!(state & GST_DRAWING_POINTS))
        return LRControl::doubleUp(button);
    if (LRdisplay != nullptr)
        LRdisplay->ungrabPointer();
    // The point that followed the mouse is dropped.
    if (!points.empty())
        points.pop_back();
    state &= ~(uint32_t(CS_PRESSED) | GST_DRAWING_POINTS);
    // The rectangle still covered the dropped point, so it is fitted again to the points that
    // remain.
    computeRect();
    pointerMouseUp();
    return true;
}

// ---------------------------------------------------------------------------
// Hit testing

bool LRGraphic::intersectsRect(const LRRect &area)
{
    if (!(flags & F_VISIBLE) && !LRshowinvisibles)
        return false;
    LRRect meet;
    rectIntersect(meet, area, rect);
    if (meet.width == 0 || meet.height == 0)
        return false;
    // A selected graphic can be hit anywhere in its rectangle, even in its unfilled inside.
    if ((state & CS_SELECTED) || meet.width > 2 || meet.height > 2)
        return true;
    int px = area.x, py = area.y;
    bool filled = getFlag(F_OPAQUE);
    switch (getStyle()) {
    case GS_POLYGON: case GS_CURVE:
        if (points.size() < 2)
            return true;
        if (filled && pointInPolygon(points.data(), uint32_t(points.size()), px, py))
            return true;
        return pointNearPolyline(points.data(), uint32_t(points.size()), px, py, lineSize);
    case GS_LINE:
        return pointNearPolyline(points.data(), uint32_t(points.size()), px, py, lineSize);
    case GS_OVAL: {
        // The squared distances, scaled by the half axes, add up to more than 1 outside the
        // ellipse. An unfilled oval is then hit only outside a second, smaller ellipse: width 100
        // and line size 4 give an inner half axis of 45.
        double a = rect.width / 2.0 + 1, b = rect.height / 2.0 + 1;
        double dx = px - (rect.x + a), dy = py - (rect.y + b);
        if ((dx / a) * (dx / a) + (dy / b) * (dy / b) > 1)
            return false;
        if (filled)
            return true;
        double ia = rect.width / 2.0 - lineSize - 1, ib = rect.height / 2.0 - lineSize - 1;
        // A ring as wide as the oval leaves no inside.
        if (ia <= 0 || ib <= 0)
            return true;
        return (dx / ia) * (dx / ia) + (dy / ib) * (dy / ib) > 1;
    }
    case GS_REGULAR:
        // A click can arrive before the next draw has refilled the cache.
        if (vertices.empty())
            computeVertices(workRect());
        if (pointNearPolyline(vertices.data(), uint32_t(vertices.size()), px, py, lineSize))
            return true;
        return filled && pointInPolygon(vertices.data(), uint32_t(vertices.size()), px, py);
    default: {
        if (filled)
            return true;
        // An unfilled rectangle is hit only along its frame: the part inside the outset, line and
        // border is cut out.
        LRRect inside = rect;
        int inset = outsideMargin() + lineSize + (getFlag(F_SHOW_BORDER) ? borderWidth : 0);
        rectInset(inside, inside, inset);
        return !pointInRect(inside, px, py);
    }
    }
}

// The engine's geometry: rectangles and points, their containment,
// intersection, union, inset, clipping and centring, grid snapping, point
// lists with their text form, the rounded-rectangle outline, and the hit
// tests of polylines and polygons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/LRTypes.h"

// x and y of the top left corner; right (x + width) and bottom (y + height)
// lie outside the rectangle.
struct LRRect {
    int16_t x = 0;
    int16_t y = 0;
    uint16_t width = 0;
    uint16_t height = 0;

    bool operator==(const LRRect &) const = default;
};

struct LRPoint {
    int16_t x = 0;
    int16_t y = 0;

    bool operator==(const LRPoint &) const = default;
};

// In point lists this point separates polylines; tests look at x alone.
constexpr int16_t LR_POINT_SEPARATOR = -32768;
inline bool isSeparatorPoint(const LRPoint &p) { return p.x == LR_POINT_SEPARATOR; }

// The grid and gridSize settings used by snapToGrid.
extern uint8_t LRgrid;
extern int16_t LRgridsize;

void setRect(LRRect &rect, int16_t x, int16_t y, uint16_t width, uint16_t height);
// True on the left and top edges, false on the right and bottom ones.
bool pointInRect(const LRRect &rect, int x, int y);
// Every edge of the inner rectangle lies on or inside the outer one.
bool rectInsideRect(const LRRect &inner, const LRRect &outer);
// The rectangle that holds both corners.
void rectFromCorners(LRRect &rect, int x1, int y1, int x2, int y2);
// The size's width and height, centred in outer (halves rounded down).
void centerRect(LRRect &result, const LRRect &outer, const LRRect &size);
// Moves the rectangle, keeping its size, inside the bounds; one larger than
// the bounds ends on their left and top edges.
void constrainRectInside(LRRect &result, const LRRect &rect, int x, int y, int width, int height);
// Cuts the rectangle to the bounds.
void clipRectToBounds(LRRect &result, const LRRect &rect, int x, int y, int width, int height);
void rectIntersect(LRRect &result, const LRRect &a, const LRRect &b);
// The smallest rectangle that holds both.
void rectUnion(LRRect &result, const LRRect &a, const LRRect &b);
// Removes a cut that spans the rectangle's whole width (or height) from its
// top or bottom (or left or right); any other cut leaves it unchanged.
void rectSubtract(LRRect &result, const LRRect &rect, const LRRect &cut);
// Moves every edge n pixels in (out for a negative n); sizes stop at 0.
void rectInset(LRRect &result, const LRRect &rect, int n);
// Multiplies all four fields by n, or divides them by -n for a negative n.
void rectScale(LRRect &result, const LRRect &rect, int n);
// Rounds the coordinate to the nearest multiple of the grid size while the
// grid is on.
void snapToGrid(int16_t &coordinate);

// The 41-point outline of a rounded rectangle, the last point repeating the
// first.
void roundRectPolygon(std::vector<LRPoint> &points, const LRRect &rect, int radius);
// One line per point ("x,y"), an empty line per separator point.
void pointsToText(const LRPoint *points, uint32_t count, std::string &text);
// Reads the text form; a pair that is not two numbers, or an empty line,
// becomes a separator point. True only for one unbroken list of valid points.
bool textToPoints(std::vector<LRPoint> &points, LRStringRef text);
// Moves every point but the separators.
void offsetPoints(LRPoint *points, uint32_t count, int dx, int dy);
// Whether the point is within about half the line width of a segment.
bool pointNearPolyline(const LRPoint *points, uint32_t count, int x, int y, int lineWidth);
// Even-odd test over the edges of the list (not closed automatically).
bool pointInPolygon(const LRPoint *points, uint32_t count, int x, int y);

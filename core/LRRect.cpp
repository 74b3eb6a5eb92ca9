/*
 * Works on rectangles stored as a 16-bit position and size, and on lists of points in which a
 * separator value splits one polyline from the next. The rectangle functions compute their edges
 * in int and store through setFromEdges or setRect, with right and bottom edges lying just past
 * the last pixel. pointsToText and textToPoints turn point lists into lines of text and back, an
 * empty line standing for a separator. The hit tests walk neighbouring pairs of points and do not
 * join the last to the first, so an outline must repeat its first point, as roundRectPolygon does.
 */
#include "core/LRRect.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/LRNumbers.h"

// Switches snapToGrid on; the spacing below counts only while this is set.
uint8_t LRgrid = 1;
int16_t LRgridsize = 4;

namespace {

// The first column past the rectangle. The sum is an int, so it does not wrap where 16 bits would.
int rightOf(const LRRect &r) { return r.x + r.width; }
int bottomOf(const LRRect &r) { return r.y + r.height; }

// Sets a rectangle from edges; sizes below 0 become 0.
void setFromEdges(LRRect &r, int left, int top, int right, int bottom)
{
    // Edges that have crossed leave an empty rectangle at left, top. Callers pass edges by value,
    // so the result may be one of their own inputs.
    r.x = int16_t(left);
    r.y = int16_t(top);
    r.width = uint16_t(std::max(right - left, 0));
    r.height = uint16_t(std::max(bottom - top, 0));
}

bool isBlank(char c)
{
    // Newlines count as blanks, which lets a number at the end of a line finish there in
    // scanPointNumber.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The engine's integer scanner (decimal and "0x" hexadecimal integers, a
// delimiter that ends a number, blanks around it), without octal numbers
// and without truncation: what the point-list text needs. The cursor and
// the remaining length move past what was read.
int32_t scanPointNumber(const char *&p, uint32_t &left, char delimiter, bool &ok)
{
    // Stays false through the early returns; the cursor keeps what was consumed, and textToPoints
    // carries on from there.
    ok = false;
    while (left != 0 && isBlank(*p))
        p++, left--;
    if (left == 0)
        return 0;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') {
        p++, left--;
        if (left == 0)
            return 0;
    }
    uint32_t startLength = left;
    uint32_t base = 10;
    if (left > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        base = 16;
        p += 2, left -= 2;
    }
    uint32_t value = 0;
    while (left != 0) {
        char c = *p;
        if (c >= '0' && c <= '9') {
            // Tested in 64 bits before the value can wrap; decimal numbers above 2147483647 fail,
            // while hexadecimal ones wrap.
            if (base == 10 && uint64_t(value) * 10 + uint32_t(c - '0') > 2147483647)
                return 0;
            value = value * base + uint32_t(c - '0');
            p++, left--;
        } else if (base == 16 && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
            value = value * 16 + uint32_t((c | 0x20) - 'a' + 10);
            p++, left--;
        } else if (isBlank(c)) {
            while (left != 0 && isBlank(*p))
                p++, left--;
            // Takes a delimiter that follows blanks, so "10 ,20" does not leave the comma in front
            // of the second number.
            if (left != 0 && *p == delimiter)
                p++, left--;
            break;
        } else if (delimiter != '\0' && c == delimiter) {
            p++, left--;
            break;
        } else if (c == '.') {
            // A point alone is no number; "5." is.
            if (startLength < 2)
                return 0;
            p++, left--;
            while (left != 0 && *p == '0')
                p++, left--;
            if (left == 0)
                break;
            // After the zeros a number must end: "3.0,4" goes on to the 4, but "3.5" fails.
            if (*p != delimiter && !isBlank(*p))
                return 0;
            p++, left--;
            break;
        } else {
            return 0;
        }
    }
    while (left != 0 && isBlank(*p))
        p++, left--;
    ok = true;
    return negative ? -int32_t(value) : int32_t(value);
}

}  // namespace

void setRect(LRRect &rect, int16_t x, int16_t y, uint16_t width, uint16_t height)
{
    rect.x = x;
    rect.y = y;
    rect.width = width;
    rect.height = height;
}

bool pointInRect(const LRRect &rect, int x, int y)
{
    // Left and top edges are inside, right and bottom are not: x = 10 with width 5 covers 10 to
    // 14.
    return x >= rect.x && x < rightOf(rect) && y >= rect.y && y < bottomOf(rect);
}

bool rectInsideRect(const LRRect &inner, const LRRect &outer)
{
    // Edges may coincide, so a rectangle lies inside itself.
    return inner.x >= outer.x && inner.y >= outer.y && rightOf(inner) <= rightOf(outer) &&
           bottomOf(inner) <= bottomOf(outer);
}

void rectFromCorners(LRRect &rect, int x1, int y1, int x2, int y2)
{
    rect.x = int16_t(std::min(x1, x2));
    rect.y = int16_t(std::min(y1, y2));
    // Both corners are pixels of the rectangle, hence the 1: x from 2 to 5 is 4 wide, and equal
    // corners give a size of 1 by 1.
    rect.width = uint16_t(std::abs(x2 - x1) + 1);
    rect.height = uint16_t(std::abs(y2 - y1) + 1);
}

void centerRect(LRRect &result, const LRRect &outer, const LRRect &size)
{
    // The shift rounds down for negative differences as well: a size of 13 in an outer width of 10
    // gives -3 >> 1 = -2, where a division would give -1.
    int x = outer.x + ((int(outer.width) - int(size.width)) >> 1);
    int y = outer.y + ((int(outer.height) - int(size.height)) >> 1);
    setRect(result, int16_t(x), int16_t(y), size.width, size.height);
}

void constrainRectInside(LRRect &result, const LRRect &rect, int x, int y, int width, int height)
{
    int left = rect.x, top = rect.y;
    // The far edge is corrected first and the near edge last, so a rectangle too large for the
    // bounds lines up with their left and top. Width 50 in 0 to 30 goes to -20 and then to 0. The
    // size is not changed.
    if (left + rect.width > x + width)
        left = x + width - rect.width;
    if (left < x)
        left = x;
    if (top + rect.height > y + height)
        top = y + height - rect.height;
    if (top < y)
        top = y;
    setRect(result, int16_t(left), int16_t(top), rect.width, rect.height);
}

void clipRectToBounds(LRRect &result, const LRRect &rect, int x, int y, int width, int height)
{
    // With no overlap the edges cross: columns 0 to 10 against bounds starting at 20 give left 20
    // and right 10, which setFromEdges turns into width 0.
    setFromEdges(result, std::max<int>(rect.x, x), std::max<int>(rect.y, y),
                 std::min(rightOf(rect), x + width), std::min(bottomOf(rect), y + height));
}

void rectIntersect(LRRect &result, const LRRect &a, const LRRect &b)
{
    clipRectToBounds(result, a, b.x, b.y, b.width, b.height);
}

void rectUnion(LRRect &result, const LRRect &a, const LRRect &b)
{
    // Empty rectangles get no special treatment: one of size 0 at (0, 0) still stretches the union
    // to that corner.
    setFromEdges(result, std::min(a.x, b.x), std::min(a.y, b.y), std::max(rightOf(a), rightOf(b)),
                 std::max(bottomOf(a), bottomOf(b)));
}

void rectSubtract(LRRect &result, const LRRect &rect, const LRRect &cut)
{
    // One rectangle cannot describe what is left around a partial cut, so a cut that matches
    // neither the full width nor the full height returns the rectangle as it was.
    LRRect r = rect;
    if (cut.x == rect.x && cut.width == rect.width) {
        // A cut that starts on or above the top takes the rows down to its
        // bottom; one that starts lower leaves the rows above it.
        if (cut.y <= rect.y)
            setFromEdges(r, rect.x, bottomOf(cut), rightOf(rect), bottomOf(rect));
        else
            setFromEdges(r, rect.x, rect.y, rightOf(rect), std::min<int>(cut.y, bottomOf(rect)));
    } else if (cut.y == rect.y && cut.height == rect.height) {
        // The same rule for columns: a cut at or left of the left edge keeps what lies right of
        // it, and one further in keeps the columns to its left.
        if (cut.x <= rect.x)
            setFromEdges(r, rightOf(cut), rect.y, rightOf(rect), bottomOf(rect));
        else
            setFromEdges(r, rect.x, rect.y, std::min<int>(cut.x, rightOf(rect)), bottomOf(rect));
    }
    result = r;
}

void rectInset(LRRect &result, const LRRect &rect, int n)
{
    // The size stops at 0 while the position still moves by n: width 5 with n = 4 gives width 0 at
    // x + 4. A negative n grows the rectangle.
    int width = std::max(int(rect.width) - 2 * n, 0);
    int height = std::max(int(rect.height) - 2 * n, 0);
    setRect(result, int16_t(rect.x + n), int16_t(rect.y + n), uint16_t(width), uint16_t(height));
}

void rectScale(LRRect &result, const LRRect &rect, int n)
{
    // A negative n divides: -2 halves, and x = 7 becomes 3. Zero takes the first branch and gives
    // an empty rectangle at the origin, so no division by 0 can occur.
    if (n >= 0)
        setRect(result, int16_t(rect.x * n), int16_t(rect.y * n), uint16_t(rect.width * n),
                uint16_t(rect.height * n));
    else
        setRect(result, int16_t(rect.x / -n), int16_t(rect.y / -n), uint16_t(rect.width / -n),
                uint16_t(rect.height / -n));
}

// Adding half the size before dividing rounds to the nearest line: with size 4, 5 goes to 4 and 6
// goes to 8.
void snapToGrid(int16_t &coordinate)
{
    // A grid size of 0 or less would divide by zero: no grid then.
    if (LRgrid && LRgridsize > 0)
        coordinate = int16_t(LRgridsize * ((coordinate + LRgridsize / 2) / LRgridsize));
}

void roundRectPolygon(std::vector<LRPoint> &points, const LRRect &rect, int radius)
{
    radius = std::max(radius, 0);
    // At most half the size, so that arcs on opposite sides do not cross. A width of 21 allows 10
    // at most.
    int rx = std::min(radius, (int(rect.width) - 1) / 2);
    int ry = std::min(radius, (int(rect.height) - 1) / 2);
    // Here right and left are the columns where the top and bottom edges meet the arcs, not the
    // outer edges; bottom is the last row of pixels.
    int right = rect.x + rect.width - 1 - rx;
    int bottom = rect.y + rect.height - 1;
    int left = rect.x + rx;
    // Four arcs of 10 points each and the closing point; put writes through a bare pointer, so
    // this size must match the loops.
    points.resize(41);
    LRPoint *p = points.data();
    auto put = [&p](int x, int y) { *p++ = LRPoint{int16_t(x), int16_t(y)}; };
    // The table must have been filled by initUtilities. With rx = 20, entry 5, at 45 degrees,
    // gives 20 * 23169 / 32767 = 14.
    auto dx = [rx](int i) { return rx * LRquartercircle[i].x / 32767; };
    auto dy = [ry](int i) { return ry * LRquartercircle[i].y / 32767; };
    // The arcs run clockwise on the screen: top right, bottom right, bottom left, top left. The
    // table index turns round from one arc to the next so that neighbouring arcs join without
    // crossing.
    for (int i = 0; i <= 9; i++)
        put(right + dx(i), rect.y + dy(i));
    for (int i = 9; i >= 0; i--)
        put(right + dx(i), bottom - dy(i));
    for (int i = 0; i <= 9; i++)
        put(left - dx(i), bottom - dy(i));
    for (int i = 9; i >= 0; i--)
        put(left - dx(i), rect.y + dy(i));
    // pointInPolygon and pointNearPolyline need this repeated point to see the last side.
    points[40] = points[0];
}

void pointsToText(const LRPoint *points, uint32_t count, std::string &text)
{
    text.clear();
    for (uint32_t i = 0; i < count; i++) {
        if (i != 0)
            text.push_back('\n');
        // The newline is already written, so a separator between two points leaves an empty line,
        // which textToPoints reads back as a separator.
        if (isSeparatorPoint(points[i]))
            continue;
        // The longest pair, "-32768,-32768", takes 13 characters and the terminator.
        char buffer[16];
        int n = snprintf(buffer, sizeof buffer, "%d,%d", points[i].x, points[i].y);
        text.append(buffer, size_t(n));
    }
}

bool textToPoints(std::vector<LRPoint> &points, LRStringRef text)
{
    points.clear();
    bool allValid = true;
    const char *p = text.ptr;
    // A null pointer reads as an empty text whatever its length says.
    uint32_t left = text.ptr != nullptr ? text.length : 0;
    while (left != 0) {
        uint32_t before = left;
        bool xok, yok = false;
        int32_t x = scanPointNumber(p, left, ',', xok);
        // The comma is a delimiter for y as well, so "10,20,30,40" on one line gives two points.
        int32_t y = xok ? scanPointNumber(p, left, ',', yok) : 0;
        // Words between the numbers make a bad line: it separates too.
        bool junk = false;
        // Moves on to the next character that can begin a number, so one bad line does not spoil
        // the points after it.
        while (left != 0 && !((*p >= '0' && *p <= '9') || *p == '-' || *p == '+')) {
            if (!isBlank(*p) && *p != '\n' && *p != '\r' && *p != ',')
                junk = true;
            p++, left--;
        }
        if (left == before)
            p++, left--;   // always move on, even past a number that failed
        if (xok && yok) {
            points.push_back(LRPoint{int16_t(x), int16_t(y)});
        } else {
            // The separator keeps the points on either side of the bad line from being joined.
            points.push_back(LRPoint{LR_POINT_SEPARATOR, LR_POINT_SEPARATOR});
            allValid = false;
        }
        // For a good pair followed by words; a failed pair has just stored its own separator and
        // needs no second.
        if (junk && !isSeparatorPoint(points.back())) {
            points.push_back(LRPoint{LR_POINT_SEPARATOR, LR_POINT_SEPARATOR});
            allValid = false;
        }
        // An empty line before the next point separates polylines.
        if (p - text.ptr >= 2 && p[-1] == '\n' && p[-2] == '\n') {
            // scanPointNumber has already taken the newlines as blanks, so they are looked for
            // behind the cursor.
            points.push_back(LRPoint{LR_POINT_SEPARATOR, LR_POINT_SEPARATOR});
            allValid = false;
        }
    }
    // False also for a list that is merely split by empty lines; the points read are in the vector
    // either way.
    return allValid;
}

void offsetPoints(LRPoint *points, uint32_t count, int dx, int dy)
{
    // Separators stay untouched: moved, they would no longer be recognised and would turn into
    // ordinary points.
    for (uint32_t i = 0; i < count; i++)
        if (!isSeparatorPoint(points[i])) {
            points[i].x = int16_t(points[i].x + dx);
            points[i].y = int16_t(points[i].y + dy);
        }
}

bool pointNearPolyline(const LRPoint *points, uint32_t count, int x, int y, int lineWidth)
{
    int half = lineWidth / 2;
    // A squared distance: a line of width 1 gives 0 + 16, a hit closer than 4 pixels; width 10
    // gives 25 + 16 = 41, a little over 6.
    int tolerance = uint16_t(half * half) + 16;
    for (uint32_t i = 0; i + 1 < count; i++) {
        const LRPoint &a = points[i], &b = points[i + 1];
        // Segments that end on a separator join nothing.
        if (isSeparatorPoint(a) || isSeparatorPoint(b))
            continue;
        int nx, ny;
        // A vertical segment has no finite slope and is handled apart. Two equal points come here
        // too and clamp to that point.
        if (a.x == b.x) {
            nx = a.x;
            ny = std::clamp(y, int(std::min(a.y, b.y)), int(std::max(a.y, b.y)));
        } else if (a.y == b.y) {
            nx = std::clamp(x, int(std::min(a.x, b.x)), int(std::max(a.x, b.x)));
            ny = a.y;
        } else {
            // The foot of the perpendicular from the point to the line.
            double m = double(b.y - a.y) / double(b.x - a.x);
            // For the segment (0, 0) to (10, 10) and the point (0, 10), m is 1 and fx is (0 + 10 +
            // 0) / 2 = 5, so the foot is (5, 5).
            double fx = (m * m * a.x + m * (y - a.y) + x) / (m * m + 1.0);
            nx = int(fx);
            ny = int(m * (fx - a.x) + a.y);
            // A foot beyond the segment is replaced by the nearer end. Comparing x is enough, as
            // the ends differ in x here.
            const LRPoint &lo = a.x < b.x ? a : b, &hi = a.x < b.x ? b : a;
            if (nx < lo.x)
                nx = lo.x, ny = lo.y;
            else if (nx > hi.x)
                nx = hi.x, ny = hi.y;
        }
        int ddx = int16_t(x - nx), ddy = int16_t(y - ny);
        if (ddx * ddx + ddy * ddy < tolerance)
            return true;
    }
    return false;
}

bool pointInPolygon(const LRPoint *points, uint32_t count, int x, int y)
{
    if (count < 2)
        return false;
    // Counts the edges crossed by a ray from the point to the right; an odd count means inside.
    // Separated outlines share the count, so one outline within another makes a hole.
    int crossings = 0;
    for (uint32_t i = 0; i + 1 < count; i++) {
        if (isSeparatorPoint(points[i]) || isSeparatorPoint(points[i + 1]))
            continue;
        // With the point moved to the origin, the ray is the half line y = 0, x >= 0.
        int x1 = points[i].x - x, y1 = points[i].y - y;
        int x2 = points[i + 1].x - x, y2 = points[i + 1].y - y;
        // A vertex on the ray counts with the points of larger y, so two edges that pass through
        // it give one crossing. Horizontal edges drop out here, which keeps y2 - y1 from being 0
        // in the division below.
        if ((y1 >= 0) == (y2 >= 0))
            continue;
        // Both ends to the right cross without further work. Otherwise the crossing's x is worked
        // out: from (-1, -2) to (5, 4) it is -1 + 2 * 6 / 6 = 1, which counts.
        if (x1 >= 0 && x2 >= 0)
            crossings++;
        else if ((x1 >= 0 || x2 >= 0) && x1 - y1 * (x2 - x1) / (y2 - y1) >= 0)
            crossings++;
    }
    return (crossings & 1) != 0;
}

// Lines, rectangles, ovals, round rectangles, arcs, polygons and regions
// as runs of pixels.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/RasterDraw.h"
#include "platform/RasterLine.h"
#include "platform/RasterSpan.h"

namespace platform {

void moveTo(Surface &s, int x, int y)
{
    s.port.penX = x;
    s.port.penY = y;
}

// A one-pixel pen: the pixels of each row painted as one run. Only the
// pixels on the surface are stepped through.
static void thinLine(Surface &s, int x0, int y0, int x1, int y1)
{
    LineBox box{0, 0, int64_t(s.getWidth()) - 1, int64_t(s.getHeight()) - 1};
    bool any = false;
    int runY = 0, runLo = 0, runHi = 0;
    bresenhamWithin(x0, y0, x1, y1, box, [&](int px, int py) {
        if (!any || py != runY) {
            if (any)
                paintSpan(s, runY, runLo, runHi + 1);
            any = true;
            runY = py;
            runLo = runHi = px;
            return;
        }
        runLo = std::min(runLo, px);
        runHi = std::max(runHi, px);
    });
    if (any)
        paintSpan(s, runY, runLo, runHi + 1);
}

// The pen rectangle dragged along the line's pixels: row by row the union
// of the pen rectangles over it, so no pixel is painted twice. A line's x
// is monotone in y, so a row's union spans from the first to the last line
// row under the pen.
void lineTo(Surface &s, int x, int y)
{
    Port &p = s.port;
    int x0 = p.penX, y0 = p.penY;
    p.penX = x;
    p.penY = y;
    if (p.penWidth <= 0 || p.penHeight <= 0)
        return;
    if (p.penWidth == 1 && p.penHeight == 1) {
        thinLine(s, x0, y0, x, y);
        return;
    }
    // Each row of the surface that the pen reaches: the line's rows under
    // the pen there, and of the first and last of them the leftmost and
    // rightmost pixels, in closed form, so that neither the line's length
    // nor the pen's size is stepped through.
    int64_t yTop = std::min(y0, y), yBottom = std::max(y0, y);
    int64_t from = std::max<int64_t>(0, yTop), to = std::min<int64_t>(s.getHeight() - 1, yBottom + p.penHeight - 1);
    int64_t width = s.getWidth();
    for (int64_t row = from; row <= to; row++) {
        int64_t a = std::max(yTop, row - p.penHeight + 1), b = std::min(yBottom, row);
        int64_t loA, hiA, loB, hiB;
        lineRowExtent(x0, y0, x, y, a, loA, hiA);
        lineRowExtent(x0, y0, x, y, b, loB, hiB);
        int64_t left = std::min(loA, loB), right = std::max(hiA, hiB) + p.penWidth;
        paintSpan(s, int(row), int(std::clamp<int64_t>(left, -1, width)), int(std::clamp<int64_t>(right, -1, width)));
    }
}

void paintRect(Surface &s, const Rect &r)
{
    if (!r.empty())
        paintBox(s, r);
}

void eraseRect(Surface &s, const Rect &r)
{
    Port &p = s.port;
    int mode = p.penMode;
    uint32_t fore = p.foreColor;
    Pattern pattern = p.penPattern;
    Tile tile = std::move(p.penTile);
    p.penTile = Tile{};
    p.penMode = patCopy;
    p.penPattern = Pattern{};
    p.foreColor = p.backColor;
    paintRect(s, r);
    p.penMode = mode;
    p.foreColor = fore;
    p.penPattern = pattern;
    p.penTile = std::move(tile);
}

// A shape given row by row as one run [a, b) per row, or none.
using RowSpan = std::function<bool(int y, int &a, int &b)>;

// The outer shape less the inner one, row by row over the rectangle.
static void paintRing(Surface &s, const Rect &r, const RowSpan &outer, const RowSpan &inner)
{
    int y0 = std::max(r.top, 0), y1 = std::min(r.bottom, int(s.getHeight()));
    for (int y = y0; y < y1; y++) {
        int a, b, c, d;
        if (!outer(y, a, b))
            continue;
        if (!inner(y, c, d) || c >= d) {
            paintSpan(s, y, a, b);
            continue;
        }
        paintSpan(s, y, a, std::max(a, c));
        paintSpan(s, y, std::min(b, d), b);
    }
}

static int floorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        q--;
    return int(q);
}

// The run of row y of the oval inscribed in r: the pixels whose centres lie
// inside the ellipse.
static bool ovalSpan(const Rect &r, int y, int &a, int &b)
{
    int64_t w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0 || y < r.top || y >= r.bottom)
        return false;
    int64_t dy = 2 * int64_t(y) + 1 - r.top - r.bottom; // |dy| < h
    // The largest e with e^2 h^2 <= w^2 (h^2 - dy^2).
    __int128 limit = __int128(w * w) * (h * h - dy * dy);
    int64_t e = int64_t(std::sqrt(double(limit)) / double(h));
    while (e > 0 && __int128(e) * e * h * h > limit)
        e--;
    while (__int128(e + 1) * (e + 1) * h * h <= limit)
        e++;
    // Centres 2x + 1 - (left + right) within [-e, e].
    int64_t sum = r.left + r.right - 1;
    a = -floorDiv(-(sum - e), 2);
    b = floorDiv(sum + e, 2) + 1;
    return a < b;
}

static Rect insetBy(const Rect &r, int dx, int dy)
{
    return Rect{r.left + dx, r.top + dy, r.right - dx, r.bottom - dy};
}

static bool penFills(const Surface &s, const Rect &r)
{
    return 2 * s.port.penWidth >= r.right - r.left || 2 * s.port.penHeight >= r.bottom - r.top;
}

void frameRect(Surface &s, const Rect &r)
{
    if (r.empty())
        return;
    Rect in = insetBy(r, s.port.penWidth, s.port.penHeight);
    paintRing(
        s, r, [&](int, int &a, int &b) { a = r.left; b = r.right; return true; },
        [&](int y, int &a, int &b) {
            if (penFills(s, r) || y < in.top || y >= in.bottom)
                return false;
            a = in.left;
            b = in.right;
            return true;
        });
}

void paintOval(Surface &s, const Rect &r)
{
    paintRing(
        s, r, [&](int y, int &a, int &b) { return ovalSpan(r, y, a, b); },
        [](int, int &, int &) { return false; });
}

void frameOval(Surface &s, const Rect &r)
{
    Rect in = insetBy(r, s.port.penWidth, s.port.penHeight);
    bool full = penFills(s, r);
    paintRing(
        s, r, [&](int y, int &a, int &b) { return ovalSpan(r, y, a, b); },
        [&](int y, int &a, int &b) { return !full && ovalSpan(in, y, a, b); });
}

// Row y of a rectangle with corners of an ow x oh oval.
static bool roundSpan(const Rect &r, int ow, int oh, int y, int &a, int &b)
{
    int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0 || y < r.top || y >= r.bottom)
        return false;
    ow = std::clamp(ow, 0, w);
    oh = std::clamp(oh, 0, h);
    int oy = -1;
    if (y - r.top < oh / 2)
        oy = y - r.top;
    else if (r.bottom - 1 - y < oh / 2)
        oy = oh - (r.bottom - y);
    if (oy < 0 || ow == 0) {
        a = r.left;
        b = r.right;
        return true;
    }
    int oa, ob;
    if (!ovalSpan(Rect{0, 0, ow, oh}, oy, oa, ob))
        return false;
    a = r.left + oa;
    b = r.right - (ow - ob);
    return a < b;
}

void paintRoundRect(Surface &s, const Rect &r, int ow, int oh)
{
    paintRing(
        s, r, [&](int y, int &a, int &b) { return roundSpan(r, ow, oh, y, a, b); },
        [](int, int &, int &) { return false; });
}

void frameRoundRect(Surface &s, const Rect &r, int ow, int oh)
{
    int pw = s.port.penWidth, ph = s.port.penHeight;
    Rect in = insetBy(r, pw, ph);
    bool full = penFills(s, r);
    paintRing(
        s, r, [&](int y, int &a, int &b) { return roundSpan(r, ow, oh, y, a, b); },
        [&](int y, int &a, int &b) {
            return !full && roundSpan(in, std::max(ow - 2 * pw, 0), std::max(oh - 2 * ph, 0), y, a, b);
        });
}

// Paints the pixels of each run that lie in the wedge.
static void paintWedge(Surface &s, const Rect &r, int start, int arc, const RowSpan &outer,
                       const RowSpan &inner)
{
    if (arc >= 360 || arc <= -360) {
        paintRing(s, r, outer, inner);
        return;
    }
    if (arc < 0) {
        start += arc;
        arc = -arc;
    }
    start %= 360;
    if (start < 0)
        start += 360;
    double w = r.right - r.left, h = r.bottom - r.top;
    double cx = r.left + r.right, cy = r.top + r.bottom;
    auto inWedge = [&](int x, int y) {
        // The angle of the pixel's centre, clockwise from 12 o'clock, with
        // the rectangle squeezed to a square.
        double fx = (2.0 * x + 1 - cx) / w, fy = (2.0 * y + 1 - cy) / h;
        double angle = std::atan2(fx, -fy) * 180.0 / M_PI;
        double d = std::fmod(angle - start + 720.0, 360.0);
        return d < arc;
    };
    RowSpan empty = [](int, int &, int &) { return false; };
    int y0 = std::max(r.top, 0), y1 = std::min(r.bottom, int(s.getHeight()));
    for (int y = y0; y < y1; y++) {
        int a, b, c, d;
        if (!outer(y, a, b))
            continue;
        bool hole = inner(y, c, d) && c < d;
        a = std::max(a, 0);
        b = std::min(b, int(s.getWidth()));
        int runStart = INT32_MIN;
        for (int x = a; x <= b; x++) {
            bool on = x < b && !(hole && x >= c && x < d) && inWedge(x, y);
            if (on && runStart == INT32_MIN)
                runStart = x;
            if (!on && runStart != INT32_MIN) {
                paintSpan(s, y, runStart, x);
                runStart = INT32_MIN;
            }
        }
    }
}

void paintArc(Surface &s, const Rect &r, int start, int arc)
{
    paintWedge(
        s, r, start, arc, [&](int y, int &a, int &b) { return ovalSpan(r, y, a, b); },
        [](int, int &, int &) { return false; });
}

void frameArc(Surface &s, const Rect &r, int start, int arc)
{
    Rect in = insetBy(r, s.port.penWidth, s.port.penHeight);
    bool full = penFills(s, r);
    paintWedge(
        s, r, start, arc, [&](int y, int &a, int &b) { return ovalSpan(r, y, a, b); },
        [&](int y, int &a, int &b) { return !full && ovalSpan(in, y, a, b); });
}

void paintPolygon(Surface &s, const Point *pts, int count)
{
    if (count < 3)
        return;
    int top = pts[0].y, bottom = pts[0].y;
    for (int i = 1; i < count; i++) {
        top = std::min(top, pts[i].y);
        bottom = std::max(bottom, pts[i].y);
    }
    top = std::max(top, 0);
    bottom = std::min(bottom, int(s.getHeight()));
    std::vector<double> xs;
    for (int y = top; y < bottom; y++) {
        double yc = y + 0.5;
        xs.clear();
        for (int i = 0; i < count; i++) {
            const Point &p = pts[i], &q = pts[(i + 1) % count];
            if ((p.y <= yc) == (q.y <= yc))
                continue;
            xs.push_back(p.x + (yc - p.y) * double(q.x - p.x) / double(q.y - p.y));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            // Pixels whose centres x + 0.5 lie in [xa, xb).
            int a = int(std::ceil(xs[i] - 0.5)), b = int(std::ceil(xs[i + 1] - 0.5));
            if (a < b)
                paintSpan(s, y, a, b);
        }
    }
}

void paintRegion(Surface &s, const Region &region)
{
    for (const Rect &r : region.getRects())
        paintBox(s, r);
}

} // namespace platform

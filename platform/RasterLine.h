// Inside the rasteriser: the pixels of a line, stepped from one end to the
// other, and the same pixels cut to a box without stepping through the
// ones outside it, so that a line of a billion pixels that crosses a small
// surface costs what the surface shows of it.
#pragma once

#include <cstdint>

namespace platform {

// A box of pixels, both edges included.
struct LineBox {
    int64_t left, top, right, bottom;
};

namespace line_detail {

// Plots count + 1 pixels from (x, y) on, stepping as bresenham does with
// its error term at err (T wide enough for the coordinates and the error).
template <class T, class F>
void stepLine(T x, T y, T err, T dx, T dy, int sx, int sy, int64_t count, F plot)
{
    for (int64_t k = 0;; k++) {
        plot(int(x), int(y));
        if (k == count)
            break;
        T e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

} // namespace line_detail

// Steps along the line's pixels from one end to the other, both included.
template <class F> void bresenham(int x0, int y0, int x1, int y1, F plot)
{
    int64_t dx = x1 > x0 ? int64_t(x1) - x0 : int64_t(x0) - x1;
    int64_t dy = -(y1 > y0 ? int64_t(y1) - y0 : int64_t(y0) - y1);
    line_detail::stepLine<int64_t>(x0, y0, dx + dy, dx, dy, x0 < x1 ? 1 : -1, y0 < y1 ? 1 : -1,
                                   dx > -dy ? dx : -dy, plot);
}

namespace line_detail {

// Of a line `major` steps long along its major axis and `minor` along the
// other, the steps taken along the other axis after k steps: every step
// moves along the major axis, and along the other once the error has built
// up past half a pixel (ties as the stepping above breaks them).
inline int64_t minorAt(int64_t major, int64_t minor, int64_t k)
{
    if (major == 0)
        return 0;
    return int64_t((__int128(2) * minor * k + major) / (__int128(2) * major));
}

// The first k at which minorAt reaches j (0 for j <= 0).
inline int64_t firstStepReaching(int64_t major, int64_t minor, int64_t j)
{
    if (j <= 0)
        return 0;
    if (minor == 0)
        return major + 1;
    __int128 num = __int128(2) * major * j - major, den = __int128(2) * minor;
    return int64_t((num + den - 1) / den);
}

// The steps k in [0, count] at which a coordinate c0 + s * steps(k) lies in
// [lo, hi], steps(k) being k itself (major) or minorAt (minor).
inline void stepsWithin(int64_t c0, int s, int64_t lo, int64_t hi, bool major, int64_t majorLen,
                        int64_t minorLen, int64_t &first, int64_t &last)
{
    // The number of steps that put the coordinate in range: [a, b].
    int64_t a = s > 0 ? lo - c0 : c0 - hi, b = s > 0 ? hi - c0 : c0 - lo;
    int64_t len = major ? majorLen : minorLen;
    if (a < 0)
        a = 0;
    if (b > len)
        b = len;
    if (a > b) {
        first = 1;
        last = 0;
        return;
    }
    if (major) {
        first = a;
        last = b;
        return;
    }
    first = firstStepReaching(majorLen, minorLen, a);
    last = firstStepReaching(majorLen, minorLen, b + 1) - 1;
    if (last > majorLen)
        last = majorLen;
}

} // namespace line_detail

// The pixels of bresenham(x0, y0, x1, y1) that lie in the box, in the same
// order; the steps before the box and after it are skipped in closed form.
template <class F> void bresenhamWithin(int x0, int y0, int x1, int y1, const LineBox &box, F plot)
{
    using namespace line_detail;
    int64_t dx = x1 > x0 ? int64_t(x1) - x0 : int64_t(x0) - x1;
    int64_t ady = y1 > y0 ? int64_t(y1) - y0 : int64_t(y0) - y1;
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    bool xMajor = dx >= ady;
    int64_t major = xMajor ? dx : ady, minor = xMajor ? ady : dx;
    auto inBox = [&](int64_t x, int64_t y) {
        return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
    };
    if (inBox(x0, y0) && inBox(x1, y1)) {
        // The whole line is in the box: plain stepping, in int when the box
        // is small enough for its error term.
        if (box.right - box.left < (1 << 28) && box.bottom - box.top < (1 << 28))
            stepLine<int>(x0, y0, int(dx - ady), int(dx), int(-ady), sx, sy, major, plot);
        else
            stepLine<int64_t>(x0, y0, dx - ady, dx, -ady, sx, sy, major, plot);
        return;
    }
    int64_t fx, lx, fy, ly;
    stepsWithin(x0, sx, box.left, box.right, xMajor, major, minor, fx, lx);
    stepsWithin(y0, sy, box.top, box.bottom, !xMajor, major, minor, fy, ly);
    int64_t first = fx > fy ? fx : fy, last = lx < ly ? lx : ly;
    if (first > last)
        return;
    int64_t m = minorAt(major, minor, first);
    int64_t xSteps = xMajor ? first : m, ySteps = xMajor ? m : first;
    int64_t dy = -ady;
    int64_t err = int64_t(__int128(dx) + dy + __int128(xSteps) * dy + __int128(ySteps) * dx);
    stepLine<int64_t>(x0 + sx * xSteps, y0 + sy * ySteps, err, dx, dy, sx, sy, last - first, plot);
}

// The leftmost and rightmost pixels bresenham(x0, y0, x1, y1) steps in row
// y, which must be one of the line's rows.
inline void lineRowExtent(int x0, int y0, int x1, int y1, int64_t y, int64_t &lo, int64_t &hi)
{
    using namespace line_detail;
    int64_t dx = x1 > x0 ? int64_t(x1) - x0 : int64_t(x0) - x1;
    int64_t ady = y1 > y0 ? int64_t(y1) - y0 : int64_t(y0) - y1;
    int64_t sx = x0 < x1 ? 1 : -1, j = y1 > y0 ? y - y0 : y0 - y;
    int64_t a, b;
    if (dx >= ady) {
        a = firstStepReaching(dx, ady, j);
        b = firstStepReaching(dx, ady, j + 1) - 1;
        if (b > dx)
            b = dx;
    } else {
        a = b = minorAt(ady, dx, j);
    }
    lo = x0 + sx * (sx > 0 ? a : b);
    hi = x0 + sx * (sx > 0 ? b : a);
}

} // namespace platform

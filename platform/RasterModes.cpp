// Transfer modes, pen spans, copies between surfaces and coverage blending.
#include <algorithm>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/RasterDraw.h"
#include "platform/RasterRows.h"
#include "platform/RasterSpan.h"

namespace platform {

static inline uint32_t channel(uint32_t c, int shift) { return (c >> shift) & 0xFF; }

// Applies f to each of the three channels.
template <class F> static inline uint32_t perChannel(uint32_t s, uint32_t d, F f)
{
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        out |= uint32_t(f(int(channel(s, shift)), int(channel(d, shift)), shift)) << shift;
    return out;
}

uint32_t transferPixel(int mode, uint32_t s, uint32_t d, uint32_t backColor, const uint16_t op[3],
                       uint32_t hiliteColor)
{
    // The boolean modes treat black as the set bit: in 0x00RRGGBB form a
    // source "or" keeps the darker bits (and), "xor" inverts under black.
    const uint32_t W = 0xFFFFFF;
    s &= W;
    d &= W;
    // op[0] red (shift 16), op[1] green (8), op[2] blue (0).
    auto opOf = [op](int shift) { return int(op[2 - shift / 8]); };
    switch (mode) {
    case srcCopy: case patCopy: return s;
    case srcOr: case patOr: return d & s;
    case srcXor: case patXor: return (d ^ ~s) & W;
    case srcBic: case patBic: return (d | ~s) & W;
    case notSrcCopy: case notPatCopy: return ~s & W;
    case notSrcOr: case notPatOr: return d & ~s & W;
    case notSrcXor: case notPatXor: return d ^ s;
    case notSrcBic: case notPatBic: return d | s;
    case blend:
        return perChannel(s, d, [&](int a, int b, int shift) {
            uint32_t w = uint32_t(opOf(shift));
            return (uint32_t(a) * w + uint32_t(b) * (65535 - w) + 32767) / 65535;
        });
    case addPin:
        return perChannel(s, d, [&](int a, int b, int shift) { return std::min(a + b, opOf(shift) >> 8); });
    case addOver:
        return perChannel(s, d, [](int a, int b, int) { return (a + b) & 0xFF; });
    case subPin:
        return perChannel(s, d, [&](int a, int b, int shift) { return std::max(b - a, opOf(shift) >> 8); });
    case transparent:
        return s == (backColor & W) ? d : s;
    case addMax:
        return perChannel(s, d, [](int a, int b, int) { return std::max(a, b); });
    case subOver:
        return perChannel(s, d, [](int a, int b, int) { return (b - a) & 0xFF; });
    case adMin:
        return perChannel(s, d, [](int a, int b, int) { return std::min(a, b); });
    case hilite: {
        uint32_t back = backColor & W, high = hiliteColor & W;
        if (s == back)
            return d;
        return d == back ? high : d == high ? back : d;
    }
    default:
        return d;
    }
}

// Fills n pixels with one value, 16 bytes at a time where the machine can.
static inline void fillPixels(uint32_t *p, size_t n, uint32_t value)
{
#if defined(__SSE2__)
    __m128i v = _mm_set1_epi32(int(value));
    for (; n >= 8; n -= 8, p += 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i *>(p), v);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(p + 4), v);
    }
#endif
    for (; n > 0; n--)
        *p++ = value;
}

// The pen's result over one destination colour, with a one-bit pattern
// bit: the boolean modes colour the set bits with the foreground colour.
static inline uint32_t penPixel(const Port &p, bool bit, uint32_t d)
{
    int mode = p.penMode;
    if (mode >= notPatCopy && mode <= notPatBic) {
        bit = !bit;
        mode -= 4;
    }
    switch (mode) {
    case patCopy: return bit ? p.foreColor : p.backColor;
    case patOr: return bit ? p.foreColor : d;
    case patXor: return bit ? (~d & 0xFFFFFF) : d;
    case patBic: return bit ? p.backColor : d;
    default: {
        const uint16_t op[3] = {p.opRed, p.opGreen, p.opBlue};
        return transferPixel(p.penMode, bit ? p.foreColor : p.backColor, d, p.backColor, op, p.hiliteColor);
    }
    }
}

// The pen over row y from x0 to x1, already clipped.
static void penRun(Surface &s, int y, int x0, int x1)
{
    const Port &p = s.port;
    if (!p.penTile.empty()) {
        const uint16_t op[3] = {p.opRed, p.opGreen, p.opBlue};
        int mode = p.penMode >= patCopy && p.penMode <= notPatBic ? p.penMode - 8 : p.penMode;
        for (int x = x0; x < x1; x++)
            s.setColor(x, y, transferPixel(mode, p.penTile.at(x, y), s.getColor(x, y), p.backColor, op, p.hiliteColor));
        return;
    }
    uint8_t row = p.penPattern.rows[y & 7];
    if (s.getDepth() == 32) {
        uint32_t *px = reinterpret_cast<uint32_t *>(s.getData() + size_t(y) * s.getRowBytes());
        bool solid = row == 0xFF || row == 0x00;
        if (solid && (p.penMode == patCopy || p.penMode == notPatCopy)) {
            bool bit = (row == 0xFF) == (p.penMode == patCopy);
            fillPixels(px + x0, size_t(x1 - x0), bit ? p.foreColor : p.backColor);
            return;
        }
        if (p.penMode >= blend) {
            // The arithmetic modes take the pattern's colours as the
            // source row, a stretch at a time.
            uint32_t source[256];
            for (int x = x0; x < x1; x += 256) {
                int n = std::min(256, x1 - x);
                for (int i = 0; i < n; i++)
                    source[i] = (row >> (7 - ((x + i) & 7))) & 1 ? p.foreColor : p.backColor;
                const uint16_t op[3] = {p.opRed, p.opGreen, p.opBlue};
                transferRow(p.penMode, source, px + x, size_t(n), p.backColor, op, p.hiliteColor);
            }
            return;
        }
        for (int x = x0; x < x1; x++)
            px[x] = penPixel(p, (row >> (7 - (x & 7))) & 1, px[x] & 0xFFFFFF);
        return;
    }
    for (int x = x0; x < x1; x++)
        s.setColor(x, y, penPixel(p, (row >> (7 - (x & 7))) & 1, s.getColor(x, y)));
}

// The part of row y from x0 to x1 inside the surface and the clip
// rectangle, as [a, b); false when nothing is left.
static bool clipRow(const Surface &s, int y, int &x0, int &x1)
{
    const Rect &c = s.port.clip;
    if (y < 0 || y >= s.getHeight() || y < c.top || y >= c.bottom)
        return false;
    x0 = std::max({x0, 0, c.left});
    x1 = std::min({x1, int(s.getWidth()), c.right});
    return x0 < x1;
}

void paintSpan(Surface &s, int y, int x0, int x1)
{
    if (!clipRow(s, y, x0, x1))
        return;
    if (!s.port.hasClipRegion) {
        penRun(s, y, x0, x1);
        return;
    }
    for (const Rect &r : s.port.clipRegion.getRects()) {
        if (y < r.top || y >= r.bottom)
            continue;
        int a = std::max(x0, r.left), b = std::min(x1, r.right);
        if (a < b)
            penRun(s, y, a, b);
    }
}

void paintBox(Surface &s, const Rect &r)
{
    if (s.port.hasClipRegion) {
        for (int y = std::max(r.top, 0); y < std::min(r.bottom, int(s.getHeight())); y++)
            paintSpan(s, y, r.left, r.right);
        return;
    }
    Rect box = r.intersected(s.bounds()).intersected(s.port.clip);
    for (int y = box.top; y < box.bottom; y++)
        penRun(s, y, box.left, box.right);
}

// Whether the destination pixel lies inside the clip.
static inline bool clipped(const Surface &s, int x, int y)
{
    const Port &p = s.port;
    if (x < p.clip.left || x >= p.clip.right || y < p.clip.top || y >= p.clip.bottom)
        return true;
    return p.hasClipRegion && !p.clipRegion.contains(x, y);
}

static inline uint32_t lerp(uint32_t from, uint32_t to, uint32_t weight)
{
    return perChannel(to, from, [weight](int a, int b, int) {
        return int((uint32_t(a) * weight + uint32_t(b) * (255 - weight) + 127) / 255);
    });
}

// The same size, depth and pixels.
static bool copyPixels(const Surface &from, Surface &to)
{
    if (!to.valid())
        return false;
    memcpy(to.getData(), from.getData(), size_t(from.getRowBytes()) * from.getHeight());
    return true;
}

// An unscaled copy between 32-bit surfaces without a clip region, through
// no mask or a 1-bit one, row by row; the part is inside both surfaces
// and the clip rectangle already. Through a mask each row is transferred
// into a copy of the destination row first, and only the pixels under set
// mask bits are taken from it.
static void copyRows32(const Surface &src, Surface &dst, int sx, int sy, const Rect &box, int mode,
                       const Surface *mask)
{
    const Port &p = dst.port;
    const uint16_t op[3] = {p.opRed, p.opGreen, p.opBlue};
    size_t n = size_t(box.right - box.left);
    std::vector<uint32_t> row(mask != nullptr ? n : 0);
    for (int y = box.top; y < box.bottom; y++) {
        int fy = sy + (y - box.top);
        const uint32_t *from = reinterpret_cast<const uint32_t *>(src.getData() + size_t(fy) * src.getRowBytes()) + sx;
        uint32_t *to = reinterpret_cast<uint32_t *>(dst.getData() + size_t(y) * dst.getRowBytes()) + box.left;
        if (mask == nullptr) {
            transferRow(mode, from, to, n, p.backColor, op, p.hiliteColor);
            continue;
        }
        const uint8_t *bits = mask->getData() + size_t(fy) * mask->getRowBytes();
        std::copy(to, to + n, row.begin());
        transferRow(mode, from, row.data(), n, p.backColor, op, p.hiliteColor);
        for (size_t x = 0; x < n; x++) {
            size_t fx = size_t(sx) + x;
            if ((bits[fx >> 3] >> (7 - (fx & 7))) & 1)
                to[x] = row[x];
        }
    }
}

void copyBits(const Surface &src, Surface &dst, const Rect &sr, const Rect &dr, int mode,
              const Surface *mask)
{
    if (sr.empty() || dr.empty())
        return;
    if (&src == &dst || mask == &dst) {
        // A source or mask that is the destination is read as it was
        // before the copy, however the rectangles overlap.
        Surface before(dst.getWidth(), dst.getHeight(), uint8_t(dst.getDepth()));
        if (!copyPixels(dst, before))
            return;
        copyBits(&src == &dst ? before : src, dst, sr, dr, mode, mask == &dst ? &before : mask);
        return;
    }
    const Port &p = dst.port;
    const uint16_t op[3] = {p.opRed, p.opGreen, p.opBlue};
    int sw = sr.right - sr.left, sh = sr.bottom - sr.top;
    int dw = dr.right - dr.left, dh = dr.bottom - dr.top;
    if (sw == dw && sh == dh && src.getDepth() == 32 && dst.getDepth() == 32 &&
        (mask == nullptr || mask->getDepth() == 1)) {
        // The part that has source (and mask) pixels, inside the
        // destination and its clip.
        int srcRight = src.getWidth(), srcBottom = src.getHeight();
        if (mask != nullptr)
            srcRight = std::min<int>(srcRight, mask->getWidth()), srcBottom = std::min<int>(srcBottom, mask->getHeight());
        Rect box{dr.left + std::max(0, -sr.left), dr.top + std::max(0, -sr.top),
                 dr.left + std::min(sw, srcRight - sr.left), dr.top + std::min(sh, srcBottom - sr.top)};
        box = box.intersected(dst.bounds()).intersected(p.clip);
        auto copyPart = [&](const Rect &part) {
            if (!part.empty())
                copyRows32(src, dst, sr.left + (part.left - dr.left), sr.top + (part.top - dr.top), part, mode, mask);
        };
        if (!p.hasClipRegion) {
            copyPart(box);
            return;
        }
        // The region's rectangles are disjoint: each pixel is copied once.
        for (const Rect &r : p.clipRegion.getRects())
            copyPart(box.intersected(r));
        return;
    }
    bool colourise = src.getDepth() == 1;
    int y0 = std::max(dr.top, 0), y1 = std::min(dr.bottom, int(dst.getHeight()));
    int x0 = std::max(dr.left, 0), x1 = std::min(dr.right, int(dst.getWidth()));
    for (int y = y0; y < y1; y++) {
        int sy = sr.top + int(int64_t(y - dr.top) * sh / dh);
        for (int x = x0; x < x1; x++) {
            if (clipped(dst, x, y))
                continue;
            int sx = sr.left + int(int64_t(x - dr.left) * sw / dw);
            // Only pixels of the source (and of the mask) are copied.
            if (sx < 0 || sy < 0 || sx >= src.getWidth() || sy >= src.getHeight())
                continue;
            if (mask != nullptr && (sx >= mask->getWidth() || sy >= mask->getHeight()))
                continue;
            uint32_t weight = 255;
            if (mask != nullptr) {
                uint32_t m = mask->getPixel(sx, sy);
                weight = mask->getDepth() == 1 ? (m ? 255 : 0) : (m & 0xFF);
                if (weight == 0)
                    continue;
            }
            uint32_t s;
            if (colourise)
                s = src.getPixel(sx, sy) ? p.foreColor : p.backColor;
            else
                s = src.getColor(sx, sy);
            uint32_t d = dst.getColor(x, y);
            uint32_t out = transferPixel(mode, s, d, p.backColor, op, p.hiliteColor);
            if (weight != 255)
                out = lerp(d, out, weight);
            dst.setColor(x, y, out);
        }
    }
}

void drawCoverage(Surface &s, int x, int y, const uint8_t *coverage, int width, int height, int stride)
{
    uint32_t fore = s.port.foreColor;
    const Rect &c = s.port.clip;
    // The part of the map inside the surface and the clip rectangle.
    int i0 = std::max({0, -x, c.left - x}), i1 = std::min({width, int(s.getWidth()) - x, c.right - x});
    int j0 = std::max({0, -y, c.top - y}), j1 = std::min({height, int(s.getHeight()) - y, c.bottom - y});
    bool deep = s.getDepth() == 32;
    for (int j = j0; j < j1; j++) {
        int py = y + j;
        const uint8_t *row = coverage + size_t(j) * size_t(stride);
        uint32_t *px = deep ? reinterpret_cast<uint32_t *>(s.getData() + size_t(py) * s.getRowBytes()) : nullptr;
        for (int i = i0; i < i1; i++) {
            uint32_t a = row[i];
            int x1 = x + i;
            if (a == 0 || (s.port.hasClipRegion && !s.port.clipRegion.contains(x1, py)))
                continue;
            if (!deep) {
                if (a >= 128)
                    s.setColor(x1, py, fore);
            } else {
                px[x1] = a == 255 ? fore : lerp(px[x1] & 0xFFFFFF, fore, a);
            }
        }
    }
}

} // namespace platform

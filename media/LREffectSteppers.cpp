#include "media/LREffectSteppers.h"

#include <algorithm>
#include <cstring>

#include "media/LRVisualEffect.h"
#include "platform/Raster.h"

namespace {

constexpr int kSquare = 64;   // checkerboard squares
constexpr int kSlat = 64;     // venetian blind slats
constexpr int kZoomStep = 16; // zoom rectangles grow in steps of 16
constexpr int kZoomOutlines = 5;
constexpr uint8_t kDissolveOrder[16] = {13, 2, 10, 7, 14, 8, 11, 3, 0, 5, 12, 9, 1, 6, 4, 15};

// The progress value v x t / d without overflow.
int32_t scaled(int32_t v, uint32_t t, uint32_t d)
{
    return d == 0 ? v : int32_t(int64_t(v) * t / d);
}

// Copies the w x h block at (sx, sy) of one surface to (dx, dy) of
// another, or of the same one (overlaps are handled), clipped to both
// and to the clip rectangle.
void blit(const platform::Surface &from, int sx, int sy, platform::Surface &to, int dx, int dy, int w, int h,
          const LRRect &clip)
{
    // Clip the destination, moving the source with it.
    int left = std::max({dx, int(clip.x), 0});
    int top = std::max({dy, int(clip.y), 0});
    int right = std::min({dx + w, clip.x + int(clip.width), int(to.getWidth())});
    int bottom = std::min({dy + h, clip.y + int(clip.height), int(to.getHeight())});
    sx += left - dx;
    sy += top - dy;
    dx = left;
    dy = top;
    w = right - left;
    h = bottom - top;
    if (sx < 0) { dx -= sx; w += sx; sx = 0; }
    if (sy < 0) { dy -= sy; h += sy; sy = 0; }
    w = std::min(w, int(from.getWidth()) - sx);
    h = std::min(h, int(from.getHeight()) - sy);
    if (w <= 0 || h <= 0)
        return;
    bool fast = from.getDepth() == 32 && to.getDepth() == 32;
    // Rows run bottom to top when the block moves down within a surface.
    bool upward = &from == &to && dy > sy;
    for (int k = 0; k < h; k++) {
        int i = upward ? h - 1 - k : k;
        if (fast) {
            const uint8_t *src = from.getData() + size_t(sy + i) * from.getRowBytes() + size_t(sx) * 4;
            uint8_t *dst = to.getData() + size_t(dy + i) * to.getRowBytes() + size_t(dx) * 4;
            std::memmove(dst, src, size_t(w) * 4);
        } else {
            for (int j = 0; j < w; j++)
                to.setColor(dx + j, dy + i, from.getColor(sx + j, sy + i));
        }
    }
}

// New rows [top, bottom) or columns [left, right) of the area, in place.
void newRows(LREffectFrame &f, int top, int bottom)
{
    const LRRect &r = f.area;
    blit(*f.picture, r.x, top, *f.screen, r.x, top, r.width, bottom - top, r);
}
void newColumns(LREffectFrame &f, int left, int right)
{
    const LRRect &r = f.area;
    blit(*f.picture, left, r.y, *f.screen, left, r.y, right - left, r.height, r);
}
void newBlock(LREffectFrame &f, int x, int y, int w, int h)
{
    blit(*f.picture, x, y, *f.screen, x, y, w, h, f.area);
}

// How an effect that moves one way runs: along the rows (down, up) or
// the columns (right, left), and whether from the end of the area back
// to its start (up, left) rather than from its start on. The steppers
// that move are written for down and right; a backward motion mirrors
// their bands.
struct Motion {
    uint16_t direction;
    bool vertical;
    bool backward;
};
constexpr Motion kMotions[] = {
    {EW_DOWN, true, false},
    {EW_UP, true, true},
    {EW_RIGHT, false, false},
    {EW_LEFT, false, true},
};

// The motion of a direction; any other direction moves as the effect's
// own default does.
const Motion &motionOf(uint16_t direction, uint16_t otherwise)
{
    for (const Motion &m : kMotions)
        if (m.direction == direction)
            return m;
    return motionOf(otherwise, EW_DOWN);
}

int axisLength(const LREffectFrame &f, const Motion &m)
{
    return m.vertical ? f.area.height : f.area.width;
}

// Copies the band of `length` rows or columns at `from` along the
// motion's axis (from the area's start, or its end for a backward
// motion) of a surface to `to` on the screen, across the whole area.
void moveBand(LREffectFrame &f, const Motion &m, const platform::Surface &source, int from, int to, int length)
{
    const LRRect &r = f.area;
    if (m.backward) {
        from = axisLength(f, m) - from - length;
        to = axisLength(f, m) - to - length;
    }
    platform::Surface &scr = *f.screen;
    if (m.vertical) {
        blit(source, r.x, r.y + from, scr, r.x, r.y + to, r.width, length, r);
    } else if (&source == &scr && to > from) {
        for (int c = length - 1; c >= 0; c--) // columns move right, the last first
            blit(scr, r.x + from + c, r.y, scr, r.x + to + c, r.y, 1, r.height, r);
    } else {
        blit(source, r.x + from, r.y, scr, r.x + to, r.y, length, r.height, r);
    }
}

// Starts or continues: the previous progress (0 at the start), and
// whether anything changed.
bool advance(LREffectProgress &p, uint32_t t, int32_t now, int32_t &previous)
{
    if (t == 0)
        p.previous = 0;
    previous = p.previous;
    p.previous = now;
    return now != previous;
}

// The progress along the effect's axis, advanced: false when nothing
// changed since the last step.
bool advanceAlongAxis(const LREffectFrame &f, const Motion &m, LREffectProgress &p, uint32_t t, uint32_t d,
                      int32_t &previous, int32_t &now)
{
    now = scaled(axisLength(f, m), t, d);
    return advance(p, t, now, previous);
}

// A working copy of the area of a surface (same coordinates).
void makeWork(LREffectProgress &p, const platform::Surface &like, const platform::Surface *from,
              const LRRect &area)
{
    p.work = std::make_unique<platform::Surface>(like.getWidth(), like.getHeight(), 32);
    if (from != nullptr)
        blit(*from, area.x, area.y, *p.work, area.x, area.y, area.width, area.height, area);
}

// The source scaled to n rows at the top, bottom or centre of the area;
// the rows it leaves are taken from fill.
void putScaledRows(LREffectFrame &f, const platform::Surface &source, int n, const platform::Surface &fill)
{
    const LRRect &r = f.area;
    int h = r.height;
    n = std::clamp(n, 0, h);
    int top = f.direction == EW_BOTTOM ? h - n : f.direction == EW_CENTER ? (h - n) / 2 : 0;
    for (int i = 0; i < h; i++) {
        bool inside = i >= top && i < top + n;
        const platform::Surface &from = inside ? source : fill;
        int row = inside ? r.y + int(int64_t(h) * (i - top) / n) : r.y + i;
        blit(from, r.x, row, *f.screen, r.x, r.y + i, r.width, 1, r);
    }
}

void drawDashedOutline(platform::Surface &s, const LRRect &o, const LRRect &clip)
{
    auto dot = [&](int x, int y, int k) {
        if ((k / 4) % 2 == 0 && x >= clip.x && y >= clip.y && x < clip.x + int(clip.width) &&
            y < clip.y + int(clip.height))
            s.setColor(x, y, 0x000000);
    };
    int right = o.x + int(o.width) - 1, bottom = o.y + int(o.height) - 1;
    for (int x = o.x; x <= right; x++) {
        dot(x, o.y, x - o.x);
        dot(x, bottom, x - o.x);
    }
    for (int y = o.y; y <= bottom; y++) {
        dot(o.x, y, y - o.y);
        dot(right, y, y - o.y);
    }
}

void restoreOutline(platform::Surface &s, const platform::Surface &saved, const LRRect &o, const LRRect &clip)
{
    blit(saved, o.x, o.y, s, o.x, o.y, o.width, 1, clip);
    blit(saved, o.x, o.y + o.height - 1, s, o.x, o.y + o.height - 1, o.width, 1, clip);
    blit(saved, o.x, o.y, s, o.x, o.y, 1, o.height, clip);
    blit(saved, o.x + o.width - 1, o.y, s, o.x + o.width - 1, o.y, 1, o.height, clip);
}

} // namespace

LREffectProgress::~LREffectProgress() = default;

void copySurfaceRect(const platform::Surface &from, platform::Surface &to, const LRRect &area)
{
    blit(from, area.x, area.y, to, area.x, area.y, area.width, area.height, area);
}

bool stepBarnDoor(LREffectFrame &f, LREffectProgress &p, uint32_t t, uint32_t d)
{
    const LRRect &r = f.area;
    int32_t prev, s = scaled(r.width / 2, t, d);
    if (!advance(p, t, s, prev))
        return false;
    int x = r.x, w = r.width;
    if (f.direction == EW_CLOSE) {
        newColumns(f, x + prev, x + s);
        newColumns(f, x + w - s, x + w - prev);
    } else {
        newColumns(f, x + w / 2 - s, x + w / 2 - prev);
        newColumns(f, x + w / 2 + prev, x + w / 2 + s);
    }
    return true;
}

bool stepCheckerboard(LREffectFrame &f, LREffectProgress &p, uint32_t t, uint32_t d)
{
    const LRRect &r = f.area;
    int32_t prev, s = scaled(2 * kSquare, t, d);
    if (!advance(p, t, s, prev))
        return false;
    // Row i of every band of 64 rows: the squares of one colour in the
    // first 64 steps, the others in the next 64.
    for (int i = prev; i < s; i++)
        for (int band = 0, row = r.y - kSquare + i; row < r.y + int(r.height); band++, row += kSquare)
            for (int x = r.x + (band % 2) * kSquare; x < r.x + int(r.width); x += 2 * kSquare)
                newBlock(f, x, row, kSquare, 1);
    return true;
}

bool stepDissolve(LREffectFrame &f, LREffectProgress &p, uint32_t t, uint32_t d)
{
    const LRRect &r = f.area;
    if (t == 0 || p.work == nullptr)
        makeWork(p, *f.screen, f.old != nullptr ? f.old : f.screen, r);
    int32_t prev, s = scaled(16, t, d);
    if (!advance(p, t, s, prev))
        return false;
    for (int k = prev; k < s; k++)
        for (int i = 0; i < int(r.height); i++) {
            int c = kDissolveOrder[(kDissolveOrder[k] + i) % 16];
            for (int x = r.x + c; x < r.x + int(r.width); x += 16)
                p.work->setColor(x, r.y + i, f.picture->getColor(x, r.y + i));
        }
    copySurfaceRect(*p.work, *f.screen, r);
    if (t >= d)
        p.work.reset();
    return true;
}

bool stepIris(LREffectFrame &f, LREffectProgress &p, uint32_t t, uint32_t d)
{
    const LRRect &r = f.area;
    bool open = f.direction == EW_OPEN;
    int32_t w = scaled(r.width, t, d), h = scaled(r.height, t, d);
    if (!open) {
        w = r.width - w;
        h = r.height - h;
    }
    int32_t prev;
    if (!advance(p, t, w * 65536 + h, prev))
        return false;
    int x = r.x + (r.width - w) / 2, y = r.y + (r.height - h) / 2;
    if (open) {
        newBlock(f, x, y, w, h);
    } else {
        // Everything outside the shrinking rectangle.
        newRows(f, r.y, y);
        newRows(f, y + h, r.y + r.height);
        newBlock(f, r.x, y, x - r.x, h);
        newBlock(f, x + w, y, r.x + r.width - (x + w), h);
    }
    return true;
}

bool stepPush(LREffectFrame &f, LREffectProgress &p, uint32_t t, uint32_t d)
{
    const Motion &m = motionOf(f.direction, EW_DOWN);
    int32_t prev, s;
    if (!advanceAlongAxis(f, m, p, t, d, prev, s))
        return false;
    int n = s - prev, length = axisLength(f, m);
    moveBand(f, m, *f.screen, 0, n, length - n);
    moveBand(f, m, *f.picture, length - s, 0, n);
    return true;
}

bool stepReveal(LREffectFrame &f, LREffectProgress &p, uint32_t t, uint32_t d)
{
    const Motion &m = motionOf(f.direction, EW_DOWN);
    int32_t prev, s;
    if (!advanceAlongAxis(f, m, p, t, d, prev, s))
        return false;
    moveBand(f, m, *f.screen, prev, s, axisLength(f, m) - s);
    moveBand(f, m, *f.picture, prev, prev, s - prev);
    return true;
}

bool stepScroll(LREffectFrame &f, LREffectProgress &p, uint32_t t, uint32_t d)
{
    const Motion &m = motionOf(f.direction, EW_DOWN);
    int32_t prev, s;
    if (!advanceAlongAxis(f, m, p, t, d, prev, s))
        return false;
    moveBand(f, m, *f.picture, axisLength(f, m) - s, 0, s);
    return true;
}

bool stepShrink(LREffectFrame &f, LREffectProgress &p, uint32_t t, uint32_t d)
{
    const LRRect &r = f.area;
    if (t == 0 || p.work == nullptr)
        makeWork(p, *f.screen, f.old != nullptr ? f.old : f.screen, r);
    int32_t prev, n = r.height - scaled(r.height, t, d);
    if (!advance(p, t, n, prev) && t != 0)
        return false;
    putScaledRows(f, *p.work, n, *f.picture);
    if (t >= d)
        p.work.reset();
    return true;
}

bool stepStretch(LREffectFrame &f, LREffectProgress &p, uint32_t t, uint32_t d)
{
    const LRRect &r = f.area;
    if (t == 0 || p.work == nullptr)
        makeWork(p, *f.screen, f.screen, r); // what is shown under the growing picture
    int32_t prev, n = scaled(r.height, t, d);
    if (!advance(p, t, n, prev))
        return false;
    putScaledRows(f, *f.picture, n, *p.work);
    if (t >= d)
        p.work.reset();
    return true;
}

bool stepVenetianBlinds(LREffectFrame &f, LREffectProgress &p, uint32_t t, uint32_t d)
{
    const LRRect &r = f.area;
    int32_t prev, s = scaled(kSlat, t, d);
    if (!advance(p, t, s, prev))
        return false;
    for (int top = prev; top <= int(r.height) - (s - prev); top += kSlat)
        newRows(f, r.y + top, r.y + top + (s - prev));
    return true;
}

bool stepWipe(LREffectFrame &f, LREffectProgress &p, uint32_t t, uint32_t d)
{
    const Motion &m = motionOf(f.direction, EW_UP);
    int32_t prev, s;
    if (!advanceAlongAxis(f, m, p, t, d, prev, s))
        return false;
    moveBand(f, m, *f.picture, prev, prev, s - prev);
    return true;
}

bool stepZoom(LREffectFrame &f, LREffectProgress &p, uint32_t t, uint32_t d)
{
    const LRRect &r = f.area;
    LRRect inset{int16_t(r.x + kZoomStep / 2), int16_t(r.y + kZoomStep / 2),
                 uint16_t(std::max(0, int(r.width) - kZoomStep)), uint16_t(std::max(0, int(r.height) - kZoomStep))};
    int W = inset.width, H = inset.height;
    if (t == 0 || p.work == nullptr) {
        makeWork(p, *f.screen, f.screen, r);
        p.outlines.clear();
        p.previous = 0;
    }
    if (t >= d) {
        p.work.reset();
        p.outlines.clear();
        copySurfaceRect(*f.picture, *f.screen, r);
        return true;
    }
    bool open = f.direction == EW_OPEN || f.direction == EW_OUT;
    int w = open ? kZoomStep + scaled(W, t, d) : kZoomStep + W - scaled(W, t, d);
    int h = open ? kZoomStep + scaled(H, t, d) : kZoomStep + H - scaled(H, t, d);
    w -= w % kZoomStep;
    h -= h % kZoomStep;
    int last = p.previous;
    p.previous = w * 65536 + h;
    if (t != 0 && (last >> 16 == w || (last & 0xFFFF) == h))
        return false;
    int mx = std::clamp(f.mouseX - int(inset.x), 0, W), my = std::clamp(f.mouseY - int(inset.y), 0, H);
    LRRect o{int16_t(inset.x + mx - (W > 0 ? mx * w / W : 0)), int16_t(inset.y + my - (H > 0 ? my * h / H : 0)),
             uint16_t(w), uint16_t(h)};
    if (p.outlines.size() == kZoomOutlines) {
        restoreOutline(*f.screen, *p.work, p.outlines.front(), r);
        p.outlines.erase(p.outlines.begin());
    }
    drawDashedOutline(*f.screen, o, r);
    p.outlines.push_back(o);
    return true;
}

LREffectStepper stepperFor(uint16_t kind)
{
    switch (kind) {
    case EW_BARN: return stepBarnDoor;
    case EW_CHECKERBOARD: return stepCheckerboard;
    case EW_DISSOLVE: return stepDissolve;
    case EW_IRIS: return stepIris;
    case EW_PUSH: return stepPush;
    case EW_REVEAL: return stepReveal;
    case EW_SCROLL: return stepScroll;
    case EW_SHRINK: return stepShrink;
    case EW_STRETCH: return stepStretch;
    case EW_VENETIAN: return stepVenetianBlinds;
    case EW_WIPE: return stepWipe;
    case EW_ZOOM: return stepZoom;
    default: return nullptr;
    }
}

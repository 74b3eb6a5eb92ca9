// libFuzzer entry point: drives the rasteriser through the screen display
// with the shapes, pens, fill styles, clips, inks and copies decoded from
// the input, over small surfaces of 1, 8 and 32 bits. Every drawing must
// leave the pixels outside the target's clip as they were, and a copy
// inside one surface must come out as a copy from an unchanged source.
// Built only with -DLR_FUZZ=ON and clang.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "display/mac/LRMacDisplay.h"
#include "platform/Raster.h"
#include "platform/RasterDraw.h"

namespace {

// Turns the fuzz bytes into drawing arguments, read strictly front to back. It only points at the
// caller's buffer, so it must not outlive it.
class Input {
public:
    Input(const uint8_t *d, size_t n) : data(d), size(n) {}
    bool more() const { return at < size; }
    // Past the end this gives 0 for ever, so an operation cut short still gets all its arguments
    // and callers need no length checks.
    uint8_t byte() { return at < size ? data[at++] : 0; }
    // High byte first: 0x01 0x2C gives 300. The first byte is read in its own statement because
    // the operands of | have no fixed order, and an input must replay the same way under any
    // compiler.
    uint16_t word()
    {
        uint16_t hi = byte();
        return uint16_t(hi << 8 | byte());
    }
    // Mostly a small coordinate about the surfaces; 0x80 brings a full
    // 16-bit one.
    int16_t coord()
    {
        uint8_t b = byte();
        // One byte covers -127 to 127 (0xFF is -1); -128 itself can only come through the two-byte
        // form.
        return b == 0x80 ? int16_t(word()) : int16_t(int8_t(b));
    }
    // Usually 0 to 39, which includes empty shapes and sizes beyond the largest surface side of
    // 24. 0xFF takes the next two bytes instead, up to 65535.
    uint16_t extent()
    {
        uint8_t b = byte();
        return b == 0xFF ? word() : b % 40;
    }
    LRRect rect()
    {
        LRRect r;
        r.x = coord();
        r.y = coord();
        r.width = extent();
        r.height = extent();
        return r;
    }

private:
    const uint8_t *data;
    size_t size;
    size_t at = 0;
};

constexpr int kSurfaces = 3;
constexpr int kRegions = 2;
// Bounds the work of one input, however long it is.
constexpr int kMostOps = 48;
constexpr uint8_t kDepths[3] = {1, 8, 32};

// Row by row from the top left, the order in which checkClip counts its index; the two must stay
// in step.
std::vector<uint32_t> pixelsOf(const platform::Surface &s)
{
    std::vector<uint32_t> out;
    out.reserve(size_t(s.getWidth()) * s.getHeight());
    for (int y = 0; y < s.getHeight(); y++)
        for (int x = 0; x < s.getWidth(); x++)
            out.push_back(s.getPixel(x, y));
    return out;
}

// The right and bottom edges are outside: a clip from 2 to 5 holds x = 2, 3 and 4. A clip region,
// when set, narrows the rectangle further.
bool insideClip(const platform::Port &p, int x, int y)
{
    if (x < p.clip.left || x >= p.clip.right || y < p.clip.top || y >= p.clip.bottom)
        return false;
    return !p.hasClipRegion || p.clipRegion.contains(x, y);
}

// A pixel outside the port's clip that changed.
void checkClip(const platform::Surface &s, const platform::Port &clipOf, const std::vector<uint32_t> &before)
{
    // The snapshot must come from this same surface, taken just before the drawing. Changes inside
    // the clip pass unchecked.
    size_t i = 0;
    for (int y = 0; y < s.getHeight(); y++)
        for (int x = 0; x < s.getWidth(); x++, i++)
            if (s.getPixel(x, y) != before[i] && !insideClip(clipOf, x, y))
                __builtin_trap();
}

// A surface of the same size, depth, pixels and port.
platform::Surface *cloneOf(const platform::Surface &s)
{
    auto *c = new platform::Surface(s.getWidth(), s.getHeight(), s.getDepth());
    for (int y = 0; y < s.getHeight(); y++)
        for (int x = 0; x < s.getWidth(); x++)
            c->setPixel(x, y, s.getPixel(x, y));
    // The port brings the clip and pen state along, so a drawing on the clone is limited as on the
    // original. The caller deletes the clone.
    c->port = s.port;
    return c;
}

LRColor colorFrom(Input &in)
{
    LRColor c;
    // Times 257 spreads a byte over 16 bits: 0x80 becomes 0x8080 and 0xFF becomes 0xFFFF. The
    // pixel value is read separately and need not agree with the three components.
    c.red = uint16_t(in.byte() * 257);
    c.green = uint16_t(in.byte() * 257);
    c.blue = uint16_t(in.byte() * 257);
    c.pixel = in.byte();
    c.flags = 7;
    return c;
}

struct Rig {
    LRMacDisplay display;
    LRDrawable *surfaces[kSurfaces] = {};
    LRRegion regions[kRegions] = {};
    // Index of the surface the display draws to. It must change together with setDrawTarget, or
    // the clip check would watch the wrong surface.
    int target = 0;

    ~Rig()
    {
        // The display lets go of its target before the surfaces are destroyed. After an early
        // return some entries are still unmade, and they go through the same calls.
        display.resetDrawTarget();
        for (LRRegion &r : regions)
            display.destroyRegion(r);
        for (LRDrawable *&d : surfaces)
            display.destroyPixmap(d);
    }
    platform::Surface &targetSurface() { return *surfaces[target]->surface; }
    // May return the current target, so a surface can be drawn onto itself.
    LRDrawable *pick(Input &in) { return surfaces[in.byte() % kSurfaces]; }
};

void drawShape(Rig &rig, uint8_t op, Input &in)
{
    LRMacDisplay &d = rig.display;
    switch (op) {
    case 0: {
        int16_t x1 = in.coord(), y1 = in.coord(), x2 = in.coord(), y2 = in.coord();
        d.drawLine(x1, y1, x2, y2);
        break;
    }
    case 1: {
        LRPoint pts[12];
        // At most 11 points, within the array of 12; none or one is also passed on.
        uint16_t n = uint16_t(in.byte() % 12);
        for (uint16_t i = 0; i < n; i++)
            pts[i] = LRPoint{in.coord(), in.coord()};
        if (in.byte() & 1)
            d.drawLines(pts, n);
        else
            d.fillPolygon(pts, n);
        break;
    }
    case 2: {
        LRRect segments[4];
        uint16_t n = uint16_t(in.byte() % 4);
        // The last two fields come from signed coordinates, so -5 is stored as 65531.
        for (uint16_t i = 0; i < n; i++)
            segments[i] = LRRect{in.coord(), in.coord(), uint16_t(in.coord()), uint16_t(in.coord())};
        d.drawSegments(segments, n);
        break;
    }
    case 3: d.drawRect(in.rect()); break;
    case 4: d.fillRect(in.rect()); break;
    case 5: {
        LRRect r = in.rect();
        uint16_t radius = in.extent();
        if (in.byte() & 1)
            d.drawRoundRect(r, radius);
        else
            d.fillRoundRect(r, radius);
        break;
    }
    case 6: {
        LRRect r = in.rect();
        int16_t start = int16_t(in.word()), arc = int16_t(in.word());
        if (in.byte() & 1)
            d.drawArc(r, start, arc);
        else
            d.fillArc(r, start, arc);
        break;
    }
    case 7: {
        LRDrawable *image = rig.pick(in);
        // One value more than there are surfaces: 3 means no mask.
        uint8_t m = in.byte() % (kSurfaces + 1);
        LRDrawable *mask = m < kSurfaces ? rig.surfaces[m] : nullptr;
        int16_t sx = in.coord(), sy = in.coord();
        uint16_t w = in.extent(), h = in.extent();
        int16_t dx = in.coord(), dy = in.coord();
        // The remainder also reaches INK_COUNT and INK_COUNT + 1, two values past the counted
        // inks.
        d.drawImage(mask, image, sx, sy, w, h, dx, dy, nullptr, uint8_t(in.byte() % (INK_COUNT + 2)));
        break;
    }
    case 8: {
        // The pen straight on the surface: erasing and coverage.
        platform::Surface &s = rig.targetSurface();
        LRRect r = in.rect();
        if (in.byte() & 1) {
            platform::eraseRect(s, platform::Rect{r.x, r.y, r.x + int(r.width), r.y + int(r.height)});
            break;
        }
        uint8_t coverage[64];
        // Sides of 0 to 8 keep the drawing within the 64 coverage bytes, at 8 to a row.
        int w = in.byte() % 9, h = in.byte() % 9;
        for (uint8_t &c : coverage)
            c = in.byte();
        platform::drawCoverage(s, r.x, r.y, coverage, w, h, 8);
        break;
    }
    default: break;
    }
}

// A copy between two surfaces, or inside one, through a transfer mode.
void copy(Rig &rig, Input &in)
{
    LRDrawable *from = rig.pick(in), *to = rig.pick(in);
    int16_t sx = in.coord(), sy = in.coord();
    uint16_t w = in.extent(), h = in.extent();
    int16_t dx = in.coord(), dy = in.coord();
    int mode = in.byte() % 40;
    platform::Surface *expected = nullptr;
    // When source and destination are one surface, the expected result is worked out first on two
    // clones, so that no pixel is read after being overwritten. Both clones must be made before
    // the real copy changes the surface.
    if (from == to) {
        platform::Surface *source = cloneOf(*from->surface);
        expected = cloneOf(*to->surface);
        // The edges are added as int, so 32767 + 65535 gives 98302 rather than wrapping at 16
        // bits.
        platform::copyBits(*source, *expected, platform::Rect{sx, sy, sx + int(w), sy + int(h)},
                           platform::Rect{dx, dy, dx + int(w), dy + int(h)}, mode);
        delete source;
    }
    std::vector<uint32_t> before = pixelsOf(*to->surface);
    rig.display.copyBits(from, to, sx, sy, w, h, dx, dy, mode);
    // The clip that counts is the destination's own, which need not be the current draw target.
    checkClip(*to->surface, to->surface->port, before);
    if (expected != nullptr && pixelsOf(*expected) != pixelsOf(*to->surface))
        __builtin_trap();
    delete expected;
}

// Changes made here last into the operations that follow, so one input can combine clip, ink, fill
// and pen before it draws.
void setState(Rig &rig, uint8_t op, Input &in)
{
    LRMacDisplay &d = rig.display;
    switch (op) {
    case 0:
        rig.target = in.byte() % kSurfaces;
        d.setDrawTarget(rig.surfaces[rig.target], 0);
        break;
    case 1: d.setClip(in.rect()); break;
    case 2: d.clearClip(); break;
    case 3: d.setForeground(colorFrom(in)); break;
    case 4: d.setBackground(colorFrom(in)); break;
    case 5: d.setInk(uint8_t(in.byte() % (INK_COUNT + 2))); break;
    case 6: {
        int style = in.byte() % 6;
        // As with the mask in drawShape, 3 means no pattern, whatever the style; the pattern may
        // also be the target itself.
        uint8_t p = in.byte() % (kSurfaces + 1);
        LRDrawable *pattern = p < kSurfaces ? rig.surfaces[p] : nullptr;
        int16_t x = in.coord(), y = in.coord();
        d.setFillStyle(style, pattern, x, y);
        break;
    }
    case 7: d.setLineAttributes(uint16_t(in.byte() % 12), in.byte() % 5, 0, 0); break;
    case 8: {
        LRRegion r = rig.regions[in.byte() % kRegions];
        // The region is passed as both operand and result, which tries the in-place case.
        d.unionRectWithRegion(in.rect(), r, r);
        break;
    }
    case 9: {
        // Both picks may name the same region, so a region can be subtracted from itself.
        LRRegion a = rig.regions[in.byte() % kRegions], b = rig.regions[in.byte() % kRegions];
        d.subtractRegion(a, b, a);
        break;
    }
    case 10: {
        LRRegion r = rig.regions[in.byte() % kRegions];
        if (in.byte() & 1)
            d.setClipRegion(r);
        else
            d.setClipRegionAt(r, in.coord(), in.coord());
        break;
    }
    case 11: {
        // A pen pattern and mode of the rasteriser's own.
        platform::Port &p = rig.targetSurface().port;
        for (uint8_t &row : p.penPattern.rows)
            row = in.byte();
        p.penMode = in.byte() % 40;
        break;
    }
    default: break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in(data, size);
    Rig rig;
    // The colour model is chosen before any pixmap is created.
    if (in.byte() & 1)
        rig.display.setupColorModel(8);
    for (LRDrawable *&s : rig.surfaces) {
        uint16_t w = uint16_t(1 + in.byte() % 24), h = uint16_t(1 + in.byte() % 24);
        s = rig.display.createPixmap(w, h, kDepths[in.byte() % 3]);
        if (s == nullptr)
            return 0;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                s->surface->setColor(x, y, (x * 37 + y * 91) * 0x010305 & 0xFFFFFF);
    }
    for (LRRegion &r : rig.regions)
        r = rig.display.createRegion();
    // Matches the initial target of 0 in Rig, since the first operation may already draw.
    rig.display.setDrawTarget(rig.surfaces[0], 0);
    for (int n = 0; n < kMostOps && in.more(); n++) {
        uint8_t op = in.byte();
        // About half the byte values change state, 112 draw a shape and 16 copy. For example 0x85
        // is 133, and 133 % 9 = 7 draws an image.
        if (op < 0x80) {
            setState(rig, op % 12, in);
        } else if (op < 0xF0) {
            // A fresh snapshot for each shape ties a failure to that one drawing.
            std::vector<uint32_t> before = pixelsOf(rig.targetSurface());
            drawShape(rig, op % 9, in);
            checkClip(rig.targetSurface(), rig.targetSurface().port, before);
        } else {
            copy(rig, in);
        }
    }
    return 0;
}

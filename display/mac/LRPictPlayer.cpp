#include "display/mac/LRPictPlayer.h"

#include <algorithm>
#include <vector>

#include "display/LRFont.h"
#include "display/mac/LRPictTables.h"
#include "platform/Fonts.h"
#include "platform/RasterDraw.h"

namespace {

using platform::Rect;
using platform::Region;
using platform::Surface;

// The opcodes played; the others are skipped by their lengths.
enum : uint16_t {
    OP_NOP = 0x0000, OP_CLIP = 0x0001, OP_BK_PAT = 0x0002, OP_TX_FONT = 0x0003, OP_TX_FACE = 0x0004,
    OP_TX_MODE = 0x0005, OP_SP_EXTRA = 0x0006, OP_PN_SIZE = 0x0007, OP_PN_MODE = 0x0008, OP_PN_PAT = 0x0009,
    OP_FILL_PAT = 0x000A, OP_OV_SIZE = 0x000B, OP_ORIGIN = 0x000C, OP_TX_SIZE = 0x000D, OP_FG_COLOR = 0x000E,
    OP_BK_COLOR = 0x000F, OP_TX_RATIO = 0x0010, OP_VERSION = 0x0011, OP_BK_PIX_PAT = 0x0012,
    OP_PN_PIX_PAT = 0x0013, OP_FILL_PIX_PAT = 0x0014, OP_PN_LOC_H_FRAC = 0x0015, OP_CH_EXTRA = 0x0016,
    OP_RGB_FG = 0x001A, OP_RGB_BK = 0x001B, OP_HILITE_MODE = 0x001C, OP_HILITE_COLOR = 0x001D,
    OP_DEF_HILITE = 0x001E, OP_OP_COLOR = 0x001F, OP_LINE = 0x0020, OP_LINE_FROM = 0x0021,
    OP_SHORT_LINE = 0x0022, OP_SHORT_LINE_FROM = 0x0023, OP_LONG_TEXT = 0x0028, OP_DH_TEXT = 0x0029,
    OP_DV_TEXT = 0x002A, OP_DHDV_TEXT = 0x002B, OP_FONT_NAME = 0x002C, OP_RECTS = 0x0030,
    OP_RRECTS = 0x0040, OP_OVALS = 0x0050, OP_ARCS = 0x0060, OP_POLYS = 0x0070, OP_REGIONS = 0x0080,
    OP_BITS_RECT = 0x0090, OP_BITS_RGN = 0x0091, OP_PACK_BITS_RECT = 0x0098, OP_PACK_BITS_RGN = 0x0099,
    OP_DIRECT_BITS_RECT = 0x009A, OP_DIRECT_BITS_RGN = 0x009B, OP_SHORT_COMMENT = 0x00A0,
    OP_LONG_COMMENT = 0x00A1, OP_END = 0x00FF, OP_HEADER = 0x0C00,
};

// The verbs of the shape opcodes, in the low three bits.
enum Verb { V_FRAME = 0, V_PAINT = 1, V_ERASE = 2, V_INVERT = 3, V_FILL = 4 };

constexpr platform::Pattern kBlack{};
constexpr platform::Pattern kWhite{{0, 0, 0, 0, 0, 0, 0, 0}};
// The largest pixel map a picture may hold.
constexpr size_t kMaxPixels = size_t(1) << 26;
// The largest text size drawn, in pixels.
constexpr int kMaxTextSize = 256;
// The largest side of a colour pattern kept in colour; a larger one draws
// as its one-bit pattern.
constexpr int kMaxPatternSide = 1024;
// The face bits a font is made with: bold, italic, condensed, extended.
constexpr int kFaceBits = platform::FACE_BOLD | platform::FACE_ITALIC | platform::FACE_CONDENSED |
                          platform::FACE_EXTENDED;
// The most font names a picture may give its font numbers.
constexpr size_t kMaxFontNames = 256;
// The operation colour a picture starts with: what the engine's inks set,
// so that blend mixes half and half.
constexpr uint16_t kOpComponent = 0x7FFF;
// The highlight colour a picture starts with and DefHilite goes back to.
constexpr uint32_t kDefaultHilite = 0x000080;

// The kinds of a colour pattern.
enum PatternType : uint16_t { PAT_OLD = 0, PAT_PIXELS = 1, PAT_RGB = 2 };

// A pattern: its one-bit form and, for a colour pattern, its pixels (a
// tile whose top left lies at the destination's) with a serial number of
// its own (0 without pixels), so that a tile already on the pen is not
// copied there again for each shape.
struct Fill {
    platform::Pattern bits;
    platform::Tile tile;
    uint32_t serial = 0;
};

// The one-bit pattern moved so that its first row and column lie at (x, y).
platform::Pattern alignedPattern(const platform::Pattern &p, int x, int y)
{
    platform::Pattern out;
    int dx = x & 7, dy = y & 7;
    for (int row = 0; row < 8; row++) {
        unsigned b = p.rows[(row - dy) & 7];
        out.rows[row] = uint8_t((b >> dx | b << (8 - dx)) & 0xFF);
    }
    return out;
}

// Big-endian reads that stop at the end of the data: past it every read
// answers 0 and the reader is no longer good.
class Reader {
public:
    Reader(const uint8_t *d, size_t n) : data(d), length(n) {}
    bool good() const { return ok; }
    size_t left() const { return ok ? length - at : 0; }
    size_t position() const { return at; }
    bool take(size_t n)
    {
        if (!ok || n > length - at) {
            ok = false;
            return false;
        }
        at += n;
        return true;
    }
    const uint8_t *bytes(size_t n)
    {
        size_t from = at;
        return take(n) ? data + from : nullptr;
    }
    uint8_t u8()
    {
        const uint8_t *b = bytes(1);
        return b != nullptr ? b[0] : 0;
    }
    uint16_t u16()
    {
        const uint8_t *b = bytes(2);
        return b != nullptr ? uint16_t(b[0] << 8 | b[1]) : 0;
    }
    int16_t s16() { return int16_t(u16()); }
    uint32_t u32()
    {
        uint32_t hi = u16();
        return hi << 16 | u16();
    }
    // A QuickDraw rectangle: top, left, bottom, right.
    Rect rect()
    {
        int top = s16(), left = s16(), bottom = s16(), right = s16();
        return Rect{left, top, right, bottom};
    }
    void point(int &x, int &y)
    {
        y = s16();
        x = s16();
    }
    void align()
    {
        if (at & 1)
            take(1);
    }

private:
    const uint8_t *data;
    size_t length;
    size_t at = 0;
    bool ok = true;
};

uint32_t rgb48(Reader &r)
{
    uint32_t red = r.u16() >> 8, green = r.u16() >> 8, blue = r.u16() >> 8;
    return red << 16 | green << 8 | blue;
}

// The eight colours of the old colour opcodes.
uint32_t oldColor(uint32_t code)
{
    switch (code) {
    case 30: return 0xFFFFFF;   // white
    case 33: return 0x000000;   // black
    case 69: return 0xFFFF00;   // yellow
    case 137: return 0xFF00FF;  // magenta
    case 205: return 0xFF0000;  // red
    case 273: return 0x00FFFF;  // cyan
    case 341: return 0x00FF00;  // green
    case 409: return 0x0000FF;  // blue
    default: return 0x000000;
    }
}

class Player {
public:
    Player(Surface &s, Reader &r, const Rect &dest, const Rect &clip) : surface(s), in(r), destination(dest)
    {
        saved = s.port;
        baseClip = s.port.clip.intersected(clip);
        hadRegion = s.port.hasClipRegion;
        baseRegion = s.port.clipRegion;
    }
    ~Player() { surface.port = saved; }

    bool play()
    {
        in.take(2); // the size, of no use past 32 KB
        frame = in.rect();
        if (!in.good() || frame.empty())
            return false;
        resetPort();
        // The version: 0x11 0x01 (one-byte opcodes) or 0x0011 0x02FF.
        uint8_t a = in.u8(), b = in.u8();
        if (a == 0x11 && b == 0x01) {
            version = 1;
        } else if (a == 0x00 && b == 0x11 && in.u16() == 0x02FF) {
            version = 2;
        } else {
            return false;
        }
        while (in.good()) {
            if (version == 2)
                in.align();
            uint16_t op = version == 1 ? in.u8() : in.u16();
            if (!in.good())
                return false;
            if (op == OP_END)
                return true;
            if (!playOp(op))
                return false;
        }
        return false;
    }

private:
    // Picture coordinates to the surface's.
    int mapX(int x) const
    {
        int fw = frame.right - frame.left, dw = destination.right - destination.left;
        return destination.left + int((int64_t(x + originX) - frame.left) * dw / fw);
    }
    int mapY(int y) const
    {
        int fh = frame.bottom - frame.top, dh = destination.bottom - destination.top;
        return destination.top + int((int64_t(y + originY) - frame.top) * dh / fh);
    }
    int mapW(int w) const
    {
        int fw = frame.right - frame.left, dw = destination.right - destination.left;
        return std::max(1, int(int64_t(w) * dw / fw));
    }
    Rect mapRect(const Rect &r) const { return Rect{mapX(r.left), mapY(r.top), mapX(r.right), mapY(r.bottom)}; }

    void resetPort()
    {
        platform::Port &p = surface.port;
        p.foreColor = 0x000000;
        p.backColor = 0xFFFFFF;
        p.penMode = platform::patCopy;
        p.penPattern = kBlack;
        p.penTile = platform::Tile{};
        p.opRed = p.opGreen = p.opBlue = kOpComponent;
        p.hiliteColor = kDefaultHilite;
        penPat = fillPat = Fill{kBlack, {}};
        bkPat = Fill{kWhite, {}};
        penW = penH = 1;
        applyClip(nullptr);
    }

    // The port's clip: the base clip, cut to the picture's clip region.
    void applyClip(const Region *pictureClip)
    {
        platform::Port &p = surface.port;
        p.clip = baseClip;
        p.hasClipRegion = hadRegion;
        p.clipRegion = baseRegion;
        if (pictureClip == nullptr)
            return;
        Region mapped;
        for (const Rect &r : pictureClip->getRects()) {
            Rect m = mapRect(r).intersected(baseClip);
            if (!m.empty() && (!hadRegion || !baseRegion.empty()))
                mapped.unite(m);
        }
        if (hadRegion) {
            // Only the parts inside the port's own region.
            Region outside;
            outside.unite(baseClip);
            outside.subtract(baseRegion);
            mapped.subtract(outside);
        }
        p.clip = mapped.bounds().intersected(baseClip);
        p.clipRegion = mapped;
        p.hasClipRegion = true;
    }

    // Reads a region record (size, bounds, inversion lines) in picture
    // coordinates.
    bool readRegion(Region &region)
    {
        size_t start = in.position();
        uint16_t size = in.u16();
        Rect bounds = in.rect();
        if (!in.good() || size < 10)
            return false;
        region.clear();
        if (size == 10) {
            if (!bounds.empty())
                region.unite(bounds);
            return true;
        }
        size_t end = start + size;
        // Each line lists the x positions where inside and outside swap
        // from the line above; between two lines the spans stay.
        std::vector<int> edges;
        int lineY = bounds.top;
        while (in.good() && in.position() + 2 <= end) {
            int y = in.s16();
            if (y == 0x7FFF)
                break;
            addSpans(region, edges, lineY, y);
            lineY = y;
            for (int guard = 0; in.good() && in.position() + 2 <= end && guard < 65536; guard++) {
                int x = in.s16();
                if (x == 0x7FFF)
                    break;
                auto it = std::find(edges.begin(), edges.end(), x);
                if (it != edges.end())
                    edges.erase(it);
                else
                    edges.insert(std::upper_bound(edges.begin(), edges.end(), x), x);
            }
        }
        addSpans(region, edges, lineY, bounds.bottom);
        if (!in.good() || in.position() > end)
            return false;
        in.take(end - in.position());
        return in.good();
    }

    static void addSpans(Region &region, const std::vector<int> &edges, int top, int bottom)
    {
        if (bottom <= top)
            return;
        for (size_t i = 0; i + 1 < edges.size(); i += 2)
            region.unite(Rect{edges[i], top, edges[i + 1], bottom});
    }

    platform::Pattern readPattern()
    {
        platform::Pattern p;
        const uint8_t *b = in.bytes(8);
        if (b != nullptr)
            std::copy(b, b + 8, p.rows);
        return p;
    }

    // A colour pattern: its type, the one-bit pattern that stands in for
    // it, then an RGB colour (drawn solid) or a pixel map with its colour
    // table and rows. False for a pattern that does not hold together:
    // nothing after it can be found.
    bool readPixPat(Fill &fill)
    {
        uint16_t type = in.u16();
        fill = Fill{readPattern(), {}};
        if (!in.good())
            return false;
        switch (type) {
        case PAT_OLD: return true;
        case PAT_RGB: {
            uint32_t c = rgb48(in);
            if (!in.good())
                return false;
            fill.tile = solidTile(c);
            fill.serial = ++tileSerials;
            return true;
        }
        case PAT_PIXELS: return readPatternPixels(fill);
        default: return false;
        }
    }

    platform::Tile solidTile(uint32_t colour) const
    {
        platform::Tile t;
        t.width = t.height = 1;
        t.originX = destination.left, t.originY = destination.top;
        t.pixels.assign(1, colour);
        return t;
    }

    bool readPatternPixels(Fill &fill)
    {
        PixMapInfo info;
        if (!readPixMap(info, false) || !info.isPixMap || !readColorTable(info))
            return false;
        int w = info.bounds.right - info.bounds.left, h = info.bounds.bottom - info.bounds.top;
        bool keep = w <= kMaxPatternSide && h <= kMaxPatternSide;
        platform::Tile t;
        if (keep) {
            t.width = uint16_t(w), t.height = uint16_t(h);
            t.originX = destination.left, t.originY = destination.top;
            t.pixels.reserve(size_t(w) * size_t(h));
        }
        std::vector<uint8_t> row;
        size_t length = rowLength(info);
        for (int y = 0; y < h; y++) {
            if (!readRow(info, row, length))
                return false;
            for (int x = 0; keep && x < w; x++)
                t.pixels.push_back(pixelAt(info, row, x));
        }
        if (keep) {
            fill.tile = std::move(t);
            fill.serial = ++tileSerials;
        }
        return true;
    }

    void usePattern(const Fill &fill, int mode)
    {
        platform::Port &p = surface.port;
        p.penPattern = alignedPattern(fill.bits, destination.left, destination.top);
        if (fill.serial != tileOnPen) {
            p.penTile = fill.tile;
            tileOnPen = fill.serial;
        }
        p.penMode = mode;
    }

    // The mode a drawing takes: after HiliteMode, an inverting one
    // highlights instead, once.
    int highlighted(int mode)
    {
        bool inverts = mode == platform::patXor || mode == platform::srcXor;
        if (hiliteNext && inverts)
            mode = platform::hilite;
        hiliteNext = false;
        return mode;
    }

    // Sets the port for a shape drawn with the verb; false for a verb
    // that draws nothing.
    bool setVerb(int verb)
    {
        platform::Port &p = surface.port;
        p.penWidth = mapW(penW);
        p.penHeight = mapW(penH);
        switch (verb) {
        case V_FRAME:
        case V_PAINT: usePattern(penPat, highlighted(penMode)); return true;
        case V_ERASE: usePattern(bkPat, highlighted(platform::patCopy)); return true;
        case V_INVERT: usePattern(Fill{kBlack, {}}, highlighted(platform::patXor)); return true;
        case V_FILL: usePattern(fillPat, highlighted(platform::patCopy)); return true;
        default: return false;
        }
    }

    void shape(int kind, int verb)
    {
        if (!setVerb(verb))
            return;
        Rect r = mapRect(lastRect);
        int ow = mapW(ovalW), oh = mapW(ovalH);
        bool frameIt = verb == V_FRAME;
        switch (kind) {
        case 0: frameIt ? platform::frameRect(surface, r) : platform::paintRect(surface, r); break;
        case 1:
            frameIt ? platform::frameRoundRect(surface, r, ow, oh) : platform::paintRoundRect(surface, r, ow, oh);
            break;
        case 2: frameIt ? platform::frameOval(surface, r) : platform::paintOval(surface, r); break;
        case 3:
            frameIt ? platform::frameArc(surface, r, arcStart, arcAngle)
                    : platform::paintArc(surface, r, arcStart, arcAngle);
            break;
        default: break;
        }
    }

    bool readPolygon()
    {
        size_t start = in.position();
        uint16_t size = in.u16();
        in.rect();
        if (!in.good() || size < 10 || (size - 10) % 4 != 0)
            return false;
        polygon.clear();
        for (size_t i = 0; i < size_t(size - 10) / 4; i++) {
            int x, y;
            in.point(x, y);
            polygon.push_back(platform::Point{x, y});
        }
        return in.good() && in.position() == start + size;
    }

    void polygonShape(int verb)
    {
        if (polygon.empty() || !setVerb(verb))
            return;
        std::vector<platform::Point> pts;
        for (const platform::Point &p : polygon)
            pts.push_back(platform::Point{mapX(p.x), mapY(p.y)});
        if (verb == V_FRAME) {
            platform::moveTo(surface, pts[0].x, pts[0].y);
            for (size_t i = 1; i < pts.size(); i++)
                platform::lineTo(surface, pts[i].x, pts[i].y);
        } else {
            platform::paintPolygon(surface, pts.data(), int(pts.size()));
        }
    }

    void regionShape(int verb)
    {
        if (!setVerb(verb))
            return;
        Region mapped;
        for (const Rect &r : lastRegion.getRects())
            mapped.unite(mapRect(r));
        if (verb != V_FRAME) {
            platform::paintRegion(surface, mapped);
            return;
        }
        // A frame: the region less its inside shrunk by the pen.
        Region inner;
        for (const Rect &r : lastRegion.getRects())
            inner.unite(mapRect(r));
        Region ring = mapped;
        Region shrunk;
        for (const Rect &r : inner.getRects()) {
            Rect in2{r.left + surface.port.penWidth, r.top + surface.port.penHeight, r.right - surface.port.penWidth,
                     r.bottom - surface.port.penHeight};
            if (!in2.empty())
                shrunk.unite(in2);
        }
        ring.subtract(shrunk);
        platform::paintRegion(surface, ring);
    }

    void line(int x0, int y0, int x1, int y1)
    {
        if (!setVerb(V_FRAME))
            return;
        platform::moveTo(surface, mapX(x0), mapY(y0));
        platform::lineTo(surface, mapX(x1), mapY(y1));
        penX = x1, penY = y1;
    }

    void text(const uint8_t *chars, size_t count)
    {
        if (chars == nullptr || count == 0)
            return;
        // Sizes beyond any page's stay at the largest (fonts are kept by
        // size once made).
        hiliteNext = false;
        int size = std::clamp(mapW(txSize <= 0 ? 12 : txSize), 1, kMaxTextSize);
        platform::Font *font = platform::Font::get(familyOf(txFont), size, txFace & kFaceBits);
        if (font == nullptr)
            return;
        std::vector<uint32_t> text;
        for (size_t i = 0; i < count; i++)
            text.push_back(macRomanToUnicode(chars[i]));
        platform::Port &p = surface.port;
        uint32_t back = p.backColor;
        font->draw(surface, mapX(penX), mapY(penY), text.data(), text.size());
        p.backColor = back;
    }

    // The installed family the picture's font number stands for: the
    // family the picture named for it, else the one of the number's own,
    // found as the engine finds a text font's family.
    int familyOf(int number)
    {
        if (number == resolvedFont)
            return resolvedFamily;
        const char *name = pictFontName(number);
        for (const auto &[given, family] : fontNames)
            if (given == number)
                name = family.c_str();
        resolvedFont = number;
        resolvedFamily = name != nullptr ? fontNumberFor(LRStringRef(name)) : 0;
        return resolvedFamily;
    }

    // A family for a font number: the data's length, the number, the
    // name as a Pascal string.
    bool readFontName()
    {
        uint16_t length = in.u16();
        const uint8_t *data = in.bytes(length);
        if (data == nullptr)
            return false;
        if (length < 3 || size_t(data[2]) + 3 > length)
            return true; // no name: the number keeps its family
        int number = int16_t(data[0] << 8 | data[1]);
        // Mac Roman, as the engine's own font names.
        std::string name(reinterpret_cast<const char *>(data + 3), data[2]);
        auto known = std::find_if(fontNames.begin(), fontNames.end(),
                                  [number](const auto &entry) { return entry.first == number; });
        if (known != fontNames.end())
            known->second = name;
        else if (fontNames.size() < kMaxFontNames)
            fontNames.emplace_back(number, name);
        resolvedFont = kNoFont;
        return true;
    }

    bool readText(int dx, int dy)
    {
        penX += dx, penY += dy;
        uint8_t n = in.u8();
        const uint8_t *chars = in.bytes(n);
        if (!in.good())
            return false;
        text(chars, n);
        return true;
    }

    // The pixel map or bitmap head of a CopyBits opcode.
    struct PixMapInfo {
        uint16_t rowBytes = 0;
        Rect bounds;
        uint16_t packType = 0;
        uint16_t pixelSize = 1;
        uint16_t cmpCount = 1;
        bool isPixMap = false;
        std::vector<uint32_t> colors; // the colour table, by index
    };

    bool readPixMap(PixMapInfo &info, bool direct)
    {
        if (direct)
            in.take(4); // the base address
        uint16_t rb = in.u16();
        info.isPixMap = (rb & 0x8000) != 0;
        info.rowBytes = rb & 0x3FFF;
        info.bounds = in.rect();
        if (info.isPixMap) {
            in.take(2);
            info.packType = in.u16();
            in.take(4 + 8);
            in.take(2); // pixel type
            info.pixelSize = in.u16();
            info.cmpCount = in.u16();
            in.take(2 + 4 + 4 + 4);
        }
        int w = info.bounds.right - info.bounds.left, h = info.bounds.bottom - info.bounds.top;
        if (!in.good() || w <= 0 || h <= 0 || size_t(w) * size_t(h) > kMaxPixels)
            return false;
        switch (info.pixelSize) {
        case 1: case 2: case 4: case 8: case 16: case 32: break;
        default: return false;
        }
        // Each row takes a byte at least, and the rows hold the width.
        if (size_t(h) > in.left() || size_t(w) * info.pixelSize > size_t(info.rowBytes) * 8 + 32)
            return false;
        if (info.pixelSize == 16 && info.packType == 0)
            info.packType = 3;
        // Rows shorter than their pixels read as white past their end.
        return true;
    }

    bool readColorTable(PixMapInfo &info)
    {
        if (!info.isPixMap || info.pixelSize > 8)
            return true;
        in.take(4);
        uint16_t flags = in.u16();
        int count = int(in.u16()) + 1;
        if (!in.good() || count > 256 || in.left() < size_t(count) * 8)
            return false;
        info.colors.assign(256, 0);
        for (int i = 0; i < count; i++) {
            uint16_t value = in.u16();
            uint32_t c = rgb48(in);
            // Device tables number their entries in order.
            uint16_t index = (flags & 0x8000) ? uint16_t(i) : value;
            info.colors[index & 0xFF] = c;
        }
        return in.good();
    }

    // One row of the pixel data, unpacked into rowBytes bytes (for packing
    // type 4 the component planes one after another).
    bool readRow(const PixMapInfo &info, std::vector<uint8_t> &row, size_t rowLength)
    {
        row.assign(rowLength, 0);
        if (unpacked(info)) {
            const uint8_t *b = in.bytes(rowLength);
            if (b == nullptr)
                return false;
            std::copy(b, b + rowLength, row.begin());
            return true;
        }
        size_t count = info.rowBytes > 250 ? in.u16() : in.u8();
        const uint8_t *packed = in.bytes(count);
        if (packed == nullptr)
            return false;
        // PackBits: a count byte n, then n + 1 literal bytes (n < 128) or
        // one byte repeated 257 - n times (n > 128); 16-bit pixels repeat
        // and copy whole words.
        size_t unit = info.packType == 3 && info.pixelSize == 16 ? 2 : 1;
        size_t out = 0, i = 0;
        while (i < count && out < rowLength) {
            uint8_t n = packed[i++];
            if (n < 128) {
                size_t len = (size_t(n) + 1) * unit;
                if (len > count - i)
                    len = count - i;
                size_t put = std::min(len, rowLength - out);
                std::copy(packed + i, packed + i + put, row.begin() + long(out));
                out += put;
                i += len;
            } else if (n > 128) {
                size_t times = 257 - size_t(n);
                if (unit > count - i)
                    break;
                for (size_t t = 0; t < times && out < rowLength; t++)
                    for (size_t u = 0; u < unit && out < rowLength; u++)
                        row[out++] = packed[i + u];
                i += unit;
            }
        }
        return true;
    }

    static bool unpacked(const PixMapInfo &info)
    {
        return info.rowBytes < 8 || info.packType == 1 || (info.packType == 2 && info.pixelSize == 32);
    }
    static bool planar(const PixMapInfo &info) { return info.pixelSize == 32 && !unpacked(info); }

    size_t rowLength(const PixMapInfo &info) const
    {
        int w = info.bounds.right - info.bounds.left;
        if (info.pixelSize == 32 && info.packType == 2)
            return size_t(w) * 3;
        if (planar(info))
            return size_t(w) * std::clamp<uint16_t>(info.cmpCount, 3, 4);
        return info.rowBytes;
    }

    uint32_t pixelAt(const PixMapInfo &info, const std::vector<uint8_t> &row, int x) const
    {
        int w = info.bounds.right - info.bounds.left;
        switch (info.pixelSize) {
        case 1: case 2: case 4: case 8: {
            size_t bit = size_t(x) * info.pixelSize;
            if (bit / 8 >= row.size())
                return 0xFFFFFF;
            unsigned v = (row[bit / 8] >> (8 - info.pixelSize - bit % 8)) & ((1u << info.pixelSize) - 1);
            if (!info.isPixMap)
                return v ? surface.port.foreColor : surface.port.backColor;
            return info.colors.empty() ? (v ? 0x000000 : 0xFFFFFF) : info.colors[v];
        }
        case 16: {
            if (size_t(x) * 2 + 1 >= row.size())
                return 0xFFFFFF;
            unsigned v = unsigned(row[size_t(x) * 2]) << 8 | row[size_t(x) * 2 + 1];
            auto c5 = [](unsigned c) { return (c << 3) | (c >> 2); };
            return c5((v >> 10) & 31) << 16 | c5((v >> 5) & 31) << 8 | c5(v & 31);
        }
        default: {
            size_t p;
            if (planar(info)) {
                // Planes: red, green and blue rows of the width (after
                // alpha when there are four components).
                size_t base = info.cmpCount >= 4 ? size_t(w) : 0;
                p = base + size_t(x);
                if (p + 2 * size_t(w) >= row.size())
                    return 0xFFFFFF;
                return uint32_t(row[p]) << 16 | uint32_t(row[p + size_t(w)]) << 8 | row[p + 2 * size_t(w)];
            }
            // Three bytes a pixel with the pad dropped, else four.
            p = info.packType == 2 ? size_t(x) * 3 : size_t(x) * 4 + 1;
            if (p + 2 >= row.size())
                return 0xFFFFFF;
            return uint32_t(row[p]) << 16 | uint32_t(row[p + 1]) << 8 | row[p + 2];
        }
        }
    }

    bool copyBitsOp(uint16_t op)
    {
        bool direct = op == OP_DIRECT_BITS_RECT || op == OP_DIRECT_BITS_RGN;
        bool withRegion = op == OP_BITS_RGN || op == OP_PACK_BITS_RGN || op == OP_DIRECT_BITS_RGN;
        PixMapInfo info;
        if (!readPixMap(info, direct))
            return false;
        if (direct)
            info.packType = info.packType == 0 ? 4 : info.packType;
        if (direct && info.pixelSize < 16)
            return false;
        if (!readColorTable(info))
            return false;
        Rect src = in.rect(), dst = in.rect();
        uint16_t mode = in.u16();
        Region mask;
        bool masked = withRegion && readRegion(mask);
        if (!in.good() || (withRegion && !masked))
            return false;
        if (!info.isPixMap && info.pixelSize != 1)
            return false;
        // An unpacked old bitmap of packing type 0 with rows of 8 bytes or
        // more is packed.
        if (!info.isPixMap)
            info.packType = info.rowBytes < 8 ? 1 : 0;
        int w = info.bounds.right - info.bounds.left, h = info.bounds.bottom - info.bounds.top;
        Surface pixels(uint16_t(std::min(w, 32767)), uint16_t(std::min(h, 32767)), 32);
        if (!pixels.valid())
            return false;
        std::vector<uint8_t> row;
        size_t length = rowLength(info);
        bool complete = true;
        for (int y = 0; y < h; y++) {
            if (!readRow(info, row, length)) {
                complete = false;
                break;
            }
            for (int x = 0; x < w && x < 32767; x++)
                pixels.setColor(x, y, pixelAt(info, row, x));
        }
        Rect from{src.left - info.bounds.left, src.top - info.bounds.top, src.right - info.bounds.left,
                  src.bottom - info.bounds.top};
        Rect to = mapRect(dst);
        platform::Port &p = surface.port;
        // Only the clip changes for the copy (the port's tile stays where
        // it is).
        bool hadClipRegion = p.hasClipRegion;
        Region clipBefore = p.clipRegion;
        if (masked) {
            Region mapped;
            for (const Rect &r : mask.getRects())
                mapped.unite(mapRect(r).intersected(p.clip));
            if (p.hasClipRegion) {
                Region outside;
                outside.unite(p.clip);
                outside.subtract(p.clipRegion);
                mapped.subtract(outside);
            }
            p.clipRegion = mapped;
            p.hasClipRegion = true;
        }
        // The pixels are colours already: the port's colours matter only
        // to the modes that compare with the background colour.
        platform::copyBits(pixels, surface, from, to, highlighted(pictTransferMode(mode, false)));
        p.hasClipRegion = hadClipRegion;
        p.clipRegion = std::move(clipBefore);
        return complete;
    }

    // The length of an opcode this player does not play, for version 2.
    bool skipUnknown(uint16_t op)
    {
        if ((op >= 0x0017 && op <= 0x0019) || (op >= 0x00B0 && op <= 0x00CF) || (op >= 0x8000 && op <= 0x80FF))
            return true;
        if ((op >= 0x0024 && op <= 0x0027) || op == 0x002D || op == 0x002E || op == 0x002F ||
            (op >= 0x0092 && op <= 0x0097) || (op >= 0x009C && op <= 0x009F) || (op >= 0x00A2 && op <= 0x00AF))
            return in.take(in.u16());
        if ((op >= 0x00D0 && op <= 0x00FE) || op >= 0x8100)
            return in.take(in.u32());
        if (op >= 0x0100 && op <= 0x7FFF)
            return in.take(size_t(op >> 8) * 2);
        return false;
    }

    bool playOp(uint16_t op)
    {
        platform::Port &p = surface.port;
        // The shapes: eight opcodes of each, the second four on the shape
        // last given.
        if (op >= OP_RECTS && op < OP_BITS_RECT) {
            int kind = (op - OP_RECTS) >> 4, verb = op & 7;
            bool same = (op & 8) != 0;
            if (kind == 4) {
                if (!same && !readPolygon())
                    return false;
                polygonShape(verb);
                return true;
            }
            if (kind == 5) {
                if (!same && !readRegion(lastRegion))
                    return false;
                regionShape(verb);
                return true;
            }
            if (!same)
                lastRect = in.rect();
            if (kind == 3) {
                arcStart = in.s16();
                arcAngle = in.s16();
            }
            if (!in.good())
                return false;
            shape(kind, verb);
            return true;
        }
        switch (op) {
        case OP_NOP: return true;
        case OP_HILITE_MODE: hiliteNext = true; return true;
        case OP_DEF_HILITE: p.hiliteColor = kDefaultHilite; return true;
        case OP_CLIP: {
            Region clip;
            if (!readRegion(clip))
                return false;
            applyClip(&clip);
            return true;
        }
        case OP_BK_PAT: bkPat = Fill{readPattern(), {}}; return in.good();
        case OP_PN_PAT: penPat = Fill{readPattern(), {}}; return in.good();
        case OP_FILL_PAT: fillPat = Fill{readPattern(), {}}; return in.good();
        case OP_BK_PIX_PAT: return readPixPat(bkPat);
        case OP_PN_PIX_PAT: return readPixPat(penPat);
        case OP_FILL_PIX_PAT: return readPixPat(fillPat);
        case OP_TX_FONT: txFont = in.s16(); return in.good();
        case OP_TX_FACE: txFace = in.u8(); return in.good();
        case OP_TX_MODE: case OP_PN_LOC_H_FRAC: case OP_CH_EXTRA: return in.take(2);
        case OP_TX_SIZE: txSize = in.s16(); return in.good();
        case OP_SP_EXTRA: return in.take(4);
        case OP_TX_RATIO: return in.take(8);
        case OP_PN_SIZE: penH = in.s16(), penW = in.s16(); return in.good();
        case OP_PN_MODE: penMode = pictTransferMode(in.u16(), true); return in.good();
        case OP_OV_SIZE: ovalH = in.s16(), ovalW = in.s16(); return in.good();
        case OP_ORIGIN: {
            int dh = in.s16(), dv = in.s16();
            originX -= dh, originY -= dv;
            return in.good();
        }
        case OP_FG_COLOR: p.foreColor = oldColor(in.u32()); return in.good();
        case OP_BK_COLOR: p.backColor = oldColor(in.u32()); return in.good();
        case OP_RGB_FG: p.foreColor = rgb48(in); return in.good();
        case OP_RGB_BK: p.backColor = rgb48(in); return in.good();
        case OP_HILITE_COLOR: p.hiliteColor = rgb48(in); return in.good();
        case OP_OP_COLOR:
            p.opRed = in.u16(), p.opGreen = in.u16(), p.opBlue = in.u16();
            return in.good();
        case OP_VERSION: return in.take(version == 1 ? 1 : 2);
        case OP_HEADER: return in.take(24);
        case OP_LINE: {
            int x0, y0, x1, y1;
            in.point(x0, y0);
            in.point(x1, y1);
            if (!in.good())
                return false;
            line(x0, y0, x1, y1);
            return true;
        }
        case OP_LINE_FROM: {
            int x1, y1;
            in.point(x1, y1);
            if (!in.good())
                return false;
            line(penX, penY, x1, y1);
            return true;
        }
        case OP_SHORT_LINE: {
            int x0, y0;
            in.point(x0, y0);
            int dh = int8_t(in.u8()), dv = int8_t(in.u8());
            if (!in.good())
                return false;
            line(x0, y0, x0 + dh, y0 + dv);
            return true;
        }
        case OP_SHORT_LINE_FROM: {
            int dh = int8_t(in.u8()), dv = int8_t(in.u8());
            if (!in.good())
                return false;
            line(penX, penY, penX + dh, penY + dv);
            return true;
        }
        case OP_LONG_TEXT: {
            int x, y;
            in.point(x, y);
            penX = x, penY = y;
            return readText(0, 0);
        }
        case OP_DH_TEXT: return readText(in.u8(), 0);
        case OP_DV_TEXT: return readText(0, in.u8());
        case OP_DHDV_TEXT: {
            int dh = in.u8(), dv = in.u8();
            return readText(dh, dv);
        }
        case OP_FONT_NAME: return readFontName();
        case OP_BITS_RECT: case OP_BITS_RGN: case OP_PACK_BITS_RECT: case OP_PACK_BITS_RGN:
        case OP_DIRECT_BITS_RECT: case OP_DIRECT_BITS_RGN:
            return copyBitsOp(op);
        case OP_SHORT_COMMENT: return in.take(2);
        case OP_LONG_COMMENT: {
            in.take(2);
            return in.take(in.u16());
        }
        default:
            return version == 2 && skipUnknown(op);
        }
    }

    Surface &surface;
    Reader &in;
    Rect destination, frame;
    Rect baseClip;
    bool hadRegion = false;
    Region baseRegion;
    platform::Port saved;
    int version = 1;
    Fill penPat, fillPat, bkPat;
    int penMode = platform::patCopy;
    int penW = 1, penH = 1, penX = 0, penY = 0;
    int ovalW = 0, ovalH = 0, arcStart = 0, arcAngle = 0;
    int originX = 0, originY = 0;
    int txFont = 0, txSize = 12, txFace = 0;
    bool hiliteNext = false;
    uint32_t tileSerials = 0, tileOnPen = 0;
    static constexpr int kNoFont = -1000000;
    int resolvedFont = kNoFont, resolvedFamily = 0;
    // The families the picture named for its font numbers.
    std::vector<std::pair<int, std::string>> fontNames;
    Rect lastRect;
    Region lastRegion;
    std::vector<platform::Point> polygon;
};

} // namespace

bool playPicture(platform::Surface &surface, const uint8_t *data, size_t length, const platform::Rect &destination,
                 const platform::Rect &clip)
{
    if (data == nullptr || length < 12 || destination.empty())
        return false;
    Reader in(data, length);
    Player player(surface, in, destination, clip);
    return player.play();
}

/*
 * Stores and converts the pixels of memory surfaces, and does the rectangle arithmetic behind clip
 * regions. Writing a colour goes from setColor() through pixelFor(), which picks the value for the
 * depth, to setPixel() and setRowPixel(); getColor() runs the other way through getPixel() and
 * colorOf(). At 8 bits both directions rest on one fixed palette, built on first use, and on a
 * search for its nearest entry. Regions are lists of rectangles, which unite() and subtract() cut
 * into pieces that do not overlap.
 */
#include "platform/Raster.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "platform/LargePages.h"

namespace platform {

uint32_t Surface::rowBytesFor(uint16_t w, uint8_t d)
{
    // Rounds the row's bits up to whole 32-bit words: 33 pixels of 1 bit need (33 + 31) / 32 = 2
    // words, or 8 bytes.
    return ((uint32_t(d) * w + 31) / 32) * 4;
}

Surface::Surface(uint16_t w, uint16_t h, uint8_t d)
    : width(w), height(h), depth(d), rowBytes(rowBytesFor(w, d))
{
    // A surface without area still gets one byte, so null data means only that memory was short.
    size_t size = size_t(rowBytes) * h;
    data = new (std::nothrow) uint8_t[size > 0 ? size : 1];
    adviseLargePages(data, size);
    if (data != nullptr)
        memset(data, 0, size > 0 ? size : 1);
}

// The surface now owns the block and frees it with delete[]; the caller must not free it too.
Surface::Surface(uint16_t w, uint16_t h, uint8_t d, uint8_t *adopted)
    : width(w), height(h), depth(d), rowBytes(rowBytesFor(w, d)), data(adopted)
{
}

Surface::~Surface()
{
    delete[] data;
}

bool Surface::resize(uint16_t newWidth, uint16_t newHeight)
{
    // The same size returns before anything is touched, so the port's clip stays as it was.
    if (newWidth == width && newHeight == height)
        return true;
    uint32_t newRowBytes = rowBytesFor(newWidth, depth);
    size_t size = size_t(newRowBytes) * newHeight;
    // The new block is allocated before the old one is given up, so a failure can leave the
    // surface as it is.
    uint8_t *fresh = new (std::nothrow) uint8_t[size > 0 ? size : 1];
    if (fresh == nullptr)
        return false;
    adviseLargePages(fresh, size);
    // The byte that fills a white pixel: 0 at 1 bit, and at 8 bits palette index 225, the first
    // white entry.
    uint8_t white = depth == 1 ? 0 : depth == 8 ? nearestPaletteIndex(0xFFFFFF) : 0xFF;
    memset(fresh, white, size > 0 ? size : 1);
    // Filling with 0xFF also set the unused top byte of each word; clearing it gives 0x00FFFFFF.
    if (depth == 32)
        for (size_t i = 3; i < size; i += 4)
            fresh[i] = 0;
    // Rows are copied one at a time because the old and new row lengths can differ; the shorter
    // one bounds the copy.
    uint32_t keep = std::min(rowBytes, newRowBytes);
    for (uint16_t y = 0; y < std::min(height, newHeight); y++)
        memcpy(fresh + size_t(y) * newRowBytes, data + size_t(y) * rowBytes, keep);
    // Pointers taken earlier from getData() are dangling from here on.
    delete[] data;
    data = fresh;
    width = newWidth;
    height = newHeight;
    rowBytes = newRowBytes;
    port.clip = bounds();
    port.hasClipRegion = false;
    return true;
}

uint32_t Surface::getPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return pixelFor(0xFFFFFF);
    const uint8_t *row = data + size_t(y) * rowBytes;
    switch (depth) {
    case 1:
        // The leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1.
        return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 8:
        return row[x];
    case 32: {
        uint32_t v;
        memcpy(&v, row + 4 * size_t(x), 4);
        return v & 0xFFFFFF;
    }
    default:
        return 0;
    }
}

void Surface::setPixel(int x, int y, uint32_t value)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    setRowPixel(data + size_t(y) * rowBytes, x, depth, value);
}

void setRowPixel(uint8_t *row, int x, uint8_t bitsPerPixel, uint32_t value)
{
    // The row carries no width, so the caller must keep x inside it; setPixel() checks this before
    // calling.
    switch (bitsPerPixel) {
    case 1:
        if (value != 0)
            row[x >> 3] |= uint8_t(0x80 >> (x & 7));
        else
            row[x >> 3] &= uint8_t(~(0x80 >> (x & 7)));
        break;
    case 8:
        row[x] = uint8_t(value);
        break;
    case 16: {
        uint16_t v = uint16_t(value);
        memcpy(row + 2 * size_t(x), &v, 2);
        break;
    }
    case 32:
        memcpy(row + 4 * size_t(x), &value, 4);
        break;
    default:
        break;
    }
}

uint32_t Surface::pixelFor(uint32_t rgb) const
{
    switch (depth) {
    case 1: {
        // Dark colours are black (1).
        uint32_t luma = ((rgb >> 16 & 0xFF) * 30 + (rgb >> 8 & 0xFF) * 59 + (rgb & 0xFF) * 11) / 100;
        // The weights add up to 100, so luma stays within 0 to 255. Pure red gives 76 and becomes
        // black, pure green gives 150 and becomes white.
        return luma < 128 ? 1 : 0;
    }
    case 8:
        return nearestPaletteIndex(rgb);
    default:
        return rgb & 0xFFFFFF;
    }
}

// Undoes pixelFor() only as far as the depth allows: at 1 bit just black or white comes back, at 8
// bits the palette entry's colour.
uint32_t Surface::colorOf(uint32_t pixel) const
{
    switch (depth) {
    case 1:
        return (pixel & 1) ? 0x000000 : 0xFFFFFF;
    case 8:
        return standardPalette()[pixel & 0xFF];
    default:
        return pixel & 0xFFFFFF;
    }
}

uint32_t Surface::getColor(int x, int y) const
{
    return colorOf(getPixel(x, y));
}

void Surface::setColor(int x, int y, uint32_t rgb)
{
    setPixel(x, y, pixelFor(rgb));
}

static std::array<uint32_t, 256> makeStandardPalette()
{
    std::array<uint32_t, 256> p{};
    const uint32_t low[10] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080,
                              0x800080, 0x008080, 0xC0C0C0, 0xC0DCC0, 0xA6CAF0};
    const uint32_t high[10] = {0xFFF6F0, 0xA0A0A4, 0x808080, 0xFF0000, 0x00FF00,
                               0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    // Ten fixed colours go at each end of the table, at 0 to 9 and 246 to 255.
    for (int i = 0; i < 10; i++) {
        p[i] = low[i];
        p[246 + i] = high[i];
    }
    // A 6 x 6 x 6 colour cube in steps of 0x33 fills 10 to 225; pure red (5, 0, 0) lands at 10 +
    // 180 = 190.
    for (uint32_t r = 0; r < 6; r++)
        for (uint32_t g = 0; g < 6; g++)
            for (uint32_t b = 0; b < 6; b++)
                p[10 + 36 * r + 6 * g + b] = (0x33 * r) << 16 | (0x33 * g) << 8 | (0x33 * b);
    // Twenty greys from 16 to 244 in steps of 12 fill 226 to 245.
    for (uint32_t k = 0; k < 20; k++) {
        uint32_t v = 0x10 + 12 * k;
        p[226 + k] = v << 16 | v << 8 | v;
    }
    return p;
}

const uint32_t *standardPalette()
{
    static const std::array<uint32_t, 256> palette = makeStandardPalette();
    return palette.data();
}

static uint8_t searchNearest(uint32_t rgb)
{
    const uint32_t *p = standardPalette();
    uint32_t best = UINT32_MAX;
    uint8_t index = 0;
    // Stops at an exact match. The strict comparison below keeps the lowest index when entries
    // repeat, so red gives 190 and not 249.
    for (int i = 0; i < 256 && best != 0; i++) {
        int dr = int(rgb >> 16 & 0xFF) - int(p[i] >> 16 & 0xFF);
        int dg = int(rgb >> 8 & 0xFF) - int(p[i] >> 8 & 0xFF);
        int db = int(rgb & 0xFF) - int(p[i] & 0xFF);
        uint32_t d = uint32_t(dr * dr + dg * dg + db * db);
        if (d < best) {
            best = d;
            index = uint8_t(i);
        }
    }
    return index;
}

uint8_t nearestPaletteIndex(uint32_t rgb)
{
    // The last colour asked for is remembered: drawing asks for the same
    // colour pixel after pixel.
    static thread_local uint32_t lastColor = 0;
    // The starting pair is already right, as entry 0 is black. Both values must change together,
    // and being per thread they need no lock.
    static thread_local uint8_t lastIndex = 0;
    // Drops the top byte, so it cannot make a remembered colour look new.
    rgb &= 0xFFFFFF;
    if (rgb != lastColor) {
        lastIndex = searchNearest(rgb);
        lastColor = rgb;
    }
    return lastIndex;
}

Rect Rect::intersected(const Rect &o) const
{
    Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
           std::min(bottom, o.bottom)};
    // Rectangles that do not meet would give crossed edges; they are all turned into the same zero
    // rectangle.
    if (r.empty())
        r = Rect{};
    return r;
}

uint32_t Tile::at(int x, int y) const
{
    int tx = (x - originX) % width;
    int ty = (y - originY) % height;
    // The remainder of a negative offset can be negative, so it is moved up by one tile: -3 in a
    // tile 8 wide reads column 5.
    if (tx < 0)
        tx += width;
    if (ty < 0)
        ty += height;
    return pixels[size_t(ty) * width + size_t(tx)];
}

// Appends the parts of r outside cut.
static void subtractInto(std::vector<Rect> &out, const Rect &r, const Rect &cut)
{
    Rect i = r.intersected(cut);
    if (i.empty()) {
        out.push_back(r);
        return;
    }
    // Bands above and below take the full width, and the side pieces only the height of the
    // overlap, so no two pieces share a pixel. Cutting (4, 4, 6, 6) from a 10 x 10 square leaves
    // 40 + 40 + 8 + 8 = 96 pixels.
    if (r.top < i.top)
        out.push_back(Rect{r.left, r.top, r.right, i.top});
    if (i.bottom < r.bottom)
        out.push_back(Rect{r.left, i.bottom, r.right, r.bottom});
    if (r.left < i.left)
        out.push_back(Rect{r.left, i.top, i.left, i.bottom});
    if (i.right < r.right)
        out.push_back(Rect{i.right, i.top, r.right, i.bottom});
}

void Region::subtract(const Rect &cut)
{
    if (cut.empty())
        return;
    std::vector<Rect> out;
    out.reserve(rects.size() + 4);
    for (const Rect &r : rects)
        subtractInto(out, r, cut);
    rects.swap(out);
}

void Region::unite(const Rect &rect)
{
    if (rect.empty())
        return;
    // The new rectangle less every rectangle already held.
    std::vector<Rect> pieces{rect};
    // Each held rectangle cuts the pieces further. If they cover the new one completely, nothing
    // is left to add.
    for (const Rect &held : rects) {
        std::vector<Rect> next;
        for (const Rect &p : pieces)
            subtractInto(next, p, held);
        pieces.swap(next);
    }
    rects.insert(rects.end(), pieces.begin(), pieces.end());
}

void Region::subtract(const Region &other)
{
    // Subtracting a region from itself is handled apart, because the loop below would walk a list
    // that subtract() is replacing.
    if (&other == this) {
        rects.clear();
        return;
    }
    for (const Rect &r : other.rects)
        subtract(r);
}

void Region::offset(int dx, int dy)
{
    for (Rect &r : rects) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

bool Region::contains(int x, int y) const
{
    // Right and bottom edges are exclusive, so a point on a shared edge belongs to one neighbour
    // only.
    for (const Rect &r : rects)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return true;
    return false;
}

Rect Region::bounds() const
{
    if (rects.empty())
        return Rect{};
    // Starts from a held rectangle; starting from a zero one would pull the origin into the
    // bounds.
    Rect b = rects[0];
    for (const Rect &r : rects) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

} // namespace platform

// The drawing state of one surface: pen size, mode and pattern, the
// foreground, background and operation colours, the clip, the pen position
// and the text settings; the platform rectangle and a region of
// rectangles; the transfer modes.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// A platform rectangle: left and top inside, right and bottom outside.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    Rect intersected(const Rect &other) const;
    bool operator==(const Rect &) const = default;
};

// A region as disjoint rectangles.
class Region {
public:
    bool empty() const { return rects.empty(); }
    const std::vector<Rect> &getRects() const { return rects; }
    void clear() { rects.clear(); }
    void unite(const Rect &rect);
    void subtract(const Rect &rect);
    void subtract(const Region &other);
    void offset(int dx, int dy);
    bool contains(int x, int y) const;
    Rect bounds() const;

private:
    std::vector<Rect> rects;
};

// Transfer modes: eight source modes, their pattern forms, the
// arithmetic modes and the highlight.
enum TransferMode : int {
    srcCopy = 0, srcOr = 1, srcXor = 2, srcBic = 3,
    notSrcCopy = 4, notSrcOr = 5, notSrcXor = 6, notSrcBic = 7,
    patCopy = 8, patOr = 9, patXor = 10, patBic = 11,
    notPatCopy = 12, notPatOr = 13, notPatXor = 14, notPatBic = 15,
    blend = 32, addPin = 33, addOver = 34, subPin = 35,
    transparent = 36, addMax = 37, subOver = 38, adMin = 39,
    // Where the source is not the background colour, the destination's
    // background colour and highlight colour trade places.
    hilite = 50,
};

// An 8 x 8 one-bit pattern, rows top first, most significant bit left.
struct Pattern {
    uint8_t rows[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    bool bit(int x, int y) const { return (rows[y & 7] >> (7 - (x & 7))) & 1; }
};

// A colour tile repeated over the surface at its own size; the tile's top
// left pixel lies at (originX, originY) and every whole tile step from it.
struct Tile {
    uint16_t width = 0;
    uint16_t height = 0;
    int originX = 0;
    int originY = 0;
    std::vector<uint32_t> pixels; // 0x00RRGGBB, row by row

    bool empty() const { return pixels.empty(); }
    uint32_t at(int x, int y) const;
};

struct Port {
    uint32_t foreColor = 0x000000;
    uint32_t backColor = 0xFFFFFF;
    uint16_t opRed = 0, opGreen = 0, opBlue = 0; // blend weight, pin limits
    uint32_t hiliteColor = 0x000080;             // of the hilite mode
    int penWidth = 1;
    int penHeight = 1;
    int penMode = patCopy;
    Pattern penPattern;   // used while penTile is empty
    Tile penTile;
    int penX = 0;
    int penY = 0;
    Rect clip{-32768, -32768, 32767, 32767};
    bool hasClipRegion = false;
    Region clipRegion;
    int textFont = 0;
    int textSize = 12;
    int textFace = 0;
    int textMode = srcOr;
};

} // namespace platform

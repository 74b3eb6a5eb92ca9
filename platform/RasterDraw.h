// The scanline rasteriser: shapes drawn with a surface's port, with the
// coverage of the engine's classic drawing model. The pen is a rectangle
// hanging right of and below the point it stands on; framed shapes keep
// the pen inside their rectangle; shapes are never anti-aliased. Every
// pixel goes through the port's pen mode with its pen pattern or tile,
// inside the port's clip.
#pragma once

#include <cstdint>

#include "platform/Raster.h"

namespace platform {

struct Point {
    int x = 0;
    int y = 0;
};

void moveTo(Surface &s, int x, int y);
// Draws with the pen from the pen position to the point, both ends
// included, and moves the pen there.
void lineTo(Surface &s, int x, int y);

void paintRect(Surface &s, const Rect &r);
void frameRect(Surface &s, const Rect &r);
// Fills with the background colour, whatever the pen mode.
void eraseRect(Surface &s, const Rect &r);
void paintOval(Surface &s, const Rect &r);
void frameOval(Surface &s, const Rect &r);
void paintRoundRect(Surface &s, const Rect &r, int ovalWidth, int ovalHeight);
void frameRoundRect(Surface &s, const Rect &r, int ovalWidth, int ovalHeight);
// Angles in degrees clockwise from 12 o'clock, relative to the rectangle
// (45 passes through its top right corner); a negative arc runs
// anticlockwise.
void paintArc(Surface &s, const Rect &r, int startAngle, int arcAngle);
void frameArc(Surface &s, const Rect &r, int startAngle, int arcAngle);
// The pixels whose centres lie inside the polygon (even-odd rule).
void paintPolygon(Surface &s, const Point *points, int count);
void paintRegion(Surface &s, const Region &region);

// Copies the source rectangle to the destination rectangle (scaled to it
// when the sizes differ) through a transfer mode. A mask of 1 bit copies
// where its bits are set; a deeper mask weighs the result by its pixel
// values (0 leaves the destination, 255 takes the result); the mask is
// read at the source's coordinates. A source of 1 bit is coloured with the
// port's foreground and background colours.
void copyBits(const Surface &source, Surface &destination, const Rect &sourceRect,
              const Rect &destRect, int mode, const Surface *mask = nullptr);

// Blends the foreground colour into the surface by an 8-bit coverage map
// whose top left corner goes to (x, y); surfaces of 8 and 1 bits take the
// foreground where the coverage is at least half.
void drawCoverage(Surface &s, int x, int y, const uint8_t *coverage, int width, int height,
                  int stride);

// One pixel's result of a transfer mode: source and destination colours
// as 0x00RRGGBB; op holds the operation colour's 16-bit components, and
// the hilite mode trades the background colour with the highlight colour.
uint32_t transferPixel(int mode, uint32_t src, uint32_t dst, uint32_t backColor,
                       const uint16_t op[3], uint32_t hiliteColor = 0x000080);

} // namespace platform

// The player of stored QuickDraw pictures, version 1 and 2: the picture's
// opcodes (pen, one-bit and colour patterns, colours, transfer modes with
// the operation and highlight colours, lines, rectangles, round
// rectangles, ovals, arcs, polygons, regions, text in the families its
// font numbers and font names give, bitmaps and pixel maps of CopyBits
// with PackBits, direct pixels, through every transfer mode) drawn with a
// surface's port through the raster layer, the picture's frame mapped
// onto a destination rectangle and everything clipped to a clip rectangle
// and to the port's clip. Patterns line up with the destination's top
// left corner, so a picture shows the same pixels wherever it is played.
// A truncated or malformed picture draws what came before the fault and
// nothing is read past the data.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Raster.h"


// The data begins with the picture's 2-byte size and 8-byte frame. The
// port's state is the same afterwards. False when the data is not a
// picture or stopped at a fault (what came before is drawn).
bool playPicture(platform::Surface &surface, const uint8_t *data, size_t length, const platform::Rect &destination,
                 const platform::Rect &clip);



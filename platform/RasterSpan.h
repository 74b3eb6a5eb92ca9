// Inside the rasteriser: one horizontal run of pixels painted with the
// port's pen, cut to the surface, the clip rectangle and the clip region.
#pragma once

#include "platform/Raster.h"

namespace platform {

// Paints the pixels x0 <= x < x1 of row y.
void paintSpan(Surface &s, int y, int x0, int x1);
// Paints every pixel of the rectangle.
void paintBox(Surface &s, const Rect &r);

} // namespace platform

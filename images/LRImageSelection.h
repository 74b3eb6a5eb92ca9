// What the paint selection's files share: the pixmaps of a lifted
// selection, the marquee's dash offset and the select tool's drag point.
#pragma once

#include <cstdint>

struct LRDrawable;
class LRImage;
struct LRRect;

struct LRLiftedSelection {
    LRDrawable *image = nullptr; // the selection's size, the image's depth
    LRDrawable *mask = nullptr;  // 1 bit
    uint8_t dashOffset = 0;      // 0-7
    int16_t startX = 0, startY = 0; // card coordinates
};
extern LRLiftedSelection LRlifted;

// The area (cut to both pixmaps) made white and transparent.
void makeAreaClear(LRDrawable *image, LRDrawable *mask, LRRect area);
// New lifted pixmaps of the size (the old ones freed); false without
// memory, with none left.
bool makeLiftedPixmaps(uint16_t width, uint16_t height, uint16_t depth);
void freeLiftedPixmaps();
// The image's timer marches the ants while its stack shows in a window.
void scheduleMarquee(LRImage *image);
// The selection lets go of an image that is going away, without drawing.
void forgetSelectImage(const LRImage *image);

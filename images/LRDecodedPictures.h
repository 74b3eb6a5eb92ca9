// The decoded pictures of each open stack, kept within a number of pixels.
// An image's picture is decoded when it is first drawn or its pixels are
// asked for; once a stack's decoded pictures would pass the bound, those of
// images not on an open card go back to their stored form, the least
// recently used first. The stored form is never touched, so such an image
// decodes again the same when it is next needed.
#pragma once

#include <cstdint>

class LRImage;

// The pixels the decoded pictures of one stack may hold together: the same
// bound as the pictures of an imported HyperCard stack. Tests lower it.
extern uint64_t LRstackpicturepixels;

namespace LRDecodedPictures {

// Room for a picture of that many pixels among those of the image's stack,
// made by dropping others; false when the picture cannot fit (the bound, or
// what the images on open cards hold, leaves too little).
bool makeRoom(const LRImage *image, uint64_t pixels);
// The image holds its decoded picture now, or was just drawn.
void noteDecoded(LRImage *image);
void noteUsed(const LRImage *image);
// The image's decoded picture is gone.
void forget(const LRImage *image);
// The pixels the decoded pictures of the image's stack hold, for tests.
uint64_t heldBy(const LRImage *image);

} // namespace LRDecodedPictures

// The rows decoders write into: a decoded frame, or one row for a check.
#include "images/LRImageCodecs.h"

#include "platform/LargePages.h"

uint32_t *LRFrameRows::rowsFor(uint16_t width, uint16_t height, size_t &rowWords)
{
    picture.width = width;
    picture.height = height;
    std::vector<uint32_t> &pixels = picture.frames.emplace_back().pixels;
    size_t count = size_t(width) * height;
    // The block is advised before its first write, which the resize is.
    pixels.reserve(count);
    platform::adviseLargePages(pixels.data(), count * sizeof(uint32_t));
    pixels.resize(count);
    rowWords = width;
    return pixels.data();
}

uint32_t *LRCheckRows::rowsFor(uint16_t w, uint16_t h, size_t &rowWords)
{
    width = w, height = h;
    row.resize(w);
    rowWords = 0;
    return row.data();
}

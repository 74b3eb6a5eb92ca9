// The rows of a decoded frame.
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

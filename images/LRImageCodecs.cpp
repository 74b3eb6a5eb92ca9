// The rows decoders write into: a decoded frame, or one row for a check.
#include "images/LRImageCodecs.h"

#include <unordered_map>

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
    // The capacity is already there, so this does not reallocate and the pointer returned lies in
    // the advised block. The rows follow one another without gaps.
    pixels.resize(count);
    rowWords = width;
    return pixels.data();
}

uint32_t *LRCheckRows::rowsFor(uint16_t w, uint16_t h, size_t &rowWords)
{
    width = w, height = h;
    row.resize(w);
    // A step of 0 puts every row over the one before, so a check needs memory for a single row
    // whatever the height.
    rowWords = 0;
    return row.data();
}

// Numbers colours as they first appear: A B B A gives palette A, B and indices 0 1 1 0. It fails
// on the first colour beyond limit, leaving both outputs partly filled. Indices are bytes, so
// limit must not exceed 256.
bool paletteInOrderMet(const LREncodeInput &in, size_t limit, std::vector<uint32_t> &palette,
                       std::vector<uint8_t> &indices)
{
    size_t count = size_t(in.width) * in.height;
    std::unordered_map<uint32_t, uint8_t> seen;
    palette.clear();
    indices.assign(count, 0);
    bool haveLast = false;
    uint32_t last = 0;
    uint8_t lastIndex = 0;
    for (size_t i = 0; i < count; i++) {
        // Fully transparent pixels keep index 0 and use no palette entry.
        if (in.alpha != nullptr && in.alpha[i] == 0)
            continue;
        uint32_t v = in.pixels[i] & 0xFFFFFF;
        // A run of one colour reuses the last index and skips the map lookup.
        if (!haveLast || v != last) {
            auto found = seen.find(v);
            if (found == seen.end()) {
                if (palette.size() == limit)
                    return false;
                found = seen.emplace(v, uint8_t(palette.size())).first;
                palette.push_back(v);
            }
            haveLast = true;
            last = v;
            lastIndex = found->second;
        }
        indices[i] = lastIndex;
    }
    return true;
}

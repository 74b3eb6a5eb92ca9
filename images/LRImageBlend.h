// The blend functions of software image drawing: one function per level
// 0-255, each blending a source over a destination colour (0x00RRGGBB) at
// its own level with the level's constants folded in, called through a
// table indexed by the level.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

using LRBlendFunction = uint32_t (*)(uint32_t source, uint32_t destination);

// Level 0 answers the destination, 255 the source; every other level k
// gives (k * source + (256 - k) * destination) >> 8 in each of the red,
// green and blue bytes. A level that shares a power of two with 256
// works with the reduced constants (level 2: (s + 127 d) >> 7, level
// 128: the mean), which gives the same bytes.
template <unsigned K> uint32_t blendAtLevel(uint32_t source, uint32_t destination)
{
    static_assert(K < 256);
    if constexpr (K == 0) {
        return destination & 0xFFFFFF;
    } else if constexpr (K == 255) {
        return source & 0xFFFFFF;
    } else {
        constexpr unsigned twos = unsigned(std::countr_zero(K));
        constexpr uint32_t s = K >> twos, d = (256 - K) >> twos, shift = 8 - twos;
        // Red and blue travel together in one word, green alone: no
        // channel's sum reaches past its 16 bits.
        uint32_t redBlue = ((source & 0xFF00FF) * s + (destination & 0xFF00FF) * d) >> shift;
        uint32_t green = ((source & 0xFF00) * s + (destination & 0xFF00) * d) >> shift;
        return (redBlue & 0xFF00FF) | (green & 0xFF00);
    }
}

extern const std::array<LRBlendFunction, 256> LRblendtable;

// The table's result for any level, as one inline computation for loops
// whose level changes from pixel to pixel: level 255 weighs the source by
// 256 and level 0 the destination, which gives them whole.
inline uint32_t blendPixel(uint32_t level, uint32_t source, uint32_t destination)
{
    uint32_t s = level + (level == 255), d = 256 - s;
    uint32_t redBlue = ((source & 0xFF00FF) * s + (destination & 0xFF00FF) * d) >> 8;
    uint32_t green = ((source & 0xFF00) * s + (destination & 0xFF00) * d) >> 8;
    return (redBlue & 0xFF00FF) | (green & 0xFF00);
}

// The table's blend over a row, several pixels at a time where the machine
// can: destination[i] = LRblendtable[L](source[i], destination[i]) for
// i < n, L being imageLevel, or with an alpha row (the row's own bytes,
// one per pixel) pixelBlendLevel(imageLevel, alpha[i]). With a mask row
// (one bit a pixel, the high bit first, pixel i at bit maskStart + i) a
// clear bit makes L 0.
void blendRow(uint8_t imageLevel, const uint8_t *alpha, const uint8_t *mask, size_t maskStart,
              const uint32_t *source, uint32_t *destination, size_t n);

// The level an image blends at: 255 for plain inks, for the blend ink
// (100 - blendLevel) * 255 / 100.
uint8_t imageBlendLevel(uint8_t ink, uint16_t blendLevel);
// The level of one pixel with its alpha byte at the image's level.
inline uint8_t pixelBlendLevel(uint8_t imageLevel, uint8_t alpha)
{
    return imageLevel == 255 ? alpha : uint8_t(uint32_t(imageLevel) * alpha / 255);
}

// The software blend's levels in 16-bit lanes, for its row loops of every
// width. The helpers have internal linkage, so that each file, whatever
// instructions it is compiled for, has its own copy.
#pragma once

#include <cstddef>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// `count` (at most 8) bits of a mask row from bit `at` on, the high bit of
// each byte first; the first bit comes out highest.
inline uint32_t maskBits(const uint8_t *mask, size_t at, unsigned count)
{
    size_t shift = at & 7;
    uint32_t word = uint32_t(mask[at >> 3]) << 8 | (shift + count > 8 ? mask[(at >> 3) + 1] : 0);
    return (word >> (16 - shift - count)) & ((1u << count) - 1);
}

#if defined(__SSE2__)
// All ones in each 16-bit lane whose bit of `each` is set in `bits`.
inline __m128i lanesOfBits(uint32_t bits, __m128i each)
{
    return _mm_cmpeq_epi16(_mm_and_si128(_mm_set1_epi16(short(bits)), each), each);
}

// The levels of alpha bytes (in 16-bit lanes) at the image's level, below
// 255: level * alpha / 255 rounded down, as (x + 1 + (x >> 8)) >> 8.
inline __m128i levelsOfAlpha(__m128i alpha, __m128i imageLevel)
{
    __m128i x = _mm_mullo_epi16(alpha, imageLevel);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// The weights of levels: level 255 weighs 256, so that it takes the source
// whole.
inline __m128i weightsOfLevels(__m128i levels)
{
    return _mm_sub_epi16(levels, _mm_cmpeq_epi16(levels, _mm_set1_epi16(255)));
}


// The row's first pixels in groups of Width::kPixels; answers how many it
// blended. Width gives a group's loads and stores, its alpha bytes in
// 16-bit lanes, the lane of each of its mask bits (the first bit highest)
// and its blend by weights (0-256, one 16-bit lane a pixel).
template <class Width>
size_t blendRowGroupsOf(uint8_t imageLevel, const uint8_t *alpha, const uint8_t *mask, size_t maskStart,
                        const uint32_t *source, uint32_t *destination, size_t n)
{
    auto groups = [&](auto weightsAt) {
        size_t i = 0;
        for (; i + Width::kPixels <= n; i += Width::kPixels)
            Width::store(destination + i,
                         Width::blend(Width::load(source + i), Width::load(destination + i), weightsAt(i)));
        return i;
    };
    // A clear mask bit weighs 0, which keeps the destination.
    auto masked = [&](auto levelsAt) {
        if (mask == nullptr)
            return groups(levelsAt);
        const __m128i each = Width::maskLanes();
        return groups([&](size_t i) {
            return _mm_and_si128(levelsAt(i), lanesOfBits(maskBits(mask, maskStart + i, Width::kPixels), each));
        });
    };
    if (alpha == nullptr) {
        __m128i weights = weightsOfLevels(_mm_set1_epi16(imageLevel));
        return masked([&](size_t) { return weights; });
    }
    if (imageLevel == 255)
        return masked([&](size_t i) { return weightsOfLevels(Width::alphaBytes(alpha + i)); });
    __m128i level = _mm_set1_epi16(imageLevel);
    return masked([&](size_t i) { return levelsOfAlpha(Width::alphaBytes(alpha + i), level); });
}
#endif

} // namespace

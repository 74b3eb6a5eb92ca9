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

#endif

} // namespace

/*
 * Blends the leading pixels of a row in groups of eight. The shared loop blendRowGroupsOf turns
 * image level, alpha and mask into one weight per pixel, and EightPixels supplies the loads,
 * stores and arithmetic for a group. The count returned is a multiple of eight, and the caller
 * must blend the pixels from there on. Built without AVX2 it returns 0 and leaves the row
 * untouched.
 */
#include "images/LRImageBlendAvx2.h"
#include "images/LRImageBlendLanes.h"

#include <cstring>
#if defined(__AVX2__)
#include <immintrin.h>
#endif

namespace {

#if defined(__AVX2__)
// Groups of eight pixels.
struct EightPixels {
    static constexpr unsigned kPixels = 8;
    static __m256i load(const uint32_t *p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p)); }
    static void store(uint32_t *p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i *>(p), v); }
    static __m128i alphaBytes(const uint8_t *alpha)
    {
        int64_t eight;
        memcpy(&eight, alpha, 8);
        return _mm_unpacklo_epi8(_mm_cvtsi64_si128(eight), _mm_setzero_si128());
    }
    // The group's first pixel sits in lane 0 and owns the highest of the eight bits, 128.
    static __m128i maskLanes() { return _mm_set_epi16(1, 2, 4, 8, 16, 32, 64, 128); }
    // Unpacking works within each 128-bit half: the low unpacked pixels
    // are 0, 1, 4, 5 and the high ones 2, 3, 6, 7.
    static __m256i blend(__m256i s, __m256i d, __m128i weights)
    {
        const __m256i zero = _mm256_setzero_si256(), whole = _mm256_set1_epi16(256);
        // The weights are laid out to match that unpacked order: lo carries w0 and w1 in its low
        // half and w4 and w5 in its high half, hi carries w2, w3, w6 and w7, each repeated for
        // four channels.
        __m128i first = _mm_unpacklo_epi16(weights, weights), last = _mm_unpackhi_epi16(weights, weights);
        __m256i lo = _mm256_set_m128i(_mm_unpacklo_epi32(last, last), _mm_unpacklo_epi32(first, first));
        __m256i hi = _mm256_set_m128i(_mm_unpackhi_epi32(last, last), _mm_unpackhi_epi32(first, first));
        __m256i blendLo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), lo),
                                           _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero),
                                                              _mm256_sub_epi16(whole, lo)));
        __m256i blendHi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), hi),
                                           _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero),
                                                              _mm256_sub_epi16(whole, hi)));
        // Packing works within each half as well, so it undoes the unpacking and the pixels come
        // out in order 0 to 7 without a permute.
        __m256i out = _mm256_packus_epi16(_mm256_srli_epi16(blendLo, 8), _mm256_srli_epi16(blendHi, 8));
        return _mm256_and_si256(out, _mm256_set1_epi32(0xFFFFFF));
    }
};
#endif

} // namespace

size_t blendRowGroupsAvx2(uint8_t imageLevel, const uint8_t *alpha, const uint8_t *mask, size_t maskStart,
                          const uint32_t *source, uint32_t *destination, size_t n)
{
#if defined(__AVX2__)
    return blendRowGroupsOf<EightPixels>(imageLevel, alpha, mask, maskStart, source, destination, n);
#else
    (void)imageLevel, (void)alpha, (void)mask, (void)maskStart, (void)source, (void)destination, (void)n;
    return 0;
#endif
}

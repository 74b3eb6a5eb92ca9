/*
 * Blends a row of source pixels over a destination row, in the widest groups first and pixel by
 * pixel for what is left. blendRow tries the AVX2 groups, hands the remainder to the FourPixels
 * loop where SSE2 is compiled in, and finishes with blendPixel. All three give the same bytes, so
 * the places where one loop takes over from another do not show. LRblendtable offers the same
 * blend as one function per level.
 */
#include "images/LRImageBlend.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "images/LRImage.h"
#include "images/LRImageBlendAvx2.h"
#include "images/LRImageBlendLanes.h"
#include "platform/RasterRowsAvx2.h"

namespace {

template <size_t... K>
constexpr std::array<LRBlendFunction, sizeof...(K)> makeBlendTable(std::index_sequence<K...>)
{
    return {&blendAtLevel<unsigned(K)>...};
}

#if defined(__SSE2__)
// Groups of four pixels.
struct FourPixels {
    static constexpr unsigned kPixels = 4;
    static __m128i load(const uint32_t *p) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p)); }
    static void store(uint32_t *p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i *>(p), v); }
    static __m128i alphaBytes(const uint8_t *alpha)
    {
        // Copying through an integer reads exactly four bytes at any alignment, so a group never
        // touches alpha beyond its own pixels.
        int32_t four;
        memcpy(&four, alpha, 4);
        return _mm_unpacklo_epi8(_mm_cvtsi32_si128(four), _mm_setzero_si128());
    }
    // _mm_set_epi16 names the highest lane first, so lane 0, the group's first pixel, tests bit 8.
    static __m128i maskLanes() { return _mm_set_epi16(0, 0, 0, 0, 1, 2, 4, 8); }
    // The weights stand in the low four lanes; every channel's sum fits
    // its 16 bits.
    static __m128i blend(__m128i s, __m128i d, __m128i weights)
    {
        const __m128i zero = _mm_setzero_si128(), whole = _mm_set1_epi16(256);
        // Each weight is spread over the four channel lanes of its pixel: lo holds w0 four times,
        // then w1 four times, and hi holds w2 and w3 likewise.
        __m128i pairs = _mm_unpacklo_epi16(weights, weights);
        __m128i lo = _mm_unpacklo_epi32(pairs, pairs), hi = _mm_unpackhi_epi32(pairs, pairs);
        __m128i blendLo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), lo),
                                        _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(whole, lo)));
        __m128i blendHi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), hi),
                                        _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(whole, hi)));
        // A channel is at most 255 * 256 = 65280 before the shift and 255 after it, so the
        // saturating pack alters nothing.
        __m128i out = _mm_packus_epi16(_mm_srli_epi16(blendLo, 8), _mm_srli_epi16(blendHi, 8));
        return _mm_and_si128(out, _mm_set1_epi32(0xFFFFFF));
    }
};
#endif

// The row's first pixels in groups where the machine can; answers how many.
size_t blendRowGroups(uint8_t imageLevel, const uint8_t *alpha, const uint8_t *mask, size_t maskStart,
                      const uint32_t *source, uint32_t *destination, size_t n)
{
#if defined(__SSE2__)
    return blendRowGroupsOf<FourPixels>(imageLevel, alpha, mask, maskStart, source, destination, n);
#else
    (void)imageLevel, (void)alpha, (void)mask, (void)maskStart, (void)source, (void)destination, (void)n;
    return 0;
#endif
}

} // namespace

void blendRow(uint8_t imageLevel, const uint8_t *alpha, const uint8_t *mask, size_t maskStart,
              const uint32_t *source, uint32_t *destination, size_t n)
{
    size_t i = 0;
    if (platform::machineHasAvx2())
        i = blendRowGroupsAvx2(imageLevel, alpha, mask, maskStart, source, destination, n);
    // The mask advances by bit index instead of by pointer, since pixel i need not start a byte.
    // With both group loops at work, n = 15 splits into 8, 4 and 3 pixels.
    i += blendRowGroups(imageLevel, alpha != nullptr ? alpha + i : nullptr, mask, maskStart + i, source + i,
                        destination + i, n - i);
    for (; i < n; i++) {
        uint32_t level = alpha != nullptr ? pixelBlendLevel(imageLevel, alpha[i]) : imageLevel;
        bool set = mask == nullptr || maskBits(mask, maskStart + i, 1) != 0;
        destination[i] = blendPixel(set ? level : 0, source[i], destination[i]);
    }
}

const std::array<LRBlendFunction, 256> LRblendtable = makeBlendTable(std::make_index_sequence<256>());

uint8_t imageBlendLevel(uint8_t ink, uint16_t blendLevel)
{
    if (ink != LR_INK_BLEND)
        return 255;
    // Level 30 gives 70 * 255 / 100 = 178. Values over 100 count as 100 and give 0, which keeps
    // the subtraction from going negative.
    return uint8_t((100 - std::min<uint16_t>(blendLevel, 100)) * 255 / 100);
}

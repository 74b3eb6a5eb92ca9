/*
 * Blends the front of a pixel row eight pixels at a time and returns how many it finished, so that
 * blendRow can carry on from there. Two forms of weight have a loop; other weights, or a build
 * without AVX2, give 0 and leave the row untouched. The caller asks machineHasAvx2 first.
 */
#include "platform/RasterRowsAvx2.h"

#if defined(__AVX2__)
#include <immintrin.h>
#endif

namespace platform {

size_t blendRowAvx2(const uint32_t *from, uint32_t *to, size_t n, const uint16_t op[3])
{
    size_t i = 0;
#if defined(__AVX2__)
    using Pixels = __m256i; // eight pixels
    const Pixels zero = _mm256_setzero_si256(), low = _mm256_set1_epi32(0xFFFFFF);
    auto load = [](const uint32_t *p) { return _mm256_loadu_si256(reinterpret_cast<const Pixels *>(p)); };
    auto store = [&](uint32_t *p, Pixels v) {
        _mm256_storeu_si256(reinterpret_cast<Pixels *>(p), _mm256_and_si256(v, low));
    };
    if (op[0] == 0x7FFF && op[1] == 0x7FFF && op[2] == 0x7FFF) {
        // The mean rounded towards the destination.
        const Pixels one = _mm256_set1_epi8(1);
        for (; i + 8 <= n; i += 8) {
            Pixels s = load(from + i), d = load(to + i);
            Pixels odd = _mm256_and_si256(_mm256_xor_si256(s, d), one);
            // The saturated difference is 0 exactly where s >= d, unsigned. The average rounds up,
            // so odd sums lose 1 there: s 5, d 2 gives 4 - 1 = 3, but s 2, d 5 stays 4.
            Pixels sourceAtLeast = _mm256_cmpeq_epi8(_mm256_subs_epu8(d, s), zero);
            store(to + i, _mm256_sub_epi8(_mm256_avg_epu8(s, d), _mm256_and_si256(odd, sourceAtLeast)));
        }
        return i;
    }
    if (op[0] % 257 != 0 || op[1] % 257 != 0 || op[2] % 257 != 0)
        return 0;
    // (s k + d (255 - k) + 127) / 255 in 16-bit lanes, the spare byte
    // weighed 0 on both sides.
    short r = short(op[0] / 257), g = short(op[1] / 257), b = short(op[2] / 257);
    short rd = short(255 - r), gd = short(255 - g), bd = short(255 - b);
    const Pixels ks = _mm256_set_epi16(0, r, g, b, 0, r, g, b, 0, r, g, b, 0, r, g, b);
    const Pixels kd = _mm256_set_epi16(0, rd, gd, bd, 0, rd, gd, bd, 0, rd, gd, bd, 0, rd, gd, bd);
    const Pixels half = _mm256_set1_epi16(128);
    auto weigh = [&](Pixels s, Pixels d) {
        // At most 65025 + 128, which fits an unsigned 16-bit lane; s 200, d 100, k 128 gives
        // 38428, then 150.
        Pixels x = _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(s, ks), _mm256_mullo_epi16(d, kd)), half);
        return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
    };
    for (; i + 8 <= n; i += 8) {
        Pixels s = load(from + i), d = load(to + i);
        // Unpacking and packing both work within 128-bit halves, so the pixels keep their order.
        Pixels lo = weigh(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
        Pixels hi = weigh(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
        store(to + i, _mm256_packus_epi16(lo, hi));
    }
#else
    (void)from, (void)to, (void)n, (void)op;
#endif
    return i;
}

} // namespace platform

#include "platform/RasterRows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/RasterDraw.h"
#include "platform/RasterPort.h"
#include "platform/RasterRowsAvx2.h"

namespace platform {

namespace {

bool avx2Allowed = true;

} // namespace

bool machineHasAvx2()
{
#if defined(LR_AVX2_LOOPS) && (defined(__x86_64__) || defined(__i386__))
    static const bool has = __builtin_cpu_supports("avx2");
    return has && avx2Allowed;
#else
    return false;
#endif
}

void allowAvx2(bool allowed)
{
    avx2Allowed = allowed;
}

namespace {

constexpr uint32_t kColor = 0xFFFFFF;

#if defined(__SSE2__)
using Pixels = __m128i; // four pixels
constexpr size_t kLanes = 4;

inline Pixels bytes(uint8_t blue, uint8_t green, uint8_t red)
{
    return _mm_set1_epi32(int(uint32_t(red) << 16 | uint32_t(green) << 8 | blue));
}
#endif

// The row through one mode: vec over four pixels at a time, the pixels
// left over through transferPixel itself. Both see colours without their
// top byte, and the results lose theirs.
template <class Vec> void rowOf(int mode, const uint32_t *from, uint32_t *to, size_t n, uint32_t back,
                                const uint16_t op[3], [[maybe_unused]] Vec vec)
{
    size_t i = 0;
#if defined(__SSE2__)
    const Pixels low = _mm_set1_epi32(int(kColor));
    for (; i + kLanes <= n; i += kLanes) {
        Pixels s = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const Pixels *>(from + i)), low);
        Pixels d = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const Pixels *>(to + i)), low);
        _mm_storeu_si128(reinterpret_cast<Pixels *>(to + i), _mm_and_si128(vec(s, d), low));
    }
#endif
    for (; i < n; i++)
        to[i] = transferPixel(mode, from[i], to[i], back, op);
}

// The blend mode, whose weights are 16-bit: each result byte is
// (s w + d (65535 - w) + 32767) / 65535. Two weights have a form in 8-bit
// lanes: k * 257, where that is (s k + d (255 - k) + 127) / 255, and
// 0x7FFF (the half-strength default), where it is the mean of the two
// rounded towards the destination.
void blendRow(const uint32_t *from, uint32_t *to, size_t n, uint32_t back, const uint16_t op[3])
{
    if (machineHasAvx2()) {
        size_t done = blendRowAvx2(from, to, n, op);
        from += done, to += done, n -= done;
    }
#if defined(__SSE2__)
    const Pixels zero = _mm_setzero_si128();
    if (op[0] == 0x7FFF && op[1] == 0x7FFF && op[2] == 0x7FFF) {
        const Pixels one = _mm_set1_epi8(1);
        rowOf(blend, from, to, n, back, op, [&](Pixels s, Pixels d) {
            Pixels odd = _mm_and_si128(_mm_xor_si128(s, d), one);
            Pixels sourceAtLeast = _mm_cmpeq_epi8(_mm_subs_epu8(d, s), zero);
            return _mm_sub_epi8(_mm_avg_epu8(s, d), _mm_and_si128(odd, sourceAtLeast));
        });
        return;
    }
    if (op[0] % 257 == 0 && op[1] % 257 == 0 && op[2] % 257 == 0) {
        // Lanes in memory order: blue, green, red, the spare byte
        // (weighed 0 on both sides, so it comes out 0).
        short r = short(op[0] / 257), g = short(op[1] / 257), b = short(op[2] / 257);
        const Pixels ks = _mm_set_epi16(0, r, g, b, 0, r, g, b);
        const Pixels kd = _mm_set_epi16(0, short(255 - r), short(255 - g), short(255 - b), 0,
                                        short(255 - r), short(255 - g), short(255 - b));
        const Pixels half = _mm_set1_epi16(128);
        // t / 255 rounded, for t <= 65025: x = t + 128, (x + (x >> 8)) >> 8.
        auto weigh = [&](Pixels s, Pixels d) {
            Pixels x = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s, ks), _mm_mullo_epi16(d, kd)), half);
            return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
        };
        rowOf(blend, from, to, n, back, op, [&](Pixels s, Pixels d) {
            Pixels lo = weigh(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
            Pixels hi = weigh(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
            return _mm_packus_epi16(lo, hi);
        });
        return;
    }
#endif
    for (size_t i = 0; i < n; i++)
        to[i] = transferPixel(blend, from[i], to[i], back, op);
}

} // namespace

void transferRow(int mode, const uint32_t *from, uint32_t *to, size_t n, uint32_t back, const uint16_t op[3],
                 uint32_t hiliteColor)
{
    // The pattern modes act as the source modes on the pixels.
    int m = mode >= patCopy && mode <= notPatBic ? mode - patCopy : mode;
#if defined(__SSE2__)
    const Pixels ones = _mm_set1_epi32(-1);
    // The pin modes' limits, the operation colour's high bytes.
    const Pixels limit = bytes(uint8_t(op[2] >> 8), uint8_t(op[1] >> 8), uint8_t(op[0] >> 8));
    const Pixels key = _mm_set1_epi32(int(back & kColor));
    switch (m) {
    case srcCopy: return rowOf(m, from, to, n, back, op, [](Pixels s, Pixels) { return s; });
    case srcOr: return rowOf(m, from, to, n, back, op, [](Pixels s, Pixels d) { return _mm_and_si128(d, s); });
    case srcXor:
        return rowOf(m, from, to, n, back, op,
                     [&](Pixels s, Pixels d) { return _mm_xor_si128(d, _mm_xor_si128(s, ones)); });
    case srcBic:
        return rowOf(m, from, to, n, back, op,
                     [&](Pixels s, Pixels d) { return _mm_or_si128(d, _mm_xor_si128(s, ones)); });
    case notSrcCopy:
        return rowOf(m, from, to, n, back, op, [&](Pixels s, Pixels) { return _mm_xor_si128(s, ones); });
    case notSrcOr:
        return rowOf(m, from, to, n, back, op, [](Pixels s, Pixels d) { return _mm_andnot_si128(s, d); });
    case notSrcXor:
        return rowOf(m, from, to, n, back, op, [](Pixels s, Pixels d) { return _mm_xor_si128(d, s); });
    case notSrcBic:
        return rowOf(m, from, to, n, back, op, [](Pixels s, Pixels d) { return _mm_or_si128(d, s); });
    case blend: return blendRow(from, to, n, back, op);
    case addPin:
        return rowOf(m, from, to, n, back, op,
                     [&](Pixels s, Pixels d) { return _mm_min_epu8(_mm_adds_epu8(s, d), limit); });
    case addOver:
        return rowOf(m, from, to, n, back, op, [](Pixels s, Pixels d) { return _mm_add_epi8(s, d); });
    case subPin:
        // Below the limit (a negative difference among them) is the limit.
        return rowOf(m, from, to, n, back, op,
                     [&](Pixels s, Pixels d) { return _mm_max_epu8(_mm_subs_epu8(d, s), limit); });
    case transparent:
        return rowOf(m, from, to, n, back, op, [&](Pixels s, Pixels d) {
            Pixels keyed = _mm_cmpeq_epi32(s, key);
            return _mm_or_si128(_mm_and_si128(keyed, d), _mm_andnot_si128(keyed, s));
        });
    case addMax: return rowOf(m, from, to, n, back, op, [](Pixels s, Pixels d) { return _mm_max_epu8(s, d); });
    case subOver:
        return rowOf(m, from, to, n, back, op, [](Pixels s, Pixels d) { return _mm_sub_epi8(d, s); });
    case adMin: return rowOf(m, from, to, n, back, op, [](Pixels s, Pixels d) { return _mm_min_epu8(s, d); });
    default: break;
    }
#endif
    for (size_t i = 0; i < n; i++)
        to[i] = transferPixel(mode, from[i], to[i], back, op, hiliteColor);
}

} // namespace platform

/*
 * Folds a message, 64 bytes at a time, into four 32-bit chaining words held in the caller's state.
 * A digest takes md5Init, then md5Append for each piece in message order, then md5Finish. The
 * state carries all that passes between calls: the length so far, the chaining words and a block
 * not yet full. md5Append hands each full block to md5Transform; md5Finish feeds its padding and
 * length through md5Append too, so the state needs md5Init before another message.
 */
#include "core/LRMd5.h"

#include <cstring>

namespace {

inline uint32_t rotateLeft(uint32_t x, int n)
{
    // n must lie between 1 and 31, since shifting a 32-bit value by 32 is undefined; the steps
    // below use 4 to 23.
    return (x << n) | (x >> (32 - n));
}

// The message words, least significant byte first whatever the host.
inline uint32_t readWord(const uint8_t *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The inverse of readWord: 0x67452301 is stored as the bytes 01 23 45 67.
inline void writeWord(uint8_t *p, uint32_t w)
{
    p[0] = uint8_t(w);
    p[1] = uint8_t(w >> 8);
    p[2] = uint8_t(w >> 16);
    p[3] = uint8_t(w >> 24);
}

} // namespace

// The block needs no clearing: with a count of 0 nothing in it is taken as pending.
void md5Init(LRMd5State &state)
{
    state.count[0] = state.count[1] = 0;
    state.words[0] = 0x67452301;
    state.words[1] = 0xefcdab89;
    state.words[2] = 0x98badcfe;
    state.words[3] = 0x10325476;
}

// Changes only the word passed as a; sums wrap at 32 bits. Successive steps rotate the four names,
// so the word just changed is the next step's b, and the steps cannot be reordered.
#define MD5_STEP(f, a, b, c, d, x, s, t)             \
    a += f(b, c, d) + (x) + uint32_t(t);             \
    a = rotateLeft(a, s) + b;

// Picks y's bits where x has 1 and z's where x has 0: x 1100, y 1010, z 0110 give 1010. MD5_G does
// the same with z choosing between x and y.
#define MD5_F(x, y, z) ((z) ^ ((x) & ((y) ^ (z))))
#define MD5_G(x, y, z) ((y) ^ ((z) & ((x) ^ (y))))
#define MD5_H(x, y, z) ((x) ^ (y) ^ (z))
#define MD5_I(x, y, z) ((y) ^ ((x) | ~(z)))

void md5Transform(LRMd5State &state, const uint8_t *block)
{
    uint32_t x[16];
    for (int i = 0; i < 16; i++)
        x[i] = readWord(block + 4 * i);
    // Work on copies, because the old chaining words are added back after the last step.
    uint32_t a = state.words[0], b = state.words[1], c = state.words[2], d = state.words[3];

    MD5_STEP(MD5_F, a, b, c, d, x[0], 7, 0xd76aa478)
    MD5_STEP(MD5_F, d, a, b, c, x[1], 12, 0xe8c7b756)
    MD5_STEP(MD5_F, c, d, a, b, x[2], 17, 0x242070db)
    MD5_STEP(MD5_F, b, c, d, a, x[3], 22, 0xc1bdceee)
    MD5_STEP(MD5_F, a, b, c, d, x[4], 7, 0xf57c0faf)
    MD5_STEP(MD5_F, d, a, b, c, x[5], 12, 0x4787c62a)
    MD5_STEP(MD5_F, c, d, a, b, x[6], 17, 0xa8304613)
    MD5_STEP(MD5_F, b, c, d, a, x[7], 22, 0xfd469501)
    MD5_STEP(MD5_F, a, b, c, d, x[8], 7, 0x698098d8)
    MD5_STEP(MD5_F, d, a, b, c, x[9], 12, 0x8b44f7af)
    MD5_STEP(MD5_F, c, d, a, b, x[10], 17, 0xffff5bb1)
    MD5_STEP(MD5_F, b, c, d, a, x[11], 22, 0x895cd7be)
    MD5_STEP(MD5_F, a, b, c, d, x[12], 7, 0x6b901122)
    MD5_STEP(MD5_F, d, a, b, c, x[13], 12, 0xfd987193)
    MD5_STEP(MD5_F, c, d, a, b, x[14], 17, 0xa679438e)
    MD5_STEP(MD5_F, b, c, d, a, x[15], 22, 0x49b40821)

    MD5_STEP(MD5_G, a, b, c, d, x[1], 5, 0xf61e2562)
    MD5_STEP(MD5_G, d, a, b, c, x[6], 9, 0xc040b340)
    MD5_STEP(MD5_G, c, d, a, b, x[11], 14, 0x265e5a51)
    MD5_STEP(MD5_G, b, c, d, a, x[0], 20, 0xe9b6c7aa)
    MD5_STEP(MD5_G, a, b, c, d, x[5], 5, 0xd62f105d)
    MD5_STEP(MD5_G, d, a, b, c, x[10], 9, 0x02441453)
    MD5_STEP(MD5_G, c, d, a, b, x[15], 14, 0xd8a1e681)
    MD5_STEP(MD5_G, b, c, d, a, x[4], 20, 0xe7d3fbc8)
    MD5_STEP(MD5_G, a, b, c, d, x[9], 5, 0x21e1cde6)
    MD5_STEP(MD5_G, d, a, b, c, x[14], 9, 0xc33707d6)
    MD5_STEP(MD5_G, c, d, a, b, x[3], 14, 0xf4d50d87)
    MD5_STEP(MD5_G, b, c, d, a, x[8], 20, 0x455a14ed)
    MD5_STEP(MD5_G, a, b, c, d, x[13], 5, 0xa9e3e905)
    MD5_STEP(MD5_G, d, a, b, c, x[2], 9, 0xfcefa3f8)
    MD5_STEP(MD5_G, c, d, a, b, x[7], 14, 0x676f02d9)
    MD5_STEP(MD5_G, b, c, d, a, x[12], 20, 0x8d2a4c8a)

    MD5_STEP(MD5_H, a, b, c, d, x[5], 4, 0xfffa3942)
    MD5_STEP(MD5_H, d, a, b, c, x[8], 11, 0x8771f681)
    MD5_STEP(MD5_H, c, d, a, b, x[11], 16, 0x6d9d6122)
    MD5_STEP(MD5_H, b, c, d, a, x[14], 23, 0xfde5380c)
    MD5_STEP(MD5_H, a, b, c, d, x[1], 4, 0xa4beea44)
    MD5_STEP(MD5_H, d, a, b, c, x[4], 11, 0x4bdecfa9)
    MD5_STEP(MD5_H, c, d, a, b, x[7], 16, 0xf6bb4b60)
    MD5_STEP(MD5_H, b, c, d, a, x[10], 23, 0xbebfbc70)
    MD5_STEP(MD5_H, a, b, c, d, x[13], 4, 0x289b7ec6)
    MD5_STEP(MD5_H, d, a, b, c, x[0], 11, 0xeaa127fa)
    MD5_STEP(MD5_H, c, d, a, b, x[3], 16, 0xd4ef3085)
    MD5_STEP(MD5_H, b, c, d, a, x[6], 23, 0x04881d05)
    MD5_STEP(MD5_H, a, b, c, d, x[9], 4, 0xd9d4d039)
    MD5_STEP(MD5_H, d, a, b, c, x[12], 11, 0xe6db99e5)
    MD5_STEP(MD5_H, c, d, a, b, x[15], 16, 0x1fa27cf8)
    MD5_STEP(MD5_H, b, c, d, a, x[2], 23, 0xc4ac5665)

    MD5_STEP(MD5_I, a, b, c, d, x[0], 6, 0xf4292244)
    MD5_STEP(MD5_I, d, a, b, c, x[7], 10, 0x432aff97)
    MD5_STEP(MD5_I, c, d, a, b, x[14], 15, 0xab9423a7)
    MD5_STEP(MD5_I, b, c, d, a, x[5], 21, 0xfc93a039)
    MD5_STEP(MD5_I, a, b, c, d, x[12], 6, 0x655b59c3)
    MD5_STEP(MD5_I, d, a, b, c, x[3], 10, 0x8f0ccc92)
    MD5_STEP(MD5_I, c, d, a, b, x[10], 15, 0xffeff47d)
    MD5_STEP(MD5_I, b, c, d, a, x[1], 21, 0x85845dd1)
    MD5_STEP(MD5_I, a, b, c, d, x[8], 6, 0x6fa87e4f)
    MD5_STEP(MD5_I, d, a, b, c, x[15], 10, 0xfe2ce6e0)
    MD5_STEP(MD5_I, c, d, a, b, x[6], 15, 0xa3014314)
    MD5_STEP(MD5_I, b, c, d, a, x[13], 21, 0x4e0811a1)
    MD5_STEP(MD5_I, a, b, c, d, x[4], 6, 0xf7537e82)
    MD5_STEP(MD5_I, d, a, b, c, x[11], 10, 0xbd3af235)
    MD5_STEP(MD5_I, c, d, a, b, x[2], 15, 0x2ad7d2bb)
    MD5_STEP(MD5_I, b, c, d, a, x[9], 21, 0xeb86d391)

    state.words[0] += a;
    state.words[1] += b;
    state.words[2] += c;
    state.words[3] += d;
}

void md5Append(LRMd5State &state, const uint8_t *bytes, int64_t length)
{
    if (length <= 0)
        return;
    // Bytes pending in the block, taken before the count grows: after 70 bytes the count is 560
    // bits, and 70 & 63 gives 6.
    uint32_t offset = (state.count[0] >> 3) & 63;
    uint64_t bits = uint64_t(length) << 3;
    uint32_t low = state.count[0] + uint32_t(bits);
    // A wrapped sum is smaller than the old low word, which signals the carry: 0xFFFFFFF8 plus 16
    // bits gives 8, so 1 is carried.
    state.count[1] += uint32_t(bits >> 32) + (low < state.count[0] ? 1 : 0);
    state.count[0] = low;

    uint64_t left = uint64_t(length);
    if (offset != 0) {
        uint32_t room = 64 - offset;
        uint32_t take = left < room ? uint32_t(left) : room;
        memcpy(state.block + offset, bytes, take);
        // The block is still not full, so its bytes wait for the next call.
        if (take < room)
            return;
        md5Transform(state, state.block);
        bytes += take;
        left -= take;
    }
    for (; left >= 64; bytes += 64, left -= 64)
        md5Transform(state, bytes);
    // The block holds nothing pending here, so the rest goes to its start. With 60 bytes pending,
    // 10 new ones fill it with 4 and leave 6.
    if (left > 0)
        memcpy(state.block, bytes, size_t(left));
}

void md5Finish(LRMd5State &state, uint8_t digest[16])
{
    // Saved before padding, because md5Append counts the padding as well.
    uint8_t length[8];
    writeWord(length, state.count[0]);
    writeWord(length + 4, state.count[1]);
    static const uint8_t padding[64] = {0x80};
    uint32_t used = (state.count[0] >> 3) & 63;
    // Pads to 56 bytes modulo 64, leaving 8 for the length, and always adds at least the 0x80
    // byte: 55 used gives 1, 56 used gives 64, the whole table.
    uint32_t pad = used < 56 ? 56 - used : 120 - used;
    md5Append(state, padding, pad);
    // Completes the last block exactly, so md5Append transforms it and the words are final.
    md5Append(state, length, 8);
    for (int i = 0; i < 4; i++)
        writeWord(digest + 4 * i, state.words[i]);
}

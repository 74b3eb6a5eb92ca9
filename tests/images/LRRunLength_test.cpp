/*
 * Checks run length coding of bytes, pixels and bitmap rows against fixed blocks, random round
 * trips and damaged input. A packet starts with a count in the low seven bits of its header; with
 * the high bit set one value follows and is repeated, otherwise that many literal values follow.
 * In the pixel form a value is four bytes, high byte first. The decoders return how much they
 * wrote, which the tests compare along with the data.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "display/LRDisplay.h"
#include "images/LRRunLength.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes encode(const Bytes &in)
{
    Bytes out;
    rleEncode(in.data(), uint32_t(in.size()), out);
    return out;
}

Bytes decode(const Bytes &block, size_t capacity)
{
    // The filler and the resize to the returned count make a byte that was counted but never
    // written show up as 0xEE.
    Bytes out(capacity, 0xEE);
    out.resize(rleDecode(block.data(), uint32_t(block.size()), out.data(), uint32_t(capacity)));
    return out;
}

Bytes repeated(size_t n, uint8_t v)
{
    return Bytes(n, v);
}

} // namespace

TEST(LRRunLength, ByteFormFixtures)
{
    // 128 different bytes exceed the 127 that one header can count, so they become a literal of
    // 127 and a literal of 1, 130 bytes in all.
    Bytes distinct(128);
    for (size_t i = 0; i < distinct.size(); i++)
        distinct[i] = uint8_t(i);
    Bytes twoLiterals(130);
    twoLiterals[0] = 127;
    for (size_t i = 0; i < 127; i++)
        twoLiterals[1 + i] = uint8_t(i);
    twoLiterals[128] = 1;
    twoLiterals[129] = 127;
    // 300 equal bytes split into 127 + 127 + 46, and 46 with the high bit is 0xAE. Of 128 equal
    // bytes one is left over and is written as a literal. Two equal bytes are already enough for a
    // repeat.
    struct Case {
        Bytes in, out;
    } cases[] = {
        {{0x41, 0x41, 0x41, 0x41, 0x42}, {0x84, 0x41, 0x01, 0x42}},
        {{0x41, 0x42, 0x43, 0x44}, {0x04, 0x41, 0x42, 0x43, 0x44}},
        {repeated(300, 0x5A), {0xFF, 0x5A, 0xFF, 0x5A, 0xAE, 0x5A}},
        {distinct, twoLiterals},
        {{0x41, 0x42, 0x42}, {0x01, 0x41, 0x82, 0x42}},
        {repeated(128, 7), {0xFF, 7, 0x01, 7}},
        {{}, {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(encode(c.in), c.out) << c.in.size() << " bytes";
        EXPECT_EQ(decode(c.out, c.in.size()), c.in);
    }
}

TEST(LRRunLength, PixelFormFixture)
{
    // Three equal pixels then one different.
    uint32_t pixels[] = {0x00112233, 0x00112233, 0x00112233, 0x00ABCDEF};
    Bytes out;
    // The encoder's length is in bytes, here 16 + 3, while the decoder's capacity below is in
    // pixels.
    rleEncodePixels(pixels, sizeof pixels + 3, out); // a trailing partial pixel is dropped
    EXPECT_EQ(out, (Bytes{0x83, 0x00, 0x11, 0x22, 0x33, 0x01, 0x00, 0xAB, 0xCD, 0xEF}));
    uint32_t back[4] = {};
    EXPECT_EQ(rleDecodePixels(out.data(), uint32_t(out.size()), back, 4), 4u);
    EXPECT_EQ(std::vector<uint32_t>(back, back + 4), std::vector<uint32_t>(pixels, pixels + 4));
}

TEST(LRRunLength, PaddedRowsOfAThreePixelPlane)
{
    LRDisplay display;
    LRImageBuffer *plane = display.createImage(1, 3, 2, true, 0, false);
    // Three one-bit pixels need one byte, but rows are padded to four, so the second row starts at
    // data[4] and both rows take 8 bytes. The comparison below covers the padding too.
    ASSERT_EQ(plane->bytesPerRow, 4u);
    plane->data[0] = 0xA0;
    plane->data[4] = 0x40;
    Bytes block;
    rleEncodeRows(plane, block);
    LRImageBuffer *back = display.createImage(1, 3, 2, true, 0xFF, false);
    EXPECT_EQ(rleDecodeRows(block.data(), uint32_t(block.size()), back), 8u);
    EXPECT_EQ(Bytes(back->data, back->data + 8), Bytes(plane->data, plane->data + 8));
    display.destroyImage(plane);
    display.destroyImage(back);
}

TEST(LRRunLength, RandomRoundTrips)
{
    // The fixed seed makes each run use the same inputs, so a round number in a failure can be
    // reproduced.
    std::mt19937 random(29);
    for (int round = 0; round < 200; round++) {
        size_t n = random() % 2000;
        // Short runs and noise, so that both packet kinds and every split
        // at 127 occur.
        Bytes in;
        uint32_t palette = 1 + random() % 4;
        while (in.size() < n) {
            // A run may come out as 0, which adds nothing and just takes another turn; the last
            // run is trimmed to n.
            size_t run = random() % 3 == 0 ? random() % 300 : 1;
            in.insert(in.end(), std::min(run, n - in.size()), uint8_t(random() % palette));
        }
        Bytes block = encode(in);
        // The costly case is a lone byte followed by a pair: three bytes become four. The extra 1
        // covers a single byte, which encodes to two.
        EXPECT_LE(block.size(), in.size() + in.size() / 2 + 1);
        ASSERT_EQ(decode(block, in.size()), in) << "round " << round;

        // Equal bytes become equal pixels and different ones stay different, 3 giving 0x030609, so
        // the pixel form meets the same runs.
        std::vector<uint32_t> pixels(in.begin(), in.end());
        for (uint32_t &p : pixels)
            p = p * 0x010203;
        Bytes packed;
        rleEncodePixels(pixels.data(), uint32_t(pixels.size() * 4), packed);
        std::vector<uint32_t> back(pixels.size());
        EXPECT_EQ(rleDecodePixels(packed.data(), uint32_t(packed.size()), back.data(), uint32_t(back.size())),
                  back.size());
        ASSERT_EQ(back, pixels) << "round " << round;
    }
}

TEST(LRRunLength, DecodingStopsAtTheEndOfTheBlockOrTheDestination)
{
    // A repeat of 127 into 10 bytes; a literal claiming 5 bytes with 2 left;
    // a repeat header without its byte.
    EXPECT_EQ(decode({0xFF, 9}, 10), repeated(10, 9));
    EXPECT_EQ(decode({0x05, 1, 2}, 10), (Bytes{1, 2}));
    EXPECT_EQ(decode({0x81}, 10), Bytes());
    // Counts of 0 and a repeat of 1 are accepted.
    EXPECT_EQ(decode({0x00, 0x80, 5, 0x81, 6, 0x01, 7}, 10), (Bytes{6, 7}));
    uint32_t pixels[2] = {};
    // The header claims three pixels but six bytes follow: one whole pixel with value 1, and two
    // bytes that are dropped.
    Bytes cut = {0x03, 0, 0, 0, 1, 0, 0};
    EXPECT_EQ(rleDecodePixels(cut.data(), uint32_t(cut.size()), pixels, 2), 1u);
    EXPECT_EQ(pixels[0], 1u);
    // A repeat of five pixels with only two of the four value bytes writes nothing.
    Bytes shortRepeat = {0x85, 0, 0};
    EXPECT_EQ(rleDecodePixels(shortRepeat.data(), uint32_t(shortRepeat.size()), pixels, 2), 0u);
}

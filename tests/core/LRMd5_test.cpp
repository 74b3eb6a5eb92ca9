/*
 * Checks an incremental MD5, used as init, any number of appends, then finish, against known
 * digests written in hex. The standard inputs are fed both whole and in small pieces, because the
 * state must carry a partly filled 64-byte block from one append to the next.
 */
#include "core/LRMd5.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string hexDigest(const std::string &data, size_t piece)
{
    LRMd5State state;
    md5Init(state);
    // An empty text skips the loop and finishes straight after init. The last piece is cut to what
    // is left: 80 bytes in pieces of 7 make 11 full ones and one of 3.
    for (size_t at = 0; at < data.size(); at += piece)
        md5Append(state, reinterpret_cast<const uint8_t *>(data.data()) + at,
                  int64_t(std::min(piece, data.size() - at)));
    uint8_t digest[16];
    md5Finish(state, digest);
    std::string hex;
    // Two digits and the terminator that snprintf writes.
    char two[3];
    for (uint8_t b : digest) {
        snprintf(two, sizeof two, "%02x", b);
        hex += two;
    }
    return hex;
}

TEST(LRMd5Test, TestSuiteOfTheRfc)
{
    const struct {
        const char *input;
        const char *digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(hexDigest(c.input, 1000), c.digest) << c.input;
        // The same bytes appended in small pieces across block boundaries.
        EXPECT_EQ(hexDigest(c.input, 7), c.digest) << c.input;
    }
}

TEST(LRMd5Test, PaddingBoundaries)
{
    // Lengths around the 56-byte padding limit and the 64-byte block.
    const struct {
        // Padding adds at least one byte and an 8-byte length, so 55 is the longest input that
        // still ends in its first block: 55 + 1 + 8 = 64. At 56 a second block is needed.
        size_t length;
        const char *digest;
    } cases[] = {
        {55, "ef1772b6dff9a122358552954ad0df65"},
        {56, "3b0c8ac703f828b04c6c197006d17218"},
        {63, "b06521f39153d618550606be297466d5"},
        {64, "014842d480b571495a4a0363793f7367"},
        {65, "c743a45e0d2e6a95cb859adae0248435"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(hexDigest(std::string(c.length, 'a'), 1000), c.digest) << c.length;
}

TEST(LRMd5Test, NothingAppendedForEmptyOrNegativeLengths)
{
    LRMd5State state;
    md5Init(state);
    md5Append(state, reinterpret_cast<const uint8_t *>("x"), 0);
    md5Append(state, reinterpret_cast<const uint8_t *>("x"), -5);
    uint8_t digest[16];
    md5Finish(state, digest);
    // Neither call may add the "x", so the digest is still that of the empty text, which starts
    // with d4 and ends with 7e.
    EXPECT_EQ(digest[0], 0xd4);
    EXPECT_EQ(digest[15], 0x7e);
}

} // namespace

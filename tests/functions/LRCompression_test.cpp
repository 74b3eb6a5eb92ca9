/*
 * Checks gzip compression at two levels: on plain blocks of bytes, and on the value of a script
 * context with its error codes. Two helpers copy the returned block into a string and free it, so
 * the tests compare strings and statuses. The cases cover exact bytes, round trips, cut and
 * altered members, optional header fields and exchange with the gzip command. The last test shows
 * how the failures become execution errors.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "functions/LRCompression.h"
#include "script/LRExecContext.h"
#include "tests/script/LRExecErrorsTest.h"

namespace {

LRGzipStatus compressed(const std::string &in, std::string &out)
{
    char *block;
    uint32_t capacity, length;
    LRGzipStatus status = gzipCompress(LRStringRef(in), block, capacity, length);
    if (status == GZ_OK) {
        EXPECT_LE(length, capacity);
        out.assign(block, length);
    }
    // The block is freed after a failure too, so gzipCompress must set the pointer on each path;
    // it has no initial value here.
    freeTextBlock(block);
    return status;
}

LRGzipStatus decompressed(const std::string &in, std::string &out)
{
    char *block;
    uint32_t capacity, length;
    LRGzipStatus status = gzipDecompress(LRStringRef(in), block, capacity, length);
    // A null block has to come with length 0, since assign copies that many bytes from the empty
    // literal.
    out.assign(block != nullptr ? block : "", length);
    if (block != nullptr) {
        EXPECT_LE(length, capacity);
    }
    freeTextBlock(block);
    return status;
}

std::string gz(const std::string &in)
{
    std::string out;
    EXPECT_EQ(compressed(in, out), GZ_OK);
    return out;
}

std::string sample()
{
    std::string s;
    // 300 lines are enough for char(i) to pass through all 256 byte values, zero included. The
    // numbers jump about (0, 919, 838), so the lines differ while "line " repeats.
    for (int i = 0; i < 300; i++)
        s += "line " + std::to_string(i * 7919 % 1000) + std::string(1, char(i)) + "\n";
    return s;
}

// Bytes that deflate cannot shrink.
std::string noise(size_t n)
{
    std::string s(n, '\0');
    // The fixed seed gives the same bytes on each run. The top byte is taken because the low bits
    // of such a generator repeat after short periods.
    uint32_t x = 12345;
    for (char &c : s) {
        x = x * 1103515245 + 12345;
        c = char(x >> 24);
    }
    return s;
}

TEST(LRCompression, EmptyTextIsTheSmallestMember)
{
    // Ten bytes of header, two of deflate data for no input, then a zero CRC and a zero length.
    // The explicit 20 is needed because the first zero byte would otherwise end the string.
    std::string expected("\x1F\x8B\x08\0\0\0\0\0\0\x03\x03\0\0\0\0\0\0\0\0\0", 20);
    EXPECT_EQ(gz(""), expected);
    // Starting from "x" shows that decompressing really replaces the old content with nothing.
    std::string out = "x";
    EXPECT_EQ(decompressed(expected, out), GZ_OK);
    EXPECT_EQ(out, "");
}

TEST(LRCompression, RoundTrips)
{
    std::string cases[] = {"a", "hello, world", std::string("\0\0nul\0", 6), sample(), std::string(200000, 'z'),
                           noise(70000)};
    for (const std::string &c : cases) {
        std::string member = gz(c), back;
        // The first ten bytes are the same constant for each input, so the output depends on the
        // text alone.
        EXPECT_EQ(member.compare(0, 10, reinterpret_cast<const char *>(LRgzipheader), 10), 0);
        ASSERT_EQ(decompressed(member, back), GZ_OK) << c.size();
        EXPECT_EQ(back, c);
    }
}

TEST(LRCompression, TrailerIsLittleEndianCrcAndLength)
{
    std::string member = gz("hello");
    // Ten header bytes and eight trailer bytes are the least a member can have; the check also
    // keeps the subtraction below from wrapping.
    ASSERT_GE(member.size(), 18u);
    // CRC-32 of "hello" is 0x3610A686.
    EXPECT_EQ(member.substr(member.size() - 8), std::string("\x86\xA6\x10\x36\x05\0\0\0", 8));
}

TEST(LRCompression, EveryTruncationFails)
{
    std::string member = gz(sample()), out;
    for (size_t n = 0; n < member.size(); n++) {
        // A cut may leave too little to count as gzip data or may break a member already
        // recognised, so either status will do.
        LRGzipStatus status = decompressed(member.substr(0, n), out);
        EXPECT_TRUE(status == GZ_NOT_GZIP || status == GZ_DAMAGED) << n;
    }
    // Nine bytes are one short of the fixed header.
    EXPECT_EQ(decompressed(member.substr(0, 9), out), GZ_NOT_GZIP);
}

TEST(LRCompression, DamageAfterTheHeaderFails)
{
    std::string member = gz(sample()), out;
    // The loop starts behind the ten header bytes, whose faults can give GZ_NOT_GZIP instead. It
    // covers the deflate data, the CRC and the length.
    for (size_t i = 10; i < member.size(); i++) {
        std::string bad = member;
        bad[i] = char(bad[i] ^ 0x55);
        EXPECT_EQ(decompressed(bad, out), GZ_DAMAGED) << i;
    }
    // Data appended after the member moves the trailer.
    EXPECT_EQ(decompressed(member + "xyz", out), GZ_DAMAGED);
    // A trailer that says "empty" does not hide damaged data, and one that
    // claims gigabytes fails without allocating them.
    std::string zeroLength = member;
    zeroLength.replace(zeroLength.size() - 4, 4, std::string(4, '\0'));
    EXPECT_EQ(decompressed(zeroLength, out), GZ_DAMAGED);
    std::string huge = member;
    // Little-endian, these four bytes claim a length of 0xFFFFFFF0, or 4294967280.
    huge.replace(huge.size() - 4, 4, "\xF0\xFF\xFF\xFF");
    EXPECT_EQ(decompressed(huge, out), GZ_DAMAGED);
}

TEST(LRCompression, HeaderChecks)
{
    std::string member = gz("abc"), out;
    // Optional fields sit between the ten fixed bytes and the deflate data, hence the insertion at
    // 10; byte 3 holds the flags that announce them.
    auto withFlags = [&](uint8_t flags, const std::string &fields) {
        std::string m = member;
        m[3] = char(flags);
        m.insert(10, fields);
        return m;
    };
    // Flags 0x1E announce four fields in this order: extra data ("\x03\0" is its length, then
    // "xyz"), name, comment and a two-byte header CRC. In the failing cases the extra length
    // 0x7FFF runs past the data, and 10 + 7 bytes are one short of the smallest member.
    struct { std::string data; LRGzipStatus status; } cases[] = {
        {"not gzip data", GZ_NOT_GZIP},
        {std::string("\x1F\x8B\x07", 3) + member.substr(3), GZ_NOT_GZIP},
        {withFlags(0x20, ""), GZ_NOT_GZIP},
        {withFlags(0x80, ""), GZ_NOT_GZIP},
        {withFlags(0x01, ""), GZ_OK}, // the text flag means nothing here
        {withFlags(0x08, std::string("name.txt\0", 9)), GZ_OK},
        {withFlags(0x1E, std::string("\x03\0xyzname\0comment\0\xAB\xCD", 20)), GZ_OK},
        // Optional fields that run past the data.
        {member.substr(0, 3) + std::string("\x08\0\0\0\0\0\x03", 7) + "no terminating zero at all", GZ_NOT_GZIP},
        {member.substr(0, 3) + std::string("\x04\0\0\0\0\0\x03\xFF\x7F", 9) + "short", GZ_NOT_GZIP},
        {member.substr(0, 10) + "1234567", GZ_NOT_GZIP},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(decompressed(c.data, out), c.status) << testing::PrintToString(c.data);
        if (c.status == GZ_OK) {
            EXPECT_EQ(out, "abc");
        }
    }
}

// The system's gzip reads what compress writes, and its output (which
// carries the file name) decompresses.
TEST(LRCompression, AgreesWithSystemGzip)
{
    if (std::system("gzip --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "gzip not installed";
    // mkdtemp writes the final name into this array, so it cannot be a pointer to a literal.
    char dir[] = "/tmp/lrgzipXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string base = dir, data = sample() + noise(5000);
    {
        // Each stream is a temporary that closes at the end of its statement, so both files are
        // complete before gzip runs.
        std::ofstream(base + "/ours.gz", std::ios::binary) << gz(data);
        std::ofstream(base + "/plain", std::ios::binary) << data;
    }
    ASSERT_EQ(std::system(("gzip -dc " + base + "/ours.gz > " + base + "/back && gzip -k " + base + "/plain").c_str()), 0);
    auto slurp = [](const std::string &path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    EXPECT_EQ(slurp(base + "/back"), data);
    std::string theirs = slurp(base + "/plain.gz"), out;
    EXPECT_NE(theirs[3] & 0x08, 0); // FNAME
    EXPECT_EQ(decompressed(theirs, out), GZ_OK);
    EXPECT_EQ(out, data);
    std::system(("rm -rf " + base).c_str());
}

class LRCompressionValue : public LRExecErrorsTest {};

TEST_F(LRCompressionValue, ContextRoundTripAndErrors)
{
    LRExecContext context;
    context.number = 12.5;
    context.format = VF_NUMBER;
    // The number is compressed as its text, "12.5", which is why text comes back below.
    ASSERT_TRUE(compressValue(context, 3, 4));
    EXPECT_EQ(context.format, VF_TEXT);
    EXPECT_EQ(context.text.ptr, context.buffer);
    ASSERT_TRUE(decompressValue(context, 3, 4));
    EXPECT_EQ(context.text.view(), "12.5");
    EXPECT_EQ(errorText(), "");

    // A failure reports its code and leaves the value alone.
    context.copyText("garbage", 7);
    EXPECT_FALSE(decompressValue(context, 3, 4));
    EXPECT_EQ(context.text.view(), "garbage");
    std::string member = gz("abcdef");
    // This alters the first CRC byte, so the member is still recognised and fails as damaged
    // (142), where "garbage" gave 141. The two numbers passed in follow the code in the error
    // text.
    member[member.size() - 8] ^= 1;
    context.copyText(member.data(), uint32_t(member.size()));
    EXPECT_FALSE(decompressValue(context, 5, 6));
    EXPECT_EQ(errorText(), "141,3,4\n142,5,6");
}

} // namespace

/*
 * Checks conversion between the native Mac Roman text, UTF-8 and UTF-16, along with the charset
 * and script tables and the lead byte test. Single characters are compared with what iconv makes
 * of the same bytes, then converted back, so both directions are held to an independent result.
 * The remaining tests use fixed tables, including codes and bytes that have no counterpart.
 */
#include <gtest/gtest.h>

#include <iconv.h>
#include <string>

#include "core/LRCharsetConverter.h"

namespace {

// What iconv itself makes of the bytes.
std::string iconvDirect(const char *to, const char *from, const std::string &in)
{
    iconv_t cd = iconv_open(to, from);
    EXPECT_NE(cd, iconv_t(-1));
    // Room for four bytes per input byte and a little more, so iconv doesn't stop for lack of
    // space. It lowers ol as it writes, and the resize below cuts off what stayed unused.
    std::string out(in.size() * 4 + 8, '\0');
    char *ip = const_cast<char *>(in.data());
    size_t il = in.size();
    char *op = out.data();
    size_t ol = out.size();
    EXPECT_NE(iconv(cd, &ip, &il, &op, &ol), size_t(-1));
    iconv_close(cd);
    out.resize(out.size() - ol);
    return out;
}

// Every Mac Roman byte goes to UTF-8 and UTF-16 as iconv converts it and
// comes back as itself.
TEST(LRCharsetConverter, EveryMacRomanByteRoundTrips)
{
    // Starts at 1, leaving the zero byte out of the round trip.
    for (int b = 1; b < 256; b++) {
        std::string byte(1, char(b));
        std::string utf8, back;
        ASSERT_TRUE(nativeToUtf8(byte, utf8));
        EXPECT_EQ(utf8, iconvDirect("UTF-8", "MACINTOSH", byte)) << b;
        ASSERT_TRUE(utf8ToNative(utf8, back));
        EXPECT_EQ(back, byte) << b;

        char units[8];
        uint32_t length = 0;
        ASSERT_TRUE(platformTextToUnicode(byte.data(), 1, units, sizeof units, length, 1));
        // Lengths count bytes, not UTF-16 units: "A" gives 2. Naming the little-endian form keeps
        // iconv from writing a byte order mark.
        EXPECT_EQ(std::string(units, length), iconvDirect("UTF-16LE", "MACINTOSH", byte)) << b;
        char text[4];
        uint32_t textLength = 0;
        ASSERT_TRUE(platformUnicodeToText(units, length, text, sizeof text, textLength, 1));
        EXPECT_EQ(std::string(text, textLength), byte) << b;
    }
}

TEST(LRCharsetConverter, BadAndUnmappableUtf8BecomesQuestionMarks)
{
    // Replacing a character still counts as success. The literal "\xC3" "b" is split because b
    // would otherwise be read as another hex digit.
    struct Case {
        std::string utf8, text;
    } cases[] = {
        {"plain", "plain"},
        {"\xE4\xB8\xAD!", "?!"},     // a character Mac Roman lacks, skipped whole
        {"a\xC3" "b", "a?b"},        // a sequence cut short keeps the next byte
        {"\xFF\xFE", "??"},          // bytes that start nothing
        {"caf\xC3\xA9", "caf\x8E"},
        {std::string(5000, 'x') + "\xC3\xA9", std::string(5000, 'x') + "\x8E"}, // nothing is cut
    };
    for (const Case &c : cases) {
        std::string out;
        EXPECT_TRUE(utf8ToNative(c.utf8, out));
        EXPECT_EQ(out, c.text);
    }
}

TEST(LRCharsetConverter, ScriptCodes)
{
    // Charsets 7 and 10 share script 7, so the way back can give only one of them, 7. Unknown
    // codes fall back to 0 in both directions.
    struct Case {
        int charset, script;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {7, 7}, {10, 7}, {11, 29}, {15, 126}, {99, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(charsetToScript(c.charset), c.script) << c.charset;
    EXPECT_EQ(scriptToCharset(0), 0);
    EXPECT_EQ(scriptToCharset(7), 7);
    EXPECT_EQ(scriptToCharset(25), 13);
    EXPECT_EQ(scriptToCharset(1000), 0);
}

TEST(LRCharsetConverter, LeadBytesOfTwoByteSets)
{
    const char sjis = char(0x82), ascii = 'A', big5 = char(0xA4);
    EXPECT_TRUE(isLeadByte(2, &sjis));
    EXPECT_FALSE(isLeadByte(2, &ascii));
    EXPECT_TRUE(isLeadByte(3, &big5));
    // The same byte that leads a pair in charset 2 is an ordinary character in charsets 0 and 1.
    EXPECT_FALSE(isLeadByte(0, &sjis));
    EXPECT_FALSE(isLeadByte(1, &sjis));
}

} // namespace

/*
 * Checks the Base64 and URL codecs and the path separator swap, mostly through tables of input and
 * expected output. The functions under test rewrite their argument in place, so the tests hand
 * them copies and compare what is left. Malformed input is covered as well: decoding gives a
 * defined result instead of reporting an error.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/LRBase64.h"

namespace {

std::string encoded(std::string s)
{
    base64Encode(s);
    return s;
}

std::string decoded(std::string s)
{
    base64Decode(s);
    return s;
}

TEST(LRBase64, Encode)
{
    struct { std::string in, out; } cases[] = {
        {"", ""},
        {"abc", "YWJj"},
        {std::string(1, '\0'), "AA=="},
        {"ab", "YWI="},
        {"\xFF\xFE\xFD", "//79"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(encoded(c.in), c.out);
}

TEST(LRBase64, LineFeedAfterEvery72Characters)
{
    std::string e54 = encoded(std::string(54, 'x'));   // exactly 72 characters
    // 54 bytes make 18 groups of four, and the line feed follows the 72nd character even though no
    // text comes after it.
    ASSERT_EQ(e54.size(), 73u);
    EXPECT_EQ(e54.back(), '\n');
    std::string e57 = encoded(std::string(57, 'x'));   // 76 characters
    ASSERT_EQ(e57.size(), 77u);
    EXPECT_EQ(e57[72], '\n');
    EXPECT_NE(e57.back(), '\n');
}

TEST(LRBase64, Decode)
{
    struct { std::string in, out; } cases[] = {
        {"YWJj", "abc"},
        {"AA==", std::string(1, '\0')},
        {"YW\nJ j", "abc"},              // line feeds and blanks are skipped
        {"YWI=YWJj", "ab"},              // stops after the padded group
        {"YWJjYQ", "abca"},              // the end of the text pads the group
        {"Y", ""},
        {"", ""},
        {"!!!", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(decoded(c.in), c.out) << c.in;
}

TEST(LRBase64, RoundTripOfEveryByte)
{
    std::string all;
    for (int i = 0; i < 256; i++)
        all.push_back(char(i));
    // The 256 bytes encode to 344 characters, so the text holds line feeds that decoding has to
    // skip.
    EXPECT_EQ(decoded(encoded(all)), all);
}

TEST(LRBase64, UrlEncodeAndDecode)
{
    std::string s = "a b\n&*-._~\x8E";
    urlEncode(s);
    // A line feed is sent as a CR LF pair, and decoding folds the pair back into one.
    EXPECT_EQ(s, "a+b%0D%0A%26*-._%7E%8E");
    urlDecode(s);
    EXPECT_EQ(s, "a b\n&*-._~\x8E");

    // A digit that isn't hexadecimal counts as zero or ends the number but is still consumed:
    // "%4z!" gives byte 4, then "!".
    struct { std::string in, out; } cases[] = {
        {"%0D%0A", "\n"},
        {"a+b", "a b"},
        {"a\r\nb\rc", "a\nb\nc"},
        {"%4a%4A", "JJ"},
        {"%zz", std::string(1, '\0')},
        {"%4", "\x04"},
        {"%", std::string(1, '\0')},
        {"%4z!", "\x04!"},
    };
    for (const auto &c : cases) {
        std::string t = c.in;
        urlDecode(t);
        EXPECT_EQ(t, c.out) << c.in;
    }
}

TEST(LRBase64, PathSeparators)
{
    // An array, since the swap writes into the text and a literal can't be changed.
    char path[] = "/usr/local:bin/x";
    swapPathSeparators(path);
    EXPECT_STREQ(path, ":usr:local/bin:x");
    swapPathSeparators(nullptr);
    EXPECT_STREQ(unchangedPath(path), path);
}

}  // namespace

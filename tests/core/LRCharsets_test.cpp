/*
 * Checks the charset name and number tables, the UTF-8 and UTF-16 converters, conversion through
 * the system, character search and chunk classes against small tables of cases. Most converters
 * are called twice: first with a null output and size 0 to learn the length, then with a buffer of
 * exactly that length, and the two answers must agree. UTF-16 lengths are counted in bytes, not
 * units, so two helpers move text between std::u16string and raw bytes in the machine's own byte
 * order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/LRCharsetConverter.h"
#include "core/LRCharsets.h"

namespace {

// Copies instead of casting the pointer, so the bytes need no alignment; the division drops an odd
// last byte.
std::u16string utf16(const std::string &bytes)
{
    std::u16string out(bytes.size() / 2, u'\0');
    memcpy(out.data(), bytes.data(), out.size() * 2);
    return out;
}

std::string bytesOf(const std::u16string &s)
{
    return std::string(reinterpret_cast<const char *>(s.data()), s.size() * 2);
}

TEST(LRCharsets, Names)
{
    // Lookup ignores case, and an unknown or empty name answers 0, the same as "english", so a
    // caller cannot tell a failed lookup from a real 0.
    struct { const char *name; int code; } names[] = {
        {"japanese", 2}, {"w", 15}, {"W", 15}, {"english", 0}, {"UTF8", 16},
        {"simplechinese", 13}, {"Klingon", 0}, {"", 0}, {"Roma", 0},
    };
    for (auto n : names)
        EXPECT_EQ(charsetFromName(LRStringRef(n.name)), n.code) << n.name;
    EXPECT_STREQ(charsetName(0), "ANSI");
    EXPECT_STREQ(charsetName(13), "SimpleChinese");
    EXPECT_STREQ(charsetName(15), "Unicode");
    // A code without a name answers null, not an empty string.
    EXPECT_EQ(charsetName(11), nullptr);
}

TEST(LRCharsets, WindowsPairs)
{
    EXPECT_EQ(windowsCharsetToCharset(128), 2);
    EXPECT_EQ(windowsCharsetToCharset(176), 0);
    EXPECT_EQ(windowsCharsetToCharset(181), 6);
    EXPECT_EQ(charsetToWindowsCharset(5), 178);
    EXPECT_EQ(charsetToWindowsCharset(0), 0);
    // 0 is the pair of charset 0 and also the answer for 99, so it does not prove that a pair was
    // found.
    EXPECT_EQ(charsetToWindowsCharset(99), 0);
}

TEST(LRCharsets, CharsetOfUnicodeChar)
{
    // The cases sit on range edges: 0xFF still gives 0 and 0x100 gives 12, 0x24F is followed by
    // the fallback 2 at 0x250, and 0xD7A3 is the last unit to give 4.
    struct { uint16_t unit; int code; } cases[] = {
        {0x41, 0},    {0xFF, 0},    {0x100, 12},  {0x24F, 12},  {0x250, 2},   {0x370, 12},
        {0x1F00, 12}, {0x400, 7},   {0x5D0, 6},   {0x627, 5},   {0xE01, 14},  {0xAC00, 4},
        {0xD7A3, 4},  {0xD7A4, 2},  {0x3042, 2},
    };
    for (auto c : cases)
        EXPECT_EQ(charsetOfUnicodeChar(c.unit), c.code) << std::hex << c.unit;
}

TEST(LRCharsets, Utf8ToUtf16)
{
    // Literals are split after a hex escape when a hex digit follows, because "\xACb" would be
    // read as one long escape.
    struct { std::string in; std::u16string out; } cases[] = {
        {"\xC3\xA9", u"\u00E9"},
        {"a\xE2\x82\xAC" "b", u"a\u20ACb"},
        {"\x80" "a", u"a"},                       // stray continuation dropped
        {"\xC3" "\xE2\x82\xAC", u"\u20AC"},       // a new lead drops the open sequence
        {"\xF0\x9F\x98\x80", u"\U0001F600"},      // above 0xFFFF: a surrogate pair
        {"\xE2\x82", u""},                        // unfinished at the end
        {"", u""},
    };
    for (const auto &c : cases) {
        uint32_t n = utf8ToUtf16(c.in.data(), uint32_t(c.in.size()), nullptr, 0);
        // The answer is in bytes: the euro sign is one unit and must measure 2.
        EXPECT_EQ(n, c.out.size() * 2) << c.in;
        std::string out(n, '\0');
        EXPECT_EQ(utf8ToUtf16(c.in.data(), uint32_t(c.in.size()), out.data(), n), n);
        EXPECT_EQ(utf16(out), c.out) << c.in;
    }
    char small[2];
    // "ab" needs 4 bytes, and a short buffer gets no partial text.
    EXPECT_EQ(utf8ToUtf16("ab", 2, small, 2), 0u);   // too small: 0
}

TEST(LRCharsets, Utf16ToUtf8)
{
    struct { std::u16string in; std::string out; } cases[] = {
        {u"\u20AC", "\xE2\x82\xAC"},
        {u"a\u00E9", "a\xC3\xA9"},
        {u"\xD83D", "\xED\xA0\xBD"},   // a lone surrogate, as 3 bytes
        {u"\U0001F600!", "\xF0\x9F\x98\x80!"},   // a pair, as one 4-byte character
        {u"\xDE00\xD83D", "\xED\xB8\x80\xED\xA0\xBD"},   // low before high: two lone ones
        {u"", ""},
    };
    for (const auto &c : cases) {
        std::string in = bytesOf(c.in);
        uint32_t n = utf16ToUtf8(in.data(), uint32_t(in.size()), nullptr, 0);
        EXPECT_EQ(n, c.out.size());
        std::string out(n, '\0');
        EXPECT_EQ(utf16ToUtf8(in.data(), uint32_t(in.size()), out.data(), n), n);
        EXPECT_EQ(out, c.out);
    }
    EXPECT_EQ(utf16ToUtf8("a", 1, nullptr, 0), 0u);   // fewer than 2 bytes
    std::string in = bytesOf(u"a\u20AC");
    char small[3];
    // The text needs 1 + 3 = 4 bytes, so 3 bytes of room answer 0 although the "a" alone would
    // fit.
    EXPECT_EQ(utf16ToUtf8(in.data(), uint32_t(in.size()), small, 3), 0u);
}

TEST(LRCharsets, ConvertThroughTheSystem)
{
    struct { std::string text; int charset; std::u16string unicode; } cases[] = {
        {"caf\x8E", 1, u"caf\u00E9"},                 // Mac Roman
        {"caf\x8E", 0, u"caf\u00E9"},                 // ANSI is read as Roman
        {"\xE2\x82\xAC", 16, u"\u20AC"},
        {"\x82\xA0", 2, u"\u3042"},                   // Shift_JIS hiragana a
        {"\xCF\xF0", 7, u"\u041F\u0440"},             // Windows Cyrillic
        {"\xE0", 6, u"\u05D0"},                       // Hebrew alef
    };
    for (const auto &c : cases) {
        uint32_t n = 0;
        convertToUnicode(c.text.data(), uint32_t(c.text.size()), nullptr, 0, n, c.charset);
        EXPECT_EQ(n, c.unicode.size() * 2) << c.charset;
        std::string out(n, '\0');
        // n goes in twice, as the room available and as the place where the resulting count is
        // stored.
        convertToUnicode(c.text.data(), uint32_t(c.text.size()), out.data(), n, n, c.charset);
        EXPECT_EQ(utf16(out), c.unicode) << c.charset;
        // Encoding to charset 0 works by low bytes, which ConvertFromUnicodeEdgeCases checks by
        // itself.
        if (c.charset == 0)
            continue;
        std::string in = bytesOf(c.unicode);
        std::string back(16, '\0');
        convertFromUnicode(in.data(), uint32_t(in.size()), back.data(), 16, n, c.charset);
        back.resize(n);
        EXPECT_EQ(back, c.text) << c.charset;
    }
}

TEST(LRCharsets, ConvertFromUnicodeEdgeCases)
{
    // ANSI: each unit's low byte as ISO-8859-1, translated to Mac Roman.
    std::string in = bytesOf(u"\u00E9\u0141a");
    char out[2];
    uint32_t n = 0;
    convertFromUnicode(in.data(), uint32_t(in.size()), out, sizeof out, n, 0);
    // Three units meet two bytes of room: two are converted and n says so, where utf16ToUtf8 would
    // answer 0.
    ASSERT_EQ(n, 2u);
    EXPECT_EQ(uint8_t(out[0]), 0x8E);
    EXPECT_EQ(out[1], 'A');   // U+0141 keeps only its low byte 0x41
    // The output size limits the units taken.
    convertFromUnicode(in.data(), uint32_t(in.size()), nullptr, 0, n, 0);
    // Without an output buffer the size 0 is no limit, and all 3 units count as one byte each.
    EXPECT_EQ(n, 3u);
}

TEST(LRCharsets, UnconvertibleCharactersBecomeQuestionMarks)
{
    std::string in = bytesOf(u"a\u3042b");
    uint32_t n = 0;
    EXPECT_TRUE(platformUnicodeToText(in.data(), uint32_t(in.size()), nullptr, 0, n, 1));
    std::string out(n, '\0');
    EXPECT_TRUE(platformUnicodeToText(in.data(), uint32_t(in.size()), out.data(), n, n, 1));
    EXPECT_EQ(out, "a?b");
    // Too small an output answers false with what fitted.
    char small[2];
    EXPECT_FALSE(platformUnicodeToText(in.data(), uint32_t(in.size()), small, 2, n, 1));
    // Only the bound is checked: n must not claim more than the room given.
    EXPECT_LE(n, 2u);
    // A byte Shift_JIS does not define.
    EXPECT_TRUE(platformTextToUnicode("\xA0" "a", 2, nullptr, 0, n, 2));
    // The undefined byte still yields a unit, so two bytes in make two units, 4 bytes, out.
    EXPECT_EQ(n, 4u);
    EXPECT_FALSE(platformTextToUnicode("a", 1, nullptr, 0, n, 11));   // no such set
    // The refusal resets n, which still held 4 from the call before.
    EXPECT_EQ(n, 0u);
}

TEST(LRCharsets, FindChar)
{
    const char *text = "ab\ncd";
    const char *cursor = text;
    uint32_t remaining = 5;
    // The cursor stops on the match, not behind it, and remaining shrinks by the same distance, 5
    // - 2 = 3. A failed search moves neither, so the caller can try again from the same place.
    EXPECT_TRUE(findChar(cursor, remaining, '\n', false));
    EXPECT_EQ(cursor, text + 2);
    EXPECT_EQ(remaining, 3u);
    EXPECT_FALSE(findChar(cursor, remaining, 'z', false));
    EXPECT_EQ(cursor, text + 2);
    EXPECT_EQ(remaining, 3u);

    // The unit 0x000A at an odd offset is not found; at an even one it is.
    const char wide[] = {'\x41', '\x0A', '\x00', '\x42', '\x0A', '\x00'};
    // Bytes 1 and 2 would read as 0x000A but belong to two different units; bytes 4 and 5 are the
    // real match.
    cursor = wide;
    remaining = 6;
    EXPECT_TRUE(findChar(cursor, remaining, 0x000A, true));
    EXPECT_EQ(cursor, wide + 4);
    EXPECT_EQ(remaining, 2u);
    cursor = wide;
    // Four bytes hold only the straddling pair, so nothing is found.
    remaining = 4;
    EXPECT_FALSE(findChar(cursor, remaining, 0x000A, true));
    EXPECT_EQ(cursor, wide);
}

TEST(LRCharsets, ChunkTypeClass)
{
    // Both ends of each run are tried: 1 and 6 give 7, 7 and 24 give 25, 28 and 61 give 62. 25
    // goes with 62 rather than with the run below it, while 0, 26 and 27 answer themselves.
    struct { int chunk, cls; } cases[] = {
        {0, 0}, {1, 7}, {6, 7}, {7, 25}, {24, 25}, {25, 62}, {26, 26}, {27, 27}, {28, 62}, {61, 62},
    };
    for (auto c : cases)
        EXPECT_EQ(chunkTypeClass(c.chunk), c.cls) << c.chunk;
}

}  // namespace

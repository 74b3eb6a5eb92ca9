#include "core/LRMacRoman.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwctype>
#include <iconv.h>
#include <locale.h>
#include <string>

namespace {

// The Unicode character of a Mac Roman byte, through iconv.
wchar_t unicodeOf(iconv_t cd, uint8_t byte)
{
    char in = char(byte);
    uint32_t out = 0;
    char *inp = &in, *outp = reinterpret_cast<char *>(&out);
    size_t inLeft = 1, outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == size_t(-1))
        return 0;
    return wchar_t(out);
}

// Every byte's lower and upper case agree with the Unicode case mapping of
// the character iconv gives for it, whenever the two characters map to each
// other inside Mac Roman (dotless i upper-cases to I, but I lower-cases to i,
// so it has no pair); every other byte maps to itself.
TEST(LRMacRoman, TablesMatchTheCharsetChart)
{
    iconv_t cd = iconv_open("UTF-32LE", "MACINTOSH");
    locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
    if (cd == iconv_t(-1) || utf8 == locale_t(0))
        GTEST_SKIP() << "no MACINTOSH converter or C.UTF-8 locale";
    wchar_t chart[256];
    for (int b = 0; b < 256; b++)
        chart[b] = unicodeOf(cd, uint8_t(b));
    auto byteOf = [&](wchar_t u) {
        for (int b = 0; b < 256; b++)
            if (chart[b] == u)
                return b;
        return -1;
    };
    int pairs = 0;
    for (int b = 0; b < 256; b++) {
        auto lowerOf = [&](int c) { return byteOf(wchar_t(towlower_l(wint_t(chart[c]), utf8))); };
        auto upperOf = [&](int c) { return byteOf(wchar_t(towupper_l(wint_t(chart[c]), utf8))); };
        int lower = lowerOf(b), upper = upperOf(b);
        if (lower >= 0 && upperOf(lower) != b)
            lower = -1;
        if (upper >= 0 && lowerOf(upper) != b)
            upper = -1;
        EXPECT_EQ(LRmacromanlower[b], lower >= 0 ? lower : b) << "byte " << b;
        EXPECT_EQ(LRmacromanupper[b], upper >= 0 ? upper : b) << "byte " << b;
        if (lower >= 0 && lower != b)
            pairs++;
    }
    EXPECT_EQ(pairs, 26 + 29);
    freelocale(utf8);
    iconv_close(cd);
}

TEST(LRMacRoman, PairsNamedInTheEngine)
{
    struct Case {
        uint8_t upper, lower;
    } cases[] = {{'A', 'a'}, {0x80, 0x8A}, {0xCE, 0xCF}, {0xD9, 0xD8}, {0xF4, 0x9D}, {0xAE, 0xBE}};
    for (const Case &c : cases) {
        EXPECT_EQ(lowerMacRoman(c.upper), c.lower);
        EXPECT_EQ(upperMacRoman(c.lower), c.upper);
        EXPECT_EQ(lowerMacRoman(c.lower), c.lower);
    }
    // Letters without a partner in Mac Roman stay as they are.
    for (uint8_t b : {uint8_t(0xA7), uint8_t(0xB5), uint8_t(0xC4), uint8_t('1'), uint8_t('[')}) {
        EXPECT_EQ(lowerMacRoman(b), b);
        EXPECT_EQ(upperMacRoman(b), b);
    }
}

TEST(LRMacRoman, CaseInsensitiveComparison)
{
    struct Case {
        std::string a, b;
        int sign;
    } cases[] = {
        {"Hello", "hELLO", 0},
        {"\x80nder", "\x8Ander", 0}, // capital and small A diaeresis
        {"abc", "abd", -1},
        {"ab", "abc", -1},
        {"abc", "AB", 1},
        {"", "", 0},
        {"[", "a", -1}, // "[" (0x5B) sorts before "a", not after "A"
    };
    for (const Case &c : cases) {
        int r = compareNoCase(LRStringRef(c.a), LRStringRef(c.b));
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " / " << c.b;
        EXPECT_EQ(equalNoCase(LRStringRef(c.a), LRStringRef(c.b)), c.sign == 0);
    }
    EXPECT_TRUE(hasPrefixNoCase(LRStringRef("Button \"OK\""), LRStringRef("button")));
    EXPECT_FALSE(hasPrefixNoCase(LRStringRef("but"), LRStringRef("button")));
    EXPECT_TRUE(hasPrefixNoCase(LRStringRef("x"), LRStringRef()));
}

} // namespace

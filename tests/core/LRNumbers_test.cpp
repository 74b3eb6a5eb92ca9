/*
 * Checks the conversions between text and numbers in both directions, along with points,
 * rectangles, booleans, number formats, case and search, object names, 80-bit reals and random
 * numbers. The text readers answer 1 or 0 and return the value through a reference, so the tests
 * look at it only after a success. formatReal writes into a buffer that it allocates or grows and
 * the caller frees; the last two tests compare its text with that of snprintf after
 * trimTrailingZeros.
 */
#include "core/LRNumbers.h"

#include <cstdlib>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "script/LRExecContext.h"

namespace {

LRStringRef sref(const std::string &s)
{
    return LRStringRef(s);
}

TEST(LRNumbers, WholeTextIntegers)
{
    // Blanks around the number are allowed, and a fraction only if it is all zeros, so "12.000"
    // and "12." read as 12 but "12.5" fails. Decimal numbers must fit in 32 bits, while hex ones
    // wrap: 0xFFFFFFFF gives -1 and 0x100000000 gives 0.
    struct Case {
        std::string text;
        int ok;
        int32_t value;
    } cases[] = {
        {" -42 ", 1, -42},
        {"0x1F", 1, 31},
        {"0X1f", 1, 31},
        {"12.000", 1, 12},
        {"12.", 1, 12},
        {"+12.000", 1, 12},
        {"2147483647", 1, 2147483647},
        {"2147483609", 1, 2147483609},
        {"0xFFFFFFFF", 1, -1},
        {"0x100000000", 1, 0},
        {"12.5", 0, 0},
        {"12 34", 0, 0},
        {"0x", 0, 0},
        {"0xG", 0, 0},
        {"2147483648", 0, 0},
        {"", 0, 0},
        {"   ", 0, 0},
        {"-", 0, 0},
        {".", 0, 0},
        {"1-2", 0, 0},
        {"010", 1, 10}, // no octal in the whole-text converters
    };
    for (const Case &c : cases) {
        int32_t v = 0;
        EXPECT_EQ(stringToI32(sref(c.text), v), c.ok) << c.text;
        // For a refused text the value in the table is only a filler.
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    uint32_t u;
    ASSERT_EQ(stringToU32(LRStringRef("0xFFFFFFFF"), u), 1);
    // The same 32 bits that the signed reader returns as -1.
    EXPECT_EQ(u, 4294967295u);
}

TEST(LRNumbers, SixteenBitIntegersTruncateAndCut)
{
    // The fraction is cut and the rest taken modulo 65536, so 70000 gives 70000 - 65536 = 4464.
    // Overflow is not reported here, unlike in the 32-bit reader.
    struct Case {
        std::string text;
        int ok;
        int16_t value;
    } cases[] = {
        {"12.9", 1, 12},
        {"70000", 1, 4464},
        {"-1", 1, -1},
        {"1.5x", 0, 0},
        {"abc", 0, 0},
    };
    for (const Case &c : cases) {
        int16_t v = 0;
        EXPECT_EQ(stringToI16(sref(c.text), v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    uint16_t u;
    ASSERT_EQ(stringToU16(LRStringRef("-1"), u), 1);
    EXPECT_EQ(u, 65535);
}

TEST(LRNumbers, ScanIntegerStopsAtTheDelimiter)
{
    std::string text = "12 , 7";
    const char *cursor = text.data();
    uint32_t remaining = uint32_t(text.size());
    bool ok;
    EXPECT_EQ(scanInteger(cursor, remaining, ',', ok, false, false), 12);
    EXPECT_TRUE(ok);
    EXPECT_EQ(std::string(cursor, remaining), "7"); // blanks after the comma skipped too
    // Delimiter 0 asks for none, so the scan uses up the rest. The cursor already stands on the
    // next number, which is what lets one call follow another.
    EXPECT_EQ(scanInteger(cursor, remaining, 0, ok, false, false), 7);
    EXPECT_TRUE(ok);
    EXPECT_EQ(remaining, 0u);
    // Octal takes 8 and 9 as digits.
    text = "019";
    // The string was assigned anew, so the old cursor must not be used any more.
    cursor = text.data();
    remaining = 3;
    // The digits are weighted by 8 whatever their size: 1 * 8 + 9 = 17.
    EXPECT_EQ(scanInteger(cursor, remaining, 0, ok, false, true), 8 + 9);
    EXPECT_TRUE(ok);
}

TEST(LRNumbers, PointsAndRectangles)
{
    // Exactly two numbers must be there with nothing left over. Blanks may stand on both sides of
    // the comma, and a fraction is cut, so "3.7" gives 3.
    struct Case {
        std::string text;
        int ok;
        int16_t x, y;
    } points[] = {
        {"10,20", 1, 10, 20},
        {"10, 20", 1, 10, 20},
        {"10 ,20", 1, 10, 20},
        {"-5,3.7", 1, -5, 3},
        {"1,2,3", 0, 0, 0},
        {"10", 0, 0, 0},
        {"10,", 0, 0, 0},
        {"", 0, 0, 0},
    };
    for (const Case &c : points) {
        int16_t x = 0, y = 0;
        EXPECT_EQ(stringToPoint(sref(c.text), x, y), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(x, c.x);
            EXPECT_EQ(y, c.y);
        }
    }
    int16_t l, t, r, b;
    ASSERT_EQ(stringToRect(LRStringRef("1, 2,3 ,4"), l, t, r, b), 1);
    EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{1, 2, 3, 4}));
    // Three numbers are too few and five too many.
    EXPECT_EQ(stringToRect(LRStringRef("1,2,3"), l, t, r, b), 0);
    EXPECT_EQ(stringToRect(LRStringRef("1,2,3,4,5"), l, t, r, b), 0);
}

TEST(LRNumbers, Reals)
{
    // The octal flag makes a leading zero mean base 8, so "010" is 8 with it and 10 without; "09"
    // still reads as 9 instead of failing. Hex fractions work too: 0x1.8p1 is 1.5 * 2 = 3. Numbers
    // beyond 32 bits are accepted, since the result is a double.
    struct Case {
        std::string text;
        bool octals;
        int ok;
        double value;
    } cases[] = {
        {"010", true, 1, 8},
        {"010", false, 1, 10},
        {"09", true, 1, 9},
        {"1e3", false, 1, 1000},
        {"+5", false, 1, 5},
        {"5-", false, 0, 0},
        {".5", false, 1, 0.5},
        {" 2.25 ", false, 1, 2.25},
        {"-2147483648", false, 1, -2147483648.0},
        {"99999999999", false, 1, 99999999999.0},
        {"0x1.8p1", false, 1, 3.0},
        {"0x", false, 0, 0},
        {"1-2", false, 0, 0},
        {"+-1", false, 0, 0},
        {"", false, 0, 0},
        {" ", false, 0, 0},
        {"1.5 x", false, 0, 0},
    };
    for (const Case &c : cases) {
        // No case expects -1, so a call that reports success without storing a value is noticed.
        double v = -1;
        EXPECT_EQ(stringToReal(sref(c.text), v, c.octals), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
    // Only the first 383 characters are read: a number filling them is
    // accepted whatever follows, and a longer number is cut.
    std::string longNumber = "1." + std::string(381, '5');
    double v;
    // "1." and 381 fives make exactly 383 characters, so the junk starts just past the part that
    // is read.
    std::string withJunk = longNumber + "junk";
    EXPECT_EQ(stringToReal(sref(withJunk), v, false), 1);
    // 382 blanks and the "1" fill the 383 characters, and the "x" behind them goes unread.
    std::string padded = std::string(382, ' ') + "1x";
    EXPECT_EQ(stringToReal(sref(padded), v, false), 1);
    EXPECT_EQ(v, 1.0);
}

TEST(LRNumbers, Booleans)
{
    bool v = false;
    EXPECT_EQ(stringToBoolean(LRStringRef("TRUE"), v), 1);
    EXPECT_TRUE(v);
    EXPECT_EQ(stringToBoolean(LRStringRef("False"), v), 1);
    EXPECT_FALSE(v);
    // The word must be the whole text: even one trailing blank is refused, unlike in the number
    // readers.
    EXPECT_EQ(stringToBoolean(LRStringRef("true "), v), 0);
    EXPECT_EQ(stringToBoolean(LRStringRef("1"), v), 0);

    // Bit 0x10 lies outside the masks and must survive: setting 0x3 gives 0x13, and clearing 0x1
    // then leaves 0x12.
    uint32_t flags = 0x10;
    bool changed = false;
    EXPECT_EQ(setFlagFromBoolean(LRStringRef("true"), flags, 0x3, changed), 1);
    EXPECT_EQ(flags, 0x13u);
    EXPECT_TRUE(changed);
    EXPECT_EQ(setFlagFromBoolean(LRStringRef("true"), flags, 0x3, changed), 1);
    // The bits were set already, so the call succeeds but reports no change.
    EXPECT_FALSE(changed);
    EXPECT_EQ(setFlagFromBoolean(LRStringRef("false"), flags, 0x1, changed), 1);
    EXPECT_EQ(flags, 0x12u);
    EXPECT_EQ(setFlagFromBoolean(LRStringRef("yes"), flags, 0xFF, changed), 0);
    // A text that is neither word leaves every flag alone, even under a wide mask.
    EXPECT_EQ(flags, 0x12u);
}

TEST(LRNumbers, FormatReal)
{
    // Trailing zeros are dropped down to minDecimals, and the point with them if no decimal is
    // left. The width applies before that: 2 at width 4 with one decimal is "02.0" and ends as
    // "02". A negative number extremely close to zero prints without its sign, but -0.0000001 is
    // large enough to keep it and rounds to "-0".
    struct Case {
        double value;
        uint16_t width, maxDecimals, minDecimals;
        std::string text;
    } cases[] = {
        {1.5, 8, 6, 0, "1.5"},
        {2.0, 8, 6, 0, "2"},
        {2.0, 8, 6, 2, "2.00"},
        {-1e-16, 8, 6, 0, "0"},
        {-1e-15, 8, 6, 0, "0"},
        {-0.0, 8, 6, 0, "0"},
        {-0.0000001, 8, 6, 0, "-0"},
        {1.0 / 3.0, 8, 6, 0, "0.333333"},
        {100000, 8, 6, 0, "100000"},
        {2, 4, 1, 0, "02"},
        {2, 4, 2, 2, "2.00"},
        {12.5, 0, 0, 0, "12"}, // printf rounds half to even
    };
    for (const Case &c : cases) {
        // Null and size 0 make the first call allocate. The buffer is released with std::free, so
        // it has to come from the C allocator.
        char *buffer = nullptr;
        uint32_t size = 0;
        uint32_t n = formatReal(buffer, size, c.value, c.width, c.maxDecimals, c.minDecimals);
        EXPECT_EQ(std::string(buffer, n), c.text) << c.value;
        EXPECT_GE(size, 384u);
        std::free(buffer);
    }
    // A number format wider than the usual buffer still fits.
    char *buffer = nullptr;
    uint32_t size = 0;
    uint32_t n = formatReal(buffer, size, 1.0, 1000, 6, 0);
    EXPECT_EQ(n, 1000u - 7u); // "0...01.000000" less the point and zeros
    EXPECT_EQ(std::string(buffer + n - 2, 2), "01");
    n = formatReal(buffer, size, 1e300, 8, 6, 0);
    // The same buffer serves again, and 1e300 has 301 digits before the point.
    EXPECT_EQ(n, 301u);
    std::free(buffer);
}

TEST(LRNumbers, TrimTrailingZeros)
{
    // Only zeros behind a decimal point may go: "100" keeps its zeros even when maxDecimals is 6,
    // and "inf" comes back whole.
    struct Case {
        std::string text;
        uint16_t maxDecimals, minDecimals;
        std::string trimmed;
    } cases[] = {
        {"1.500000", 6, 0, "1.5"},
        {"2.000000", 6, 0, "2"},
        {"2.000000", 6, 3, "2.000"},
        {"100", 6, 0, "100"},
        {"100", 0, 0, "100"},
        {"inf", 6, 0, "inf"},
    };
    // Copied, because the call takes a writable buffer. It answers the new length, and the rest of
    // the string is ignored here.
    for (Case c : cases) {
        uint32_t n = trimTrailingZeros(c.text.data(), uint32_t(c.text.size()), c.maxDecimals, c.minDecimals);
        EXPECT_EQ(c.text.substr(0, n), c.trimmed);
    }
}

TEST(LRNumbers, NumberFormatText)
{
    // The width counts the whole pattern with its point, each sign behind the point adds to
    // maxDecimals, and each 0 there also to minDecimals: "0.00##" gives 6, 4 and 2. A point with
    // nothing behind it is not counted, so "0." has width 1.
    struct Case {
        std::string text;
        uint16_t width, maxDecimals, minDecimals;
        std::string printed; // as formatNumberFormat writes it back
    } cases[] = {
        {"0.######", 8, 6, 0, "0.######"},
        {"0.00##", 6, 4, 2, "0.00##"},
        {"0.", 1, 0, 0, "0"},
        {"0", 1, 0, 0, "0"},
        {"00.#", 4, 1, 0, "00.#"},
        {"000", 3, 0, 0, "000"},
        {"#.0", 3, 1, 1, "0.0"},
        {".##", 3, 2, 0, ".##"},
    };
    for (const Case &c : cases) {
        uint16_t w, mx, mn;
        parseNumberFormat(sref(c.text), w, mx, mn);
        EXPECT_EQ(w, c.width) << c.text;
        EXPECT_EQ(mx, c.maxDecimals) << c.text;
        EXPECT_EQ(mn, c.minDecimals) << c.text;
        LRExecContext ctx;
        // Only the three numbers survive parsing, so "#.0" returns as "0.0": width 3 less the
        // point and one decimal leaves one place, written as 0. For ".##" no place is left.
        uint32_t n = formatNumberFormat(ctx, w, mx, mn);
        EXPECT_EQ(std::string(ctx.text.view()), c.printed) << c.text;
        EXPECT_EQ(n, ctx.text.length);
        EXPECT_EQ(ctx.format, VF_TEXT);
    }
}

TEST(LRNumbers, CaseAndSearch)
{
    std::string text = "Ab\x80\x8A!";
    // The copies replace byte for byte, so the output is sized beforehand to the length of the
    // input.
    std::string out(text.size(), '?');
    lowercaseCopy(out.data(), sref(text));
    EXPECT_EQ(out, "ab\x8A\x8A!");
    uppercaseCopy(out.data(), sref(text));
    EXPECT_EQ(out, "AB\x80\x80!");

    // The part comes first and the text to search second. An empty part is not found, unlike with
    // std::string::find. In "aab" the failed start at 0 must not hide the match at 1.
    struct Case {
        std::string part, whole;
        bool caseSensitive;
        int found;
        uint32_t offset;
    } cases[] = {
        {"lo", "Hello", false, 1, 3},
        {"LO", "Hello", false, 1, 3},
        {"LO", "Hello", true, 0, 0},
        {"\x80", "x\x8A", false, 1, 1},
        {"Hello", "Hello", true, 1, 0},
        {"Hello!", "Hello", false, 0, 0},
        {"", "Hello", false, 0, 0},
        {"a", "", false, 0, 0},
        {"ab", "aab", true, 1, 1},
    };
    for (const Case &c : cases) {
        uint32_t offset = 99;
        EXPECT_EQ(findText(sref(c.part), sref(c.whole), offset, c.caseSensitive), c.found) << c.part;
        if (c.found) {
            EXPECT_EQ(offset, c.offset) << c.part;
        }
    }
}

TEST(LRNumbers, MatchObjectName)
{
    // A name matches either bare or as a type word with the name in quotes, both without regard to
    // case. The word must belong to the type given, the closing quote must be there and the quoted
    // text must match in full. An empty name matches nothing, not even an empty object name.
    struct Case {
        std::string name;
        uint16_t type;
        std::string objectName;
        bool match;
    } cases[] = {
        {"button \"OK\"", 47, "OK", true},
        {"card \"OK\"", 47, "OK", false},
        {"Button \"ok\"", 47, "OK", true},
        {"ok", 47, "OK", true},
        {"button \"OK", 47, "OK", false},
        {"button \"OKAY\"", 47, "OK", false},
        {"\"OK\"", 46, "OK", true}, // any control has no type word
        {"field \"OK\"", 56, "OK", true},
        {"colorpalette \"P\"", 55, "P", true},
        {"", 47, "", false},
        {"button \"\"", 47, "", false},
        {"thing \"OK\"", 12, "OK", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(matchObjectName(sref(c.name), c.type, sref(c.objectName)), c.match) << c.name;
}

TEST(LRNumbers, ExtendedAndUnitFractions)
{
    // The bytes are big-endian: a sign bit, a 15-bit exponent with bias 16383 and a 64-bit
    // mantissa whose top bit is the whole part. For the first case 0x400E - 0x3FFF = 15, so the
    // leading 16 mantissa bits are the integer 0xAC44 = 44100. The largest exponent stands for
    // infinity.
    struct Case {
        uint8_t bytes[10];
        double value;
    } cases[] = {
        {{0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0}, 44100.0},
        {{0x3F, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0}, 1.0},
        {{0xBF, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0}, -1.0},
        {{0x3F, 0xFE, 0xC0, 0, 0, 0, 0, 0, 0, 0}, 0.75},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0.0},
        {{0x7F, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}, HUGE_VAL},
        {{0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}, -HUGE_VAL},
    };
    for (const Case &c : cases)
        EXPECT_EQ(extendedToDouble(c.bytes), c.value);
    // The low half of the mantissa counts too.
    uint8_t withLow[10] = {0x40, 0x1E, 0x80, 0, 0, 0, 0x80, 0, 0, 0};
    // The exponent is 0x401E - 0x3FFF = 31, so the top mantissa bit is worth 2^31 and the bit in
    // the seventh byte, 32 places lower, is worth 0.5.
    EXPECT_EQ(extendedToDouble(withLow), 2147483648.0 + 0.5);

    EXPECT_EQ(u16ToUnit(65535), 1.0);
    EXPECT_EQ(u16ToUnit(0), 0.0);
    EXPECT_EQ(unitToU16(1.0), 65535);
    // The fraction is cut, not rounded: 0.5 * 65535 = 32767.5. Values outside 0 to 1 are clamped
    // to the nearer end.
    EXPECT_EQ(unitToU16(0.5), 32767);
    EXPECT_EQ(unitToU16(-0.5), 0);
    EXPECT_EQ(unitToU16(2.0), 65535);
}

TEST(LRNumbers, RandomGenerator)
{
    LRrandomseed = 0;
    seedRandom();
    const double scale = double(uint64_t(1) << 48);
    // One step of the 48-bit generator behind drand48, worked out by hand: seed 0 gives the state
    // 0x330E, which is multiplied, increased by 11 and cut to 48 bits. Dividing by 2^48 keeps the
    // result below 1.
    uint64_t first = (0x330EULL * 0x5DEECE66DULL + 11) & ((uint64_t(1) << 48) - 1);
    EXPECT_EQ(nextRandom(), double(first) / scale);
    // The seed is read from this global, so it must be set before seedRandom is called.
    LRrandomseed = 12345;
    seedRandom();
    for (int i = 0; i < 100; i++) {
        uint32_t r = randomInteger(6);
        // The limit itself is excluded: 6 allows 0 to 5.
        EXPECT_LT(r, 6u);
    }
}

TEST(LRNumbers, QuarterCircle)
{
    // The table is filled here, so this must come before it is read.
    initUtilities();
    EXPECT_EQ(LRquartercircle[0].x, 0);
    EXPECT_EQ(LRquartercircle[0].y, 0);
    // One step is a twentieth of pi, 9 degrees, and the sine is scaled to 32767 and cut. Entry 9,
    // at 81 degrees, comes to about 32363 by the same formula.
    EXPECT_EQ(LRquartercircle[5].x, int16_t(std::sin(5 * 0.15707963267948966) * 32767.0));
    EXPECT_GT(LRquartercircle[9].x, 32000);
}

} // namespace

// Whole numbers take a shorter road through formatReal; it must print
// exactly what the general conversion prints.
TEST(LRNumbersFormat, WholeNumbersPrintAsTheGeneralConversionDoes)
{
    const double values[] = {0, 1, -1, 7, -42, 100000, 123456789012345.0, -99999999999999.0, 2, 10};
    // Includes widths shorter than the number, which must not cut it, and a last format whose
    // minDecimals, 9, exceeds its maxDecimals, 5.
    const uint16_t formats[][3] = {{8, 6, 0}, {8, 6, 2}, {4, 1, 0}, {6, 1, 0}, {1, 0, 0},
                                   {0, 0, 0}, {12, 3, 3}, {3, 2, 1}, {20, 0, 0}, {2, 5, 9}};
    char *buffer = nullptr;
    uint32_t size = 0;
    for (double v : values)
        for (const auto &f : formats) {
            char expected[512];
            int n = snprintf(expected, sizeof expected, "%0*.*f", int(f[0]), int(f[1]), v);
            n = int(trimTrailingZeros(expected, uint32_t(n), f[1], f[2]));
            uint32_t got = formatReal(buffer, size, v, f[0], f[1], f[2]);
            EXPECT_EQ(std::string(buffer, got), std::string(expected, size_t(n)))
                << v << " with " << f[0] << "," << f[1] << "," << f[2];
        }
    std::free(buffer);
}

// Numbers become text without printf: over a wide grid of numbers and
// number formats the text is what "%0*.*f" with the trailing zeros
// trimmed gives, also where the format is wide or the number is not finite
// (where the C library still prints).
TEST(LRNumbersFormat, EveryNumberPrintsAsPrintfDoes)
{
    std::vector<double> values = {0.0, -0.0, 1, -1, 0.5, 1.5, 2.5, -2.5, 0.125, 0.375, 2.675, 1.005,
                                  1e-7, -1e-7, 1e-16, -1e-16, -2.220446049250313e-15,
                                  -2.3e-15, 123456.789, -98765.4321, 1e15, 1e15 + 0.5, 9.999999999e14,
                                  4503599627370495.5, 1e22, -1e22, 1.7976931348623157e308,
                                  5e-324, 1.0 / 3, 2.0 / 3, 3.141592653589793, 0.1, 0.7, 99.995,
                                  0.0049999999999999999, 1e300, std::nan(""),
                                  HUGE_VAL, -HUGE_VAL, 4294967295.0, 2147483648.5};
    // Numbers of every scale, from a fixed seed.
    uint64_t x = 88172645463325252ull;
    // A xorshift step gives the same sequence on every run. The mantissa is below 1, the exponent
    // runs from -60 to 59, and the sign alternates.
    for (int i = 0; i < 400; i++) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        double mantissa = double(x % 1000000007) / 1000000007.0;
        values.push_back((i % 2 ? -1 : 1) * std::ldexp(mantissa, int(x % 120) - 60));
    }
    // The decimals then rise by one up to 10 and by 8 from there, ending at 42.
    const uint16_t widths[] = {0, 1, 3, 8, 12, 20, 64, 70};
    char *buffer = nullptr;
    uint32_t size = 0;
    for (double v : values)
        for (uint16_t width : widths)
            for (uint16_t most = 0; most <= 42; most += most < 10 ? 1 : 8)
                for (uint16_t least = 0; least <= most; least += least < 3 ? 1 : 4) {
                    // formatReal prints negative numbers down to this limit as a plain 0, where
                    // printf would show "-0", so the expected value is changed in the same way.
                    // -2.3e-15 lies just beyond the limit and keeps its sign. NaN fails both
                    // comparisons and passes through unchanged.
                    double shown = v >= -2.220446049250313e-15 && v <= 0.0 ? 0.0 : v;
                    // The longest text, the largest double, has 309 digits, a point and 42
                    // decimals, 352 characters, so snprintf does not cut it.
                    char expected[1024];
                    int n = snprintf(expected, sizeof expected, "%0*.*f", int(width), int(most), shown);
                    n = int(trimTrailingZeros(expected, uint32_t(n), most, least));
                    uint32_t got = formatReal(buffer, size, v, width, most, least);
                    ASSERT_EQ(std::string(buffer, got), std::string(expected, size_t(n)))
                        << v << " with " << width << "," << most << "," << least;
                }
    std::free(buffer);
}

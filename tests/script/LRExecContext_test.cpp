/*
 * Checks how an LRExecContext holds one value as text, number, both or array, with format telling
 * which of these forms is valid, and how the value is converted, edited and read. Its text may be
 * a view of outside memory or lie in the context's own buffer, and edits must end up in that
 * buffer without touching the source. Settings such as delimiters and number formats live in the
 * same object and steer the conversions. Getters that fail return false and record their error in
 * the list of LRExecErrorsTest.
 */
#include "script/LRExecContext.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/LRNumbers.h"
#include "script/LRVariable.h"
#include "tests/script/LRExecErrorsTest.h"

namespace {

using LRExecContextTest = LRExecErrorsTest;

// Passes the length explicitly, so a NUL inside the string is part of the value.
void setText(LRExecContext &ctx, const std::string &s)
{
    ctx.copyText(s.data(), uint32_t(s.size()));
}

// Reads the text as it stands and converts nothing, so a value held only as a number must be
// turned into text before this is of use.
std::string textOf(const LRExecContext &ctx)
{
    return std::string(ctx.text.view());
}

TEST_F(LRExecContextTest, FreshAndNestedContexts)
{
    LRExecContext ctx;
    EXPECT_EQ(ctx.format, VF_UNDEFINED);
    EXPECT_EQ(ctx.numberWidth, 8);
    EXPECT_EQ(ctx.maxDecimals, 6);
    EXPECT_EQ(ctx.minDecimals, 0);
    EXPECT_EQ(ctx.centuryCutoff, 35);
    EXPECT_EQ(ctx.itemDelimiter, ',');
    EXPECT_EQ(ctx.columnDelimiter, '\t');
    EXPECT_EQ(ctx.lineDelimiter, '\n');
    // A buffer is made only once something needs it.
    EXPECT_EQ(ctx.buffer, nullptr);

    ctx.caseSensitive = true;
    ctx.line = 12;
    ctx.itemDelimiter = ';';
    LRVariable array;
    array.newTable(8);
    ctx.setArray(&array, false);
    // A context made from another takes over its settings and line but not its value: buffer and
    // array start empty, so nothing is owned by both.
    LRExecContext nested(ctx);
    EXPECT_TRUE(nested.caseSensitive);
    EXPECT_EQ(nested.line, 12);
    EXPECT_EQ(nested.itemDelimiter, ';');
    EXPECT_EQ(nested.buffer, nullptr);
    EXPECT_EQ(nested.bufferSize, 0u);
    EXPECT_EQ(nested.arrayValue, nullptr);
    EXPECT_FALSE(nested.arrayOwned);
}

TEST_F(LRExecContextTest, TextToNumber)
{
    struct Case {
        std::string text;
        bool octals;
        bool ok;
        double value;
    } cases[] = {
        {"", false, true, 0},
        {"   ", false, false, 0},
        {" 12 ", false, true, 12},
        {"12.", false, true, 12},
        {"+12.000", false, true, 12},
        {"1e3", false, true, 1000},
        {"0x1F", false, true, 31},
        {"0x", false, false, 0},
        {"0xG", false, false, 0},
        {"12 34", false, false, 0},
        {"1-2", false, false, 0},
        {"010", false, true, 10},
        {"010", true, true, 8},
        {"09", true, true, 9},
        {"0xFFFFFFFF", false, true, -1},
        {".", false, false, 0},
    };
    for (const Case &c : cases) {
        LRExecContext ctx;
        ctx.convertOctals = c.octals;
        setText(ctx, c.text);
        // No case yields 77, so a failed conversion that wrote to number anyway would show.
        ctx.number = 77;
        EXPECT_EQ(ctx.textToNumber(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(ctx.number, c.value) << c.text;
            // The text stays valid beside the new number.
            EXPECT_EQ(ctx.format, VF_BOTH);
        } else {
            EXPECT_EQ(ctx.format, VF_TEXT); // the value is left as it was
            EXPECT_EQ(ctx.number, 77);
        }
    }
}

TEST_F(LRExecContextTest, NumberToText)
{
    struct Case {
        double value;
        std::string format;
        std::string text;
    } cases[] = {
        {1.5, "0.######", "1.5"},   {2, "0.######", "2"},       {1.0 / 3, "0.######", "0.333333"},
        {100000, "0.######", "100000"}, {-1e-15, "0.######", "0"}, {-0.0000001, "0.######", "-0"},
        {2, "0.00", "2.00"},        {2, "00.#", "02"},           {2.25, "0.0", "2.2"},
    };
    for (const Case &c : cases) {
        LRExecContext ctx;
        // setNumberFormat reads the pattern from the context's own text. That text is stale once
        // format is set to VF_NUMBER, so numberToText has to write a new one.
        setText(ctx, c.format);
        ctx.setNumberFormat();
        ctx.number = c.value;
        ctx.format = VF_NUMBER;
        EXPECT_TRUE(ctx.numberToText());
        EXPECT_EQ(textOf(ctx), c.text) << c.value << " " << c.format;
        EXPECT_EQ(ctx.format, VF_BOTH);
        EXPECT_TRUE(ctx.isOwnBuffer());
    }
    LRExecContext ctx;
    ctx.number = LRnonumber;
    ctx.format = VF_NUMBER;
    // The no-number value has no text form: the call fails and the format is left alone.
    EXPECT_FALSE(ctx.numberToText());
    EXPECT_EQ(ctx.format, VF_NUMBER);
}

TEST_F(LRExecContextTest, IntegerSettersAndFormattedReals)
{
    LRExecContext ctx;
    // The lowest integer has no positive counterpart in 32 bits, so simply flipping its sign
    // before writing the digits would overflow.
    ctx.setInt(INT32_MIN);
    EXPECT_EQ(textOf(ctx), "-2147483648");
    EXPECT_EQ(ctx.number, double(INT32_MIN));
    EXPECT_EQ(ctx.format, VF_BOTH);
    // Above INT32_MAX, this would come out as -1 if treated as signed.
    ctx.setUInt(4294967295u);
    EXPECT_EQ(textOf(ctx), "4294967295");
    // Unlike numberToText, tiny negative values keep their sign.
    ctx.setRealFormatted(-1e-16, 0, 2, 0);
    EXPECT_EQ(textOf(ctx), "-0");
    ctx.setRealFormatted(3.14159, 0, 3, 0);
    EXPECT_EQ(textOf(ctx), "3.142");
}

TEST_F(LRExecContextTest, NumericGettersRoundAndSaturate)
{
    struct Case {
        std::string text;
        int16_t s;
        int32_t i;
        uint32_t u;
    } cases[] = {
        {"2.5", 3, 3, 3},
        {"-2.5", -3, -3, uint32_t(-3)},
        {"2.4", 2, 2, 2},
        {"70000", 4464, 70000, 70000},
        {"3000000000", -1, INT32_MAX, 3000000000u},
        {"1e20", -1, INT32_MAX, 4294967295u},
        {"-1e20", 0, INT32_MIN, 0x80000000u},
    };
    for (const Case &c : cases) {
        LRExecContext ctx;
        int16_t s;
        int32_t i;
        uint32_t u;
        setText(ctx, c.text);
        ASSERT_TRUE(ctx.getShort(s, 1, 1, LRErrorCode(1)));
        // Set again before each getter, because a successful conversion leaves the number valid
        // and the next getter would not start from text.
        setText(ctx, c.text);
        ASSERT_TRUE(ctx.getInt(i, 1, 1, LRErrorCode(1)));
        setText(ctx, c.text);
        ASSERT_TRUE(ctx.getUInt(u, 1, 1, LRErrorCode(1)));
        EXPECT_EQ(s, c.s) << c.text;
        EXPECT_EQ(i, c.i) << c.text;
        EXPECT_EQ(u, c.u) << c.text;
    }
    // Saturating and cutting down to 16 bits are not errors.
    EXPECT_EQ(errorText(), "");
}

TEST_F(LRExecContextTest, GetterErrors)
{
    LRExecContext ctx;
    setText(ctx, "abc");
    double d;
    EXPECT_FALSE(ctx.getReal(d, 3, 4, LRErrorCode(352)));
    // The failed conversion records 622 first, then the getter adds the code its caller passed.
    // Both carry the two position arguments and the offending text.
    EXPECT_EQ(errorText(), "622,3,4,abc\n352,3,4,abc");
    EXPECT_EQ(ctx.format, VF_TEXT);

    errors.clear();
    // A number-only value needs no conversion.
    ctx.number = 9;
    ctx.format = VF_NUMBER;
    EXPECT_TRUE(ctx.getReal(d, 1, 1, LRErrorCode(1)));
    EXPECT_EQ(d, 9);
}

TEST_F(LRExecContextTest, GetBool)
{
    struct Case {
        std::string text;
        bool ok, value;
    } cases[] = {{"TRUE", true, true}, {"false", true, false}, {"1", false, false}, {"", false, false}};
    for (const Case &c : cases) {
        LRExecContext ctx;
        setText(ctx, c.text);
        // Starts as the opposite of the expected value, so a getter that succeeds without writing
        // b is caught.
        bool b = !c.value;
        EXPECT_EQ(ctx.getBool(b, 1, 2, LRErrorCode(352)), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(b, c.value);
        }
    }
    // With empty text the error ends after its numbers, without a further comma.
    EXPECT_EQ(errorText(), "352,1,2,1\n352,1,2");

    // A number is never a boolean; it is first turned into its text.
    errors.clear();
    LRExecContext ctx;
    ctx.number = 1;
    ctx.format = VF_NUMBER;
    bool b;
    EXPECT_FALSE(ctx.getBool(b, 5, 6, LRErrorCode(352)));
    EXPECT_EQ(errorText(), "352,5,6,1");
    EXPECT_EQ(ctx.format, VF_BOTH);
    // An undefined value becomes empty text.
    LRExecContext fresh;
    EXPECT_FALSE(fresh.getBool(b, 5, 6, LRErrorCode(352)));
    EXPECT_EQ(fresh.format, VF_TEXT);
}

TEST_F(LRExecContextTest, Delimiters)
{
    LRExecContext ctx;
    setText(ctx, "ab");
    // A delimiter has to be exactly one character; anything else is refused with 621 and the old
    // one stays.
    EXPECT_FALSE(ctx.setItemDelimiter(2, 3));
    EXPECT_EQ(ctx.itemDelimiter, ',');
    EXPECT_EQ(errorText(), "621,2,3,ab");
    ctx.number = 5;
    ctx.format = VF_NUMBER;
    // The number is turned into its text "5" first, which is a single character and so is
    // accepted.
    EXPECT_TRUE(ctx.setItemDelimiter(2, 3));
    EXPECT_EQ(ctx.itemDelimiter, '5');
    setText(ctx, "|");
    EXPECT_TRUE(ctx.setLineDelimiter(1, 1));
    // Setting a delimiter does not use up the value, so the same "|" serves for both.
    EXPECT_TRUE(ctx.setColumnDelimiter(1, 1));
    EXPECT_EQ(ctx.lineDelimiter, '|');
    EXPECT_EQ(ctx.columnDelimiter, '|');
}

TEST_F(LRExecContextTest, AppendText)
{
    struct Case {
        int separator;
        bool first;
        std::string result;
    } cases[] = {
        {SEP_NONE, false, "ab"},   {SEP_SPACE, false, "a b"}, {SEP_COMMA, false, "a,b"},
        {SEP_COMMA, true, "ab"},   {SEP_NUL, false, std::string("a\0b", 3)}, {SEP_LINE, false, "a\nb"},
    };
    for (const Case &c : cases) {
        LRExecContext ctx;
        setText(ctx, "a");
        ctx.appendText(LRStringRef("b"), c.separator, c.first);
        EXPECT_EQ(textOf(ctx), c.result);
        EXPECT_EQ(ctx.format, VF_TEXT);
    }
    // Appending a view of the context's own text, across buffer growth.
    LRExecContext ctx;
    setText(ctx, std::string(200, 'x'));
    // 200 characters fit in the first 256 bytes but 400 do not, so the buffer is replaced while
    // the piece to append still points into the old one.
    ctx.appendText(ctx.text, SEP_NONE, true);
    EXPECT_EQ(textOf(ctx), std::string(400, 'x'));
    EXPECT_EQ(ctx.bufferSize, 512u);
    // A number is appended to as its text.
    LRExecContext number;
    number.number = 2;
    number.format = VF_NUMBER;
    number.appendInt(-3, SEP_COMMA, false);
    EXPECT_EQ(textOf(number), "2,-3");
    // A borrowed view is moved into the buffer first.
    LRExecContext borrowed;
    // Gives the context a buffer before its text is pointed elsewhere: isOwnBuffer depends on
    // where the text lies, not on whether a buffer exists.
    borrowed.getBuffer(10);
    std::string outside = "view";
    borrowed.text = LRStringRef(outside);
    borrowed.format = VF_TEXT;
    borrowed.appendText(LRStringRef("!"), SEP_NONE, false);
    EXPECT_EQ(textOf(borrowed), "view!");
    EXPECT_TRUE(borrowed.isOwnBuffer());
    EXPECT_EQ(outside, "view");
}

TEST_F(LRExecContextTest, BufferGrowth)
{
    LRExecContext ctx;
    // Even a request for nothing gets 256 bytes, a request for exactly that much is met by the
    // same buffer, and one byte more takes the next size.
    ctx.getBuffer(0);
    EXPECT_EQ(ctx.bufferSize, 256u);
    ctx.getBuffer(256);
    EXPECT_EQ(ctx.bufferSize, 256u);
    ctx.getBuffer(257);
    EXPECT_EQ(ctx.bufferSize, 512u);
    ctx.getBuffer(100); // buffers never shrink
    EXPECT_EQ(ctx.bufferSize, 512u);
}

TEST_F(LRExecContextTest, FillAndReplace)
{
    LRExecContext ctx;
    setText(ctx, "abc");
    char *at = ctx.appendFill('-', 2);
    // The answer points at the first filled character, where a caller can write over the filling.
    EXPECT_EQ(at, ctx.buffer + 3);
    EXPECT_EQ(textOf(ctx), "abc--");
    ctx.insertFill(1, '+', 3);
    EXPECT_EQ(textOf(ctx), "a+++bc--");
    ctx.insertFill(100, '.', 1); // past the end: at the end
    EXPECT_EQ(textOf(ctx), "a+++bc--.");

    struct Case {
        std::string text, piece;
        uint32_t start, end;
        std::string result;
    } cases[] = {
        {"hello world", "there", 6, 11, "hello there"},
        {"hello", "J", 0, 1, "Jello"},
        {"abc", "", 1, 2, "ac"},
        {"abc", "xyz", 3, 3, "abcxyz"},
        {"abc", "!", 2, 99, "ab!"},
        {"abc", "!", 3, 1, "a!bc"}, // a start past the end is taken as the end
    };
    for (const Case &c : cases) {
        LRExecContext r;
        setText(r, c.text);
        r.replaceRange(LRStringRef(c.piece), c.start, c.end);
        EXPECT_EQ(textOf(r), c.result);
    }
    // A piece taken from the value itself.
    LRExecContext self;
    setText(self, "abcdef");
    // Putting three characters in place of two shifts the tail "cdef" right by one, over the very
    // "def" being inserted, so the piece must be secured before the move.
    self.replaceRange(LRStringRef(self.text.ptr + 3, 3), 0, 2);
    EXPECT_EQ(textOf(self), "defcdef");
    // A view outside the buffer is rebuilt in place.
    LRExecContext outside;
    outside.getBuffer(10);
    std::string source = "0123456789";
    outside.text = LRStringRef(source);
    outside.format = VF_TEXT;
    outside.replaceRange(LRStringRef("-"), 2, 8);
    EXPECT_EQ(textOf(outside), "01-89");
    EXPECT_EQ(outside.text.ptr, outside.buffer);
}

TEST_F(LRExecContextTest, NarrowSkipAndGrab)
{
    LRExecContext ctx;
    std::string source = "hello world";
    ctx.text = LRStringRef(source);
    // Marked as having a number too, to show that narrowing drops it: a number that belonged to
    // the whole text would not fit the part.
    ctx.format = VF_BOTH;
    ctx.narrowText(6, 11);
    EXPECT_EQ(textOf(ctx), "world");
    EXPECT_EQ(ctx.format, VF_TEXT);
    ctx.skipText(2);
    EXPECT_EQ(textOf(ctx), "rld");
    // Only three characters are left; skipping more empties the text instead of wrapping the
    // unsigned length.
    ctx.skipText(10);
    EXPECT_EQ(textOf(ctx), "");
    ctx.text = LRStringRef(source);
    EXPECT_FALSE(ctx.isOwnBuffer());
    ctx.grabText();
    EXPECT_TRUE(ctx.isOwnBuffer());
    EXPECT_EQ(ctx.text.ptr, ctx.buffer);
    // Changing the source afterwards proves that grabText made a copy.
    source[0] = 'J';
    EXPECT_EQ(textOf(ctx), "hello world");
    // A view inside the buffer moves to its start.
    ctx.narrowText(6, 11);
    ctx.grabText();
    EXPECT_EQ(ctx.text.ptr, ctx.buffer);
    EXPECT_EQ(textOf(ctx), "world");
}

TEST_F(LRExecContextTest, CaseAndLineEnds)
{
    LRExecContext ctx;
    // Case mapping goes beyond ASCII: upperCase leaves 0x80 as it is and lowerCase turns it into
    // 0x8A. The source is unchanged at the end because the work is done on the context's own copy.
    std::string source = "Hello \x80";
    ctx.text = LRStringRef(source);
    ctx.format = VF_TEXT;
    ctx.upperCase();
    EXPECT_EQ(textOf(ctx), "HELLO \x80");
    ctx.lowerCase();
    EXPECT_EQ(textOf(ctx), "hello \x8A");
    EXPECT_EQ(source, "Hello \x80");

    // The lf column is what crlfToLf makes: a CR LF pair or a lone CR becomes one LF and a NUL
    // becomes a space, so "\r\r\n" gives two line feeds. The out column for lfToCr equals the
    // input in each case.
    struct Case {
        std::string in, lf, out;
    } cases[] = {
        // Written text keeps its line feeds, the line end of Linux text files.
        {"a\r\nb", "a\nb", "a\r\nb"},
        {"a\rb\r", "a\nb\n", "a\rb\r"},
        {std::string("a\0b\n", 4), "a b\n", std::string("a\0b\n", 4)},
        {"\r\r\n", "\n\n", "\r\r\n"},
        {"plain", "plain", "plain"},
        {std::string("\0\r\n\0x\r\0\r\ny\0", 11), " \n x\n \ny ", std::string("\0\r\n\0x\r\0\r\ny\0", 11)},
    };
    for (const Case &c : cases) {
        LRExecContext a, b;
        setText(a, c.in);
        a.crlfToLf();
        EXPECT_EQ(textOf(a), c.lf);
        setText(b, c.in);
        b.lfToCr();
        EXPECT_EQ(textOf(b), c.out);
    }
}

TEST_F(LRExecContextTest, ArraysAreOwnedOrLent)
{
    LRExecContext ctx;
    LRVariable lent;
    LRExecContext value;
    setText(value, "1");
    lent.set(value, LRStringRef("k"), true, false, false);
    // Lent with false: the context may read the array but must not delete it, and here it is a
    // local of the test.
    ctx.setArray(&lent, false);
    EXPECT_EQ(ctx.format, VF_ARRAY);
    // Replaces the lent array by a copy the context owns, which is why the pointer must differ
    // while the element count stays 1.
    ctx.grabArray();
    EXPECT_TRUE(ctx.arrayOwned);
    ASSERT_NE(ctx.arrayValue, &lent);
    EXPECT_EQ(ctx.arrayValue->getElementCount(), 1u);
    ctx.clear(); // deletes the owned copy
    EXPECT_EQ(ctx.arrayValue, nullptr);
    EXPECT_EQ(ctx.format, VF_TEXT);
    EXPECT_EQ(lent.getElementCount(), 1u);
    // Passing true hands the new array over, so the context has to delete it and the test does
    // not.
    ctx.setArray(new LRVariable(lent), true);
    ctx.setInt(4); // a text value frees the owned array too
    EXPECT_EQ(ctx.arrayValue, nullptr);
}

} // namespace

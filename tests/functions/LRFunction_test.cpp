// Parse forms, evaluation and error codes of function nodes, through the
// expression parser at script level (no handler).
#include "functions/LRFunction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRScramble.h"
#include "script/LRExecContext.h"
#include "script/LRScanner.h"

namespace {

// The codes of an error list, one per line, without positions.
std::string codesOf(LRErrorList &list)
{
    std::string codes;
    // Entries are lines that begin with a code and a comma. Two of them with the codes 622 and 218
    // come back as "622 218", in the order they were reported.
    std::string_view text = list.getText().view();
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        // The last line may lack a newline. Its end is then the text's end, and the step to end +
        // 1 below finishes the loop.
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(at, end - at);
        if (!codes.empty())
            codes += ' ';
        codes += std::string(line.substr(0, line.find(',')));
        at = end + 1;
    }
    return codes;
}

// Fixture that sends parse and execution errors to lists of its own, so that run can turn any
// outcome into one string. The global lists are saved before each test and put back after it, and
// the tables below then only pair a source with the expected string.
class LRFunctionTest : public testing::Test {
protected:
    void SetUp() override
    {
        savedParse = LRparseerrors;
        savedExec = LRexecerrors;
        LRscriptstate.setParseErrors(&parseErrors);
        LRscriptstate.setExecErrors(&execErrors);
        // Start-up makes the constant texts; these tests run without it.
        if (LRtruestring.empty()) {
            LRscriptstate.makeConstantTexts();
        }
    }
    void TearDown() override
    {
        // The global pointers must be restored here, before the fixture and the two lists inside
        // it are destroyed.
        LRscriptstate.setParseErrors(savedParse);
        LRscriptstate.setExecErrors(savedExec);
    }

    // Parses the whole text as one expression and evaluates it: "parse"
    // and the parse codes, "exec" and the execution codes, or the value.
    std::string run(const char *source)
    {
        // A test calls run many times on the same lists, so codes from an earlier source must not
        // show up in this result.
        parseErrors.clear();
        execErrors.clear();
        // The braces matter: with round brackets this line would declare a function instead of a
        // scanner.
        LRScanner sp{LRStringRef(source)};
        LRExpression *node = nullptr;
        LRParseStatus stat = sp.parseExpression(false, false, node);
        LRCharClass cls;
        // Anything that can still be scanned after the expression counts as a parse failure. It
        // adds no code of its own, so "the drives of 1" gives "parse " with nothing behind it:
        // "the drives" takes no argument and "of 1" is left over.
        if (stat != PS_NORMAL || sp.next(cls) == PS_NORMAL) {
            // The node may still be null after a failed parse, which delete accepts.
            delete node;
            return "parse " + codesOf(parseErrors);
        }
        LRExecContext ctxt;
        LRExecStatus es = node->eval(ctxt);
        delete node;
        if (es != ES_NORMAL)
            return "exec " + codesOf(execErrors);
        // Numbers become text so that each expectation can be a plain string.
        if (ctxt.format == VF_NUMBER)
            ctxt.numberToText();
        return std::string(ctxt.text.view());
    }

    LRErrorList parseErrors, execErrors;
    LRErrorList *savedParse = nullptr, *savedExec = nullptr;
};

TEST_F(LRFunctionTest, ParseForms)
{
    // The codes are expected in the order of reporting, so a change in how errors pile up during
    // parsing shows here too. "exec " with no code means that evaluation failed silently. The
    // drives differ between machines, so those cases only test for a non-empty list and for
    // equality of the two forms.
    const struct {
        const char *source;
        const char *expected;
    } cases[] = {
        // One argument: "of" and one term after "the", else a list of one.
        {"the length of \"abc\"", "3"},
        {"length(\"abc\")", "3"},
        {"the length", "parse 123 213 110"},
        {"length(\"a\", \"b\")", "parse 213"},
        // No argument: nothing after "the", or "()"; a list of one is 141.
        {"the paramCount", "0"},
        {"paramCount()", "0"},
        {"paramCount(1)", "parse 141"},
        // Lists: at least one parameter for format, exactly three for
        // baseConvert.
        {"format()", "parse 140"},
        {"baseConvert(1, 10)", "parse 27"},
        // A quoted template may hold escaped quotes.
        {"format(\"say \\\"hi\\\"\")", "say \"hi\""},
        // me only as the bare word.
        {"the me", "parse 242 110"},
        // Two or three arguments.
        {"abs(1)", "1"},
        {"offset(\"a\", \"b\", 1)", "0"},
        {"offset(\"a\")", "parse 258"},
        {"the selectedImage", ""},
        {"the recordLoudness", "0"},
        // An optional argument: after "the" none, in parentheses one.
        {"the number of lines of the drives > 0", "true"},
        {"the drives of 1", "parse "},
        {"drives(\"x\") is the drives", "true"},
        // Template words parse and fail without a code.
        {"the templateButton", "exec "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(run(c.source), c.expected) << c.source;
}

TEST_F(LRFunctionTest, TextConversions)
{
    // Bases run from 2 to 36: a bad source base gives 41, a bad target base 39, and a bad digit
    // 42. In base 16 the "x" of "1x" counts as a zero digit, so the result is 1 * 16 + 0 = 16.
    // 4294967296 is 2 to the 32nd and comes out as 0. numToChar rounds 65.5 to 66, "B", and takes
    // -1 as byte 255. Base64 decoding skips white space and stops at the padding, so "YQ==YWJj"
    // gives only "a".
    const struct {
        const char *source;
        const char *expected;
    } cases[] = {
        {"baseConvert(\"ff\", 16, 10)", "255"},
        {"baseConvert(255, 10, 16)", "FF"},
        {"baseConvert(\"-10\", 10, 2)", "-1010"},
        {"baseConvert(\"1x\", 16, 10)", "16"},
        {"baseConvert(4294967296, 10, 10)", "0"},
        {"baseConvert(0, 10, 36)", "0"},
        {"baseConvert(10, 1, 10)", "exec 41"},
        {"baseConvert(10, 10, 37)", "exec 39"},
        {"baseConvert(\"1x\", 10, 16)", "exec 42"},
        {"baseConvert(\"z\", \"ten\", 16)", "exec 41"},
        {"charToNum(\"\")", ""},
        {"charToNum(\"A\")", "65"},
        {"numToChar(65.5)", "B"},
        {"charToNum(numToChar(\"-1\"))", "255"},
        {"numToChar(\"x\")", "exec 341"},
        {"isNumber(\"1e5\")", "true"},
        {"isNumber(\"12abc\")", "false"},
        {"isNumber(\"12  \")", "true"},
        {"length(25)", "2"},
        {"base64Encode(\"abc\")", "YWJj"},
        {"base64Decode(format(\"YW\\n J\\tj\"))", "abc"},
        {"base64Decode(\"YQ==YWJj\")", "a"},
        {"length(lrencrypt(\"hello world\"))", "11"},
        {"lrencrypt(\"\")", ""},
        {"lrencrypt(\"hello world\") is \"hello world\"", "false"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(run(c.source), c.expected) << c.source;
}

TEST_F(LRFunctionTest, Format)
{
    // The doubled backslashes reach the script as single ones, and format resolves them. "\x"
    // takes at most two hex digits, so "\x4a2" is "J" and then "2"; "\q" puts a zero byte in the
    // result. "%*d" reads its width, 6, from the parameters. "%hd" keeps the low 16 bits, turning
    // 65537 into 1. The last case has 301 digits, a point and 400 decimals, 702 characters in all,
    // while far larger widths and precisions are refused with 218.
    const struct {
        const char *source;
        const char *expected;
    } cases[] = {
        {"format(\"%5.2f\", 3.14159)", " 3.14"},
        {"format(\"%-5d|\", 42)", "42   |"},
        {"format(\"%05x\", 255)", "000ff"},
        {"format(\"%*d\", 6, 7)", "     7"},
        {"format(\"%.*f\", 2, 3.14159)", "3.14"},
        {"format(\"%i|%u|%o|%X|%c\", 12.5, 3, 8, 255, 65)", "13|3|10|FF|A"},
        {"format(\"%hd\", 65537)", "1"},
        {"format(\"%e\", \"1000\")", "1.000000e+03"},
        {"format(\"%s!\", 12.5)", "12.5!"},
        {"format(\"%8s|\", \"ab\")", "      ab|"},
        {"format(\"100%%\")", "100%"},
        {"format(\"a\\tb\")", "a\tb"},
        {"format(\"\\x41\\x4a2\\101\")", "AJ2A"},
        {"length(format(\"\\q!\"))", "2"},
        {"charToNum(format(\"\\q!\"))", "0"},
        {"length(format(\"\\xz!\"))", "2"},
        {"format(\"%d\", \"abc\")", "exec 622 218"},
        {"format(\"%d\")", "exec 218"},
        {"format(\"%f\", \"abc\")", "exec 218"},
        {"format(\"%y\", 1)", "exec 218"},
        {"format(\"50%\")", "exec 218"},
        {"format(\"%999999999d\", 1)", "exec 218"},
        {"format(\"%.999999999f\", 1)", "exec 218"},
        {"length(format(\"%.400f\", 1e300))", "702"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(run(c.source), c.expected) << c.source;
}

TEST_F(LRFunctionTest, ConversionsAndDigest)
{
    // uniEncode gives two bytes for each of the three characters, and an unknown language name
    // does not make it fail. For binaryEncode, 50 means too few values, as with "C2" and one
    // value, while 49 covers unknown types, digits that do not fit the type and a repeat count of
    // 2 to the 32nd. binaryDecode answers 0 when nothing is converted, either because the count is
    // 0 or because the data is empty.
    const struct {
        const char *source;
        const char *expected;
    } cases[] = {
        {"lower(\"AbC\")", "abc"},
        {"the toUpper of \"aBc\"", "ABC"},
        {"urlEncode(\"a b&\")", "a+b%26"},
        {"urlDecode(\"a%20b+c\")", "a b c"},
        {"length(uniEncode(\"abc\"))", "6"},
        {"uniDecode(uniEncode(\"abc\"))", "abc"},
        {"uniDecode(uniEncode(\"abc\", \"nosuchlanguage\"))", "abc"},
        {"length(md5Digest(\"\"))", "16"},
        {"binaryEncode(\"C\")", "exec 50"},
        {"binaryEncode(\"C\", \"x\")", "exec 49"},
        {"binaryEncode(\"B4\", \"1021\")", "exec 49"},
        {"binaryEncode(\"H2\", \"g0\")", "exec 49"},
        {"binaryEncode(\"Q\", 1)", "exec 49"},
        {"binaryEncode(\"C2\", 1)", "exec 50"},
        {"binaryEncode(\"x4294967296\", 1)", "exec 49"},
        {"binaryDecode(\"C\")", "exec 47"},
        {"binaryDecode(\"C\", \"a\")", "exec 45"},
        {"binaryDecode(\"Q\", \"a\")", "exec 46"},
        {"binaryDecode(\"@0\", \"a\")", "exec 46"},
        {"binaryDecode(\"a0\", \"a\")", "0"},
        {"binaryDecode(\"C\", \"\")", "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(run(c.source), c.expected) << c.source;
}

} // namespace

// lrencrypt is the stack files' keyless scrambling: unscrambling its result
// gives the text back.
TEST_F(LRFunctionTest, LrencryptIsTheStackFilesScrambling)
{
    std::string scrambled = run("lrencrypt(\"Hello, world ~\")");
    // Unscrambling works in place, so it needs a writable copy of the result.
    std::vector<char> text(scrambled.begin(), scrambled.end());
    // The call below passes no length, so the text needs its closing zero, which EXPECT_STREQ
    // relies on as well.
    text.push_back('\0');
    unscrambleTextInPlace(text.data());
    EXPECT_STREQ(text.data(), "Hello, world ~");
}

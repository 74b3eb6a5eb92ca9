/*
 * Checks searching by chunk, matching into variables and replacing by pattern, mostly through
 * tables of inputs and results. The searches read their case, whole-match and delimiter settings
 * from an LRExecContext. For chunkOffset and replaceMatches the same context also carries the
 * input value and receives the result, so its format has to agree with what was stored in it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "functions/LRRegexCache.h"
#include "script/LRTextSearch.h"
#include "script/LRExecContext.h"
#include "core/LRRegex.h"

namespace {

constexpr int kLine = 57, kItem = 58, kWord = 59, kChar = 61;

// One search and its result. The result counts from the first unit after the skipped ones: "b" in
// "abcb" with skip 2 is character 4, so 2 is expected. A result of 0 means not found, also when
// skip passes the end.
struct OffsetCase {
    int unit;
    std::string part, whole;
    uint32_t skip;
    uint32_t expected;
    bool caseSensitive = false;
    bool wholeMatches = false;
};

TEST(LRTextSearch, OffsetFamily)
{
    OffsetCase cases[] = {
        {kChar, "b", "abcb", 0, 2},
        {kChar, "b", "abcb", 2, 2},
        {kChar, "b", "abcb", 10, 0},
        {kChar, "b", "abcb", 4, 0},
        {kChar, "", "abc", 0, 0},
        {kChar, "B", "abc", 0, 2},
        {kChar, "B", "abc", 0, 0, true},
        {kWord, "two", "one two three", 0, 2},
        {kWord, "three", "one \"two three\" three", 0, 2},
        {kWord, "\"two three\"", "one \"two three\" x", 0, 2, false, true},
        {kWord, "tw", "one two", 0, 0, false, true},
        {kWord, "tw", "one two", 0, 2},
        {kWord, "TWO", "one two", 0, 2, false, true},
        {kWord, "TWO", "one two", 0, 0, true, true},
        {kWord, "three", "one two three", 1, 2},
        {kWord, "one", "one two", 5, 0},
        // A quoted word stops at a line feed.
        {kWord, "b", "\"a\nb", 0, 2},
        {kLine, "x", "a\nb\nqxq\n", 0, 3},
        {kLine, "x", "a\nb\nqxq\n", 1, 2},
        {kLine, "x", "a\nb\nqxq\n", 3, 0},
        {kLine, "x", "a\nb\nqxq", 0, 0, false, true},
        {kLine, "x", "xx\nax\nx\n", 0, 3, false, true},
        {kItem, "c", "a,b,c", 0, 3},
        {kItem, "b", "a,bb,b", 0, 3, false, true},
        {kItem, "B", "a,b", 0, 2, false, true},
        {kItem, "", "a,,b", 0, 0, false, true},
    };
    for (const OffsetCase &c : cases) {
        // A new context for each row keeps the flags of one row from reaching the next.
        LRExecContext settings;
        settings.caseSensitive = c.caseSensitive;
        settings.wholeMatches = c.wholeMatches;
        EXPECT_EQ(textOffset(LRStringRef(c.part), LRStringRef(c.whole), c.skip, c.unit, settings), c.expected)
            << c.unit << " " << testing::PrintToString(c.part) << " in " << testing::PrintToString(c.whole)
            << " skip " << c.skip;
    }
}

TEST(LRTextSearch, DelimitersComeFromTheContext)
{
    LRExecContext settings;
    settings.itemDelimiter = ';';
    EXPECT_EQ(textOffset(LRStringRef("c"), LRStringRef("a;b,c"), 0, kItem, settings), 2u);
    settings.lineDelimiter = '|';
    EXPECT_EQ(textOffset(LRStringRef("c"), LRStringRef("a|b\nc"), 0, kLine, settings), 2u);
}

TEST(LRTextSearch, SkipCount)
{
    // Negative counts become 0, a half rounds up (2.5 gives 3), and a number too large for 32 bits
    // stops at the largest value.
    EXPECT_EQ(offsetSkipCount(-3), 0u);
    EXPECT_EQ(offsetSkipCount(2.4), 2u);
    EXPECT_EQ(offsetSkipCount(2.5), 3u);
    EXPECT_EQ(offsetSkipCount(1e20), UINT32_MAX);
}

TEST(LRTextSearch, ChunkOffsetLeavesANumber)
{
    LRExecContext context;
    context.copyText("b", 1);
    chunkOffset(context, LRStringRef("a,b,c"), true, kItem);
    EXPECT_EQ(context.format, VF_NUMBER);
    EXPECT_EQ(context.number, 2);

    // The sought value is now a number; its text "3" is first found in the third word.
    context.number = 3;
    context.format = VF_NUMBER;
    chunkOffset(context, LRStringRef("1 2 3 33"), true, kWord);
    EXPECT_EQ(context.number, 3);
    context.copyText("d", 1);
    chunkOffset(context, LRStringRef("a\nb"), false, kLine);
    EXPECT_EQ(context.number, 0);
}

TEST(LRTextSearch, MatchVariables)
{
    // The test owns this compiled pattern and has to release it with regexFree after the last
    // match.
    LRRegex *r = regexCompile("([a-z]+)([0-9]+)");
    ASSERT_NE(r, nullptr);
    std::vector<std::string> values;
    EXPECT_TRUE(matchVariables(*r, LRStringRef("abc123"), false, 2, values));
    EXPECT_EQ(values, (std::vector<std::string>{"abc", "123"}));
    EXPECT_TRUE(matchVariables(*r, LRStringRef("abc123"), true, 5, values));
    // With the flag set, the values are pairs of first and last character positions, counted from
    // 1: "abc" is 1 to 3 and "123" is 4 to 6. Five variables hold only two whole pairs, so four
    // values come back.
    EXPECT_EQ(values, (std::vector<std::string>{"1", "3", "4", "6"}));
    // More variables than groups get empty texts; so does everything on a miss.
    EXPECT_TRUE(matchVariables(*r, LRStringRef("xx ab1"), false, 3, values));
    EXPECT_EQ(values, (std::vector<std::string>{"ab", "1", ""}));
    EXPECT_FALSE(matchVariables(*r, LRStringRef("ABC"), true, 2, values));
    EXPECT_EQ(values, (std::vector<std::string>{"", ""}));
    regexFree(r);

    // Variable 0 belongs to group 1. The group numbers run up to 49, then start again at 0: index
    // 49 gives 0 and index 50 gives 1.
    EXPECT_EQ(matchGroupOfVariable(0), 1u);
    EXPECT_EQ(matchGroupOfVariable(48), 49u);
    EXPECT_EQ(matchGroupOfVariable(49), 0u);
    EXPECT_EQ(matchGroupOfVariable(50), 1u);
}

std::string replaced(const std::string &text, const std::string &pattern, const std::string &replacement)
{
    // This pattern comes from the cache and, unlike one from regexCompile, is not released here.
    LRRegex *r = LRregexcache.lookup(LRStringRef(pattern));
    // ASSERT_NE needs a function that returns void, so the null case is reported here and ended by
    // the return below.
    EXPECT_NE(r, nullptr) << pattern;
    if (r == nullptr)
        return "<no pattern>";
    LRExecContext context;
    context.text = LRStringRef(text);
    context.format = VF_TEXT;
    replaceMatches(context, *r, LRStringRef(pattern), LRStringRef(replacement));
    return std::string(context.text.view());
}

TEST(LRTextSearch, ReplaceMatches)
{
    // Replacing goes on after the inserted text, so "-" to "--" ends. "^a" matches only at the
    // real start, empty matches of "x*" insert nothing, and "$1" is plain text. A zero byte in the
    // searched text is kept, while a replacement ends at its zero byte: "x\0y" inserts "x".
    struct { std::string text, pattern, replacement, result; } cases[] = {
        {"aaa", "a", "b", "bbb"},
        {"aaa", "^a", "b", "baa"},
        {"a-b-c", "-", "--", "a--b--c"},
        {"hello world", "o", "", "hell wrld"},
        {"abc", "x*", "-", "abc"},
        {"abxxc", "x*", "-", "ab-c"},
        {"one two", "(\\w+)", "[$1]", "[$1] [$1]"},
        {std::string("a\0a", 3), "a", "b", std::string("b\0b", 3)},
        {"abab", "ab", std::string("x\0y", 3), "xx"},
        {"", "a", "b", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(replaced(c.text, c.pattern, c.replacement), c.result)
            << testing::PrintToString(c.text) << " " << c.pattern;
}

} // namespace

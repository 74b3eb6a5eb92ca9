/*
 * Covers appending items and lines to a string, resizing plain arrays, splitting text into lines
 * and sorting. Split lines are references into the source text, which must therefore outlive them.
 * The sort tests give each item its starting index as payload, so the resulting payload order
 * shows both the sorting and whether equal items kept their places.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LRLists.h"

namespace {

// Copies by pointer and length, because a line inside a larger text has no terminator of its own.
std::vector<std::string> linesOf(const std::vector<LRStringRef> &lines)
{
    std::vector<std::string> out;
    for (const LRStringRef &l : lines)
        out.emplace_back(l.ptr, l.length);
    return out;
}

TEST(LRLists, AppendItemAndLine)
{
    std::string text;
    LRStringRef a("one"), b("two");
    appendItem(text, &a, true);
    EXPECT_EQ(text, "one");
    appendItem(text, &b, false);
    EXPECT_EQ(text, "one,two");
    // A null item still adds its comma, so it counts as an empty item. The flag true marks the
    // first item, which gets no separator.
    appendItem(text, nullptr, false);
    EXPECT_EQ(text, "one,two,");
    appendLine(text, &a, false);
    EXPECT_EQ(text, "one,two,\none");
}

TEST(LRLists, ResizeArrayKeepsTheSmallerCount)
{
    int *values = nullptr;
    // The array does not know its size: the caller passes the old count and the new one each time,
    // starting from null and 0.
    resizeArray(values, 0, 3);
    for (int i = 0; i < 3; i++)
        values[i] = i + 10;
    resizeArray(values, 3, 5);
    EXPECT_EQ(values[0], 10);
    EXPECT_EQ(values[2], 12);
    resizeArray(values, 5, 2);
    EXPECT_EQ(values[1], 11);
    // Size 0 leaves a null pointer, which freeArray must then accept.
    resizeArray(values, 2, 0);
    EXPECT_EQ(values, nullptr);
    freeArray(values);
}

TEST(LRLists, SplitLines)
{
    // A line feed ends a line instead of opening one, so "a\n" is one line and "a\n\n" is two. The
    // empty text is still one empty line.
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a\nb", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\n", {"a"}},
        {"a\n\n", {"a", ""}},
        {"\n", {""}},
    };
    std::vector<LRStringRef> lines;
    for (const Case &c : cases) {
        splitLines(LRStringRef(c.text), lines, false);
        EXPECT_EQ(linesOf(lines), c.lines) << "text: " << c.text;
    }
    // A null text gives no lines at all, unlike an empty one, and must empty the vector left from
    // the last case.
    splitLines(LRStringRef(), lines, false);
    EXPECT_TRUE(lines.empty());
}

TEST(LRLists, SplitWideLinesCountsBytesAndIgnoresAnOddByte)
{
    // Six units are 12 bytes; the 13th byte belongs to the literal's terminator, so reading it
    // stays inside the array.
    const char16_t units[] = u"ab\ncd\n";
    // An odd trailing byte is dropped; the final line feed adds no line.
    LRStringRef text(reinterpret_cast<const char *>(units), 6 * 2 + 1);
    std::vector<LRStringRef> lines;
    splitLines(text, lines, true);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].length, 4u);
    // Offsets are in bytes: "ab" and its line feed are three units, so the next line starts at 6.
    EXPECT_EQ(lines[1].ptr, text.ptr + 6);
    EXPECT_EQ(lines[1].length, 4u);
    // A byte 10 at an odd offset is not a line feed.
    const char16_t high[] = {0x0A41, 0};
    splitLines(LRStringRef(reinterpret_cast<const char *>(high), 2), lines, true);
    EXPECT_EQ(lines.size(), 1u);
}

// Takes the items by value, so each call sorts its own copy and one input serves several calls.
std::vector<int> sortedPayloads(std::vector<LRSortItem> items, int order, int type)
{
    sortItems(items.data(), uint32_t(items.size()), order, type);
    std::vector<int> out;
    for (const LRSortItem &it : items)
        out.push_back(int(reinterpret_cast<intptr_t>(it.data)));
    return out;
}

// The payload is a plain number kept in the pointer field and is cast back without being followed.
LRSortItem item(const char *text, double number, int payload)
{
    return LRSortItem{text, number, reinterpret_cast<void *>(intptr_t(payload))};
}

TEST(LRLists, SortIsStableInBothDirections)
{
    std::vector<LRSortItem> items = {item("b", 2, 0), item("a", 1, 1), item("b", 2, 2),
                                     item("c", 3, 3), item("a", 1, 4), item("b", 2, 5)};
    // The equal keys are payloads 1, 4 for "a" and 0, 2, 5 for "b". Descending order turns the
    // groups round but not their members, so it is not the ascending result read backwards.
    EXPECT_EQ(sortedPayloads(items, 0, LR_SORT_TEXT), (std::vector<int>{1, 4, 0, 2, 5, 3}));
    EXPECT_EQ(sortedPayloads(items, LR_SORT_DESCENDING, LR_SORT_TEXT),
              (std::vector<int>{3, 0, 2, 5, 1, 4}));
    // Type 0 compares the numbers, which rank these items just as the letters do.
    EXPECT_EQ(sortedPayloads(items, LR_SORT_DESCENDING, 0), (std::vector<int>{3, 0, 2, 5, 1, 4}));
}

TEST(LRLists, SortNumericIgnoresText)
{
    std::vector<LRSortItem> items = {item("x", 10, 0), item("y", -1.5, 1), item("z", 2, 2)};
    EXPECT_EQ(sortedPayloads(items, 0, 0), (std::vector<int>{1, 2, 0}));
}

TEST(LRLists, SortsLongInputLikeAStableSort)
{
    std::vector<LRSortItem> items;
    // The keys repeat every 11 items, so 200 items share 11 values and an unstable sort would
    // show.
    for (int i = 0; i < 200; i++)
        items.push_back(item("", double((i * 37) % 11), i));
    std::vector<int> got = sortedPayloads(items, 0, 0);
    std::vector<LRSortItem> expected = items;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const LRSortItem &a, const LRSortItem &b) { return a.number < b.number; });
    for (size_t i = 0; i < expected.size(); i++)
        EXPECT_EQ(got[i], int(reinterpret_cast<intptr_t>(expected[i].data)));
}

TEST(LRLists, TextSortIsByteOrderInternationalIsNot)
{
    // "\x8E" is e with an acute accent in Mac Roman.
    std::vector<LRSortItem> items = {item("fig", 0, 0), item("\x8E" "clair", 0, 1),
                                     item("B", 0, 2), item("a", 0, 3), item("eagle", 0, 4)};
    // By bytes "B" (0x42) comes before "a" (0x61) and 0x8E after every ASCII letter; the
    // international order puts the accented word between "eagle" and "fig".
    EXPECT_EQ(sortedPayloads(items, 0, LR_SORT_TEXT), (std::vector<int>{2, 3, 4, 0, 1}));
    EXPECT_EQ(sortedPayloads(items, 0, LR_SORT_INTERNATIONAL), (std::vector<int>{3, 2, 4, 1, 0}));
}

TEST(LRLists, InternationalComparisonOnlyEqualForEqualTexts)
{
    EXPECT_EQ(compareInternational("abc", "abc"), 0);
    EXPECT_NE(compareInternational("abc", "ABC"), 0);
    // Texts that differ only in case still have a fixed order, and swapping them must turn the
    // sign.
    EXPECT_EQ(compareInternational("abc", "ABC") < 0, compareInternational("ABC", "abc") > 0);
    EXPECT_LT(compareInternational("", "a"), 0);
    EXPECT_LT(compareInternational("apple", "Banana"), 0);
}

}  // namespace

// Sorts the same keys with their prefixes filled in and with all prefixes 0, and wants the same
// order both times. A prefix may settle a comparison only the way the full text would, and equal
// prefixes must leave the decision to the text.
TEST(LRLists, TextPrefixesOrderLikeTheirTexts)
{
    // Keys that differ inside, at and after the eighth byte, shorter keys,
    // bytes above 127 and the empty key.
    const char *keys[] = {"abcdefgh", "abcdefghi", "abcdefgg", "abcdefg", "", "abcdefgha",
                          "\xE9t\xE9", "zz", "abcdefghb", "a"};
    std::vector<LRSortItem> items;
    for (int i = 0; i < 10; i++) {
        items.push_back(item(keys[i], 0, i));
        items.back().prefix = textPrefix(keys[i]);
    }
    std::vector<LRSortItem> plain = items;
    for (LRSortItem &it : plain)
        it.prefix = 0;
    EXPECT_EQ(sortedPayloads(items, 0, LR_SORT_TEXT), sortedPayloads(plain, 0, LR_SORT_TEXT));
    EXPECT_EQ(sortedPayloads(items, LR_SORT_DESCENDING, LR_SORT_TEXT),
              sortedPayloads(plain, LR_SORT_DESCENDING, LR_SORT_TEXT));
    EXPECT_EQ(textPrefix(""), 0u);
    // The first byte fills the top 8 bits and missing bytes count as 0, so comparing prefixes as
    // unsigned integers follows byte order.
    EXPECT_EQ(textPrefix("a"), uint64_t('a') << 56);
}

/*
 * Exercises script variables, which hold a plain text or number, or an array of elements found by
 * key. Values travel through an LRExecContext: the helpers load one and call set, while fetch,
 * getKeys, getExtents and combine leave their results in it. Tests that reuse one context
 * therefore depend on the order of calls, since each fetch replaces what the next set or
 * arithmetic call will use. The fixture gathers errors in a list that grows, so it is cleared
 * between two failures that are checked by their text.
 */
#include "script/LRVariable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "script/LRCallGate.h"
#include "script/LRExecContext.h"
#include "tests/script/LRExecErrorsTest.h"

namespace {

using LRVariableTest = LRExecErrorsTest;

// The result points at the bytes of s and does not own them, so s has to outlive its use.
LRStringRef sref(const std::string &s)
{
    return LRStringRef(s);
}

// Stores a text into the variable or one of its elements.
void put(LRVariable &v, const std::string &text, const std::string &key = "", bool element = false,
         bool caseSensitive = false, bool append = false)
{
    LRExecContext ctx;
    ctx.caseSensitive = caseSensitive;
    ctx.copyText(text.data(), uint32_t(text.size()));
    // A failing ASSERT in a helper leaves only the helper; the calling test goes on.
    ASSERT_EQ(v.set(ctx, sref(key), element, false, append), 1);
}

void putNumber(LRVariable &v, double n, const std::string &key)
{
    LRExecContext ctx;
    ctx.number = n;
    // The format tells set which member counts; the text of this context is left empty.
    ctx.format = VF_NUMBER;
    ASSERT_EQ(v.set(ctx, sref(key), true, false, false), 1);
}

// The text of an element (empty when missing), through fetch.
std::string element(LRVariable &v, const std::string &key, bool caseSensitive = false)
{
    // One context serves both ways: the key goes in as its text, and fetch replaces it with the
    // element's value. After grabText elements stored as numbers can be compared as text too.
    LRExecContext ctx;
    ctx.caseSensitive = caseSensitive;
    ctx.copyText(key.data(), uint32_t(key.size()));
    v.fetch(ctx, true);
    ctx.grabText();
    return std::string(ctx.text.view());
}

// The key list comes in table order, which depends on hashing, so it is sorted to make comparisons
// stable.
std::vector<std::string> sortedKeys(const LRVariable &v)
{
    LRExecContext ctx;
    v.getKeys(ctx);
    std::vector<std::string> keys;
    std::string all(ctx.text.view());
    size_t start = 0;
    // An empty list gives no keys at all. Comparing with <= still takes an empty key after a last
    // line feed; for "a\nb" start goes 0, 2, 4 and the loop ends because 4 is past the size 3.
    while (!all.empty() && start <= all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos)
            end = all.size();
        keys.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

TEST_F(LRVariableTest, PlainValues)
{
    LRVariable v("x");
    EXPECT_EQ(v.getType(), uint32_t(VF_UNDEFINED));
    LRExecContext ctx;
    v.fetch(ctx, false);
    EXPECT_EQ(ctx.format, VF_BOTH); // empty text that is also 0
    EXPECT_EQ(ctx.text.length, 0u);
    EXPECT_EQ(ctx.number, 0);

    put(v, "hello");
    v.fetch(ctx, false);
    EXPECT_EQ(ctx.format, VF_TEXT);
    EXPECT_EQ(std::string(ctx.text.view()), "hello");

    v.setReal(2.5);
    v.fetch(ctx, false);
    EXPECT_EQ(ctx.format, VF_NUMBER);
    EXPECT_EQ(ctx.number, 2.5);

    // Putting a variable's own text (or part of it) into it.
    put(v, "abcdef");
    v.fetch(ctx, false);
    // Keeps the characters from index 2 up to but not including 5, "cde".
    ctx.narrowText(2, 5);
    v.set(ctx, LRStringRef(), false, false, false);
    EXPECT_EQ(std::string(v.getText().view()), "cde");
    // The source lies one byte inside the variable's own text, so storing it must cope with source
    // and destination overlapping.
    v.setText(LRStringRef(v.getText().ptr + 1, 2));
    EXPECT_EQ(std::string(v.getText().view()), "de");
}

// A view of lasting text is copied as the view while the source still
// holds it; once the source changed, its text is copied, never viewed.
TEST_F(LRVariableTest, LastingViewsCopyAsViewsUntilChanged)
{
    // The literal has static storage, so a variable may go on pointing at it, and comparing
    // addresses shows whether the text was shared or copied.
    static const char literal[] = "16";
    LRVariable source(LRStringRef("s", 1), false), first(LRStringRef("a", 1), false), second(LRStringRef("b", 1), false);
    ASSERT_TRUE(source.setPlainNumberView(LRStringRef(literal, 2), 16));
    // The general path never shares: it copies the text.
    const bool shares = !generalPath();
    ASSERT_TRUE(first.copyPlainText(source));
    // Compared with shares instead of true, so the test holds on both paths; text and number must
    // be right either way.
    EXPECT_EQ(first.getValue().text.ptr == literal, shares);
    EXPECT_EQ(std::string(first.getValue().text.view()), "16");
    EXPECT_EQ(first.getValue().number, 16);
    // Passed on again from the copy: still the view.
    ASSERT_TRUE(second.copyPlainText(first));
    EXPECT_EQ(second.getValue().text.ptr == literal, shares);
    EXPECT_EQ(std::string(second.getValue().text.view()), "16");
    // The source's own text now: copied into the copy's own buffer.
    put(source, "other");
    ASSERT_TRUE(first.copyPlainText(source));
    EXPECT_NE(first.getValue().text.ptr, source.getValue().text.ptr);
    EXPECT_EQ(std::string(first.getValue().text.view()), "other");
    EXPECT_EQ(first.getType(), uint32_t(VF_TEXT));
    // A view the source was given otherwise (a loop's chunk) is copied.
    std::string chunk = "chunk";
    // The variable now points into a local string that it does not own. A copy that kept this
    // pointer would depend on the string's lifetime, so copyPlainText has to take the bytes.
    source.setTextView(sref(chunk));
    ASSERT_TRUE(second.copyPlainText(source));
    EXPECT_NE(second.getValue().text.ptr, chunk.data());
    EXPECT_EQ(std::string(second.getValue().text.view()), "chunk");
}

TEST_F(LRVariableTest, AppendGrowsGeometrically)
{
    LRVariable v("x");
    put(v, "ab");
    uint32_t size = v.getValue().bufferSize;
    EXPECT_EQ(size, 16u);
    // The 20 new bytes do not fit beside the first 2 in a buffer of 16, which forces it to grow.
    put(v, std::string(20, 'c'), "", false, false, true);
    EXPECT_EQ(v.getText().length, 22u);
    EXPECT_EQ(v.getValue().bufferSize, 64u); // (22 + 16) rounded to 32, then doubled
    // Appending to a number gives its text first.
    v.setReal(1.5);
    put(v, "x", "", false, false, true);
    EXPECT_EQ(std::string(v.getText().view()), "1.5x");
    EXPECT_EQ(v.getType(), uint32_t(VF_TEXT));
    // Appending a number appends its text; appending the variable to itself.
    LRExecContext ctx;
    ctx.number = 2;
    ctx.format = VF_NUMBER;
    v.set(ctx, LRStringRef(), false, false, true);
    // The context now carries the variable's own text "1.5x2" while the variable is also the
    // destination, so the append must double it without losing its source.
    v.fetch(ctx, false);
    v.set(ctx, LRStringRef(), false, false, true);
    EXPECT_EQ(std::string(v.getText().view()), "1.5x21.5x2");
}

TEST_F(LRVariableTest, ElementsAndCase)
{
    LRVariable x("x");
    put(x, "1", "A", true);
    // Without caseSensitive "a" finds the element "A", so this replaces its value instead of
    // adding a second element.
    put(x, "2", "a", true);
    EXPECT_EQ(x.getElementCount(), 1u);
    EXPECT_EQ(element(x, "A"), "2");
    put(x, "3", "\x80", true);
    EXPECT_EQ(element(x, "\x8A"), "3"); // Mac Roman letters fold too

    LRVariable y("y");
    put(y, "1", "A", true, true);
    put(y, "2", "a", true, true);
    EXPECT_EQ(y.getElementCount(), 2u);
    EXPECT_EQ(element(y, "A", true), "1");
    EXPECT_EQ(element(y, "a", true), "2");
    EXPECT_EQ(element(y, "b"), "");
    // Each key counts its length plus one byte: two keys of one letter make 4.
    EXPECT_EQ(y.getKeyBytes(), 4u);

    // A plain value put into the whole variable ends the array.
    put(y, "plain");
    EXPECT_FALSE(y.isArray());
    EXPECT_EQ(y.getType(), uint32_t(VF_TEXT));
}

TEST_F(LRVariableTest, TableDoublesAtTheTenthElement)
{
    LRVariable v("v");
    for (int i = 1; i <= 9; i++)
        put(v, "e", std::to_string(i), true);
    // Nine elements still fit the first 8 buckets; the tenth makes the table double. The loop
    // below then looks up every key, since elements have to be found in the larger table as well.
    EXPECT_EQ(v.getBucketCount(), 8u);
    put(v, "e", "10", true);
    EXPECT_EQ(v.getBucketCount(), 16u);
    EXPECT_EQ(v.getElementCount(), 10u);
    for (int i = 1; i <= 10; i++)
        EXPECT_EQ(element(v, std::to_string(i)), "e");
}

TEST_F(LRVariableTest, ArraysIntoVariables)
{
    LRVariable a("a"), b("b");
    put(a, "1", "k1", true);
    put(a, "2", "k2", true);
    LRExecContext ctx;
    a.fetch(ctx, false);
    EXPECT_EQ(ctx.format, VF_ARRAY);
    // fetch hands out a pointer to the variable itself, not a copy of the array. The copying
    // happens in set, so the source must still exist at that point.
    EXPECT_EQ(ctx.arrayValue, &a);
    EXPECT_EQ(b.set(ctx, LRStringRef(), false, false, false), 1);
    EXPECT_EQ(element(b, "k2"), "2");
    put(a, "changed", "k2", true);
    EXPECT_EQ(element(b, "k2"), "2"); // a deep copy
    // Into itself: every element stays.
    a.fetch(ctx, false);
    EXPECT_EQ(a.set(ctx, LRStringRef(), false, false, false), 1);
    EXPECT_EQ(a.getElementCount(), 2u);
    EXPECT_EQ(element(a, "k2"), "changed");
    // Into an element: error 620, nothing changes.
    EXPECT_EQ(b.set(ctx, sref("k3"), true, false, false), 0);
    // The context still holds the array a from the fetch above, and an element cannot take an
    // array.
    EXPECT_EQ(errorText(), "620,0,0");
    EXPECT_EQ(b.getElementCount(), 2u);

    LRVariable copy(a);
    EXPECT_EQ(copy.getElementCount(), 2u);
    EXPECT_EQ(std::string(copy.getName().view()), "a");
    LRVariable taken;
    // Moves the elements over instead of copying them, which leaves the source without an array.
    taken.takeArray(copy);
    EXPECT_FALSE(copy.isArray());
    EXPECT_EQ(element(taken, "k1"), "1");
}

TEST_F(LRVariableTest, Remove)
{
    LRVariable v("v");
    put(v, "1", "a", true);
    put(v, "2", "b", true);
    LRExecContext ctx;
    // The key is matched without regard to case, so "A" removes the element "a".
    ctx.copyText("A", 1);
    v.remove(ctx, true);
    EXPECT_EQ(v.getElementCount(), 1u);
    EXPECT_EQ(v.getKeyBytes(), 2u);
    ctx.copyText("zz", 2);
    v.remove(ctx, true); // no such key
    EXPECT_EQ(v.getElementCount(), 1u);
    ctx.copyText("b", 1);
    v.remove(ctx, true); // the last one: the variable is cleared
    EXPECT_FALSE(v.isArray());
    EXPECT_EQ(v.getType(), uint32_t(VF_UNDEFINED));
}

TEST_F(LRVariableTest, EnvironmentVariables)
{
    // The environment belongs to the whole process, so a value left from elsewhere is removed
    // first.
    unsetenv("HOME2");
    // A name with "$" is tied to the environment, but not when a digit follows the "$", as the end
    // of this test shows.
    LRVariable home("$HOME2"), digit("$1");
    LRExecContext ctx;
    ctx.number = 5;
    ctx.format = VF_NUMBER;
    home.set(ctx, LRStringRef(), false, false, false);
    ASSERT_NE(getenv("HOME2"), nullptr);
    EXPECT_EQ(std::string(getenv("HOME2")), "5");
    // The environment needs text, so the number 5 now has its text stored beside it.
    EXPECT_EQ(home.getType(), uint32_t(VF_BOTH));
    // An element index on a "$" variable sets the whole variable.
    put(home, "six", "k", true);
    EXPECT_FALSE(home.isArray());
    EXPECT_EQ(std::string(getenv("HOME2")), "six");
    home.remove(ctx, false);
    EXPECT_EQ(getenv("HOME2"), nullptr);

    unsetenv("1");
    put(digit, "x");
    EXPECT_EQ(getenv("1"), nullptr);
}

TEST_F(LRVariableTest, Split)
{
    // A delimiter at the end adds no element, but one at the start or two in a row give an empty
    // element. With a key delimiter, only the first one in a piece separates, so "a=b=c" gives key
    // "a" and value "b=c". A piece without one becomes a key with an empty value, and a repeated
    // key keeps its last value.
    struct Case {
        std::string text;
        int keyDelimiter;
        std::vector<std::pair<std::string, std::string>> elements;
    } cases[] = {
        {"a,b,", LRnokeydelimiter, {{"1", "a"}, {"2", "b"}}},
        {",a", LRnokeydelimiter, {{"1", ""}, {"2", "a"}}},
        {"a,,b", LRnokeydelimiter, {{"1", "a"}, {"2", ""}, {"3", "b"}}},
        {"red=1,blue", '=', {{"blue", ""}, {"red", "1"}}},
        {"k=1,k=2,K=3", '=', {{"K", "3"}, {"k", "2"}}}, // split compares keys exactly
        {"a=b=c", '=', {{"a", "b=c"}}},
    };
    for (const Case &c : cases) {
        LRVariable v("v");
        put(v, c.text);
        v.split(',', c.keyDelimiter);
        std::vector<std::string> keys;
        for (const auto &e : c.elements) {
            keys.push_back(e.first);
            // Read with exact case, because "k" and "K" are separate elements in one of the rows.
            EXPECT_EQ(element(v, e.first, true), e.second) << c.text;
        }
        std::sort(keys.begin(), keys.end());
        // Comparing the complete key list also catches elements that should not be there.
        EXPECT_EQ(sortedKeys(v), keys) << c.text;
    }
    LRVariable empty("e");
    empty.split(',', LRnokeydelimiter);
    EXPECT_FALSE(empty.isArray());
    // Splitting an array clears it.
    LRVariable array("a");
    put(array, "1", "x", true);
    array.split(',', LRnokeydelimiter);
    EXPECT_EQ(array.getType(), uint32_t(VF_UNDEFINED));
}

TEST_F(LRVariableTest, Combine)
{
    LRVariable v("v");
    put(v, "2", "b", true);
    put(v, "1", "a", true);
    // Stored with exact case; otherwise it would overwrite the element "b".
    put(v, "0", "B", true, true);
    putNumber(v, 2.5, "c");
    LRExecContext ctx;
    v.combine(',', ':', ctx);
    // The elements are joined in key order, not in the order they were stored. Capitals come
    // before small letters, and the number 2.5 is written as text.
    EXPECT_EQ(std::string(v.getText().view()), "B:0,a:1,b:2,c:2.5");
    EXPECT_FALSE(v.isArray());

    LRVariable w("w");
    put(w, "x", "2", true);
    put(w, "y", "1", true);
    w.combine('\n', LRnokeydelimiter, ctx);
    // Without a key delimiter only the values are joined, still in key order: key 1 holds "y" and
    // key 2 holds "x".
    EXPECT_EQ(std::string(w.getText().view()), "y\nx");
}

TEST_F(LRVariableTest, MatrixExtentsAndIteration)
{
    LRVariable x("x");
    // Stored from 3 down to 1, so that the ordered walk below cannot succeed just by following the
    // order of storing.
    for (int i = 3; i >= 1; i--)
        put(x, "1", std::to_string(i), true);
    EXPECT_TRUE(x.isMatrix());
    LRExecContext ctx;
    x.getExtents(ctx);
    EXPECT_EQ(std::string(ctx.text.view()), "1,3");

    std::vector<std::string> visited;
    // A walk starts with iterator 0 and a null element, and each call needs the element returned
    // before. The third argument chooses key order or table order.
    uint32_t iterator = 0;
    LRArrayElement *e = nullptr;
    while ((e = x.nextElement(iterator, e, true, ctx)) != nullptr)
        visited.push_back(std::string(e->key().view()));
    EXPECT_EQ(visited, (std::vector<std::string>{"1", "2", "3"}));

    ctx.copyText("2", 1);
    // Keys 1 and 3 remain, so the extents are still 1 to 3, but the gap at 2 means the array is no
    // longer a matrix.
    x.remove(ctx, true);
    EXPECT_EQ(x.getExtentState(), 1); // stale
    EXPECT_FALSE(x.isMatrix());
    EXPECT_TRUE(x.isNotDense());
    x.getExtents(ctx);
    EXPECT_EQ(std::string(ctx.text.view()), "1,3");

    // Table order visits every element once, numbers given their text.
    LRVariable t("t");
    for (int i = 0; i < 20; i++)
        putNumber(t, i, "k" + std::to_string(i));
    std::vector<std::string> seen;
    // Both have to be reset before another walk, as they still describe the end of the last one.
    iterator = 0;
    e = nullptr;
    while ((e = t.nextElement(iterator, e, false, ctx)) != nullptr) {
        EXPECT_EQ(e->value.type, uint32_t(VF_BOTH));
        seen.push_back(std::string(e->value.text.view()));
    }
    EXPECT_EQ(seen.size(), 20u);
    EXPECT_FALSE(t.isMatrix());
    t.getExtents(ctx);
    EXPECT_EQ(ctx.text.length, 0u);
}

TEST_F(LRVariableTest, KeyShapesForExtents)
{
    // Extents need keys made of whole numbers, all with the same number of dimensions; otherwise
    // the text is empty. Each dimension gives one line with its lowest and highest index. Gaps are
    // allowed: the keys 0 and 65535 alone give "0,65535".
    struct Case {
        std::vector<std::string> keys;
        std::string extents;
    } cases[] = {
        {{"1,1", "1,2", "2,1", "2,2"}, "1,2\n1,2"},
        {{"1,1", "2"}, ""},
        {{"1", "2,2"}, ""},
        {{"1,", "2,"}, "1,2"}, // a comma at the end ends the key
        {{"a"}, ""},
        {{"0", "65535"}, "0,65535"},
        {{"1,,2"}, ""},
    };
    for (const Case &c : cases) {
        LRVariable v("v");
        for (const std::string &k : c.keys)
            put(v, "1", k, true);
        LRExecContext ctx;
        v.getExtents(ctx);
        EXPECT_EQ(std::string(ctx.text.view()), c.extents) << c.keys[0];
    }
}

TEST_F(LRVariableTest, Arithmetic)
{
    LRVariable v("v");
    put(v, "4", "a", true);
    put(v, "6", "b", true);
    LRExecContext ctx;
    ctx.copyText("2", 1);
    // A single operand is applied to every element, and the text "2" counts as a number: 4 and 6
    // become 8 and 12.
    EXPECT_EQ(v.arithmetic(ctx, AO_TIMES), 1);
    EXPECT_EQ(element(v, "a"), "8");
    EXPECT_EQ(v.getElementCount(), 2u);
    ctx.copyText("-5", 2);
    EXPECT_EQ(v.arithmetic(ctx, AO_DIV), 1);
    // The quotient is cut towards zero: 8 / -5 is -1.6 and gives -1, 12 / -5 is -2.4 and gives -2.
    EXPECT_EQ(element(v, "a"), "-1");
    EXPECT_EQ(element(v, "b"), "-2");
    ctx.copyText("0", 1);
    EXPECT_EQ(v.arithmetic(ctx, AO_OVER), 0);
    EXPECT_EQ(errorText(), "153,0,0");
    errors.clear();
    EXPECT_EQ(v.arithmetic(ctx, AO_MOD), 0); // negative dividends too
    EXPECT_EQ(errorText(), "153,0,0");

    // Element by element; a key missing here fails after earlier elements changed.
    LRVariable left("l"), right("r");
    put(left, "7", "x", true);
    put(left, "-7", "y", true);
    put(right, "2", "x", true);
    put(right, "2", "y", true);
    right.fetch(ctx, false);
    EXPECT_EQ(left.arithmetic(ctx, AO_MOD), 1);
    EXPECT_EQ(element(left, "x"), "1");
    // The remainder takes the sign of the dividend: -7 mod 2 is -1, not 1.
    EXPECT_EQ(element(left, "y"), "-1");
    put(right, "1", "zz", true);
    right.fetch(ctx, false);
    errors.clear();
    EXPECT_EQ(left.arithmetic(ctx, AO_PLUS), 0);
    EXPECT_EQ(errorText(), "");
    // The two elements add up to 0 before the call and each finished addition brings 2 more. A
    // total of 4 shows that both were changed before the key "zz" made the call fail, and nothing
    // is undone.
    EXPECT_EQ(std::stoi(element(left, "x")) + std::stoi(element(left, "y")), 4);

    // An element whose text is not a number makes the whole operation fail.
    put(left, "word", "x", true);
    ctx.copyText("1", 1);
    EXPECT_EQ(left.arithmetic(ctx, AO_MINUS), 0);
    ctx.copyText("one", 3);
    EXPECT_EQ(left.arithmetic(ctx, AO_MINUS), 0);
}

TEST_F(LRVariableTest, UniteAndIntersect)
{
    LRVariable a("a"), b("b");
    put(a, "1", "x", true);
    put(a, "2", "y", true);
    put(b, "other", "X", true);
    put(b, "3", "z", true);
    // Only missing keys are added. "X" matches the existing "x", which keeps its value "1", while
    // "z" is copied.
    a.unite(b);
    EXPECT_EQ(sortedKeys(a), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(element(a, "x"), "1");
    EXPECT_EQ(element(a, "z"), "3");

    // Keeps the elements whose keys are also in b, with their own values, so only "y" goes.
    a.intersect(b);
    EXPECT_EQ(sortedKeys(a), (std::vector<std::string>{"x", "z"}));
    LRVariable none("n");
    none.unite(b);
    EXPECT_EQ(none.getElementCount(), 2u);
    LRVariable plain("p");
    // A variable without an array as the operand ends the array itself, unlike the array with no
    // common key further down.
    a.intersect(plain);
    EXPECT_FALSE(a.isArray());
    // Intersecting with a disjoint array keeps the empty table.
    LRVariable c("c"), d("d");
    put(c, "1", "q", true);
    put(d, "1", "r", true);
    c.intersect(d);
    EXPECT_TRUE(c.isArray());
    EXPECT_EQ(c.getElementCount(), 0u);
}

// Each value shows its place: with base 0, row 2 and column 3 hold 23 under the key "2,3". This
// makes a swapped index visible for up to nine columns.
void fillMatrix(LRVariable &m, int rows, int columns, int base)
{
    for (int i = 1; i <= rows; i++)
        for (int j = 1; j <= columns; j++)
            putNumber(m, base + 10 * i + j, std::to_string(i) + "," + std::to_string(j));
}

TEST_F(LRVariableTest, TransposeAndMatrixProduct)
{
    LRVariable m("m"), t("t");
    fillMatrix(m, 2, 3, 0);
    ASSERT_EQ(t.transpose(m), 1);
    EXPECT_EQ(t.getElementCount(), 6u);
    // Row 3, column 1 of the result is row 1, column 3 of the source, hence 13.
    EXPECT_EQ(element(t, "3,1"), "13");
    EXPECT_EQ(element(t, "1,2"), "21");
    LRExecContext ctx;
    t.getExtents(ctx);
    EXPECT_EQ(std::string(ctx.text.view()), "1,3\n1,2");

    LRVariable p("p");
    ASSERT_EQ(p.matrixMultiply(m, t), 1); // 2x3 times 3x2
    EXPECT_EQ(p.getElementCount(), 4u);
    // Row 1 of m times column 1 of t, which is row 1 of m again: 121 + 144 + 169 = 434.
    EXPECT_EQ(element(p, "1,1"), std::to_string(11 * 11 + 12 * 12 + 13 * 13));
    EXPECT_EQ(element(p, "1,2"), std::to_string(11 * 21 + 12 * 22 + 13 * 23));
    EXPECT_EQ(p.matrixMultiply(m, m), 0); // 2x3 times 2x3 does not fit

    // Only the diagonal is filled. With "1,2" and "2,1" absent this is not a full matrix, so it
    // cannot be transposed.
    LRVariable sparse("s");
    put(sparse, "1", "1,1", true);
    put(sparse, "1", "2,2", true);
    EXPECT_EQ(t.transpose(sparse), 0);
    // Transposing in place.
    ASSERT_EQ(m.transpose(m), 1);
    EXPECT_EQ(element(m, "3,2"), "23");
}

// The callback for accumulate; state must point to the double that holds the running sum.
void addUp(void *state, double value)
{
    *static_cast<double *>(state) += value;
}

TEST_F(LRVariableTest, AccumulateAndElementNumbers)
{
    LRVariable v("v");
    // Spaces around a number do not keep it from being read as one.
    put(v, "1.5", "a", true);
    put(v, " 2 ", "b", true);
    double sum = 0;
    EXPECT_EQ(v.accumulate(addUp, &sum), 1);
    EXPECT_EQ(sum, 3.5);
    put(v, "", "c", true);
    EXPECT_EQ(v.accumulate(addUp, &sum), 0); // an empty element is no number
}

TEST_F(LRVariableTest, ListKeysAndFind)
{
    LRVariable v("v");
    put(v, "1", "one", true);
    put(v, "2", "two", true);
    LRStringRef keys[1];
    // The second argument is the room in the array: only one of the two keys is written and
    // counted.
    EXPECT_EQ(v.listKeys(keys, 1), 1u);
    LRExecContext ctx;
    v.getKeys(ctx);
    // The key bytes count one separator for each key, but the list has none after the last:
    // "one\ntwo" has 7 bytes against 8.
    EXPECT_EQ(ctx.text.length, v.getKeyBytes() - 1);

    LRVariable a("Alpha"), b("beta");
    // The list only links variables that live on this stack, and the search ignores the case of
    // their names.
    a.setNext(&b);
    EXPECT_EQ(LRVariable::findInList(&a, LRStringRef("BETA")), &b);
    EXPECT_EQ(LRVariable::findInList(&a, LRStringRef("gamma")), nullptr);
}

TEST_F(LRVariableTest, ConvertOldPropertySets)
{
    LRVariable first("");
    // A key of the form "name[key]" moves to the element "key" of a separate variable called
    // "name", linked behind the first. Keys of another shape, such as "plain" or "x]y[", stay
    // where they are.
    put(first, "red", "colors[fore]", true);
    put(first, "blue", "colors[back]", true);
    put(first, "12", "sizes[big]", true);
    put(first, "kept", "plain", true);
    put(first, "odd", "x]y[", true);
    first.convertOldPropertySets();
    EXPECT_EQ(sortedKeys(first), (std::vector<std::string>{"plain", "x]y["}));
    LRVariable *colors = LRVariable::findInList(first.getNext(), LRStringRef("COLORS"));
    LRVariable *sizes = LRVariable::findInList(first.getNext(), LRStringRef("sizes"));
    ASSERT_NE(colors, nullptr);
    ASSERT_NE(sizes, nullptr);
    EXPECT_EQ(element(*colors, "fore"), "red");
    EXPECT_EQ(element(*colors, "back"), "blue");
    EXPECT_EQ(element(*sizes, "big"), "12");
    // The conversion allocated these variables and the test has to delete them. The next pointer
    // is read first, because it is gone once its variable is deleted.
    for (LRVariable *v = first.getNext(); v != nullptr;) {
        LRVariable *following = v->getNext();
        delete v;
        v = following;
    }
}

} // namespace

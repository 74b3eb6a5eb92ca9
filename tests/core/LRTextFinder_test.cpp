#include "core/LRTextFinder.h"

#include <gtest/gtest.h>

#include <string>

#include "core/LRMacRoman.h"
#include "core/LRNumbers.h"

namespace {

LRStringRef sref(const std::string &s)
{
    return LRStringRef(s.data(), uint32_t(s.size()));
}

// Position by position, as the search must answer.
bool slowFind(const std::string &part, const std::string &whole, bool caseSensitive, uint32_t &offset)
{
    if (part.empty() || part.size() > whole.size())
        return false;
    for (size_t start = 0; start + part.size() <= whole.size(); start++) {
        size_t i = 0;
        while (i < part.size() && (caseSensitive ? whole[start + i] == part[i]
                                                 : lowerMacRoman(whole[start + i]) == lowerMacRoman(part[i])))
            i++;
        if (i == part.size()) {
            offset = uint32_t(start);
            return true;
        }
    }
    return false;
}

} // namespace

// Short and long texts (the long ones take the skipping search), with the
// part at either end, overlapping itself, in another case above 127, and
// with bytes that fold and bytes that do not.
TEST(LRTextFinder, AgreesWithAPlainSearch)
{
    const std::string filler(300, 'a'), mixed = std::string(150, 'x') + "\x80\x8A" + std::string(150, 'Y');
    struct Case {
        std::string part, whole;
    } cases[] = {
        {"lo", "Hello"},
        {"\x80", "x\x8A"},                        // A diaeresis in either case
        {"\x8A\x81", filler + "\x80\x8C" + "b"},  // two folded bytes above 127
        {"aab", filler + "b"},                    // overlapping a run
        {"aaab", "aab"},                          // longer than the text
        {"AB", filler + "b"},                     // at the very end
        {"AA", filler},                           // at the very start
        {"!", filler + "!"},                      // no other case: exact
        {"!", filler},
        {"b", filler + "B"},                      // one byte, long text
        {"x\x8A\x80y", mixed},
        {"Y\xFF", mixed + "\xFF"},
        {"", filler},
        {"a", ""},
        {std::string(299, 'A') + "b", filler + "b"}, // skips of one
        {"a a", filler + " a a"},
    };
    for (const Case &c : cases) {
        for (bool caseSensitive : {false, true}) {
            uint32_t expected = 0, offset = 0;
            bool found = slowFind(c.part, c.whole, caseSensitive, expected);
            LRTextFinder finder(sref(c.part), caseSensitive);
            ASSERT_EQ(finder.find(sref(c.whole), offset), found) << c.part << " " << caseSensitive;
            if (found) {
                EXPECT_EQ(offset, expected) << c.part << " " << caseSensitive;
            }
            // A second search with the same finder answers the same.
            uint32_t again = 0;
            EXPECT_EQ(finder.find(sref(c.whole), again), found);
            EXPECT_EQ(again, offset);
        }
    }
}

// Every byte against its case pair in a long text: the skips are spread to
// both cases of each byte.
TEST(LRTextFinder, EveryByteFoldsInTheSkips)
{
    for (int b = 1; b < 256; b++) {
        std::string part = "q" + std::string(1, char(b)) + "z";
        std::string whole = std::string(400, '.') + "Q" + std::string(1, char(upperMacRoman(uint8_t(b)))) + "Z";
        uint32_t offset = 0;
        ASSERT_TRUE(LRTextFinder(sref(part), false).find(sref(whole), offset)) << b;
        EXPECT_EQ(offset, 400u) << b;
    }
}

// The kept finder serves while the same text is looked for, and a new one
// is made when the text (its bytes, even at the same place) or the case
// setting changes.
TEST(LRFinderCache, KeepsTheFinderOfTheSameTextOnly)
{
    std::string part = "needle";
    LRTextFinder &first = LRfindercache.get(sref(part), false);
    std::string whole = std::string(300, 'x') + "NEEDLE needle";
    uint32_t offset = 0;
    ASSERT_TRUE(first.find(sref(whole), offset));
    EXPECT_EQ(offset, 300u);
    std::string same = "needle";
    EXPECT_EQ(&LRfindercache.get(sref(same), false), &first);
    ASSERT_TRUE(LRfindercache.get(sref(same), true).find(sref(whole), offset));
    EXPECT_EQ(offset, 307u);
    part[0] = 'N';
    part[1] = 'o';
    EXPECT_FALSE(LRfindercache.get(sref(part), false).find(sref(whole), offset));
    EXPECT_EQ(findText(sref(std::string("dle")), sref(whole), offset, true), 1);
    EXPECT_EQ(offset, 310u);
}

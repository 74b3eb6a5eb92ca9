/*
 * Pins down how the cache of compiled patterns fills and empties its twenty slots. A new pattern
 * enters at slot 0 and pushes the others down, and a hit reorders nothing, so the earliest
 * inserted leaves first even if just used.
 */
#include <gtest/gtest.h>

#include <string>

#include "functions/LRRegexCache.h"
#include "core/LRRegex.h"

namespace {

TEST(LRRegexCache, HitsKeepTheirPlaceAndTheOldestLeaves)
{
    LRRegexCache cache;
    LRRegex *first = cache.lookup(LRStringRef("p0"));
    ASSERT_NE(first, nullptr);
    for (int i = 1; i < 20; i++)
        ASSERT_NE(cache.lookup(LRStringRef(std::string("p" + std::to_string(i)))), nullptr);
    EXPECT_EQ(cache.slotPattern(19), "p0");
    // A hit answers the same compiled form and moves nothing.
    EXPECT_EQ(cache.lookup(LRStringRef("p0")), first);
    EXPECT_EQ(cache.slotPattern(0), "p19");
    EXPECT_EQ(cache.slotPattern(19), "p0");
    // A twenty-first pattern pushes p0 out.
    ASSERT_NE(cache.lookup(LRStringRef("new")), nullptr);
    EXPECT_EQ(cache.slotPattern(0), "new");
    EXPECT_EQ(cache.slotPattern(19), "p1");
    EXPECT_EQ(cache.slotPattern(1), "p19");
}

TEST(LRRegexCache, FailedPatternIsCompiledAgain)
{
    LRRegexCache cache;
    ASSERT_NE(cache.lookup(LRStringRef("ok")), nullptr);
    EXPECT_EQ(cache.lookup(LRStringRef("(")), nullptr);
    EXPECT_EQ(cache.slotPattern(0), "(");
    EXPECT_EQ(cache.slotRegex(0), nullptr);
    // The failed entry is no hit: the second try takes another slot, moving "ok" down to 2.
    EXPECT_EQ(cache.lookup(LRStringRef("(")), nullptr);
    EXPECT_EQ(cache.slotPattern(1), "(");
    EXPECT_EQ(cache.slotPattern(2), "ok");
}

TEST(LRRegexCache, PatternEndsAtItsFirstZeroByte)
{
    LRRegexCache cache;
    // The explicit length carries the zero byte into the lookup; a plain literal would already end
    // at "ab".
    LRRegex *r = cache.lookup(LRStringRef(std::string_view("ab\0cd", 5)));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(cache.lookup(LRStringRef("ab")), r);
    EXPECT_EQ(regexMatch(r, "xab", 3), 1);
}

} // namespace

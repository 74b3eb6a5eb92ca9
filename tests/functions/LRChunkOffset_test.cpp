/*
 * Checks that chunkOffset, given the part as the context's text, replaces it in the same context
 * with the 1-based number of the first matching chunk, or 0 for none.
 */
#include <gtest/gtest.h>

#include "script/LRTextSearch.h"
#include "script/LRExecContext.h"

namespace {

struct OffsetCase {
    const char *part;
    const char *whole;
    bool wholeMatch;
    int chunkType;
    double index;
};

TEST(LRChunkOffsetTest, FirstChunkHoldingOrEqualToThePart)
{
    // In "a,bb,b" the part "b" gives 3 when the whole chunk must match, but 2 otherwise, because
    // "bb" already holds it.
    const OffsetCase cases[] = {
        {"b", "a,b,c", true, 58, 2},
        {"B", "a,b,c", true, 58, 2},
        {"b", "a,bb,b", true, 58, 3},
        {"b", "a,bb,b", false, 58, 2},
        {"d", "a,b,c", true, 58, 0},
        {"two", "one\ntwo\nthree", true, 57, 2},
        {"tw", "one\ntwo", true, 57, 0},
        {"tw", "one\ntwo", false, 57, 2},
        {"c", "a  b\t c", true, 59, 3},
        {"\"b c\"", "a \"b c\" d", true, 59, 2},
        {"d", "a \"b c\" d", true, 59, 3},
        {"o", "one two", false, 59, 1},
        {"x", "", true, 59, 0},
    };
    for (const OffsetCase &c : cases) {
        LRExecContext ctxt;
        ctxt.text = LRStringRef(c.part);
        ctxt.format = VF_TEXT;
        chunkOffset(ctxt, LRStringRef(c.whole), c.wholeMatch, c.chunkType);
        EXPECT_EQ(ctxt.format, VF_NUMBER) << c.part << " in " << c.whole;
        EXPECT_EQ(ctxt.number, c.index) << c.part << " in " << c.whole;
    }
}

TEST(LRChunkOffsetTest, CaseMattersWithCaseSensitiveAndDelimitersComeFromTheContext)
{
    LRExecContext ctxt;
    ctxt.caseSensitive = true;
    ctxt.text = LRStringRef("B");
    ctxt.format = VF_TEXT;
    chunkOffset(ctxt, LRStringRef("a,b,B"), true, 58);
    EXPECT_EQ(ctxt.number, 3);
    ctxt.caseSensitive = false;
    // With ";" as the delimiter, "a;b,c" has the items "a" and "b,c", so a part with a comma can
    // equal the second.
    ctxt.itemDelimiter = ';';
    ctxt.text = LRStringRef("b,c");
    // The call before left the context holding a number, so the format goes back to text.
    ctxt.format = VF_TEXT;
    chunkOffset(ctxt, LRStringRef("a;b,c"), true, 58);
    EXPECT_EQ(ctxt.number, 2);
}

} // namespace

#include "core/LRTextBuffer.h"

#include <gtest/gtest.h>

// A read asks for blocks until the text is as long as a value can be: the
// last block is what is left, and then the buffer refuses, its text kept.
TEST(LRTextBuffer, ReserveUpToStopsAtTheLongestValue)
{
    LRTextBuffer text;
    const size_t nearlyFull = LRTextBuffer::kMaxLength - 10;
    // The pages are never touched: only the address space is taken.
    if (!text.reserveAhead(nearlyFull))
        GTEST_SKIP() << "no address space for a block of the longest value";
    EXPECT_FALSE(text.failed());
    text.commit(nearlyFull);
    EXPECT_EQ(text.reserveUpTo(65536), 10u);
    text.commit(10);
    EXPECT_EQ(text.reserveUpTo(65536), 0u);
    EXPECT_TRUE(text.failed());
    EXPECT_EQ(text.size(), LRTextBuffer::kMaxLength);
}

TEST(LRTextBuffer, AheadLeavesTheBufferUsable)
{
    LRTextBuffer text;
    EXPECT_FALSE(text.reserveAhead(LRTextBuffer::kMaxLength + 1));
    EXPECT_FALSE(text.failed());
    EXPECT_TRUE(text.append("abc", 3));
    EXPECT_EQ(text.reserveUpTo(100), 100u);
    EXPECT_EQ(text.size(), 3u);
}

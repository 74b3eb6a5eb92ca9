#include <gtest/gtest.h>

#include "core/LRObjectEpoch.h"

namespace {

// Renames are told apart from other changes only while the journal holds
// every one of them since the count asked about.
TEST(LRObjectEpochTest, OnlyRenamesSinceACount)
{
    uint64_t start = LRobjectepoch;
    EXPECT_TRUE(onlyRenamedSince(start));
    objectRenamed(nullptr, "a");
    objectRenamed(nullptr, "b");
    EXPECT_TRUE(onlyRenamedSince(start));
    ASSERT_NE(renameAt(LRobjectepoch), nullptr);
    EXPECT_EQ(renameAt(LRobjectepoch)->oldName, "b");
    EXPECT_EQ(renameAt(LRobjectepoch - 1)->oldName, "a");

    uint64_t before = LRobjectepoch;
    objectsChanged();
    objectRenamed(nullptr, "c");
    EXPECT_FALSE(onlyRenamedSince(start));
    EXPECT_FALSE(onlyRenamedSince(before));
    EXPECT_TRUE(onlyRenamedSince(before + 1));

    uint64_t many = LRobjectepoch;
    for (uint64_t i = 0; i <= kRenamesKept; i++)
        objectRenamed(nullptr, "d");
    EXPECT_FALSE(onlyRenamedSince(many)); // more than the journal holds
    EXPECT_TRUE(onlyRenamedSince(many + 1));
}

} // namespace

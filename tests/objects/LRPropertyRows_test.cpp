#include <gtest/gtest.h>

#include "objects/LRPropertyRows.h"

namespace {

struct Row {
    uint16_t which;
    int value;
};

constexpr Row kRows[] = {
    {P_SHORT, 1}, {P_SELECTED_COLOR, 2}, {P_NAME, 3}, {P_NAME, 4}, {P_VISIBLE, 5},
};
constexpr LRPropertyRows<Row> kTable(kRows);

// The index is made at compile time, so a lookup can be checked there.
static_assert(kTable.find(P_VISIBLE)->value == 5);

TEST(LRPropertyRows, FindsEveryRowByItsNumberAndTheFirstOfTwins)
{
    for (const Row &row : kRows)
        ASSERT_NE(kTable.find(row.which), nullptr) << row.which;
    EXPECT_EQ(kTable.find(P_SHORT)->value, 1);
    EXPECT_EQ(kTable.find(P_SELECTED_COLOR)->value, 2); // the largest number
    EXPECT_EQ(kTable.find(P_NAME)->value, 3);
}

TEST(LRPropertyRows, NumbersWithoutARowOrOutsideTheListFindNothing)
{
    for (int which : {0, int(P_LONG), -1, -70000, int(LR_PROPERTY_LIMIT), 70000})
        EXPECT_EQ(kTable.find(which), nullptr) << which;
}

} // namespace

#include <gtest/gtest.h>

#include "objects/LRPropertyRows.h"

#include <string>

#include "tests/script/LRExecErrorsTest.h"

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

// An object with one member of each kind a row reads and sets, counting
// what the rows do after a set.
struct Box {
    int16_t size = 0;
    std::string note;
    uint8_t mode = 0;
    int redraws = 0;
    int notes = 0;
};

constexpr LRWordValue kModes[] = {{"low", 1}, {"high", 2}, {"HIGH", 3}};

} // namespace

template <> struct LRPropertyCode<Box> {
    static void redrawChanged(Box &b) { b.redraws++; }
    static void noteChanged(Box &b) { b.notes++; }
    static constexpr LRValueRow<Box> values[] = {
        LR_VALUE_ROW(Box, P_BORDER_WIDTH, VK_INT, size, E_NOT_AN_INTEGER, true),
        LR_RANGE_ROW(Box, P_FAMILY, size, 0, 15, E_BAD_FAMILY, false),
    };
    static constexpr LRTextRow<Box> text = LR_TEXT_ROW(Box, P_LABEL, note, noteChanged);
    static constexpr LRWordRow<Box> word = LR_WORD_ROW(Box, P_MENU_MODE, kModes, 9, mode, redrawChanged);
};

namespace {

using Rows = LRPropertyCode<Box>;
using LRPropertyRowsTest = LRExecErrorsTest;

void setText(LRExecContext &ctxt, const std::string &s)
{
    ctxt.copyText(s.data(), uint32_t(s.size()));
}

// A value row's store redraws when the row says so, and only after a good
// value.
TEST_F(LRPropertyRowsTest, AValueRowsStoreDoesTheRedrawItDeclares)
{
    Box box;
    LRExecContext ctxt;
    setText(ctxt, "12");
    ASSERT_TRUE(storeValue(Rows::values[0], box, ctxt));
    EXPECT_EQ(box.size, 12);
    EXPECT_EQ(box.redraws, 1);
    setText(ctxt, "7");
    ASSERT_TRUE(storeValue(Rows::values[1], box, ctxt));
    EXPECT_EQ(box.size, 7);
    EXPECT_EQ(box.redraws, 1);
    for (const LRValueRow<Box> &row : Rows::values) {
        setText(ctxt, "wide");
        EXPECT_FALSE(storeValue(row, box, ctxt));
    }
    EXPECT_EQ(box.size, 7);
    EXPECT_EQ(box.redraws, 1);
}

TEST_F(LRPropertyRowsTest, TextAndWordRowsReadBackWhatTheyStore)
{
    Box box;
    LRExecContext ctxt;
    Rows::text.store(box, LRStringRef("a note"));
    Rows::text.answer(box, ctxt);
    EXPECT_EQ(std::string(ctxt.text.view()), "a note");
    EXPECT_EQ(box.notes, 1);
    struct {
        const char *given;
        uint8_t stored;
        const char *read;
    } cases[] = {
        {"low", 1, "low"}, {"LOW", 1, "low"}, {"High", 3, "HIGH"}, // the last word that matches
        {"middle", 9, ""}, {"", 9, ""},
    };
    for (const auto &c : cases) {
        storeWord(Rows::word, box, LRStringRef(c.given));
        EXPECT_EQ(box.mode, c.stored) << c.given;
        answerWord(Rows::word, box, ctxt);
        EXPECT_EQ(std::string(ctxt.text.view()), c.read) << c.given;
    }
    EXPECT_EQ(box.redraws, 5);
}

} // namespace

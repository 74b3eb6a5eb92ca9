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
    bool on = false;
    int sets = 0;
};

constexpr LRWordValue kModes[] = {{"low", 1}, {"high", 2}, {"HIGH", 3}};

// A second box whose property code keeps each kind of row in the tables
// the get and set of an object class look in.
struct Panel : Box {};

} // namespace

template <> struct LRPropertyCode<Box> {
    static void redrawChanged(Box &b) { b.redraws++; }
    static void noteChanged(Box &b) { b.notes++; }
    static constexpr LRValueRow<Box> values[] = {
        LR_VALUE_ROW(Box, P_BORDER_WIDTH, VK_INT, size, E_NOT_AN_INTEGER, true),
        LR_RANGE_ROW(Box, P_FAMILY, size, 0, 15, E_BAD_FAMILY, false),
    };
    static void setSize(Box &b, int64_t v)
    {
        b.size = int16_t(v);
        b.sets++;
    }
    static bool isOn(const Box &b) { return b.on; }
    static void setOn(Box &b, bool on)
    {
        b.on = on;
        b.sets++;
    }
    static constexpr LRTextRow<Box> text = LR_TEXT_ROW(Box, P_LABEL, note, noteChanged);
    static constexpr LRWordRow<Box> word = LR_WORD_ROW(Box, P_MENU_MODE, kModes, 9, mode, redrawChanged);
};

template <> struct LRPropertyCode<Panel> {
    static void setSize(Panel &p, int64_t v) { LRPropertyCode<Box>::setSize(p, v); }
    static bool isOn(const Panel &p) { return p.on; }
    static void setOn(Panel &p, bool on) { LRPropertyCode<Box>::setOn(p, on); }
    static constexpr LRValueRow<Panel> valueRows[] = {
        LR_SETTER_ROW(Panel, P_MIN_WIDTH, VK_CLAMP, size, 0, 100, E_STACK_BAD_SIZE, setSize),
        LR_SETTER_ROW(Panel, P_FIRST_INDENT, VK_SHORT, size, 0, 0, E_BAD_MARGINS, setSize),
        LR_SETTER_ROW(Panel, P_SCROLLBAR_WIDTH, VK_USHORT, size, 0, 0, E_NOT_AN_INTEGER, setSize),
        LR_SETTER_ROW(Panel, P_REPEAT_COUNT, VK_CUT_RANGE, size, INT16_MIN, INT16_MAX, E_NOT_AN_INTEGER,
                      setSize),
        LR_SETTER_ROW(Panel, P_CURRENT_TIME, VK_COUNT, size, 0, 0, E_NOT_AN_INTEGER, setSize),
    };
    static constexpr LRPropertyRows<LRValueRow<Panel>> values{valueRows};
    static constexpr LRTruthRow<Panel> truthRows[] = {
        {P_ARMED, TP_TEXT, E_NOT_A_BOOLEAN, isOn, setOn},
        {P_EDIT_MENUS, TP_VALUE, E_GLOBAL_NOT_BOOLEAN, isOn, setOn},
    };
    static constexpr LRPropertyRows<LRTruthRow<Panel>> truths{truthRows};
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

// The number kinds a setter row reads: a whole number taken into the range,
// and the 16-bit ones; a bad value fails with the row's error and the
// setter is not called.
TEST_F(LRPropertyRowsTest, ASetterRowHandsOnlyAGoodValueToItsSetter)
{
    struct {
        int which;
        const char *given;
        bool good;
        int16_t stored;
    } cases[] = {
        {P_MIN_WIDTH, "50", true, 50},       {P_MIN_WIDTH, "-5", true, 0},
        {P_MIN_WIDTH, "70000", true, 100},   {P_MIN_WIDTH, "2.5", false, 0},
        {P_MIN_WIDTH, "", false, 0},         {P_FIRST_INDENT, "-32768", true, -32768},
        {P_FIRST_INDENT, "32768", false, 0}, {P_FIRST_INDENT, "wide", false, 0},
        {P_SCROLLBAR_WIDTH, "65535", true, -1}, {P_SCROLLBAR_WIDTH, "abc", false, 0},
        // Past the width of the member or below zero is no value, not one
        // wrapped into it.
        {P_SCROLLBAR_WIDTH, "-5", false, 0},   {P_SCROLLBAR_WIDTH, "70000", false, 0},
        {P_SCROLLBAR_WIDTH, "65536", false, 0}, {P_SCROLLBAR_WIDTH, "2.9", true, 2},
        {P_REPEAT_COUNT, "-32768", true, -32768}, {P_REPEAT_COUNT, "-3.7", true, -3},
        {P_REPEAT_COUNT, "70000", false, 0},   {P_REPEAT_COUNT, "32768", false, 0},
        {P_CURRENT_TIME, "2.5", true, 3},       {P_CURRENT_TIME, "-0.4", true, 0},
        {P_CURRENT_TIME, "-5", false, 0},       {P_CURRENT_TIME, "abc", false, 0},
    };
    for (const auto &c : cases) {
        Panel panel;
        LRExecContext ctxt;
        setText(ctxt, c.given);
        LRExecStatus stat;
        ASSERT_TRUE(storeFromRows(panel, c.which, ctxt, stat)) << c.given;
        EXPECT_EQ(stat, c.good ? ES_NORMAL : ES_ERROR) << c.given;
        EXPECT_EQ(panel.sets, c.good ? 1 : 0) << c.given;
        EXPECT_EQ(panel.size, c.stored) << c.given;
    }
}

TEST_F(LRPropertyRowsTest, TruthRowsReadTheirValueAsTheyDeclareAndAnswerTheirReading)
{
    Panel panel;
    LRExecContext ctxt;
    LRExecStatus stat;
    setText(ctxt, "true");
    ASSERT_TRUE(storeFromRows(panel, P_ARMED, ctxt, stat));
    EXPECT_EQ(stat, ES_NORMAL);
    EXPECT_TRUE(panel.on);
    ASSERT_TRUE(answerFromRows(panel, P_EDIT_MENUS, ctxt));
    EXPECT_EQ(ctxt.text.ptr, LRtruestring.ptr);
    setText(ctxt, "maybe");
    ASSERT_TRUE(storeFromRows(panel, P_EDIT_MENUS, ctxt, stat));
    EXPECT_EQ(stat, ES_ERROR);
    EXPECT_EQ(panel.sets, 1);
    EXPECT_NE(errorText().find(std::to_string(int(E_GLOBAL_NOT_BOOLEAN)) + ","), std::string::npos)
        << errorText();
    // A number is no boolean to a row that reads the value as given.
    ctxt.setInt(1);
    ASSERT_TRUE(storeFromRows(panel, P_EDIT_MENUS, ctxt, stat));
    EXPECT_EQ(stat, ES_ERROR);
    // Numbers no row has are left alone.
    setText(ctxt, "kept");
    EXPECT_FALSE(storeFromRows(panel, P_NAME, ctxt, stat));
    EXPECT_FALSE(answerFromRows(panel, P_NAME, ctxt));
    EXPECT_EQ(std::string(ctxt.text.view()), "kept");
    EXPECT_EQ(panel.sets, 1);
}

} // namespace

// The number lists of statements, functions, operators and properties:
// each number and each spelling once, every spelling in the scanner's table
// with its list's number and type, and every keyword making the class its
// list names.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "script/LRFunctionList.h"
#include "objects/LRGlobalProperties.h"
#include "script/LRPropertyList.h"
#include "script/LRExpression.h"
#include "script/LRFactories.h"
#include "script/LRKeywords.h"
#include "script/LROperatorList.h"
#include "script/LRStatement.h"
#include "tests/support/ClassName.h"

namespace {

// One row of a list as the tests see it.
struct Row {
    std::string name;
    uint16_t number;
    std::string cls;
    LRTokenType type;
    std::vector<std::string> spellings;
};

std::vector<Row> statementRows()
{
    return {
#define LR_TEST_ROW(name, number, cls, ...) {#name, number, #cls, TT_COMMAND, {__VA_ARGS__}},
        LR_STATEMENTS(LR_TEST_ROW)
#undef LR_TEST_ROW
    };
}

std::vector<Row> functionRows()
{
    return {
#define LR_TEST_ROW(name, number, cls, form, ...) {#name, number, #cls, TT_FUNCTION, {__VA_ARGS__}},
        LR_FUNCTIONS(LR_TEST_ROW)
#undef LR_TEST_ROW
    };
}

std::vector<Row> operatorRows()
{
    return {
#define LR_TEST_ROW(name, number, cls, precedence, type, ...)                                      \
    {#name, number, #cls, type, {__VA_ARGS__}},
        LR_OPERATORS(LR_TEST_ROW)
#undef LR_TEST_ROW
    };
}

std::vector<Row> propertyRows()
{
    return {
#define LR_TEST_ROW(name, number, scope, ...) {#name, number, "", TT_PROPERTY, {__VA_ARGS__}},
        LR_PROPERTIES(LR_TEST_ROW)
#undef LR_TEST_ROW
    };
}

// Each number and each name once in the list.
void expectUnique(const std::vector<Row> &rows)
{
    std::set<uint16_t> numbers;
    std::set<std::string> names;
    for (const Row &row : rows) {
        EXPECT_TRUE(numbers.insert(row.number).second) << row.name << " repeats " << row.number;
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
    }
}

// Every spelling of the lists is a row of the table with the list's type
// and number, once among all the lists that fill the table; answers the
// spellings seen.
std::set<std::string> expectSpelledInTable(uint16_t table,
                                           const std::vector<std::vector<Row>> &lists)
{
    std::set<std::string> seen;
    for (const std::vector<Row> &rows : lists) {
        for (const Row &row : rows) {
            for (const std::string &spelling : row.spellings) {
                SCOPED_TRACE(spelling);
                EXPECT_TRUE(seen.insert(spelling).second) << "spelled twice";
                const LRKeyword *kw = findKeyword(table, LRStringRef(spelling.c_str()));
                EXPECT_NE(kw, nullptr);
                if (kw == nullptr)
                    continue;
                EXPECT_EQ(kw->type, row.type);
                EXPECT_EQ(kw->which, row.number);
            }
        }
    }
    return seen;
}

TEST(LRNumberLists, EachNumberAndNameOnce)
{
    expectUnique(statementRows());
    expectUnique(functionRows());
    expectUnique(operatorRows());
    expectUnique(propertyRows());
}

TEST(LRNumberLists, EverySpellingIsInItsTableOnce)
{
    std::set<std::string> commands = expectSpelledInTable(KT_COMMANDS, {statementRows()});
    std::set<std::string> main =
        expectSpelledInTable(KT_MAIN, {functionRows(), operatorRows(), propertyRows()});
    // And the other way: every command, function, property or operator
    // keyword of the tables comes from a list.
    for (uint16_t i = 0; i < LRkeywordtablesizes[KT_COMMANDS]; i++) {
        const LRKeyword &kw = LRkeywordtables[KT_COMMANDS][i];
        if (kw.type == TT_COMMAND) {
            EXPECT_TRUE(commands.count(kw.name)) << kw.name;
        }
    }
    for (uint16_t i = 0; i < LRkeywordtablesizes[KT_MAIN]; i++) {
        const LRKeyword &kw = LRkeywordtables[KT_MAIN][i];
        if (kw.type == TT_FUNCTION || kw.type == TT_PROPERTY || kw.type == TT_UNOP ||
            kw.type == TT_BINOP || kw.type == TT_PLUSMINUS || kw.type == TT_LPAREN) {
            EXPECT_TRUE(main.count(kw.name)) << kw.name;
        }
    }
}

// Every keyword of the type in the table makes the class its list row
// names.
template <class Node>
void expectKeywordsMakeTheirClasses(uint16_t table, LRTokenType type, const std::vector<Row> &rows,
                                    Node *(*make)(uint16_t))
{
    std::map<uint16_t, std::string> classes;
    for (const Row &row : rows)
        classes[row.number] = row.cls;
    int keywords = 0;
    for (uint16_t i = 0; i < LRkeywordtablesizes[table]; i++) {
        const LRKeyword &kw = LRkeywordtables[table][i];
        if (kw.type != type)
            continue;
        keywords++;
        std::unique_ptr<Node> node(make(kw.which));
        EXPECT_EQ(className(*node), classes[kw.which]) << kw.name;
    }
    EXPECT_GT(keywords, 0);
}

TEST(LRNumberLists, EveryCommandAndFunctionKeywordMakesItsListsClass)
{
    expectKeywordsMakeTheirClasses(KT_COMMANDS, TT_COMMAND, statementRows(), newStatement);
    expectKeywordsMakeTheirClasses(KT_MAIN, TT_FUNCTION, functionRows(), newFunction);
    // Numbers outside the function list make a plain node.
    for (uint16_t which : {0, 94, 228, 300})
        EXPECT_EQ(className(*std::unique_ptr<LRExpression>(newFunction(which))), "LRExpression");
}

// Every operator keyword makes its list's class with its list's precedence.
TEST(LRNumberLists, EveryOperatorKeywordMakesItsListsClassAndPrecedence)
{
    struct Expected {
        std::string cls;
        int32_t precedence;
    };
    std::map<uint16_t, Expected> expected = {
#define LR_TEST_ROW(name, number, cls, precedence, ...) {number, {#cls, precedence}},
        LR_OPERATORS(LR_TEST_ROW)
#undef LR_TEST_ROW
    };
    for (uint16_t i = 0; i < LRkeywordtablesizes[KT_MAIN]; i++) {
        const LRKeyword &kw = LRkeywordtables[KT_MAIN][i];
        if (kw.type != TT_UNOP && kw.type != TT_BINOP && kw.type != TT_PLUSMINUS &&
            kw.type != TT_LPAREN)
            continue;
        std::unique_ptr<LRExpression> node(newOperator(kw.which));
        EXPECT_EQ(className(*node), expected[kw.which].cls) << kw.name;
        EXPECT_EQ(node->precedence, expected[kw.which].precedence) << kw.name;
    }
    std::unique_ptr<LRExpression> none(newOperator(200));
    EXPECT_EQ(className(*none), "LRExpression");
    EXPECT_EQ(none->precedence, PR_OPERAND);
}

// The scope column decides which properties are the engine's settings.
TEST(LRNumberLists, PropertyScopesComeFromTheList)
{
    const struct {
        int which;
        bool globalOnly, globalUnlessOf;
    } cases[] = {
        {P_CASE_SENSITIVE, true, false}, {P_TEXT_FONT, false, true}, {P_TOOL, false, true},
        {P_NAME, false, false},          {P_ALLOW_FIELD_REDRAW, true, false},
        {P_SELECTED_COLOR, false, false}, {9999, false, false}, {-1, false, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(isGlobalOnlyProperty(c.which), c.globalOnly) << c.which;
        EXPECT_EQ(isGlobalUnlessOfProperty(c.which), c.globalUnlessOf) << c.which;
    }
}

} // namespace

/*
 * Checks the parse and exec error code lists as data: a macro expands each list into rows of name
 * and number, which the tests walk for order, distinct names and fixed values. A fixture then
 * installs its own parse list beside the exec list of its base class, calls the one-call failure
 * helpers and compares the text they leave in each list.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "script/LRScanner.h"
#include "script/LRStatement.h"
#include "tests/script/LRExecErrorsTest.h"

namespace {

struct CodeRow {
    const char *name;
    int number;
};

// #name keeps the code's own spelling for the messages, and the trailing comma lets the expansion
// stand as an initializer list.
#define LR_CODE_ROW(name, number) {#name, number},
const std::vector<CodeRow> kParseRows = {LR_PARSE_ERROR_CODES(LR_CODE_ROW)};
const std::vector<CodeRow> kExecRows = {LR_EXEC_ERROR_CODES(LR_CODE_ROW)};
#undef LR_CODE_ROW

// Rows in strictly rising number order: a number stands in one row of its
// list, and a reader finds a code where its number puts it.
void expectRising(const std::vector<CodeRow> &rows, const char *list)
{
    // An empty list would pass this loop unseen, so the caller asserts beforehand that both lists
    // have rows.
    for (size_t i = 1; i < rows.size(); i++)
        EXPECT_LT(rows[i - 1].number, rows[i].number)
            << list << ": " << rows[i - 1].name << " and " << rows[i].name;
}

TEST(LRErrorCodes, EachListRisesWithoutRepeatingANumber)
{
    ASSERT_FALSE(kParseRows.empty());
    ASSERT_FALSE(kExecRows.empty());
    expectRising(kParseRows, "parse");
    expectRising(kExecRows, "exec");
    // In a rising list the first number is the smallest, so this one check keeps them all above 0.
    EXPECT_GT(kParseRows.front().number, 0);
    EXPECT_GT(kExecRows.front().number, 0);
}

TEST(LRErrorCodes, NoNameIsUsedTwice)
{
    // E_NONE goes in first so that a row taking that name counts as a repeat.
    std::set<std::string> names = {"E_NONE"};
    for (const std::vector<CodeRow> *rows : {&kParseRows, &kExecRows})
        for (const CodeRow &row : *rows) {
            std::string name(row.name);
            // With position 0, rfind can match only at the start, which makes this a prefix test.
            EXPECT_EQ(name.rfind("E_", 0), 0u) << name;
            EXPECT_TRUE(names.insert(name).second) << name << " is in two rows";
        }
}

TEST(LRErrorCodes, NamesCarryTheirNumbers)
{
    EXPECT_EQ(E_PUT_BAD_SOURCE, 301);
    EXPECT_EQ(E_PUT_EVAL_SOURCE, 465);
    EXPECT_EQ(E_REPEAT_BAD_STEP, 495);
    // One number, two meanings: compiling and running report it apart.
    EXPECT_EQ(E_DO_BAD_SCRIPT, 83);
    EXPECT_EQ(E_CHUNK_CANT_MARK, 83);
}

// The one-call raises add at the right place and answer the failure.
class LRErrorRaise : public LRExecErrorsTest {
protected:
    void SetUp() override
    {
        LRExecErrorsTest::SetUp();
        // Saved before the switch, since setParseErrors replaces the current list.
        savedParse = LRparseerrors;
        LRscriptstate.setParseErrors(&parse);
    }
    void TearDown() override
    {
        // The fixture's list dies with it, so the global must point elsewhere before that.
        LRscriptstate.setParseErrors(savedParse);
        LRExecErrorsTest::TearDown();
    }
    LRErrorList parse;
    LRErrorList *savedParse = nullptr;
};

TEST_F(LRErrorRaise, ExecFailureAddsAtThePositionWithTheToken)
{
    EXPECT_EQ(execFailure(E_PUT_STORE, 4, 9), ES_ERROR);
    EXPECT_EQ(execFailure(E_SET_REFUSED, 5, 2, LRStringRef("red")), ES_ERROR);
    EXPECT_EQ(errorText(), "466,4,9\n535,5,2,red");
    EXPECT_TRUE(parse.isEmpty());
}

TEST_F(LRErrorRaise, StatementFailUsesItsOwnPosition)
{
    LRStatement statement;
    statement.line = 7;
    statement.column = 3;
    EXPECT_EQ(statement.fail(E_REPEAT_ABORTED), ES_ERROR);
    EXPECT_EQ(errorText(), "488,7,3");
}

TEST_F(LRErrorRaise, ParseFailureAddsAtTheScannersToken)
{
    LRScanner sp(LRStringRef("put x into"));
    LRCharClass cls;
    // Two tokens are read so that the failure is placed at "x" and not at the start of the text.
    ASSERT_EQ(sp.next(cls), PS_NORMAL);
    ASSERT_EQ(sp.next(cls), PS_NORMAL);
    EXPECT_EQ(parseFailure(E_PUT_BAD_DEST, sp), PS_ERROR);
    // The expected text comes from addAtToken on a second list, so the test does not depend on how
    // the scanner counts columns; only the number 300 is spelled out.
    LRErrorList direct;
    direct.addAtToken(E_PUT_BAD_DEST, sp);
    EXPECT_EQ(std::string(parse.getText().view()), std::string(direct.getText().view()));
    EXPECT_EQ(std::string(parse.getText().view()).substr(0, 4), "300,");
    EXPECT_TRUE(errors.isEmpty());
}

} // namespace

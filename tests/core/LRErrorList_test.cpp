/*
 * Fixes how an error list stores and prints its entries, and how suppression, freezing and
 * clearing act on it. An entry prints as number, line and column, with an optional token behind.
 * Some tests change global state and must reset it, or later tests would inherit it.
 */
#include <gtest/gtest.h>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "objects/LRObject.h"

namespace {

std::string text(LRErrorList &list)
{
    return std::string(list.getText().view());
}

TEST(LRErrorList, FormatsLinesInOrder)
{
    LRErrorList list;
    list.addAt(E_FUNCTION_CALL_FAILED, 3, 7);
    list.add(E_CHUNK_EVAL_CONTAINER, 4, 2, LRStringRef("foo"));
    // A line feed separates entries, so a token is cut at its first one: "two\nlines" leaves
    // "two", and a leading line feed leaves an empty token after its comma.
    list.add(E_ADD_ARRAY_INTO_NUMBER, 5, 1, LRStringRef("two\nlines"));
    list.add(E_ALIASREFERENCE_ARG, 6, 1, LRStringRef("\nleading"));
    EXPECT_EQ(text(list), "219,3,7\n81,4,2,foo\n12,5,1,two\n13,6,1,");
}

TEST(LRErrorList, FirstPositionSkipsLineZero)
{
    LRErrorList list;
    uint32_t line, column;
    list.addAt(LRErrorCode(1), 0, 0);
    list.getFirstPosition(line, column);
    EXPECT_EQ(line, 0);
    list.addAt(LRErrorCode(2), 9, 4);
    list.addAt(LRErrorCode(3), 12, 5);
    list.getFirstPosition(line, column);
    EXPECT_EQ(line, 9);
    EXPECT_EQ(column, 4);
}

TEST(LRErrorList, SuppressedErrorsLeaveNoTrace)
{
    LRErrorList list;
    LRlockstate.setSuppressedErrors(1);
    list.addAt(LRErrorCode(5), 2, 3);
    LRlockstate.setSuppressedErrors(0);
    uint32_t line, column;
    list.getFirstPosition(line, column);
    EXPECT_EQ(line, 0);
    EXPECT_TRUE(list.isEmpty());
}

TEST(LRErrorList, FrozenTextStays)
{
    LRErrorList list;
    list.addAt(LRErrorCode(1), 1, 1);
    // The second argument freezes the text: later errors are ignored until clear() ends the
    // freeze.
    list.setText(LRStringRef("thrown value"), true);
    list.addAt(LRErrorCode(2), 2, 2);
    EXPECT_EQ(text(list), "thrown value");
    list.clear();
    EXPECT_FALSE(list.isFrozen());
    list.addAt(LRErrorCode(3), 3, 3);
    EXPECT_EQ(text(list), "3,3,3");
}

TEST(LRErrorList, ClearingExecErrorsForgetsErrorObject)
{
    LRErrorList parse, exec;
    LRObject culprit;
    LRErrorList *savedParse = LRparseerrors, *savedExec = LRexecerrors;
    LRscriptstate.setParseErrors(&parse);
    LRscriptstate.setExecErrors(&exec);
    LRlockstate.setErrorObject(&culprit);
    parse.clear();
    // Only clearing the list installed as the exec list forgets the object.
    EXPECT_EQ(LRerrorobject, &culprit);
    exec.clear();
    EXPECT_EQ(LRerrorobject, nullptr);
    LRscriptstate.setParseErrors(savedParse);
    LRscriptstate.setExecErrors(savedExec);
}

} // namespace

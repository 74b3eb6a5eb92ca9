#include "script/LRHandler.h"

#include <gtest/gtest.h>

#include <string>

#include "script/LRExecContext.h"
#include "script/LRHandlerTable.h"
#include "script/LRVariable.h"
#include "tests/script/LRExecErrorsTest.h"

namespace {

class LRHandlerTest : public LRExecErrorsTest {
protected:
    void SetUp() override
    {
        LRExecErrorsTest::SetUp();
        savedParse = LRparseerrors;
        LRparseerrors = &parseErrors;
        ASSERT_EQ(table.parse(nullptr, script), PS_NORMAL);
        ASSERT_EQ(table.findHandler(HK_MESSAGE, LRStringRef("h"), handler), ES_NORMAL);
    }
    void TearDown() override
    {
        LRparseerrors = savedParse;
        LRExecErrorsTest::TearDown();
    }

    // Runs a do text in the handler; answers the status.
    LRExecStatus run(const char *text)
    {
        LRExecContext ctxt(nullptr, &table, handler);
        ctxt.copyText(text, uint32_t(strlen(text)));
        return handler->doScript(ctxt, 7, 3);
    }
    std::string global(const char *name)
    {
        LRVariable *v = LRVariable::findInList(LRglobals, LRStringRef(name));
        return v == nullptr ? "<none>" : std::string(v->getText().view());
    }

    const char *script = "local s1, s2\nglobal g0\non h a, @b\n  global gh\nend h\n";
    LRHandlerTable table;
    LRHandler *handler = nullptr;
    LRErrorList parseErrors;
    LRErrorList *savedParse = nullptr;
};

TEST_F(LRHandlerTest, DoRunsEveryLine)
{
    EXPECT_EQ(run("global dg1\nput \"one\" into dg1\nput \"two\" after dg1"), ES_NORMAL);
    EXPECT_EQ(global("dg1"), "onetwo");
    EXPECT_EQ(errorText(), "");
}

TEST_F(LRHandlerTest, DoRunsNothingWhenALineDoesNotCompile)
{
    EXPECT_EQ(run("global dg2\nput \"x\" into dg2\n)"), ES_ERROR);
    EXPECT_EQ(global("dg2"), "");
    EXPECT_EQ(errorText(), "166,7,3,)");
    errors.clear();
    EXPECT_EQ(run("global dg2\nelse"), ES_ERROR);
    EXPECT_EQ(errorText(), "167,7,3,else");
}

TEST_F(LRHandlerTest, DoStopsQuietlyAtAControlStatus)
{
    // next repeat outside a loop ends the run without passing through it.
    EXPECT_EQ(run("global dg3\nput \"a\" into dg3\nnext repeat\nput \"b\" into dg3"), ES_NORMAL);
    EXPECT_EQ(global("dg3"), "a");
}

TEST_F(LRHandlerTest, VariableNames)
{
    LRExecContext ctxt;
    handler->getVariableNames(ctxt, false);
    EXPECT_EQ(std::string(ctxt.text.view()), "a,@b\n\ns1,s2");
    handler->getVariableNames(ctxt, true);
    EXPECT_EQ(std::string(ctxt.text.view()), "a,@b\n\ns1,s2\ngh,g0");
}

} // namespace

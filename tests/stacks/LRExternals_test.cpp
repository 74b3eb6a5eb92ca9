// External modules: the test module's commands and functions called from
// scripts, with its callbacks into the engine.
#include <gtest/gtest.h>

#include "core/LRGlobals.h"
#include "stacks/LRExternals.h"
#include "tests/stacks/StackFixture.h"

namespace {

// Each step of tryIt appends what it got to $LOG, so one string shows the calls in order. Handlers
// that must fail stand apart, since an uncaught error would end tryIt early.
const char kScript[] =
    "on tryIt\n"
    "  xJoin\n  put the result & return after $LOG\n"
    "  xJoin \"a\", 2 + 3, \"c d\"\n  put the result & return after $LOG\n"
    "  put XJOIN & return after $LOG\n"
    "  put xJoinF(\"x\", \"y\") & return after $LOG\n"
    "  xNothing\n  put \"[\" & the result & \"]\" & return after $LOG\n"
    "  try\n    xPass\n  catch e\n    global gPassed\n    put \"passed to the end:\" && gPassed & return after $LOG\n  end try\n"
    "  global gSome\n  put \"ok\" into gSome\n"
    "  xCallbacks \"gSome\", \"6 * 7\"\n"
    "  global gFromModule\n  put gFromModule & return after $LOG\n"
    "  put \"p\" into input[\"one\"]\n  put \"q\" into input[\"two\"]\n"
    "  xArrays\n  put the result && the number of lines of the keys of counts && counts[2] & return after $LOG\n"
    "end tryIt\n"
    "on tryFail\n  xFail\nend tryFail\n"
    "on tryFunctionAsCommand\n  put xJoin(\"z\") into x\nend tryFunctionAsCommand\n";

class ExternalsTest : public StackFixture {
protected:
    void SetUp() override
    {
        StackFixture::SetUp();
        LRnoui = 1;
        card->setId(stack->newId());
        // A path that does not exist and a blank line precede the module; setting the list still
        // reports no error, and only one module is counted later.
        ASSERT_EQ(setProperty(stack, P_EXTERNALS, "/no/such/module.so\n\n" LR_TEST_MODULE "\n"), "");
        stack->setScript(kScript);
    }
};

} // namespace

TEST_F(ExternalsTest, CommandsAndFunctionsReachTheModuleWithTheirArguments)
{
    EXPECT_EQ(stack->message(LRStringRef("tryIt"), nullptr, true, true), ES_NORMAL) << errorCodes();
    // Arguments arrive evaluated and counted: 2 + 3 is passed as 5, after the count 3. The NUL in
    // the last line is joined as a std::string because a literal holding it would be cut there.
    EXPECT_EQ(log(), "0\n"
                     "3|a|5|c d\n"
                     "XJOIN\n"
                     "2|x|y\n"
                     "[]\n"
                     "passed to the end: yes\n"
                     "sent\n"
                     "ok,42\n"
                     "2,2 3 b" + std::string(1, '\0') + "c\n");
    ASSERT_NE(stack->externalModuleList(), nullptr);
    EXPECT_EQ(stack->externalModuleList()->modules.size(), 1u);
}

TEST_F(ExternalsTest, AnErrorFlagFailsTheCallAndAFunctionIsNoCommand)
{
    EXPECT_EQ(stack->message(LRStringRef("tryFail"), nullptr, true, true), ES_ERROR);
    LRexecerrors->clear();
    // tryIt uses xJoin as a command; the same name called with parentheses as a function must
    // fail.
    EXPECT_EQ(stack->message(LRStringRef("tryFunctionAsCommand"), nullptr, true, true), ES_ERROR);
    LRexecerrors->clear();
}

TEST_F(ExternalsTest, ChangingTheListLetsTheModulesGoAndSecureModeLoadsNone)
{
    EXPECT_EQ(stack->message(LRStringRef("tryIt"), nullptr, true, true), ES_NORMAL);
    ASSERT_NE(stack->externalModuleList(), nullptr);
    // The new list names the same module, yet the pointer is null right after: modules load later,
    // not when the property is set.
    ASSERT_EQ(setProperty(stack, P_EXTERNALS, LR_TEST_MODULE), "");
    EXPECT_EQ(stack->externalModuleList(), nullptr);
    LRsecuremode = 1;
    EXPECT_EQ(stack->message(LRStringRef("tryFail"), nullptr, true, true), ES_ERROR);
    LRsecuremode = 0;
    LRexecerrors->clear();
    // tryFail gives ES_ERROR with the module loaded too, so the null list is what shows that
    // secure mode loaded nothing.
    EXPECT_EQ(stack->externalModuleList(), nullptr);
}

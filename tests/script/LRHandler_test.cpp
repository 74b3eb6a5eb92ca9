#include "script/LRHandler.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <memory>
#include <new>
#include <string>

#include "script/LRExecContext.h"
#include "script/LRHandlerTable.h"
#include "script/LRParameter.h"
#include "script/LRVariable.h"
#include "tests/script/LRExecErrorsTest.h"
#include "tests/support/FailingAllocations.h"

namespace {

class LRHandlerTest : public LRExecErrorsTest {
protected:
    void SetUp() override
    {
        LRExecErrorsTest::SetUp();
        savedParse = LRparseerrors;
        LRscriptstate.setParseErrors(&parseErrors);
        ASSERT_EQ(table.parse(nullptr, script), PS_NORMAL);
        ASSERT_EQ(table.findHandler(HK_MESSAGE, LRStringRef("h"), handler), ES_NORMAL);
    }
    void TearDown() override
    {
        LRscriptstate.setParseErrors(savedParse);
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

// A handler that is not running has no parameter values: each declared
// parameter reads as no variable and param(n) as empty.
TEST_F(LRHandlerTest, AHandlerNotRunningHasNoParameterValues)
{
    EXPECT_EQ(handler->getParamVariable(0), nullptr);
    EXPECT_EQ(handler->getParamVariable(1), nullptr);
    LRExecContext ctxt;
    for (uint32_t n : {1u, 2u, 3u}) {
        ctxt.copyText("x", 1);
        EXPECT_EQ(handler->getParam(n, ctxt), ES_NORMAL);
        EXPECT_EQ(std::string(ctxt.text.view()), "") << n;
    }
}

// Every allocation of a call, failed in turn, of a handler declaring more
// parameters than it is given and using a local: a failure while binding
// reaches the caller as the failure it is, the handler's paramCount is as
// before the call, and the next call binds its own parameters and locals.
TEST_F(LRHandlerTest, ACallThatCannotBindGoesBackToHowItWas)
{
    if (!failing_allocations::available())
        GTEST_SKIP() << "the sanitizer's allocator cannot be made to fail";
    LRVariable result;
    LRVariable *savedResult = LRresult;
    LRscriptstate.setResult(&result);
    const char *source = "on k a, b, c\n  global gk\n  put paramCount() & a & b & c & l into gk\n"
                         "  put \"L\" into l\nend k\n";
    bool bindingFailed = false;
    for (uint64_t n = 0;; n++) {
        // A new handler each turn, so that the call makes its frame.
        LRHandlerTable calls;
        LRHandler *k = nullptr;
        ASSERT_EQ(calls.parse(nullptr, source), PS_NORMAL);
        ASSERT_EQ(calls.findHandler(HK_MESSAGE, LRStringRef("k"), k), ES_NORMAL);
        LRParameter first;
        first.setText(LRStringRef("x"));
        LRExecContext ctxt(nullptr, &calls, k);
        bool threw = false;
        failing_allocations::failAfter(n);
        try {
            k->exec(ctxt, &first);
        } catch (const std::bad_alloc &) {
            threw = true;
        }
        failing_allocations::disarm();
        bool fired = failing_allocations::fired();
        bindingFailed = bindingFailed || threw;
        EXPECT_EQ(k->getParamCount(), 0u) << "allocation " << n;
        LRParameter p, q;
        p.setText(LRStringRef("p"));
        q.setText(LRStringRef("q"));
        p.next = &q;
        EXPECT_EQ(k->exec(ctxt, &p), ES_NORMAL);
        p.next = nullptr;
        EXPECT_EQ(global("gk"), "2pql") << "allocation " << n;
        EXPECT_EQ(k->getParamCount(), 0u);
        if (!fired)
            break;
    }
    EXPECT_TRUE(bindingFailed);
    LRscriptstate.setResult(savedResult);
}

// A kept frame gives back what its parameters hold beyond a short buffer
// when the call ends, however the call's statements made them grow (a
// text built and moved in, appended to, an array made), also after calls
// that left them holding nothing to weigh.
TEST_F(LRHandlerTest, AKeptFrameGivesBackWhatItsParametersGrewTo)
{
    struct Growth {
        const char *statement;
        const char *times;
    } growths[] = {
        {"put p & p into p", "20"},
        {"put p after p", "20"},
        {"put \"x\" into p[the number of lines of the keys of p + 1]", "3000"},
    };
    LRVariable result;
    LRVariable *savedResult = LRresult;
    LRscriptstate.setResult(&result);
    for (const Growth &growth : growths) {
        SCOPED_TRACE(growth.statement);
        std::string source = std::string("on g p, q\n  if p is not \"grow\" then exit g\n  put \"x\" into p\n"
                                         "  repeat ") +
                             growth.times + " times\n    " + growth.statement + "\n  end repeat\nend g\n";
        LRHandlerTable calls;
        LRHandler *g = nullptr;
        ASSERT_EQ(calls.parse(nullptr, source.c_str()), PS_NORMAL);
        ASSERT_EQ(calls.findHandler(HK_MESSAGE, LRStringRef("g"), g), ES_NORMAL);
        // Each call in a context of its own, as a call from a script runs.
        auto call = [&](LRParameter *actual) {
            LRExecContext ctxt(nullptr, &calls, g);
            return g->exec(ctxt, actual);
        };
        LRParameter light, grow, second;
        light.setNumber(1);
        second.setNumber(2);
        light.next = &second;
        grow.setText(LRStringRef("grow"));
        grow.next = &second;
        // Calls binding numbers leave the frame with nothing to weigh.
        for (int i = 0; i < 3; i++)
            ASSERT_EQ(call(&light), ES_NORMAL);
        auto heap = [] { return mallinfo2().uordblks + mallinfo2().hblkhd; };
        size_t before = heap();
        ASSERT_EQ(call(&grow), ES_NORMAL);
        EXPECT_LT(heap(), before + 65536);
        ASSERT_EQ(call(&light), ES_NORMAL);
        EXPECT_LT(heap(), before + 65536);
    }
    LRscriptstate.setResult(savedResult);
}

// A call's parameter keeps its copy of a value until a longer one has its
// memory: when that cannot be had, the cached text and its buffer stay
// whole, and a later value is copied into memory the parameter owns.
TEST(LRParameterCache, AFailedCopyKeepsTheOldOne)
{
    if (!failing_allocations::available())
        GTEST_SKIP() << "the sanitizer's allocator cannot be made to fail";
    LRParameter p;
    LRExecContext value;
    value.copyText("abc", 3);
    ASSERT_TRUE(value.isOwnBuffer());
    p.setValue(value);
    value.copyText("a longer value", 14);
    failing_allocations::failAfter(0);
    EXPECT_THROW(p.setValue(value), std::bad_alloc);
    failing_allocations::disarm();
    EXPECT_EQ(p.bufferSize, 3u);
    value.copyText("xy", 2);
    p.setValue(value);
    EXPECT_EQ(std::string(p.cachedText.view()), "xy");
    EXPECT_EQ(p.cachedText.ptr, p.buffer);
}

// A call's long text parameter is the text its evaluation made, not a copy,
// and the call gives its memory back when it ends: a short one is copied
// and the context keeps it.
TEST(LRParameterCache, ALongTextIsTakenAndGivenBack)
{
    LRParameter p;
    LRExecContext value;
    std::string longText(LRParameter::takenTextLength, 'x');
    value.copyText(longText.data(), uint32_t(longText.size()));
    const char *made = value.text.ptr;
    p.takeValue(value);
    EXPECT_EQ(p.cachedText.ptr, made);
    EXPECT_EQ(p.cachedText.length, longText.size());
    EXPECT_EQ(value.buffer, nullptr);
    EXPECT_TRUE(p.holdsLongCopy());
    p.releaseCopy();
    EXPECT_FALSE(p.holdsLongCopy());
    EXPECT_EQ(p.cachedFormat, 0);

    value.copyText("short", 5);
    p.takeValue(value);
    EXPECT_EQ(std::string(p.cachedText.view()), "short");
    EXPECT_EQ(std::string(value.text.view()), "short");
    EXPECT_NE(p.cachedText.ptr, value.text.ptr);
    EXPECT_FALSE(p.holdsLongCopy());
}

} // namespace

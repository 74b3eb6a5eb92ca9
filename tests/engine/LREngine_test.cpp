#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/LREngine.h"
#include "engine/LREngineState.h"
#include "core/LRGlobals.h"
#include "script/LRVariable.h"
#include "tests/support/TempFiles.h"

namespace {

// Runs argv (the engine's path first) through startEngine with envp;
// answers what start-up answered and leaves what it wrote on standard
// error in errors.
int startWith(std::vector<std::string> args, std::vector<std::string> env, std::string &errors)
{
    std::vector<char *> argv, envp;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    testing::internal::CaptureStderr();
    int started = startEngine(int(args.size()), argv.data(), envp.data());
    errors = testing::internal::GetCapturedStderr();
    return started;
}

// A script file in the temporary folder whose startUp does nothing.
std::string startUpScript(const std::string &name)
{
    std::string script = processTempPath(name);
    FILE *out = fopen(script.c_str(), "w");
    EXPECT_NE(out, nullptr);
    if (out != nullptr) {
        fputs("on startUp\n  put 1 into gStarted\nend startUp\n", out);
        fclose(out);
    }
    return script;
}

// Every test starts from the state a fresh process has.
TEST(LREngine, StartUpMakesArgumentAndEnvironmentVariables)
{
    std::string script = startUpScript("variables.lrs");
    std::string errors;
    // The further stack name matches no file: it is passed over in silence.
    ASSERT_EQ(startWith({"/opt/lr/lr", "-u", "", script, "-h", "second"},
                        {"PATH=/bin", "lower=1", "LRNOFILES=0", "EMPTY="}, errors),
              1);
    EXPECT_EQ(errors, "");

    EXPECT_EQ(LRnoui, 1);
    EXPECT_EQ(LRsecuremode, 0); // LRNOFILES beginning with 0 leaves it off
    EXPECT_EQ(std::string(LRstackfiletype), "LRNGLSTK");

    // Newest first: the environment, "each", "msg", then the arguments.
    std::vector<std::string> names, values;
    for (LRVariable *v = LRglobals; v != nullptr; v = v->getNext()) {
        names.push_back(std::string(v->getName().view()));
        values.push_back(std::string(v->getText().view()));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"$EMPTY", "$LRNOFILES", "$PATH", "each", "msg", "$2",
                                               "$1", "$0"}));
    EXPECT_EQ(values[2], "/bin");
    EXPECT_EQ(values[5], "second");
    EXPECT_EQ(values[6], "-h"); // after a "$" variable exists, -h is an argument
    EXPECT_EQ(values[7], script);
    EXPECT_EQ(closeEngine(), 0);
    remove(script.c_str());
}

TEST(LREngine, MoreThan65535ArgumentsAllBecomeVariables)
{
    std::string script = startUpScript("many.lrs");
    std::vector<std::string> args = {"lr", "-u", script};
    for (int i = 1; i < 70000; i++)
        args.push_back("a" + std::to_string(i));
    std::string errors;
    ASSERT_EQ(startWith(args, {}, errors), 1);
    EXPECT_EQ(LRnargumentnames, 70000u);
    LRVariable *last = LRVariable::findInList(LRglobals, LRStringRef("$69999"));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getText().view(), "a69999");
    EXPECT_EQ(closeEngine(), 0);
    remove(script.c_str());
}

// Every part of the engine state has the value it has when made.
void expectFreshEngineState()
{
#define LR_EXPECT_FRESH(type, name) EXPECT_TRUE(LRenginestate.name == type{}) << #name;
    LR_ENGINE_STATE_PARTS(LR_EXPECT_FRESH)
#undef LR_EXPECT_FRESH
}

// Starts the engine on a script and closes it; answers the bytes the heap
// holds after.
size_t startAndClose(const std::string &script)
{
    std::string errors;
    EXPECT_EQ(startWith({"lr", "-u", script, "one"}, {"HOME=/nowhere"}, errors), 1);
    EXPECT_NE(LRtemplatebutton, nullptr);
    EXPECT_NE(LRdispatcher, nullptr);
    EXPECT_NE(LRVariable::findInList(LRglobals, LRStringRef("$HOME")), nullptr);
    EXPECT_EQ(closeEngine(), 0);
    expectFreshEngineState();
    return mallinfo2().uordblks;
}

// Runs round four times from a fresh engine state; answers how many bytes
// the heap grew from the end of the second round to the end of the fourth.
// The first round fills the caches of the libraries start-up uses.
template <class Round> int64_t heapGrowthOverRounds(Round round)
{
    freeEngineState();
    round();
    int64_t second = int64_t(round());
    round();
    return int64_t(round()) - second;
}

// Close-down frees what start-up made and leaves the engine state as made,
// so that it starts again: rounds leave the heap within a kilobyte of
// where they found it, where a round that kept what it made would keep
// kilobytes (the dispatcher, its stack and card, the templates, the lists).
TEST(LREngine, StartsAndClosesAgainInOneProcess)
{
    std::string script = startUpScript("start_again.lrs");
    EXPECT_LT(heapGrowthOverRounds([&] { return startAndClose(script); }), 1024);
    remove(script.c_str());
}

// The ways start-up fails, each with the error it prints first.
struct FailedStart {
    std::vector<std::string> args;
    const char *error;
};

// Runs every failing start once; answers the bytes the heap holds after.
size_t failEveryWay(const std::vector<FailedStart> &starts)
{
    for (const FailedStart &start : starts) {
        SCOPED_TRACE(start.args.back());
        std::string errors;
        EXPECT_EQ(startWith(start.args, {"HOME=/nowhere", "LRSTART=1"}, errors), 0);
        EXPECT_EQ(errors.substr(0, strlen(start.error)), start.error);
        // Nothing start-up made is left: no globals, no objects, every
        // part as made.
        EXPECT_EQ(LRglobals, nullptr);
        expectFreshEngineState();
    }
    return mallinfo2().uordblks;
}

// A start-up that fails frees what it made, however far it came: a bad
// option, the usage, a stack that cannot be found or read. Rounds of them
// leave the heap within a kilobyte of where they found it, and the engine
// then starts and closes as in a fresh process.
TEST(LREngine, AStartThatFailsFreesWhatItMade)
{
    std::string junk = processTempPath("junk.lr");
    FILE *out = fopen(junk.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    fputs("#!\x01\x02 not a stack\n\xff\xfe", out);
    fclose(out);
    std::vector<FailedStart> starts = {
        {{"lr", "a", "b", "-d"}, "lr: bad display name\n"},
        {{"lr", "-w", "wide"}, "lr: bad window id\n"},
        {{"lr", "-h"}, "Lumorand "},
        {{"lr", "-u", "/nowhere/missing.lr", "more"}, "lr: Can't load stack or script /nowhere/missing.lr\n"},
        {{"lr", "-u", junk}, "lr: "},
    };
    EXPECT_LT(heapGrowthOverRounds([&] { return failEveryWay(starts); }), 1024);

    std::string script = startUpScript("after_failures.lrs");
    startAndClose(script);
    remove(script.c_str());
    remove(junk.c_str());
}

TEST(LREngine, HostByteOrder)
{
    EXPECT_TRUE(hostIsLittleEndian());
}

} // namespace

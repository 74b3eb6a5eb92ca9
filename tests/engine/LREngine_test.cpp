#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <malloc.h>

#include <cstdint>
#include <cstdio>

#include "engine/LREngine.h"
#include "engine/LREngineState.h"
#include "core/LRGlobals.h"
#include "script/LRVariable.h"
#include "tests/support/TempFiles.h"

namespace {

// Start-up runs once per process; every test starts from the state a fresh
// process has.
TEST(LREngine, StartUpMakesArgumentAndEnvironmentVariables)
{
    std::vector<std::string> args = {"/opt/lr/lr", "-u", "", "first.lr", "-h", "second"};
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"PATH=/bin", "lower=1", "LRNOFILES=0", "EMPTY="};
    std::vector<char *> envp;
    for (std::string &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    testing::internal::CaptureStderr();
    // No such stack: start-up fails after the variables are made.
    EXPECT_EQ(startEngine(int(args.size()), argv.data(), envp.data()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "/opt/lr/lr: Can't load stack or script first.lr\n");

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
    EXPECT_EQ(values[7], "first.lr");
}

TEST(LREngine, MoreThan65535ArgumentsAllBecomeVariables)
{
    std::vector<std::string> args = {"lr", "missing.lr"};
    for (int i = 1; i < 70000; i++)
        args.push_back("a" + std::to_string(i));
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    char *envp[] = {nullptr};
    testing::internal::CaptureStderr();
    EXPECT_EQ(startEngine(int(args.size()), argv.data(), envp), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(LRnargumentnames, 70000u);
    LRVariable *last = LRVariable::findInList(LRglobals, LRStringRef("$69999"));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getText().view(), "a69999");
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
    std::vector<std::string> args = {"lr", "-u", script, "one"};
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string home = "HOME=/nowhere";
    char *envp[] = {home.data(), nullptr};
    EXPECT_EQ(startEngine(int(args.size()), argv.data(), envp), 1);
    EXPECT_NE(LRtemplatebutton, nullptr);
    EXPECT_NE(LRdispatcher, nullptr);
    EXPECT_NE(LRVariable::findInList(LRglobals, LRStringRef("$HOME")), nullptr);
    EXPECT_EQ(closeEngine(), 0);
    expectFreshEngineState();
    return mallinfo2().uordblks;
}

// Close-down frees what start-up made and leaves the engine state as made,
// so that it starts again. After a first round (which fills the caches of
// the libraries start-up uses), two more leave the heap within a kilobyte
// of where the first left it; a round that kept what it made would keep
// kilobytes (the dispatcher, its stack and card, the templates, the lists).
TEST(LREngine, StartsAndClosesAgainInOneProcess)
{
    std::string script = processTempPath("start_again.lrs");
    FILE *out = fopen(script.c_str(), "w");
    ASSERT_NE(out, nullptr);
    fputs("on startUp\n  put 1 into gStarted\nend startUp\n", out);
    fclose(out);
    freeEngineState();
    startAndClose(script);
    int64_t first = int64_t(startAndClose(script));
    startAndClose(script);
    int64_t third = int64_t(startAndClose(script));
    EXPECT_LT(third - first, 1024);
    remove(script.c_str());
}

TEST(LREngine, HostByteOrder)
{
    EXPECT_TRUE(hostIsLittleEndian());
}

} // namespace

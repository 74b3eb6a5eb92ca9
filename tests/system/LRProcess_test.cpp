#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "core/LRGlobals.h"
#include "script/LRExecContext.h"
#include "script/LRVariable.h"
#include "system/LRProcess.h"
#include "system/LRStream.h"
#include "system/LRStreamTables.h"

namespace {

// The engine's result variable for a test that runs without the engine
// started: made when missing, gone again at the end.
struct ScratchResult {
    bool own = LRresult == nullptr;
    ScratchResult()
    {
        if (own)
            LRscriptstate.setResult(new LRVariable);
    }
    ~ScratchResult()
    {
        if (own) {
            delete LRresult;
            LRscriptstate.setResult(nullptr);
        }
    }
};

// Signal names come from the system's own list, with or without "SIG".
TEST(LRProcess, SignalNamesFromTheSystemList)
{
    const struct {
        const char *name;
        int number;
    } cases[] = {{"term", SIGTERM}, {"SIGKILL", SIGKILL}, {"Hup", SIGHUP},   {"xfsz", SIGXFSZ},
                 {"usr1", SIGUSR1}, {"sigint", SIGINT},   {"nonsense", 0}, {"", 0},
                 {"sig", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(signalNumber(c.name), c.number) << c.name;
}

// The whole output of any size comes back, the exit status goes to the
// result, and the shell's entry is gone once it has been reaped.
TEST(LRProcess, ShellOutputAndStatus)
{
    ScratchResult result;
    LRExecContext ctxt;
    const char command[] = "head -c 300000 /dev/zero | tr '\\0' x; exit 7";
    ctxt.copyText(command, sizeof command - 1);
    ASSERT_EQ(runShellCommand(ctxt), 0);
    EXPECT_EQ(ctxt.text.length, 300000u);
    EXPECT_EQ(ctxt.text.view().find_first_not_of('x'), std::string_view::npos);
    EXPECT_EQ(std::string(LRresult->getValue().text.view()), "7");
    removeEndedProcesses();
    EXPECT_EQ(LRnprocesses, 0u);
}

// Output of many megabytes, whose block grows while its pages are mapped
// ahead of the reads, comes back byte for byte.
TEST(LRProcess, LargeShellOutputComesBackWhole)
{
    ScratchResult result;
    LRExecContext ctxt;
    const char command[] = "seq 1 2500000";
    ctxt.copyText(command, sizeof command - 1);
    ASSERT_EQ(runShellCommand(ctxt), 0);
    std::string expected;
    for (int i = 1; i <= 2500000; i++)
        expected += std::to_string(i) + '\n';
    ASSERT_EQ(ctxt.text.length, expected.size());
    EXPECT_TRUE(ctxt.text.view() == expected);
    removeEndedProcesses();
}

// Reading to a stop byte, and giving a byte back, work on a pipe as on a
// memory stream.
TEST(LRProcess, ReadUntilAndUnreadOnAPipe)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ASSERT_EQ(write(ends[1], "one\rtwo\nrest", 12), 12);
    close(ends[1]);
    LRStream *s = openStreamOnFile(fdopen(ends[0], "rb"));
    LRTextBuffer text;
    auto got = [&text] { return std::string(text.data(), text.size()); };
    EXPECT_EQ(readStreamUntil(s, '\n', '\r', text), 0);
    EXPECT_EQ(got(), "one\r");
    char c;
    uint32_t n = 1;
    ASSERT_EQ(readStream(&c, 1, n, s), 0);
    EXPECT_EQ(unreadStreamByte(s, c), 0);
    text.clear();
    EXPECT_EQ(readStreamUntil(s, '\n', '\n', text), 0);
    EXPECT_EQ(got(), "two\n");
    text.clear();
    EXPECT_EQ(readStreamUntil(s, '\n', '\n', text), 3);
    EXPECT_EQ(got(), "rest");
    closeStream(s);
}

} // namespace

#include <gtest/gtest.h>

#include <csignal>
#include <sys/mman.h>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/LRGlobals.h"
#include "system/LRPlatform.h"
#include "tests/support/EngineFixture.h"

namespace {

class SignalTest : public EngineFixture {};

// The handlers only count and flag; the engine's thread turns the counts
// into messages and carries out the terminate request.
TEST_F(SignalTest, SignalsAreCountedAndDeliveredOnTheEngineThread)
{
    platformInit();
    card->setScript("on signal n\n  put n after $LOG\nend signal\n"
                    "on shutDownRequest\n  put \"R\" after $LOG\n  pass shutDownRequest\nend shutDownRequest\n"
                    "on shutDown\n  put \"D\" after $LOG\nend shutDown\n");
    raise(SIGUSR1);
    raise(SIGUSR2);
    raise(SIGUSR1);
    EXPECT_EQ(LRsignalusr1.load(), 2);
    EXPECT_EQ(LRsignalusr2.load(), 1);
    EXPECT_EQ(log(), ""); // nothing ran inside the handler
    LRdisplay->deliverSignals();
    EXPECT_EQ(log(), "112");

    raise(SIGTERM);
    EXPECT_EQ(LRshutdownrequest, 1);
    EXPECT_EQ(LRquitting, 0);
    serviceSignalRequests();
    EXPECT_EQ(log(), "112RD"); // passed: "shutDown" follows and the engine quits
    EXPECT_EQ(LRquitting, 1);
}

TEST_F(SignalTest, AHandledShutDownRequestKeepsTheEngineRunning)
{
    card->setScript("on shutDownRequest\n  put \"kept\" after $LOG\nend shutDownRequest\n");
    LRinputstate.setShutdownRequest(1);
    EXPECT_EQ(LRquitting, 0);
    serviceSignalRequests();
    EXPECT_EQ(log(), "kept");
    EXPECT_EQ(LRquitting, 0);
}

// A fault ends the engine with its own one-line notice; in the sanitizer
// build the sanitizer's report, with its stack, is left to show instead.
TEST(FatalSignalDeathTest, AFaultIsReported)
{
#if LR_SANITIZED
    const char *report = "AddressSanitizer: SEGV on unknown address";
#else
    const char *report = "exiting on signal 11";
#endif
    EXPECT_DEATH(
        {
            platformInit();
            void *page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            *static_cast<volatile char *>(page) = 1;
        },
        report);
}

TEST_F(SignalTest, AScriptBusyInALoopTakesUpATerminateRequest)
{
    card->setScript("on startUp\n  repeat with i = 1 to 100000\n    put i into $LOG\n  end repeat\n"
                    "end startUp\n"
                    "on shutDownRequest\n  pass shutDownRequest\nend shutDownRequest\n");
    LRinputstate.setShutdownRequest(1);
    EXPECT_EQ(LRquitting, 0);
    card->message(LRStringRef("startUp"));
    EXPECT_EQ(log(), "1"); // the loop ended at its first abort check
    EXPECT_EQ(LRquitting, 1);
    EXPECT_EQ(LRshutdownrequest, 0);
}

// Runs the body in a child whose standard error is caught; answers that
// text and the child's exit status.
template <class Body> std::string inChild(Body body, int &status)
{
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        LRcommandname = "lr";
        platformInit();
        body();
        _exit(0);
    }
    close(fds[1]);
    std::string text;
    char buffer[256];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, size_t(n));
    close(fds[0]);
    waitpid(pid, &status, 0);
    return text;
}

// Whether a sanitizer's run-time handles the fatal signals (it then
// writes its own report).
bool sanitizerHandlesSignals()
{
    struct sigaction old;
    sigaction(SIGSEGV, nullptr, &old);
    return (old.sa_flags & SA_SIGINFO) ? old.sa_sigaction != nullptr
                                       : old.sa_handler != SIG_DFL && old.sa_handler != SIG_IGN;
}

int descend(volatile const char *above, unsigned long levels)
{
    volatile char frame[1024];
    frame[0] = above != nullptr ? above[0] : 1;
    if (levels == 0)
        return frame[0];
    return descend(frame, levels - 1) + frame[0];
}

TEST(FatalSignals, AMachineStackOverflowStillWritesTheExitLine)
{
    if (sanitizerHandlesSignals())
        GTEST_SKIP() << "the sanitizer reports fatal signals itself";
    int status = 0;
    std::string text = inChild([] { descend(nullptr, ~0ul); }, status);
    EXPECT_EQ(text, "lr exiting on signal " + std::to_string(SIGSEGV) + "\n");
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 255);
}

TEST(FatalSignals, ATerminateSignalEndsAnEngineBlockedInASystemCall)
{
    char folder[] = "/tmp/lrfifoXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::string fifo = std::string(folder) + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    int status = 0;
    std::string text = inChild(
        [&] {
            // Nobody opens the other end: this open blocks until the
            // terminate request ends the process.
            if (fork() == 0) {
                usleep(100000);
                kill(getppid(), SIGTERM);
                _exit(0);
            }
            open(fifo.c_str(), O_RDONLY);
        },
        status);
    unlink(fifo.c_str());
    rmdir(folder);
    EXPECT_EQ(text, "lr exiting on signal " + std::to_string(SIGTERM) + "\n");
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 255);
}

} // namespace

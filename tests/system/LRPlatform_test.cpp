#include <gtest/gtest.h>

#include <csignal>
#include <sys/mman.h>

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
    EXPECT_EQ(LRsignalusr1, 2);
    EXPECT_EQ(LRsignalusr2, 1);
    EXPECT_EQ(log(), ""); // nothing ran inside the handler
    LRdisplay->deliverSignals();
    EXPECT_EQ(log(), "112");

    raise(SIGTERM);
    EXPECT_EQ(LRshutdownrequest, 1);
    LRquitting = 0;
    serviceSignalRequests();
    EXPECT_EQ(log(), "112RD"); // passed: "shutDown" follows and the engine quits
    EXPECT_EQ(LRquitting, 1);
    LRquitting = 0;
}

TEST_F(SignalTest, AHandledShutDownRequestKeepsTheEngineRunning)
{
    card->setScript("on shutDownRequest\n  put \"kept\" after $LOG\nend shutDownRequest\n");
    LRshutdownrequest = 1;
    LRquitting = 0;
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

} // namespace

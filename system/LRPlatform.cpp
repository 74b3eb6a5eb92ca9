#include "system/LRPlatform.h"

#include <clocale>
#include <csignal>
#include <cstring>
#include <unistd.h>

#include "core/LRGlobals.h"
#include "system/LRStream.h"
#include "system/LRSystem.h"

#include <cstdio>
#include <cstdlib>

#include "objects/LRObject.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"

// Signal handlers only set flags and counters, or end the process with
// async-signal-safe calls.

static void onInterrupt(int)
{
    if (LRnoui)
        _exit(1);
    LRinterrupt = 1;
}

static void onTerminate(int)
{
    LRshutdownrequest = 1;
}

static void onUser(int sig)
{
    if (sig == SIGUSR1)
        LRsignalusr1 = LRsignalusr1 + 1;
    else
        LRsignalusr2 = LRsignalusr2 + 1;
}

static void writeAll(const char *text, size_t n)
{
    while (n > 0) {
        ssize_t w = write(STDERR_FILENO, text, n);
        if (w <= 0)
            return;
        text += w;
        n -= size_t(w);
    }
}

static void onFatal(int sig)
{
    // "%s exiting on signal %d\n", formatted without stdio.
    const char *name = LRcommandname ? LRcommandname : "lr";
    writeAll(name, strlen(name));
    const char middle[] = " exiting on signal ";
    writeAll(middle, sizeof middle - 1);
    char digits[12];
    int n = 0;
    int v = sig;
    do {
        digits[sizeof digits - 1 - n++] = char('0' + v % 10);
        v /= 10;
    } while (v > 0 && n < 11);
    writeAll(digits + sizeof digits - n, size_t(n));
    writeAll("\n", 1);
    killChildProcessesFromSignal();
    _exit(-1);
}

static void install(int sig, void (*handler)(int))
{
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = handler;
    sa.sa_flags = SA_RESTART;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
}

void platformInit()
{
    setlocale(LC_CTYPE, "");
    openStandardStreams();
    install(SIGINT, onInterrupt);
    install(SIGHUP, onInterrupt);
    install(SIGQUIT, onInterrupt);
    install(SIGABRT, onInterrupt);
    install(SIGTERM, onTerminate);
    install(SIGUSR1, onUser);
    install(SIGUSR2, onUser);
#if !LR_SANITIZED
    // Under AddressSanitizer its own handlers report these faults, with the
    // stack that led to them.
    install(SIGSEGV, onFatal);
    install(SIGBUS, onFatal);
#endif
    install(SIGILL, onFatal);
    install(SIGFPE, onFatal);
    // A peer closing a socket or pipe is an error to report, not a reason
    // to die.
    install(SIGPIPE, SIG_IGN);
    // A write past the file-size limit fails with an error the writer
    // reports, instead of ending the engine.
    install(SIGXFSZ, SIG_IGN);
}

void serviceSignalRequests()
{
    if (!LRshutdownrequest)
        return;
    LRshutdownrequest = 0;
    LRCard *card = LRdefaultstack != nullptr ? LRdefaultstack->getCard(0) : nullptr;
    LRExecStatus stat = ES_NOT_HANDLED;
    LRmessagepassed = 0;
    if (card != nullptr)
        stat = card->message(LRStringRef("shutDownRequest"));
    if (stat == ES_NORMAL)
        return;
    if ((stat == ES_PASS || stat == ES_NOT_HANDLED) && LRmessagepassed) {
        card->message(LRStringRef("shutDown"));
        LRquitting = 1;
        return;
    }
    fprintf(stderr, "%s exiting on signal %d\n", LRcommandname, SIGTERM);
    killAllProcesses();
    exit(-1);
}

#include "system/LRPlatform.h"

#include <clocale>
#include <csignal>
#include <cstring>
#include <unistd.h>

#include "core/LRGlobals.h"
#include "system/LRProcess.h"
#include "system/LRProxy.h"
#include "system/LRShutdownRequest.h"
#include "system/LRStream.h"
#include "system/LRSystem.h"

#include <cstdio>
#include <cstdlib>

#include "script/LRCallGate.h"

// Signal handlers only set flags and counters, or end the process with
// async-signal-safe calls.

// How long a terminate request may wait to be taken up.
constexpr unsigned kTerminateGraceSeconds = 1;

static void onInterrupt(int)
{
    if (LRnoui)
        _exit(1);
    LRinputstate.raiseInterrupt();
    raiseAbortFromSignal();
}

static void onUser(int sig)
{
    LRinputstate.countUserSignal(sig == SIGUSR1 ? 1 : 2);
}

// A child ended: the table notes it on the engine's thread.
static volatile sig_atomic_t childEnded = 0;

static void onChild(int)
{
    childEnded = 1;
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

// Writes the exit line for the signal and ends the process.
static void exitOnSignal(int sig)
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

static void onFatal(int sig)
{
    exitOnSignal(sig);
}

// A terminate request is taken up where the engine waits and where a
// running script checks for the abort key. One still pending when the
// alarm rings finds the engine blocked in a system call, and ends it.
static void onTerminate(int)
{
    LRinputstate.raiseShutdownRequest();
    raiseAbortFromSignal();
    alarm(kTerminateGraceSeconds);
}

static void onTerminateAlarm(int)
{
    if (LRshutdownrequest)
        exitOnSignal(SIGTERM);
}

static void install(int sig, void (*handler)(int), int flags = SA_RESTART)
{
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = handler;
    sa.sa_flags = flags;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
}

// Whether the signal already has a handler function: one installed before
// start-up, by a sanitizer's run-time, whose report says more than the exit
// line.
static bool handledBeforeStartUp(int sig)
{
    struct sigaction old;
    if (sigaction(sig, nullptr, &old) != 0)
        return false;
    if (old.sa_flags & SA_SIGINFO)
        return old.sa_sigaction != nullptr;
    return old.sa_handler != SIG_DFL && old.sa_handler != SIG_IGN && old.sa_handler != onFatal;
}

// The fatal-signal handlers run on a stack of their own, so that a
// machine stack overflow still writes the exit line. A sanitizer's
// run-time keeps its own alternate stack and handlers.
static void installFatalHandlers()
{
    static const int kFatal[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};
    for (int sig : kFatal)
        if (handledBeforeStartUp(sig))
            return;
    stack_t current;
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        static char *area = nullptr;
        const size_t size = 64 * 1024;
        if (area == nullptr)
            area = new char[size];
        stack_t ss;
        memset(&ss, 0, sizeof ss);
        ss.ss_sp = area;
        ss.ss_size = size;
        sigaltstack(&ss, nullptr);
    }
    for (int sig : kFatal)
        install(sig, onFatal, SA_RESTART | SA_ONSTACK);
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
    install(SIGALRM, onTerminateAlarm);
    install(SIGUSR1, onUser);
    install(SIGUSR2, onUser);
    install(SIGCHLD, onChild, SA_RESTART | SA_NOCLDSTOP);
    installFatalHandlers();
    // A peer closing a socket or pipe is an error to report, not a reason
    // to die.
    install(SIGPIPE, SIG_IGN);
    // A write past the file-size limit fails with an error the writer
    // reports, instead of ending the engine.
    install(SIGXFSZ, SIG_IGN);
    // The system's HTTP proxy is the initial httpProxy.
    const char *proxy = getenv("http_proxy");
    setHttpProxyFromSystem(proxy != nullptr ? proxy : getenv("HTTP_PROXY"));
}

void serviceSignalRequests()
{
    if (childEnded) {
        childEnded = 0;
        reapChildProcesses();
    }
    if (!LRshutdownrequest)
        return;
    setShutdownRequest(0);
    alarm(0);
    LRShutdownAnswer answer = askShutDown();
    if (answer == LR_SHUTDOWN_KEPT)
        return;
    if (answer == LR_SHUTDOWN_AGREED) {
        // A script that was running when the request came ends too.
        setExitTop(1);
        LRmainloop.quit();
        return;
    }
    fprintf(stderr, "%s exiting on signal %d\n", LRcommandname, SIGTERM);
    killAllProcesses();
    exit(-1);
}

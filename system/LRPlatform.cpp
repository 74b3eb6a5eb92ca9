#include "system/LRPlatform.h"

#include <clocale>
#include <csignal>
#include <cstring>
#include <unistd.h>

#include "core/LRGlobals.h"
#include "system/LRSystem.h"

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
    LRsigterm = 1;
}

static void onUser(int sig)
{
    if (sig == SIGUSR1)
        LRusr1count = LRusr1count + 1;
    else
        LRusr2count = LRusr2count + 1;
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
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
}

void platformInit()
{
    setlocale(LC_CTYPE, "");
    install(SIGINT, onInterrupt);
    install(SIGHUP, onInterrupt);
    install(SIGQUIT, onInterrupt);
    install(SIGABRT, onInterrupt);
    install(SIGTERM, onTerminate);
    install(SIGUSR1, onUser);
    install(SIGUSR2, onUser);
    install(SIGSEGV, onFatal);
    install(SIGBUS, onFatal);
    install(SIGILL, onFatal);
    install(SIGFPE, onFatal);
    // A peer closing a socket or pipe is an error to report, not a reason
    // to die.
    install(SIGPIPE, SIG_IGN);
}

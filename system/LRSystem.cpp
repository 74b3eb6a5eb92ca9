#include "system/LRSystem.h"

#include <cerrno>
#include <cstdio>
#include <climits>
#include <poll.h>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

const char *getEnvironmentVariable(const char *name)
{
    return getenv(name);
}

int getProcessId()
{
    return int(getpid());
}

double updateCurrentTime()
{
    timeval tv;
    gettimeofday(&tv, nullptr);
    return double(tv.tv_sec) + double(tv.tv_usec) / 1e6;
}

int openInputFile(const char *, int)
{
    return 0;
}

void killAllProcesses()
{
    // No child processes are started yet.
}

void killChildProcessesFromSignal()
{
    // No child processes are started yet.
}

bool waitForActivity(double seconds)
{
    if (seconds < 0)
        seconds = 0;
    int timeout = int(seconds * 1000.0 + 0.5);
    if (timeout == 0 && seconds > 0)
        timeout = 1;
    // No descriptors are watched yet; poll() still sleeps and wakes on a
    // signal.
    int n = poll(nullptr, 0, timeout);
    return n < 0 && errno == EINTR;
}

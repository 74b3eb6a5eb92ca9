/*
 * Wraps the platform's calls for the environment, process id, clock and system names, and adds the
 * engine's timed wait. Only the wait depends on engine state, the descriptor in LRpipefd; nothing
 * here is kept between calls.
 */
#include "system/LRSystem.h"

#include <cerrno>
#include <cstdio>
#include <climits>
#include <poll.h>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/utsname.h>
#include <unistd.h>

#include "system/LRProcess.h"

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

std::string getSystemVersion()
{
    struct utsname names;
    if (uname(&names) != 0)
        return std::string();
    return std::string(names.sysname) + " " + names.release;
}

int openInputFile(const char *, int)
{
    return 0;
}

bool waitForActivity(double seconds)
{
    if (seconds < 0)
        seconds = 0;
    int timeout = int(seconds * 1000.0 + 0.5);
    // A wait of 0.0002 seconds rounds to 0, which would make poll return at once and a loop of
    // short waits spin.
    if (timeout == 0 && seconds > 0)
        timeout = 1;
    // The pipe being drained, when there is one; poll() also wakes on a
    // signal.
    pollfd pipe = {LRpipefd, POLLIN, 0};
    // Without a descriptor the count is 0, and poll merely sleeps until the timeout or a signal.
    int n = poll(&pipe, LRpipefd >= 0 ? 1 : 0, timeout);
    return n > 0 || (n < 0 && errno == EINTR);
}

namespace {

// The hardware name.
std::string machineField()
{
    struct utsname names;
    if (uname(&names) != 0 || names.machine[0] == '\0')
        return "unknown";
    return names.machine;
}

} // namespace

std::string getMachineName()
{
    return machineField();
}

std::string getProcessorName()
{
    return machineField();
}

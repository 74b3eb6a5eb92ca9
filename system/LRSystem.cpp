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

namespace {

// 0 the hardware name, 1 the kernel release.
std::string unameField(int which)
{
    struct utsname names;
    if (uname(&names) != 0)
        return "unknown";
    const char *text = which == 0 ? names.machine : names.release;
    return text[0] != '\0' ? std::string(text) : std::string("unknown");
}

} // namespace

std::string getMachineName()
{
    return unameField(0);
}

std::string getProcessorName()
{
    return unameField(0);
}

std::string getSystemVersion()
{
    return unameField(1);
}

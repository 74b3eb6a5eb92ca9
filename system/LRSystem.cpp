#include "system/LRSystem.h"

#include <cerrno>
#include <cstdio>
#include <climits>
#include <poll.h>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

std::string getCurrentFolder()
{
    char buffer[PATH_MAX];
    if (getcwd(buffer, sizeof buffer) == nullptr)
        return std::string();
    return std::string(buffer);
}

bool setCurrentFolder(const char *path)
{
    return path != nullptr && chdir(path) == 0;
}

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

bool fileExists(const char *path, bool file)
{
    struct stat info;
    if (path == nullptr || *path == '\0' || stat(path, &info) != 0)
        return false;
    return file ? !S_ISDIR(info.st_mode) : S_ISDIR(info.st_mode);
}

bool isFileWriteDenied(const char *path)
{
    return access(path, F_OK) == 0 && access(path, W_OK) != 0;
}

bool backupFile(const char *from, const char *to)
{
    return rename(from, to) == 0;
}

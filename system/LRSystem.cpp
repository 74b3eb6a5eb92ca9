#include "system/LRSystem.h"

#include <cerrno>
#include <cstdio>
#include <climits>
#include <poll.h>
#include <cstdlib>
#include <fcntl.h>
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

static bool copyFile(const char *from, const char *to)
{
    int in = open(from, O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    int out = open(to, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = out >= 0;
    char buffer[65536];
    while (ok) {
        ssize_t n = read(in, buffer, sizeof buffer);
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        for (ssize_t done = 0; ok && done < n;) {
            ssize_t w = write(out, buffer + done, size_t(n - done));
            ok = w > 0;
            done += w > 0 ? w : 0;
        }
    }
    close(in);
    if (out >= 0 && close(out) != 0)
        ok = false;
    if (!ok)
        unlink(to);
    return ok;
}

bool backupFile(const char *from, const char *to)
{
    unlink(to);
    return link(from, to) == 0 || copyFile(from, to);
}

bool replaceFile(const char *from, const char *to)
{
    if (rename(from, to) != 0)
        return false;
    std::string folder(to);
    size_t slash = folder.rfind('/');
    folder = slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : folder.substr(0, slash);
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
    return true;
}

std::string resolveFileLink(const std::string &path)
{
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char *target = realpath(path.c_str(), nullptr);
    if (target == nullptr)
        return path;
    std::string resolved(target);
    free(target);
    return resolved;
}

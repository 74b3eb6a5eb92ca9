// Runs a check in a forked child, for state that cannot be undone in the
// test process (a library once loaded stays loaded).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

// True when the check, run in a child, answered true.
template <class Check> bool passesInChild(Check check)
{
    pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0)
        _exit(check() ? 0 : 1);
    int status;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

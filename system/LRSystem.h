// System services the rest of the engine calls: folders, the environment,
// child processes.
#pragma once

#include <string>

// The current working folder ("" when it cannot be read).
std::string getCurrentFolder();
bool setCurrentFolder(const char *path);
// The variable's value, or null.
const char *getEnvironmentVariable(const char *name);
int getProcessId();
// Seconds since 1970, with microseconds.
double updateCurrentTime();
// Opens the named pipe given with -i; nothing to do on this platform.
int openInputFile(const char *name, int flags);
// Kills and reaps every child process still open (close-down).
void killAllProcesses();
// The same from a fatal-signal handler: only async-signal-safe calls.
void killChildProcessesFromSignal();
// Waits at most the given seconds for activity on the engine's descriptors
// (sockets and the input pipe, once they exist) or a signal; answers
// whether something happened.
bool waitForActivity(double seconds);
// Whether the path exists and, with file set, is not a folder, or, with
// file clear, is a folder; false for an empty path.
bool fileExists(const char *path, bool file);
// Whether an existing file at the path may not be written.
bool isFileWriteDenied(const char *path);
// Makes the file at to hold the contents of the file at from, which stays
// as it is: a second link to the same data, or a copy where the file
// system has no links. An old file at to is replaced. False on failure.
bool backupFile(const char *from, const char *to);
// Puts the file at from in place of the file at to in one step, then makes
// the change to their folder durable; false when the move fails.
bool replaceFile(const char *from, const char *to);
// The file a save writes for the path: where a symbolic link leads, else
// the path itself.
std::string resolveFileLink(const std::string &path);

// System services the rest of the engine calls: the environment, the
// clock, child processes. Files and folders are in LRFiles.h.
#pragma once

#include <string>

// The variable's value, or null.
const char *getEnvironmentVariable(const char *name);
int getProcessId();
// The machine and processor as uname reports them (the hardware name, the
// processor's architecture); "unknown" when it does not say.
std::string getMachineName();
std::string getProcessorName();
// Seconds since 1970, with microseconds.
double updateCurrentTime();
// The system's name and release, as "Linux 6.1.0".
std::string getSystemVersion();
// Opens the named pipe given with -i; nothing to do on this platform.
int openInputFile(const char *name, int flags);
// Kills and reaps every child process still open (close-down).
void killAllProcesses();
// The same from a fatal-signal handler: only async-signal-safe calls.
void killChildProcessesFromSignal();
// Waits at most the given seconds for activity on the engine's descriptors
// (the pipe being drained; sockets once they exist) or a signal; answers
// whether something happened.
bool waitForActivity(double seconds);

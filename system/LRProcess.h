// Child processes: the programs scripts open by name (their standard input
// and output are pipes the engine writes and reads), the shell that runs
// the shell function's commands, signals sent to them, noticing that they
// have ended and getting rid of them at close-down.
#pragma once

#include <cstdint>
#include <string>

#include "system/LRSystemState.h"

class LRExecContext;

// Waits up to the seconds for the descriptor to become readable (-1: for
// nothing in particular) while the engine's events, timers and signals
// are serviced; false when the user interrupted.
bool waitForPipe(int fd, double seconds);
// Starts the program named by the path (a path of the engine's own, or a
// bare name found through the PATH) and records the outcome in the result.
// Mode neither starts it on its own, without pipes or an entry ("no such
// program" when it cannot be found). The other modes append an entry to
// the process table whose input stream reads the program's standard
// output (read, update) and whose output stream writes its standard input
// (write, append, update); a start that fails leaves "error N" with the
// system's error number. The table owns the name (new[]) from here on,
// or it is freed.
void startProcess(char *name, uint32_t mode, bool textMode);
// Runs the context's text as a shell command; its whole output becomes the
// value, byte for byte, and a non-zero exit status the result. 0 success,
// 2 failure (execution errors are recorded).
int runShellCommand(LRExecContext &ctxt);
// Notes every ended child of the table: its process id becomes 0 and its
// exit status is kept.
void reapChildProcesses();
// Reaps, then removes the ended entries whose output has been read to its
// end, closing their streams.
void removeEndedProcesses();
// Closes the entry's streams; its mode becomes neither. The entry stays
// until the child has been reaped (the close command answers at once).
void closeProcessStreams(uint32_t index);
// Sends the signal; 0 when it was sent.
int signalProcess(int32_t processId, int signal);
// The number of a signal name as the system names it, with or without its
// "SIG" prefix and in any case ("term", "SIGKILL", "xfsz"); 0 when unknown.
int signalNumber(const std::string &name);
// Whether the entry is a child that is still running.
bool processIsRunning(uint32_t index);

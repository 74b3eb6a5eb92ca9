// Child processes in the engine's process table: noticing that they have
// ended and dropping the entries that are done with.
#pragma once

// Notes every ended child of the table: its process id becomes 0 and its
// exit status is kept.
void reapChildProcesses();
// Reaps, then removes the ended entries whose output has been read to its
// end, closing their streams.
void removeEndedProcesses();

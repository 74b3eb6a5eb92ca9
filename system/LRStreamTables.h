// The engine-wide tables of what scripts have opened by name: files,
// child processes and sockets. Entries are found by exact name, the latest
// first.
#pragma once

#include <cstdint>

#include "core/LRStreamState.h"
#include "system/LRStreamEntry.h"

class LRSocket;

// Searches from the last entry towards the first for a name equal byte for
// byte (two missing names are equal); true with its index.
bool findNamedEntry(const LRStreamEntry *table, uint32_t count, const char *name, uint32_t &index);
bool findOpenFile(const char *name, uint32_t &index);
// Drops the processes that have ended and been read to their end first.
bool findProcess(const char *name, uint32_t &index);
// Appends an entry to a table, growing it by one; the table owns the name.
void appendEntry(LRStreamEntry *&table, uint32_t &count, const LRStreamEntry &entry);
// Removes the entry at the index (its streams are the caller's), freeing
// its name and moving the later entries down.
void removeEntry(LRStreamEntry *&table, uint32_t &count, uint32_t index);
// Closes the latest file of that name; a file opened for writing from its
// start is cut at the stream's position first. False when none is open.
bool closeOpenFile(const char *name);

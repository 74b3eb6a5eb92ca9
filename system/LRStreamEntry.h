// One entry of the engine's tables of open files and of processes: the name
// a script opened it by and its streams.
#pragma once

#include <cstdint>

#include "script/LRKeywordLists.h"

struct LRStream;

// The open modes (LROpenMode, OM_*) come from the open-mode word list.

struct LRStreamEntry {
    char *name;                  // owned (new[]): the path, or the program path
    uint32_t mode;               // LROpenMode
    LRStream *input;             // read, update: the stream the engine reads
    LRStream *output;            // write, append, update (the same stream as input)
    int32_t processId;           // a child's id; 0 once ended; -1 when the fork failed
    uint32_t serialNumber[2];    // the platform's identity of a started application
    int32_t exitStatus;          // once ended; -1 when killed after its time ran out
    uint8_t textMode;            // opened for text
};

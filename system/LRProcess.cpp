#include "system/LRProcess.h"

#include <sys/wait.h>

#include <cstdio>

#include "core/LRStreamTables.h"
#include "system/LRStream.h"

void reapChildProcesses()
{
    for (uint32_t i = 0; i < LRnprocesses; i++) {
        LRStreamEntry &entry = LRprocesses[i];
        if (entry.processId <= 0)
            continue;
        int status = 0;
        if (waitpid(entry.processId, &status, WNOHANG) == entry.processId) {
            entry.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            entry.processId = 0;
        }
    }
}

// Whether everything the process wrote has been read.
static bool readToEnd(LRStream *stream)
{
    if (stream == nullptr)
        return true;
    if (stream->file != nullptr)
        return feof(stream->file) != 0;
    return stream->memoryPosition >= stream->memorySize;
}

void removeEndedProcesses()
{
    reapChildProcesses();
    uint32_t i = 0;
    while (i < LRnprocesses) {
        LRStreamEntry &entry = LRprocesses[i];
        if (entry.processId != 0 || !readToEnd(entry.input)) {
            i++;
            continue;
        }
        if (entry.output == entry.input)
            entry.output = nullptr;
        closeStream(entry.input);
        closeStream(entry.output);
        removeEntry(LRprocesses, LRnprocesses, i);
    }
}

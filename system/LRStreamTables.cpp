/*
 * Searches, extends and shrinks arrays of named stream entries; the open-file and process lookups
 * share one search. An index found holds only until the next removal, since later entries then
 * move down. Closing a file goes find, cut, close, remove: the streams are dealt with while their
 * entry still exists.
 */
#include "system/LRStreamTables.h"

#include <cstring>

#include "core/LRLists.h"
#include "script/LRValueChecks.h"
#include "system/LRProcess.h"
#include "system/LRStream.h"

bool findNamedEntry(const LRStreamEntry *table, uint32_t count, const char *name, uint32_t &index)
{
    // The test comes before the decrement, so an empty table is passed over and a count of 3
    // visits 2, 1, 0.
    for (uint32_t i = count; i-- > 0;) {
        const char *entryName = table[i].name;
        bool equal = entryName == nullptr || name == nullptr ? entryName == name
                                                             : strcmp(entryName, name) == 0;
        if (equal) {
            index = i;
            return true;
        }
    }
    return false;
}

bool findOpenFile(const char *name, uint32_t &index)
{
    return findNamedEntry(LRfiles, LRnfiles, name, index);
}

bool processIsThere(const char *name)
{
    uint32_t index;
    return findProcess(name, index);
}

bool findProcess(const char *name, uint32_t &index)
{
    // Dropping entries can shift the others, so it comes before the search and the index found is
    // current.
    removeEndedProcesses();
    return findNamedEntry(LRprocesses, LRnprocesses, name, index);
}

void appendEntry(LRStreamEntry *&table, uint32_t &count, const LRStreamEntry &entry)
{
    resizeArray(table, count, uint32_t(count) + 1);
    table[count++] = entry;
}

void removeEntry(LRStreamEntry *&table, uint32_t &count, uint32_t index)
{
    if (index >= count)
        return;
    delete[] table[index].name;
    // With count 5 and index 1, the three entries in slots 2 to 4 move down; for the last index
    // nothing moves.
    memmove(table + index, table + index + 1, sizeof(LRStreamEntry) * (count - index - 1));
    resizeArray(table, count, uint32_t(count) - 1);
    count--;
}

bool closeOpenFile(const char *name)
{
    uint32_t index;
    if (!findOpenFile(name, index))
        return false;
    LRStreamEntry &entry = LRfiles[index];
    if (entry.input != nullptr) {
        // An update entry's one stream is both; it is closed once.
        if (entry.output == entry.input)
            entry.output = nullptr;
        closeStream(entry.input);
    }
    if (entry.output != nullptr) {
        // A file written from its start ends where the writing ended,
        // unless a seek moved the position.
        if (entry.mode == OM_WRITE && !(entry.output->flags & LRStream::SF_KEEP_LENGTH))
            truncateStream(entry.output);
        closeStream(entry.output);
    }
    removeEntry(LRfiles, LRnfiles, index);
    return true;
}

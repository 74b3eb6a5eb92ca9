// Byte streams: every file the engine reads or writes passes through one,
// and so does stack-file data held in memory. A file stream reads and
// writes a standard-library file; a memory stream reads a block in place.
// Operations answer 0 for success, 2 for an error (or a user interrupt) and
// 3 for a short read at the end of the data.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/LRTextBuffer.h"
#include "script/LRRecordStream.h"
#include "system/LRSystemState.h"

struct LRStream {
    // What has happened to the stream.
    enum : uint16_t {
        SF_WRITTEN = 1,     // written since the last repositioning
        SF_KEEP_LENGTH = 2, // do not cut the file at the position when closing
        SF_AT_END = 4,      // a file read came up short at the end
        SF_BORROWED = 8,    // the memory block is not the stream's to free
    };

    FILE *file = nullptr;             // a file stream
    const char *memory = nullptr;     // a memory stream's block
    uint32_t memorySize = 0;
    uint32_t memoryPosition = 0;      // always within 0 .. memorySize
    uint16_t flags = 0;
};

void openStandardStreams();
// Frees the standard streams, which the system state then forgets.
void freeStandardStreams();

// Opens a file by a script's path (resolved and converted to the file
// system's UTF-8 names) with a standard-library mode ("rb", "wb", "ab",
// "r+b"). A missing file opened for writing is created (also with "r+b").
// A folder never opens. With device set (serial ports and other device
// files) the file is opened as it is, without blocking. A non-zero offset
// moves the new stream to that byte. Null on any failure.
LRStream *openFileStream(const char *path, const char *mode, bool device = false,
                         uint32_t offset = 0);
// The same for a path that is already absolute and in the file system's
// own bytes (the engine's own files: temporary files, the engine's folder).
LRStream *openNativeFileStream(const char *nativePath, const char *mode, uint32_t offset = 0);
// Opens a stack or script file by a script's path for reading: a regular
// file only. A folder, a FIFO or a device is refused at once, since it
// would read nothing, block the open or the read for ever, or never end
// (/dev/zero). Null on any failure.
LRStream *openRegularFileStream(const char *path, uint32_t offset = 0);
// A stream over an open standard-library file; the stream owns it.
LRStream *openStreamOnFile(FILE *file);
// A stream that reads the block in place; closing it leaves the block
// alone. Memory streams cannot be written.
LRStream *openMemoryStream(const void *block, uint32_t size);
// Closes and frees the stream and clears the holder; 0.
int closeStream(LRStream *&stream);

// Reads count items of itemSize bytes; count becomes the number of whole
// items delivered. Nothing is read while an interrupt is pending (2).
int readStream(void *buffer, uint32_t itemSize, uint32_t &count, LRStream *stream);
// Appends bytes to text up to and including the first that is stop or
// alsoStop: 0 when one came, 3 at the end of the data, 2 on an error, an
// interrupt or when nothing is waiting yet (a pipe).
int readStreamUntil(LRStream *stream, char stop, char alsoStop, LRTextBuffer &text);
// Appends the rest of the stream: 0 at its end, 2 on an error, an
// interrupt or when the text can grow no further (text.failed(), what was
// read kept). A regular file's rest is read straight into one block of
// its size when it fits.
int readStreamToEnd(LRStream *stream, LRTextBuffer &text);
// Gives back the byte just read, so that the next read delivers it again
// (pipes and terminals too); 0 or 2.
int unreadStreamByte(LRStream *stream, char byte);
// Writes count items of itemSize bytes; 0 when all were written, else 2.
int writeStream(const void *buffer, uint32_t itemSize, uint32_t count, LRStream *stream);
// Positions from the start, from the current position or from the end. A
// memory stream's position is clamped into its block (always 0).
int seekStreamTo(LRStream *stream, int64_t offset);
int seekStreamRelative(LRStream *stream, int64_t offset);
int seekStreamFromEnd(LRStream *stream, int64_t offset);
// The offset of the next byte, and the size in bytes (0 when unknown):
// streamPosition and streamSize (script/LRRecordStream.h).
// Whether a file's end-of-file indicator is set, or a block is read to its end.
bool streamAtEnd(LRStream *stream);
// Cuts the stream at its current position; 0 or 2.
int truncateStream(LRStream *stream);
// Writes buffered data out; 0 or 2.
int flushStream(LRStream *stream);
// Repositions a file at its own position (between writing and reading).
int syncStream(LRStream *stream);

// Makes a new file to write beside a native path, under a name of its own
// ("NAME.saveXXXXXX", given in tempPath); only its owner may read it, and
// it stays locked while open. Such files that saves and writes killed
// mid-way left beside the path are removed first. Null when it cannot be
// made.
LRStream *openStreamBeside(const char *nativePath, std::string &tempPath);
// Writes out what is buffered, waits until the file's data is on the disk,
// and closes the stream (clearing the holder); 0, or 2 when any of it
// failed.
int syncAndCloseStream(LRStream *&stream);

// Byte streams over standard-library files and over memory blocks.
// Operations answer 0 for success, 2 for an error and 3 for a short read at
// the end of the data.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

struct LRStream {
    FILE *file = nullptr;             // a file stream
    const char *memory = nullptr;     // a memory stream's block, not owned
    uint32_t memorySize = 0;
    uint32_t memoryPosition = 0;
};

// Opens a file as a stream ("rb" to read, "wb" to write); a non-zero offset
// moves the new stream to that byte. Null when the file does not open.
LRStream *openStream(const char *path, const char *mode, uint32_t offset = 0);
// A stream that reads the block in place; closing it does not free the
// block. Memory streams cannot be written.
LRStream *openMemoryStream(const void *block, uint32_t size);
// Closes and frees the stream and clears the holder.
void closeStream(LRStream *&stream);

// Reads count items of itemSize bytes. On a short read at the end, count
// becomes the number of whole items read and the answer is 3. An interrupt
// signalled during a file read answers 2.
int readStream(void *buffer, uint32_t itemSize, uint32_t &count, LRStream *stream);
// Writes count items of itemSize bytes; 0 or 2.
int writeStream(const void *buffer, uint32_t itemSize, uint32_t count, LRStream *stream);
// Sets the position from the start; 0 or 2 (also beyond a memory block).
int seekStreamTo(LRStream *stream, uint64_t offset);
// The position from the start, and the size in bytes.
uint64_t streamPosition(LRStream *stream);
uint64_t streamSize(LRStream *stream);
// Cuts the stream at its current position; 0 or 2.
int truncateStream(LRStream *stream);

// Makes a new file to write in the folder of the path, under a name of its
// own (given in tempPath) that begins with the path's; only its owner may
// read it. Null when it cannot be made.
LRStream *openStreamBeside(const char *path, std::string &tempPath);
// Writes out what is buffered, waits until the file's data is on the disk,
// and closes the stream (clearing the holder); 0, or 2 when any of it
// failed.
int syncAndCloseStream(LRStream *&stream);

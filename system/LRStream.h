// Byte streams over files. Only opening and closing are here so far.
#pragma once

#include <cstdint>
#include <cstdio>

struct LRStream {
    FILE *file = nullptr;
};

// Opens a file as a stream ("rb" to read, "wb" to write); a non-zero offset
// moves the new stream to that byte. Null when the file does not open.
LRStream *openStream(const char *path, const char *mode, uint32_t offset = 0);
// Closes and frees the stream and clears the holder.
void closeStream(LRStream *&stream);

// The bytes a writer puts into a stream (a temporary file), and its status.
#pragma once

#include <cstdio>
#include <string>

#include "system/LRStream.h"

template <class Write> std::string bytesWritten(Write write, int *status = nullptr)
{
    LRStream stream;
    stream.file = tmpfile();
    int result = write(&stream);
    if (status != nullptr)
        *status = result;
    std::string bytes;
    long size = ftell(stream.file);
    bytes.resize(size_t(size));
    rewind(stream.file);
    if (size > 0 && fread(bytes.data(), 1, bytes.size(), stream.file) != bytes.size())
        bytes.clear();
    fclose(stream.file);
    return bytes;
}

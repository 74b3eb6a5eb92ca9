#include "system/LRStream.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/LRGlobals.h"

// Opens a regular file for reading. Anything else is refused: a folder
// reads nothing, a FIFO or a device would block the open or the read for
// ever, or never end (/dev/zero). The open itself does not wait, and the
// test is made on what was opened.
static FILE *openRegularFile(const char *path)
{
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return nullptr;
    }
    int flags = fcntl(fd, F_GETFL);
    FILE *f = flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 ? fdopen(fd, "rb") : nullptr;
    if (f == nullptr)
        close(fd);
    return f;
}

LRStream *openStream(const char *path, const char *mode, uint32_t offset)
{
    // A folder opens as a FILE on Linux but reads nothing: refuse it here.
    struct stat st;
    if (mode[0] == 'r' && (stat(path, &st) != 0 || S_ISDIR(st.st_mode)))
        return nullptr;
    bool readOnly = mode[0] == 'r' && strchr(mode, '+') == nullptr;
    FILE *f = readOnly ? openRegularFile(path) : fopen(path, mode);
    if (f == nullptr)
        return nullptr;
    if (offset != 0 && fseek(f, long(offset), SEEK_SET) != 0) {
        fclose(f);
        return nullptr;
    }
    LRStream *s = new LRStream;
    s->file = f;
    return s;
}

LRStream *openMemoryStream(const void *block, uint32_t size)
{
    LRStream *s = new LRStream;
    s->memory = static_cast<const char *>(block);
    s->memorySize = block != nullptr ? size : 0;
    return s;
}

void closeStream(LRStream *&stream)
{
    if (stream == nullptr)
        return;
    if (stream->file != nullptr)
        fclose(stream->file);
    delete stream;
    stream = nullptr;
}

int readStream(void *buffer, uint32_t itemSize, uint32_t &count, LRStream *stream)
{
    if (stream == nullptr || itemSize == 0)
        return 2;
    if (stream->file == nullptr) {
        uint32_t available = stream->memorySize - stream->memoryPosition;
        uint32_t items = count;
        if (uint64_t(items) * itemSize > available)
            items = available / itemSize;
        if (items != 0)
            memcpy(buffer, stream->memory + stream->memoryPosition, size_t(items) * itemSize);
        stream->memoryPosition += items * itemSize;
        if (items == count)
            return 0;
        count = items;
        return 3;
    }
    size_t items = fread(buffer, itemSize, count, stream->file);
    if (LRinterrupt)
        return 2;
    if (items == count)
        return 0;
    if (ferror(stream->file))
        return 2;
    count = uint32_t(items);
    return 3;
}

int writeStream(const void *buffer, uint32_t itemSize, uint32_t count, LRStream *stream)
{
    if (stream == nullptr || stream->file == nullptr)
        return 2;
    if (count == 0 || itemSize == 0)
        return 0;
    return fwrite(buffer, itemSize, count, stream->file) == count ? 0 : 2;
}

int seekStreamTo(LRStream *stream, uint64_t offset)
{
    if (stream == nullptr)
        return 2;
    if (stream->file == nullptr) {
        if (offset > stream->memorySize)
            return 2;
        stream->memoryPosition = uint32_t(offset);
        return 0;
    }
    return fseeko(stream->file, off_t(offset), SEEK_SET) == 0 ? 0 : 2;
}

uint64_t streamPosition(LRStream *stream)
{
    if (stream == nullptr)
        return 0;
    if (stream->file == nullptr)
        return stream->memoryPosition;
    off_t at = ftello(stream->file);
    return at < 0 ? 0 : uint64_t(at);
}

uint64_t streamSize(LRStream *stream)
{
    if (stream == nullptr)
        return 0;
    if (stream->file == nullptr)
        return stream->memorySize;
    struct stat st;
    int fd = fileno(stream->file);
    if (fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // Bytes written but still buffered count too.
        off_t at = ftello(stream->file);
        return uint64_t(at > st.st_size ? at : st.st_size);
    }
    // Streams without a plain file behind them: measure by seeking.
    off_t at = ftello(stream->file);
    if (at < 0 || fseeko(stream->file, 0, SEEK_END) != 0)
        return 0;
    off_t end = ftello(stream->file);
    fseeko(stream->file, at, SEEK_SET);
    return end < 0 ? 0 : uint64_t(end);
}

int truncateStream(LRStream *stream)
{
    if (stream == nullptr)
        return 2;
    if (stream->file == nullptr) {
        stream->memorySize = stream->memoryPosition;
        return 0;
    }
    off_t at = ftello(stream->file);
    int fd = fileno(stream->file);
    if (at < 0 || fd < 0 || fflush(stream->file) != 0)
        return 2;
    return ftruncate(fd, at) == 0 ? 0 : 2;
}

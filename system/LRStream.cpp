#include "system/LRStream.h"

#include <sys/stat.h>

LRStream *openStream(const char *path, const char *mode, uint32_t offset)
{
    // A folder opens as a FILE on Linux but reads nothing: refuse it here.
    struct stat st;
    if (mode[0] == 'r' && (stat(path, &st) != 0 || S_ISDIR(st.st_mode)))
        return nullptr;
    FILE *f = fopen(path, mode);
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

void closeStream(LRStream *&stream)
{
    if (stream == nullptr)
        return;
    if (stream->file != nullptr)
        fclose(stream->file);
    delete stream;
    stream = nullptr;
}

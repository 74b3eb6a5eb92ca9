/*
 * Gives files, devices and blocks of memory one stream form with the same read, seek and size
 * calls. A stream with a FILE behind it goes through stdio; one without works on its memory block,
 * position and size, so nearly every operation branches on the file pointer first. The openers
 * return null on failure, and closeStream gives back what they made. Reads, writes and seeks
 * answer 0 for success, 2 for failure and, where reading runs out of data, 3. Saving goes through
 * a locked temporary file beside the target, opened by openStreamBeside and finished by
 * syncAndCloseStream.
 */
#include "system/LRStream.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/LRGlobals.h"
#include "system/LRFiles.h"
#include "system/LRResources.h"
#include "system/LRSerial.h"

void openStandardStreams()
{
    // A second call does nothing, so streams already in use are not replaced.
    if (LRstdinstream != nullptr)
        return;
    LRStream *in = openStreamOnFile(stdin);
    LRStream *out = openStreamOnFile(stdout);
    LRsystemstate.setStandardStreams(in, out, openStreamOnFile(stderr));
}

void freeStandardStreams()
{
    // The pointers are copied before nulls are set in their place, and the streams are deleted
    // only after that, so nothing reaches a deleted stream through the shared state.
    LRStream *in = LRstdinstream, *out = LRstdoutstream, *err = LRstderrstream;
    LRsystemstate.setStandardStreams(nullptr, nullptr, nullptr);
    delete in;
    delete out;
    delete err;
}

// The stream takes over the FILE: closeStream closes it. A null file gives a null stream, so
// callers can pass on a failed open unchecked.
LRStream *openStreamOnFile(FILE *file)
{
    if (file == nullptr)
        return nullptr;
    LRStream *s = new LRStream;
    s->file = file;
    return s;
}

namespace {

bool isFolder(const char *path)
{
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// Takes over f in either outcome: a failed seek closes it here, so callers must not. Offset 0
// makes no seek at all, which lets files that cannot seek, such as pipes, still open.
LRStream *finishOpen(FILE *f, const char *mode, uint32_t offset)
{
    if (offset != 0 && fseeko(f, off_t(offset), SEEK_SET) != 0) {
        fclose(f);
        return nullptr;
    }
    LRStream *s = openStreamOnFile(f);
    if (strcmp(mode, "ab") == 0)
        s->flags |= LRStream::SF_KEEP_LENGTH;
    return s;
}

} // namespace

LRStream *openNativeFileStream(const char *path, const char *mode, uint32_t offset)
{
    // On Linux fopen in "rb" succeeds on a folder and only the reads fail, so folders are turned
    // away beforehand.
    if (isFolder(path))
        return nullptr;
    // The read-only probe tells whether the file was there before a writing mode can create it.
    // For "rb" the probe itself becomes the stream's file; for other modes it is closed and the
    // path opened again.
    FILE *probe = fopen(path, "rb");
    bool existed = probe != nullptr;
    FILE *f = probe;
    if (existed && strcmp(mode, "rb") != 0) {
        fclose(probe);
        f = fopen(path, mode);
    } else if (!existed && strcmp(mode, "rb") != 0) {
        f = fopen(path, mode);
        // "r+b" does not create a file: make the missing one.
        if (f == nullptr && errno == ENOENT)
            f = fopen(path, "wb+");
    }
    if (f == nullptr)
        return nullptr;
    // Reached only after a successful open, so a file type is set on a file just made and not on
    // one the probe could open.
    if (!existed)
        setNativeFileType(path);
    return finishOpen(f, mode, offset);
}

LRStream *openFileStream(const char *path, const char *mode, bool device, uint32_t offset)
{
    std::string native;
    if (path == nullptr || !nativePath(path, native))
        return nullptr;
    if (!device)
        return openNativeFileStream(native.c_str(), mode, offset);
    // A device is opened as it is (never created or cut), without
    // becoming the engine's controlling terminal; a serial port is then
    // configured from the serialControlString.
    int access = strchr(mode, '+') != nullptr ? O_RDWR
                 : mode[0] == 'r'            ? O_RDONLY
                                             : O_WRONLY | (mode[0] == 'a' ? O_APPEND : 0);
    // "r+b" gives O_RDWR, "rb" O_RDONLY, "wb" O_WRONLY and "ab" O_WRONLY with O_APPEND. With
    // O_NONBLOCK the open does not wait for a serial line's carrier. The offset is not used for
    // devices.
    int fd = open(native.c_str(), access | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    if (isatty(fd))
        configureSerialPort(fd);
    FILE *f = fdopen(fd, mode);
    // fdopen owns the descriptor only when it succeeds, so a failure has to close it here.
    if (f == nullptr) {
        close(fd);
        return nullptr;
    }
    // What is written to a device goes out at once.
    setvbuf(f, nullptr, _IONBF, 0);
    return openStreamOnFile(f);
}

LRStream *openRegularFileStream(const char *path, uint32_t offset)
{
    std::string native;
    if (path == nullptr || !nativePath(path, native))
        return nullptr;
    // The open does not wait on a FIFO, and the test is made on what was
    // opened.
    int fd = open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st;
    int flags = fcntl(fd, F_GETFL);
    FILE *f = nullptr;
    // O_NONBLOCK served only the open; it is taken off again before the descriptor becomes a
    // stream. If any of these steps fails, f stays null and the descriptor is closed below.
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flags >= 0 &&
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0)
        f = fdopen(fd, "rb");
    if (f == nullptr) {
        close(fd);
        return nullptr;
    }
    return finishOpen(f, "rb", offset);
}

// The block is not copied: it must stay valid as long as the stream is used, and SF_BORROWED keeps
// closeStream from freeing it. A null block counts as empty whatever size is given.
LRStream *openMemoryStream(const void *block, uint32_t size)
{
    LRStream *s = new LRStream;
    s->memory = static_cast<const char *>(block);
    s->memorySize = block != nullptr ? size : 0;
    s->flags = LRStream::SF_BORROWED;
    return s;
}

// Frees the stream and nulls the caller's pointer, so closing twice is harmless. The result is 0
// even when fclose fails; syncAndCloseStream is the one that reports lost writes.
int closeStream(LRStream *&stream)
{
    if (stream == nullptr)
        return 0;
    if (stream->file != nullptr)
        fclose(stream->file);
    else if (!(stream->flags & LRStream::SF_BORROWED))
        delete[] stream->memory;
    delete stream;
    stream = nullptr;
    return 0;
}

// On entry count is the number of items wanted; on a short read it becomes the number of whole
// items delivered. A full read leaves it as it was.
int readStream(void *buffer, uint32_t itemSize, uint32_t &count, LRStream *stream)
{
    if (LRinterrupt || stream == nullptr || itemSize == 0) {
        count = 0;
        return 2;
    }
    if (stream->file == nullptr) {
        uint32_t available = stream->memorySize - stream->memoryPosition;
        uint32_t items = count;
        // The product is taken in 64 bits because it can exceed 32. With 10 bytes left, 5 items of
        // 4 bytes become 2: the position moves by 8, count becomes 2 and the answer is 3.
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
    // Whole items are read byte-wise so that a short read counts exactly
    // what arrived.
    size_t wanted = size_t(itemSize) * count;
    size_t got = fread(buffer, 1, wanted, stream->file);
    if (got == wanted)
        return 0;
    // If 10 bytes of 4-byte items arrive, count is 2, although the file has moved past all 10
    // bytes.
    count = uint32_t(got / itemSize);
    if (feof(stream->file)) {
        stream->flags |= LRStream::SF_AT_END;
        return 3;
    }
    return 2;
}

// Appends bytes up to and including the first of the two stop bytes. The answer is 0 when one was
// found and 3 when the data ended first, with the rest already in text.
int readStreamUntil(LRStream *stream, char stop, char alsoStop, LRTextBuffer &text)
{
    if (LRinterrupt || stream == nullptr)
        return 2;
    if (stream->file == nullptr) {
        const char *from = stream->memory + stream->memoryPosition;
        const char *end = stream->memory + stream->memorySize;
        const char *at = from;
        while (at < end && *at != stop && *at != alsoStop)
            at++;
        bool found = at < end;
        if (found)
            at++;
        // The position moves only after the append has worked, so a failed append consumes
        // nothing.
        if (!text.append(from, size_t(at - from)))
            return 2;
        stream->memoryPosition = uint32_t(at - stream->memory);
        return found ? 0 : 3;
    }
    FILE *f = stream->file;
    // The lock covers the direct use of the buffer pointers and getc_unlocked, neither of which
    // locks by itself. Every way out below has to release it.
    flockfile(f);
    int c;
    while (true) {
#ifdef __GLIBC__
        // What the file's buffer holds is searched in one pass.
        char *at = f->_IO_read_ptr;
        char *end = f->_IO_read_end;
        if (at < end) {
            char *hit = static_cast<char *>(memchr(at, stop, size_t(end - at)));
            if (alsoStop != stop) {
                // Only the bytes before the first hit are searched, so the earlier stop wins. In
                // "ab\rcd\n" with stop '\n' and alsoStop '\r', the first search hits index 5 and
                // this one finds index 2.
                char *other = static_cast<char *>(memchr(at, alsoStop, size_t((hit ? hit : end) - at)));
                if (other != nullptr)
                    hit = other;
            }
            char *next = hit != nullptr ? hit + 1 : end;
            if (!text.append(at, size_t(next - at))) {
                funlockfile(f);
                return 2;
            }
            f->_IO_read_ptr = next;
            if (hit != nullptr) {
                funlockfile(f);
                return 0;
            }
        }
#endif
        // With the buffer used up, this call refills it and returns the first byte of the new
        // block, which is tested here; the next round searches the remainder in one pass.
        if ((c = getc_unlocked(f)) == EOF)
            break;
        if (!text.push(char(c))) {
            // The byte stays in the stream for a later read.
            ungetc(c, f);
            funlockfile(f);
            return 2;
        }
        if (char(c) == stop || char(c) == alsoStop) {
            funlockfile(f);
            return 0;
        }
    }
    funlockfile(f);
    if (feof(f)) {
        stream->flags |= LRStream::SF_AT_END;
        return 3;
    }
    return 2;
}

int readStreamToEnd(LRStream *stream, LRTextBuffer &text)
{
    if (LRinterrupt || stream == nullptr)
        return 2;
    if (stream->file == nullptr) {
        uint32_t left = stream->memorySize - stream->memoryPosition;
        if (!text.append(stream->memory + stream->memoryPosition, left))
            return 2;
        stream->memoryPosition = stream->memorySize;
        return 0;
    }
    // A regular file's rest is known: the block is made that size (and one
    // byte more, to see that the file ends there) and read into at once.
    // A rest that does not fit is read as far as the text can grow.
    FILE *f = stream->file;
    struct stat st;
    long at = ftell(f);
    size_t step = 65536;
    if (fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && at >= 0 && st.st_size > at) {
        uint64_t rest = uint64_t(st.st_size - at);
        // With 100 bytes left, room for 101 is asked for: a read of 100 then leaves room over,
        // which shows the end of the file without another round.
        if (rest < LRTextBuffer::kMaxLength)
            text.reserveAhead(size_t(rest) + 1);
    }
    for (;;) {
        // Grows only when the room is used up. If the text cannot grow any more the answer is 2,
        // and what was read so far stays in text.
        if (text.roomSize() == 0 && text.reserveUpTo(step) == 0)
            return 2;
        size_t got = fread(text.room(), 1, text.roomSize(), f);
        text.commit(got);
        // A read that fills the room exactly says nothing about the end, so the loop goes round
        // again; only a short or empty read makes the end and error marks worth asking.
        if (got == 0 || text.roomSize() != 0) {
            if (feof(f)) {
                stream->flags |= LRStream::SF_AT_END;
                return 0;
            }
            if (ferror(f))
                return 2;
        }
        if (LRinterrupt)
            return 2;
    }
}

// A memory stream just steps back over its own byte and ignores the one given; at position 0 there
// is nothing to step back over.
int unreadStreamByte(LRStream *stream, char byte)
{
    if (stream == nullptr)
        return 2;
    if (stream->file == nullptr) {
        if (stream->memoryPosition == 0)
            return 2;
        stream->memoryPosition--;
        return 0;
    }
    // The cast matters for byte 0xFF: as a signed char it would be -1, which equals EOF, and
    // ungetc would refuse it.
    return ungetc(static_cast<unsigned char>(byte), stream->file) == EOF ? 2 : 0;
}

int writeStream(const void *buffer, uint32_t itemSize, uint32_t count, LRStream *stream)
{
    if (stream == nullptr || stream->file == nullptr)
        return 2;
    // Writing nothing succeeds. Without this test an item size of 0 would fail, since fwrite then
    // returns 0, which differs from count. Memory streams are refused above.
    if (count == 0 || itemSize == 0)
        return 0;
    return fwrite(buffer, itemSize, count, stream->file) == count ? 0 : 2;
}

namespace {

// In memory a target outside the block is clamped and still succeeds: in 100 bytes, 20 forward
// from 90 gives 100, and 150 back from the end gives 0. Files take whatever fseeko accepts.
int seekStream(LRStream *stream, int64_t offset, int whence)
{
    if (stream == nullptr)
        return 2;
    if (stream->file != nullptr)
        return fseeko(stream->file, off_t(offset), whence) == 0 ? 0 : 2;
    int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? stream->memoryPosition : stream->memorySize;
    int64_t at = base + offset;
    if (at < 0)
        at = 0;
    if (at > int64_t(stream->memorySize))
        at = stream->memorySize;
    stream->memoryPosition = uint32_t(at);
    return 0;
}

} // namespace

int seekStreamTo(LRStream *stream, int64_t offset)
{
    return seekStream(stream, offset, SEEK_SET);
}

int seekStreamRelative(LRStream *stream, int64_t offset)
{
    return seekStream(stream, offset, SEEK_CUR);
}

int seekStreamFromEnd(LRStream *stream, int64_t offset)
{
    return seekStream(stream, offset, SEEK_END);
}

uint64_t streamPosition(LRStream *stream)
{
    if (stream == nullptr)
        return 0;
    if (stream->file == nullptr)
        return stream->memoryPosition;
    // A file that has no position, such as a pipe, also answers 0.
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
        // With 100 bytes on disk and 20 more still buffered at the end, the position is 120 while
        // fstat says 100, so the larger is taken.
        return uint64_t(at > st.st_size ? at : st.st_size);
    }
    // Streams without a plain file behind them: measure by seeking.
    off_t at = ftello(stream->file);
    if (at < 0 || fseeko(stream->file, 0, SEEK_END) != 0)
        return 0;
    off_t end = ftello(stream->file);
    // Puts the position back, so asking for the size does not disturb later reads and writes.
    fseeko(stream->file, at, SEEK_SET);
    return end < 0 ? 0 : uint64_t(end);
}

// A file is at its end only after a read has run into it, while a memory stream is there as soon
// as its position reaches its size.
bool streamAtEnd(LRStream *stream)
{
    if (stream == nullptr)
        return true;
    if (stream->file != nullptr)
        return feof(stream->file) != 0;
    return stream->memoryPosition >= stream->memorySize;
}

int truncateStream(LRStream *stream)
{
    if (stream == nullptr)
        return 2;
    if (stream->file == nullptr) {
        // Only the size is lowered; the block itself is neither changed nor freed.
        stream->memorySize = stream->memoryPosition;
        return 0;
    }
    off_t at = ftello(stream->file);
    int fd = fileno(stream->file);
    // Buffered bytes must reach the file before the cut; written afterwards, they could lengthen
    // it again.
    if (at < 0 || fd < 0 || fflush(stream->file) != 0)
        return 2;
    return ftruncate(fd, at) == 0 ? 0 : 2;
}

// Hands buffered bytes to the system, without waiting for the disk as syncAndCloseStream does.
int flushStream(LRStream *stream)
{
    if (stream == nullptr)
        return 2;
    if (stream->file == nullptr)
        return 0;
    return fflush(stream->file) == 0 ? 0 : 2;
}

int syncStream(LRStream *stream)
{
    if (stream == nullptr)
        return 2;
    if (stream->file == nullptr)
        return 0;
    // A seek to where the stream already stands moves nothing, but C requires such a step between
    // reading and writing on one update stream.
    return fseeko(stream->file, 0, SEEK_CUR) == 0 ? 0 : 2;
}

namespace {

constexpr std::string_view kBesideSuffix = ".save";
constexpr size_t kBesideRandom = 6; // the XXXXXX of mkostemp

// For the leaf "a.txt" a name such as "a.txt.saveq3Zk9B" matches: 5 + 5 + 6 = 16 characters, the
// last six letters or digits. The exact length keeps longer names of the same beginning out.
bool isBesideName(std::string_view name, std::string_view leaf)
{
    if (name.size() != leaf.size() + kBesideSuffix.size() + kBesideRandom
        || name.substr(0, leaf.size()) != leaf
        || name.substr(leaf.size(), kBesideSuffix.size()) != kBesideSuffix)
        return false;
    for (char c : name.substr(name.size() - kBesideRandom))
        if (!isalnum(uint8_t(c)))
            return false;
    return true;
}

// Removes the files that saves and writes of the path killed mid-way left
// beside it: this user's regular files of the path's temporary names that
// no writer holds locked (a writer holds its file's lock while it lives).
void removeLeftoversBeside(const std::string &path)
{
    size_t slash = path.rfind('/');
    // For "/f" the part before the slash is empty, so the root has to be named outright.
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
    DIR *dir = opendir(folder.c_str());
    if (dir == nullptr)
        return;
    int dirFd = dirfd(dir);
    while (dirent *entry = readdir(dir)) {
        if (!isBesideName(entry->d_name, leaf))
            continue;
        // O_NOFOLLOW refuses symbolic links and O_NONBLOCK keeps a FIFO of a matching name from
        // blocking the open. The checks that follow are made on the opened file.
        int fd = openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st;
        // The lock attempt does not wait: while a writer holds its lock it fails and the file
        // stays. A lock gained here ends with the close below.
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid()
            && flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlinkat(dirFd, entry->d_name, 0);
        close(fd);
    }
    closedir(dir);
}

} // namespace

// Creates the temporary file in the target's own folder and leaves the target untouched. tempPath
// is set only on success; on failure no temporary file is left behind.
LRStream *openStreamBeside(const char *nativePath, std::string &tempPath)
{
    removeLeftoversBeside(nativePath);
    std::string name = std::string(nativePath) + std::string(kBesideSuffix) + "XXXXXX";
    // mkostemp replaces the six X's inside name itself, so from here name is the real path.
    int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    // Held until the file is closed, so that no other save takes it for a
    // leftover.
    flock(fd, LOCK_EX | LOCK_NB);
    FILE *f = fdopen(fd, "wb");
    if (f == nullptr) {
        close(fd);
        unlink(name.c_str());
        return nullptr;
    }
    tempPath = name;
    return openStreamOnFile(f);
}

// The order counts: fflush passes stdio's bytes to the system, and fsync then waits until they are
// stored. A null or memory stream answers 2 and is left as it is.
int syncAndCloseStream(LRStream *&stream)
{
    if (stream == nullptr || stream->file == nullptr)
        return 2;
    bool ok = fflush(stream->file) == 0 && fsync(fileno(stream->file)) == 0;
    // fclose stands first in the condition so that it runs even when the flush or sync has failed.
    ok = fclose(stream->file) == 0 && ok;
    // Cleared so that closeStream does not close the same FILE a second time.
    stream->file = nullptr;
    closeStream(stream);
    return ok ? 0 : 2;
}

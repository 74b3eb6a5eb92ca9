/*
 * Exercises streams over memory blocks, disk files and the standard streams. A read takes its item
 * count by reference and replaces it with the number of whole items delivered; it returns 0 for a
 * full read, 3 for a short one and 2 when interrupted. Tests that use relative file names first
 * create a ScratchFolder, so the names resolve inside it and vanish with it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/LRGlobals.h"
#include "system/LRStream.h"
#include "tests/system/ScratchFolder.h"

namespace {

void writeFile(const char *name, const std::string &data)
{
    std::ofstream(name, std::ios::binary) << data;
}

std::string fileContents(const char *name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Short reads of a memory stream deliver whole items only.
TEST(LRStream, MemoryShortReads)
{
    const char data[] = "0123456789";
    LRStream *s = openMemoryStream(data, 10);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->flags & LRStream::SF_BORROWED);
    char buffer[16] = {};
    // Three items of 4 bytes ask for 12 of the 10 there are. Two whole items are delivered, and
    // the position stops at 8 with the last two bytes unread.
    uint32_t n = 3;
    EXPECT_EQ(readStream(buffer, 4, n, s), 3);
    EXPECT_EQ(n, 2u);
    EXPECT_EQ(std::string(buffer, 8), "01234567");
    EXPECT_EQ(streamPosition(s), 8u);
    n = 1;
    EXPECT_EQ(readStream(buffer, 4, n, s), 3);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(streamPosition(s), 8u);
    EXPECT_FALSE(s->flags & LRStream::SF_AT_END); // memory streams never set it
    EXPECT_FALSE(streamAtEnd(s));
    // Reading the last two bytes singly is a full read, yet the stream is now at its end: for
    // memory the position decides, not an earlier short read.
    n = 2;
    EXPECT_EQ(readStream(buffer, 1, n, s), 0);
    EXPECT_TRUE(streamAtEnd(s));
    closeStream(s);
    // Closing also clears the caller's pointer.
    EXPECT_EQ(s, nullptr);
}

// Positions are clamped into the block, from each origin.
TEST(LRStream, MemorySeeksClamp)
{
    const char data[] = "abcdef";
    LRStream *s = openMemoryStream(data, 6);
    // The cases run in order on one stream, so a relative seek starts where the case before it
    // ended: 4, then 4 + 1 = 5, then 5 + 10 held at 6. The offset 1LL << 40 would become 0 if it
    // were narrowed to 32 bits, and the position would then be 0 instead of 6.
    struct Case {
        int (*seek)(LRStream *, int64_t);
        int64_t offset;
        uint64_t at;
    } cases[] = {
        {seekStreamTo, 4, 4},          {seekStreamRelative, 1, 5},   {seekStreamRelative, 10, 6},
        {seekStreamTo, -3, 0},         {seekStreamFromEnd, -2, 4},   {seekStreamFromEnd, 5, 6},
        {seekStreamTo, 1LL << 40, 6},  {seekStreamRelative, -100, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.seek(s, c.offset), 0);
        EXPECT_EQ(streamPosition(s), c.at) << c.offset;
    }
    EXPECT_EQ(writeStream("x", 1, 1, s), 2); // memory streams are read only
    closeStream(s);
}

TEST(LRStream, FileShortReadSetsEndFlag)
{
    ScratchFolder scratch;
    writeFile("sixty", std::string(60, 'z'));
    LRStream *s = openFileStream("sixty", "rb");
    ASSERT_NE(s, nullptr);
    char buffer[100];
    uint32_t n = 100;
    EXPECT_EQ(readStream(buffer, 1, n, s), 3);
    EXPECT_EQ(n, 60u);
    EXPECT_TRUE(s->flags & LRStream::SF_AT_END);
    EXPECT_TRUE(streamAtEnd(s));
    // A read that starts at the end is reported as short too, with a count of zero.
    n = 100;
    EXPECT_EQ(readStream(buffer, 1, n, s), 3);
    EXPECT_EQ(n, 0u);
    // Items of 8 bytes: 60 bytes from the start are 7 whole items.
    EXPECT_EQ(seekStreamTo(s, 0), 0);
    n = 10;
    EXPECT_EQ(readStream(buffer, 8, n, s), 3);
    EXPECT_EQ(n, 7u);
    closeStream(s);
}

TEST(LRStream, InterruptStopsReading)
{
    const char data[] = "abc";
    LRStream *s = openMemoryStream(data, 3);
    char buffer[4];
    uint32_t n = 3;
    // The interrupt state is global, so it is reset below before other tests read. The interrupted
    // read must consume nothing: the position is still 0.
    LRinputstate.setInterrupt(1);
    EXPECT_EQ(readStream(buffer, 1, n, s), 2);
    EXPECT_EQ(n, 0u);
    LRinputstate.setInterrupt(0);
    EXPECT_EQ(streamPosition(s), 0u);
    closeStream(s);
}

// Which modes create a missing file, which empty an existing one, and
// which refuse a folder.
TEST(LRStream, OpenModes)
{
    ScratchFolder scratch;
    EXPECT_EQ(openFileStream("missing", "rb"), nullptr);
    struct stat st;
    EXPECT_NE(stat("missing", &st), 0);
    // Unlike fopen, openFileStream creates a missing file for "r+b" as well.
    for (const char *mode : {"r+b", "wb", "ab"}) {
        std::string name = std::string("new-") + mode;
        LRStream *s = openFileStream(name.c_str(), mode);
        ASSERT_NE(s, nullptr) << mode;
        EXPECT_EQ(writeStream("hi", 1, 2, s), 0);
        EXPECT_EQ(bool(s->flags & LRStream::SF_KEEP_LENGTH), std::string(mode) == "ab");
        closeStream(s);
        EXPECT_EQ(fileContents(name.c_str()), "hi") << mode;
    }
    writeFile("old", "contents");
    LRStream *s = openFileStream("old", "wb");
    ASSERT_NE(s, nullptr);
    closeStream(s);
    EXPECT_EQ(fileContents("old"), "");
    writeFile("old", "contents");
    s = openFileStream("old", "r+b");
    ASSERT_NE(s, nullptr);
    // Only the first byte is replaced; closing the stream by itself does not cut the rest of the
    // file.
    EXPECT_EQ(writeStream("C", 1, 1, s), 0);
    closeStream(s);
    EXPECT_EQ(fileContents("old"), "Contents");

    ASSERT_EQ(mkdir("folder", 0700), 0);
    // Reading is included because fopen on Linux can open a folder with "rb".
    for (const char *mode : {"rb", "wb", "ab", "r+b"})
        EXPECT_EQ(openFileStream("folder", mode), nullptr) << mode;
    EXPECT_EQ(openFileStream(nullptr, "rb"), nullptr);
}

TEST(LRStream, UnreadableFileDoesNotOpen)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    ScratchFolder scratch;
    writeFile("secret", "x");
    // Only write permission is left, so "r+b" fails for its reading half. That failure must not
    // lead to the file being created anew, which the contents check at the end confirms.
    ASSERT_EQ(chmod("secret", 0200), 0);
    EXPECT_EQ(openFileStream("secret", "rb"), nullptr);
    EXPECT_EQ(openFileStream("secret", "r+b"), nullptr);
    chmod("secret", 0600);
    EXPECT_EQ(fileContents("secret"), "x");
}

// Script paths are Mac Roman; the file on disk has the UTF-8 name.
TEST(LRStream, NamesAreConvertedToUtf8)
{
    ScratchFolder scratch;
    // The full stop ends the hexadecimal escape; a hexadecimal digit in its place would be taken
    // into it.
    LRStream *s = openFileStream("caf\x8E.txt", "wb"); // Mac Roman e acute
    ASSERT_NE(s, nullptr);
    closeStream(s);
    struct stat st;
    EXPECT_EQ(stat("caf\xC3\xA9.txt", &st), 0);
    s = openFileStream("caf\x8E.txt", "rb");
    EXPECT_NE(s, nullptr);
    closeStream(s);
}

TEST(LRStream, TruncateAndSize)
{
    ScratchFolder scratch;
    LRStream *s = openFileStream("t", "wb");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(writeStream("0123456789", 1, 10, s), 0);
    EXPECT_EQ(streamSize(s), 10u);
    // Truncation cuts at the current position, here 10 - 4 = 6, so the first six bytes remain.
    EXPECT_EQ(seekStreamFromEnd(s, -4), 0);
    EXPECT_EQ(truncateStream(s), 0);
    EXPECT_EQ(flushStream(s), 0);
    EXPECT_EQ(syncStream(s), 0);
    EXPECT_EQ(streamSize(s), 6u);
    closeStream(s);
    EXPECT_EQ(fileContents("t"), "012345");
}

TEST(LRStream, StandardStreams)
{
    openStandardStreams();
    ASSERT_NE(LRstdoutstream, nullptr);
    EXPECT_EQ(LRstdinstream->file, stdin);
    EXPECT_EQ(LRstderrstream->file, stderr);
}

} // namespace

namespace {

// Stack and script files are regular files: a folder, a device or a FIFO
// is refused at once rather than read for ever or waited on.
TEST(LRStream, StackFilesAreRegularFilesOnly)
{
    // A writable array, since mkdtemp replaces the X's in place.
    char folder[] = "/tmp/lrstreamXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::string fifo = std::string(folder) + "/fifo", plain = std::string(folder) + "/plain";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    writeFile(plain.c_str(), "text");

    LRStream *stream = openRegularFileStream(plain.c_str());
    EXPECT_NE(stream, nullptr);
    closeStream(stream);
    EXPECT_EQ(openRegularFileStream(folder), nullptr);
    EXPECT_EQ(openRegularFileStream("/dev/zero"), nullptr);
    // In a child, so that an open that waits ends with the alarm.
    pid_t pid = fork();
    if (pid == 0) {
        // Opening a FIFO for reading normally waits for a writer. If that happens, the alarm kills
        // the child after two seconds and WIFEXITED is false, so the test fails instead of
        // hanging. _exit ends the child without running the exit handlers or flushing the buffers
        // copied from the parent.
        alarm(2);
        _exit(openRegularFileStream(fifo.c_str()) == nullptr ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

    // rmdir removes only an empty folder, so both files go first.
    unlink(fifo.c_str());
    unlink(plain.c_str());
    rmdir(folder);
}

} // namespace

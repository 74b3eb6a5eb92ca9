#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "system/LRStream.h"

namespace {

// Stack and script files are regular files: a folder, a device or a FIFO
// is refused at once rather than read for ever or waited on.
TEST(LRStream, OnlyRegularFilesOpenForReading)
{
    char folder[] = "/tmp/lrstreamXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::string fifo = std::string(folder) + "/fifo", plain = std::string(folder) + "/plain";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    FILE *f = fopen(plain.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("text", f);
    fclose(f);

    LRStream *stream = openStream(plain.c_str(), "rb");
    EXPECT_NE(stream, nullptr);
    closeStream(stream);
    EXPECT_EQ(openStream(folder, "rb"), nullptr);
    EXPECT_EQ(openStream("/dev/zero", "rb"), nullptr);
    // In a child, so that an open that waits ends with the alarm.
    pid_t pid = fork();
    if (pid == 0) {
        alarm(2);
        _exit(openStream(fifo.c_str(), "rb") == nullptr ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

    unlink(fifo.c_str());
    unlink(plain.c_str());
    rmdir(folder);
}

} // namespace

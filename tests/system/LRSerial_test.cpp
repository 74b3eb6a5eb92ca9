#include "system/LRSerial.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "core/LRGlobals.h"
#include "system/LRStream.h"

namespace {

struct SerialCase {
    const char *controlString;
    uint32_t baud;
    char parity;
    int dataBits;
    int stopBits;
};

TEST(LRSerial, ControlStrings)
{
    const SerialCase cases[] = {
        {"baud=9600 parity=N data=8 stop=1", 9600, 'N', 8, 1},
        {"baud=19200 parity=e data=7 stop=2", 19200, 'E', 7, 2},
        {"BAUD=2400", 2400, 'N', 8, 1},
        {"b=2400", 2400, 'N', 8, 1},
        {"=1200", 1200, 'N', 8, 1},          // an empty name is baud
        {"speed=2400", 9600, 'N', 8, 1},     // unknown names change nothing
        {"baud=12345", 0, 'N', 8, 1},        // an unlisted speed hangs up
        {"baud=3600", 4800, 'N', 8, 1},
        {"baud=14400 p=o d=6 s=1.5", 14400, 'O', 6, 1},
        {"parity=x data=5 stop=3 baud", 9600, 'N', 8, 1},
        {"", 9600, 'N', 8, 1},
    };
    for (const SerialCase &c : cases) {
        SCOPED_TRACE(c.controlString);
        LRSerialSettings s = parseSerialControlString(c.controlString);
        EXPECT_EQ(s.baud, c.baud);
        EXPECT_EQ(s.parity, c.parity);
        EXPECT_EQ(s.dataBits, c.dataBits);
        EXPECT_EQ(s.stopBits, c.stopBits);
    }
}

// The other end of a pseudo-terminal pair, made by python3: it prints the
// port's name, waits for a line, then prints the settings it sees on the
// port and the bytes that arrived.
const char *const kOtherEnd = R"(
import os, sys, termios
m, s = os.openpty()
print(os.ttyname(s), flush=True)
sys.stdin.readline()
a = termios.tcgetattr(s)
c = a[2]
size = {termios.CS6: 6, termios.CS7: 7, termios.CS8: 8}[c & termios.CSIZE]
parity = 'N' if not c & termios.PARENB else ('O' if c & termios.PARODD else 'E')
print(a[4] == termios.B19200, a[5] == termios.B19200, size, parity,
      2 if c & termios.CSTOPB else 1, bool(a[3] & termios.ECHO), os.read(m, 100).decode(), flush=True)
)";

TEST(LRSerial, APortOpensWithTheControlString)
{
    int toChild[2], fromChild[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(fromChild), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(toChild[0], 0);
        dup2(fromChild[1], 1);
        close(toChild[1]);
        close(fromChild[0]);
        execlp("python3", "python3", "-c", kOtherEnd, static_cast<char *>(nullptr));
        _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    FILE *in = fdopen(fromChild[0], "r");
    char line[256] = {};
    ASSERT_NE(fgets(line, sizeof line, in), nullptr);
    std::string port(line);
    port.erase(port.find_last_not_of('\n') + 1);

    std::string saved = LRserialcontrolstring;
    LRserialcontrolstring = "baud=19200 parity=e data=7 stop=2";
    LRStream *stream = openFileStream(port.c_str(), "r+b", true);
    LRserialcontrolstring = saved;
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(writeStream("ping", 1, 4, stream), 0);
    EXPECT_EQ(flushStream(stream), 0);
    EXPECT_EQ(write(toChild[1], "\n", 1), 1);
    ASSERT_NE(fgets(line, sizeof line, in), nullptr);
    // The kernel's pseudo-terminals keep 8 data bits and no parity
    // whatever is asked; speed, stop bits and raw bytes come through.
    EXPECT_STREQ(line, "True True 8 N 2 False ping\n");
    closeStream(stream);
    close(toChild[1]);
    fclose(in);
    int status;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Each line names a device of the machine: name, dial-in and call-out path.
TEST(LRSerial, PortListLines)
{
    std::string list = listSerialPorts();
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find('\n', start);
        std::string line = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string name = line.substr(0, line.find(','));
        EXPECT_EQ(line, name + ",/dev/" + name + ",/dev/" + name);
        start = end == std::string::npos ? list.size() : end + 1;
    }
}

} // namespace

#include <gtest/gtest.h>

#include <cerrno>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include "system/LRSocket.h"
#include "system/LRSslLibrary.h"
#include "tests/support/ChildProcess.h"

namespace {

// A secure client socket over one end of a socket pair, its handshake
// pending as open leaves it; the other end is the peer's.
struct SecurePair {
    int ends[2] = {-1, -1};
    LRSocket *socket = nullptr;
    SecurePair()
    {
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, ends) != 0)
            return;
        socket = new LRSocket("localhost:443", nullptr, false, ends[0]);
        socket->secure = true;
        socket->verify = true;
        socket->connected = true;
        socket->sslFlags = SSLF_CONNECT_PENDING;
    }
    ~SecurePair()
    {
        delete socket;
        if (ends[1] >= 0)
            close(ends[1]);
    }
};

// Without the library the handshake fails with "cannot load SSL library"
// (in a child, since a loaded library stays loaded).
TEST(LRSslSocket, MissingLibraryFailsTheHandshake)
{
    EXPECT_TRUE(passesInChild([] {
        setSslLibraryNames("libcrypto-missing.so.3", "libssl-missing.so.3");
        SecurePair pair;
        return pair.socket != nullptr && !pair.socket->continueHandshake() &&
               pair.socket->hasError && pair.socket->errorText == "cannot load SSL library" &&
               pair.socket->descriptor < 0;
    }));
}

// The first step sends the client's greeting with the host's name and then
// waits for the peer; data written meanwhile waits, and closing during the
// handshake closes at once without it.
TEST(LRSslSocket, CloseDuringHandshakeIsImmediate)
{
    SecurePair pair;
    ASSERT_NE(pair.socket, nullptr);
    ASSERT_TRUE(pair.socket->continueHandshake());
    EXPECT_TRUE(pair.socket->sslFlags & SSLF_CONNECT_PENDING);
    EXPECT_EQ(pair.socket->wantedEvents(), POLLIN);
    char hello[4096];
    ssize_t n = read(pair.ends[1], hello, sizeof hello);
    ASSERT_GT(n, 5);
    EXPECT_EQ(hello[0], 0x16); // a handshake record
    EXPECT_NE(std::string(hello, size_t(n)).find("localhost"), std::string::npos);
    EXPECT_EQ(pair.socket->sendBytes("abc", 3), -1);
    EXPECT_EQ(errno, EWOULDBLOCK);
    std::string message = "sent";
    pair.socket->write("queued", nullptr, &message);
    EXPECT_EQ(pair.socket->writeRequests.size(), 1u);
    pair.socket->close();
    EXPECT_LT(pair.socket->descriptor, 0);
    EXPECT_TRUE(pair.socket->writeRequests.empty());
    EXPECT_EQ(read(pair.ends[1], hello, sizeof hello), 0); // closed, nothing more sent
}

} // namespace

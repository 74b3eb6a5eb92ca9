#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include "core/LRGlobals.h"
#include "script/LRExecContext.h"
#include "script/LRVariable.h"
#include "system/LRSocket.h"
#include "tests/support/FailingAllocations.h"

namespace {

// The first entry of a name wins ("echo" is 7, not 4); names are
// case-sensitive.
TEST(LRSocket, ServiceNames)
{
    const struct {
        const char *name;
        uint16_t port;
    } cases[] = {{"echo", 7}, {"ssh", 22}, {"http", 80}, {"swat", 901}, {"fido", 60179},
                 {"Echo", 0}, {"nosuch", 0}, {"", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(lookupServiceName(c.name), c.port) << c.name;
}

// Bytes taken from the front and appended behind, across compactions,
// come out in order.
TEST(LRSocket, BufferKeepsOrder)
{
    LRSocketBuffer buffer;
    std::string sent, taken;
    for (int round = 0; round < 200; round++) {
        std::string piece(size_t(1000 + round * 37), char('a' + round % 26));
        ASSERT_TRUE(buffer.reserve(uint32_t(piece.size())));
        memcpy(buffer.tail(), piece.data(), piece.size());
        buffer.commit(uint32_t(piece.size()));
        sent += piece;
        uint32_t n = buffer.size() / 2 + 1;
        taken.append(buffer.data(), n);
        buffer.take(n);
    }
    taken.append(buffer.data(), buffer.size());
    EXPECT_EQ(taken, sent);
}

class LRSocketOpen : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (LRresult == nullptr) {
            LRscriptstate.setResult(new LRVariable);
            ownResult = true;
        }
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        ASSERT_EQ(listen(listener, 4), 0);
        socklen_t length = sizeof address;
        getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length);
        port = ntohs(address.sin_port);
    }
    void TearDown() override
    {
        close(listener);
        if (ownResult) {
            delete LRresult;
            LRscriptstate.setResult(nullptr);
        }
    }
    // Whether a connection reaches the listener within two seconds.
    bool connectionArrives()
    {
        pollfd p = {listener, POLLIN, 0};
        if (poll(&p, 1, 2000) != 1)
            return false;
        int fd = accept(listener, nullptr, nullptr);
        close(fd);
        return fd >= 0;
    }
    int listener = -1;
    uint16_t port = 0;
    bool ownResult = false;
};

// The port after the colon in decimal or hexadecimal, blanks around it
// allowed; an identifier after "|" is no part of the address.
TEST_F(LRSocketOpen, PortForms)
{
    char hex[16];
    snprintf(hex, sizeof hex, "0x%x", port);
    const std::string names[] = {"127.0.0.1:" + std::to_string(port), std::string("127.0.0.1:") + hex,
                                 "127.0.0.1: " + std::to_string(port) + " ",
                                 "127.0.0.1:" + std::to_string(port) + "|second"};
    for (const std::string &name : names) {
        LRSocket *s = openSocket(name, false, nullptr, nullptr, false, false);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->name, name);
        EXPECT_TRUE(connectionArrives()) << name;
        delete s;
    }
}

// A port past 65535 is refused, not wrapped; so is a text that is neither
// a number nor a service name.
TEST_F(LRSocketOpen, BadPortsAreRefused)
{
    for (const char *name : {"127.0.0.1:70000", "127.0.0.1:65536", "127.0.0.1:-1", "127.0.0.1:0x",
                             "127.0.0.1:12ab", "127.0.0.1:"}) {
        LRresult->clear(false);
        EXPECT_EQ(openSocket(name, false, nullptr, nullptr, false, false), nullptr) << name;
        EXPECT_EQ(LRresult->getText().view(), "not a valid port") << name;
    }
}

// A read or write request that cannot be queued for want of memory, at
// each allocation of its queuing in turn, is freed, and the socket's
// queues stay as they were.
TEST_F(LRSocketOpen, RequestsThatCannotBeQueuedAreFreed)
{
    if (!failing_allocations::available())
        GTEST_SKIP() << "the sanitizer's allocator cannot be made to fail";
    LRSocket *s = openSocket("127.0.0.1:" + std::to_string(port), false, nullptr, nullptr, false, false);
    ASSERT_NE(s, nullptr);
    const std::string message = "done", until = "\n", data(1000, 'x');
    for (bool writes : {true, false}) {
        failing_allocations::countSize(writes ? sizeof(LRSocketWrite) : sizeof(LRSocketRead));
        for (uint64_t n = 0;; n++) {
            size_t queued = writes ? s->writeRequests.size() : s->readRequests.size();
            int64_t live = failing_allocations::liveOfCountedSize();
            bool threw = false;
            LRExecContext value;
            failing_allocations::failAfter(n);
            try {
                if (writes)
                    s->write(data, nullptr, &message);
                else
                    s->read(value, 0, &until, &message);
            } catch (const std::bad_alloc &) {
                threw = true;
            }
            failing_allocations::disarm();
            if (!failing_allocations::fired()) {
                EXPECT_EQ(writes ? s->writeRequests.size() : s->readRequests.size(), queued + 1);
                break;
            }
            EXPECT_TRUE(threw) << n;
            EXPECT_EQ(failing_allocations::liveOfCountedSize(), live) << (writes ? "write " : "read ") << n;
            EXPECT_EQ(writes ? s->writeRequests.size() : s->readRequests.size(), queued) << n;
        }
    }
    failing_allocations::countSize(0);
    delete s;
}

} // namespace

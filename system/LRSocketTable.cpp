// The engine's table of sockets: opening and accepting, lookup by name,
// time-outs, and the readiness wait that serves every socket from the
// display's event wait.

#include <arpa/inet.h>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "core/LRGlobals.h"
#include "script/LRParameter.h"
#include "script/LRVariable.h"
#include "system/LRMessageQueue.h"
#include "system/LRProcess.h"
#include "system/LRSocket.h"
#include "system/LRStreamTables.h"
#include "system/LRSystem.h"

namespace {

// How far past now checkSocketTimeouts places its answer when no socket has a nearer deadline.
constexpr double kMaxWait = 60.0;

void setResult(const char *text)
{
    LRresult->setText(LRStringRef(text));
}

// A port as decimal, or hexadecimal after "0x", blanks around it allowed;
// false for anything else or a number past 65535.
bool parsePortNumber(const std::string &text, uint16_t &port)
{
    size_t i = 0, n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t'))
        i++;
    while (n > i && (text[n - 1] == ' ' || text[n - 1] == '\t'))
        n--;
    int base = 10;
    // At least one character must follow the prefix, so a bare "0x" stays decimal and is then
    // refused at the "x".
    if (n - i > 2 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= n)
        return false;
    uint32_t value = 0;
    for (; i < n; i++) {
        char c = text[i];
        int digit = c >= '0' && c <= '9' ? c - '0'
                    : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : base == 16 && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                         : -1;
        if (digit < 0)
            return false;
        // The range check after every digit keeps value at 65535 or less before the next step, so
        // the largest product, 65535 * 16 + 15, is far from overflowing 32 bits.
        value = value * uint32_t(base) + uint32_t(digit);
        if (value > 65535)
            return false;
    }
    port = uint16_t(value);
    return true;
}

// Reads "host:port|id" into an address; false with the result set.
bool resolveSocketName(const std::string &name, sockaddr_in &address)
{
    // Whatever follows the first "|" only tells sockets apart: "host:80|a" and "host:80|b" resolve
    // to the same address and port.
    std::string host = name.substr(0, name.find('|'));
    uint16_t port = 80;
    size_t colon = host.find(':');
    if (colon != std::string::npos) {
        std::string portText = host.substr(colon + 1);
        host.resize(colon);
        // A number wins over a service name; only text that does not parse as a port is looked up
        // in the table, where 0 means no entry.
        if (!parsePortNumber(portText, port)) {
            port = lookupServiceName(portText);
            if (port == 0) {
                setResult("not a valid port");
                return false;
            }
        }
    }
    address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) == 1)
        return true;
    addrinfo hints = {};
    // Restricting the lookup to IPv4 is what makes the cast of ai_addr to sockaddr_in valid below.
    // Only the first address found is used.
    hints.ai_family = AF_INET;
    addrinfo *found = nullptr;
    if (host.empty() || getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
        setResult("can't find host");
        return false;
    }
    address.sin_addr = reinterpret_cast<sockaddr_in *>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return true;
}

// Frees the socket and closes the gap, keeping the order. The next socket then sits at the same
// index, so a loop that removes must not advance. The shift runs on the old count, hence before
// socketClosed; an emptied table is freed so that appendSocket starts again from nothing.
void removeSocketAt(uint32_t index)
{
    delete LRsockets[index];
    for (uint32_t i = index + 1; i < LRnsockets; i++)
        LRsockets[i - 1] = LRsockets[i];
    LRmainloop.socketClosed();
    if (LRnsockets == 0) {
        delete[] LRsockets;
        LRsockets = nullptr;
    }
}

} // namespace

void appendSocket(LRSocket *socket)
{
    // Grown in doubling steps: the capacity is the count's next power of two.
    uint32_t n = LRnsockets;
    // True for a count of 0, 1, 2, 4, 8 and so on, when the array may be full. At 4 a block of 8
    // is made, which takes the fifth to the eighth socket without another copy.
    if ((n & (n - 1)) == 0) {
        LRSocket **grown = new LRSocket *[n == 0 ? 1 : n * 2];
        for (uint32_t i = 0; i < n; i++)
            grown[i] = LRsockets[i];
        delete[] LRsockets;
        LRsockets = grown;
    }
    LRsockets[LRmainloop.socketOpened()] = socket;
}

namespace {

bool socketNameInUse(const std::string &name)
{
    for (uint32_t i = 0; i < LRnsockets; i++)
        if (LRsockets[i]->name == name)
            return true;
    // A socket may have left the table while messages carrying its name, such as "socketTimeout",
    // still wait in the queue.
    return queueHoldsText(LRStringRef(name.data(), uint32_t(name.size())));
}

} // namespace

std::string acceptedSocketName(const std::string &peer)
{
    if (!socketNameInUse(peer))
        return peer;
    for (uint32_t n = 2;; n++) {
        // resolveSocketName cuts the name at "|", so the suffixed name still stands for the same
        // host and port.
        std::string name = peer + "|" + std::to_string(n);
        if (!socketNameInUse(name))
            return name;
    }
}

// The new socket is not in the table yet: the caller must hand it to appendSocket before the
// time-out check and the poll can see it.
LRSocket *openSocket(const std::string &name, bool datagram, LRObject *target,
                     const std::string *message, bool secure, bool verify)
{
    sockaddr_in address;
    if (!resolveSocketName(name, address))
        return nullptr;
    int fd = socket(AF_INET, (datagram ? SOCK_DGRAM : SOCK_STREAM) | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        setResult("can't create socket");
        return nullptr;
    }
    LRSocket *s = new LRSocket(name, target, datagram, fd);
    s->hasMessage = message != nullptr;
    if (message != nullptr)
        s->message = *message;
    s->secure = secure;
    s->verify = verify;
    // Only marked here, because the handshake cannot begin before the connection itself is up.
    if (secure)
        s->sslFlags = SSLF_CONNECT_PENDING;
    // On a non-blocking descriptor EINPROGRESS is the normal answer, and after EINTR the
    // connection attempt also goes on in the background. Neither is a failure; the outcome shows
    // later through poll.
    if (connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 &&
        errno != EINPROGRESS && errno != EINTR) {
        delete s;
        setResult("can't connect to host");
        return nullptr;
    }
    return s;
}

LRSocket *acceptConnections(uint16_t port, LRObject *target, const std::string *message,
                            bool datagram, bool secure)
{
    int fd = socket(AF_INET, (datagram ? SOCK_DGRAM : SOCK_STREAM) | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        setResult("can't create socket");
        return nullptr;
    }
    int on = 1;
    // Lets the port be bound again while earlier connections on it still linger in TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(port);
    // A datagram socket receives directly once bound, so only a stream listens. On failure the
    // descriptor is closed by hand, as no LRSocket holds it yet.
    if (bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        (!datagram && listen(fd, 128) != 0)) {
        ::close(fd);
        setResult("Error binding socket");
        return nullptr;
    }
    LRSocket *s = new LRSocket(std::to_string(port), target, datagram, fd);
    s->listening = true;
    s->connected = true;
    s->hasMessage = message != nullptr;
    if (message != nullptr)
        s->message = *message;
    s->secure = secure;
    return s;
}

bool findSocket(const std::string &name, uint32_t &index)
{
    // This pass can remove sockets and shift the table, so it must come before the search. The
    // index found holds only until the next removal.
    checkSocketTimeouts(updateCurrentTime());
    for (uint32_t i = 0; i < LRnsockets; i++)
        if (LRsockets[i]->name == name) {
            index = i;
            return true;
        }
    return false;
}

void closeSocketsOfObject(LRObject *object)
{
    if (LRnsockets == 0)
        return;
    checkSocketTimeouts(updateCurrentTime());
    for (uint32_t i = 0; i < LRnsockets;) {
        LRSocket *s = LRsockets[i];
        if (s->target != object) {
            i++;
            continue;
        }
        if (s->waiting) {
            // A blocking call still uses it: closed now, freed later.
            s->closeNow();
            // Without a target no time-out message is posted for it. Once waiting is cleared, with
            // the descriptor closed and the buffer empty, checkSocketTimeouts frees it.
            s->target = nullptr;
            i++;
            continue;
        }
        removeSocketAt(i);
    }
    // Requests of other sockets lose their target too.
    for (uint32_t i = 0; i < LRnsockets; i++) {
        for (LRSocketRead *r : LRsockets[i]->readRequests)
            if (r->target == object)
                r->target = nullptr;
        for (LRSocketWrite *w : LRsockets[i]->writeRequests)
            if (w->target == object)
                w->target = nullptr;
    }
}

double checkSocketTimeouts(double now)
{
    double next = now + kMaxWait;
    for (uint32_t i = 0; i < LRnsockets;) {
        LRSocket *s = LRsockets[i];
        // A closed socket stays while its buffer holds bytes, so that data received before the
        // close can still be read.
        if (!s->waiting && s->descriptor < 0 && s->buffer.size() == 0) {
            removeSocketAt(i);
            continue;
        }
        i++;
        if (s->waiting || s->listening)
            continue;
        // Only the front request of each queue is timed; those behind it are looked at once they
        // reach the front.
        LRSocketRead *r = s->readRequests.empty() ? nullptr : s->readRequests.front();
        LRSocketWrite *w = s->writeRequests.empty() ? nullptr : s->writeRequests.front();
        bool connecting = !s->connected && s->descriptor >= 0;
        if ((connecting && now > s->deadline) || (w != nullptr && now > w->deadline) ||
            (r != nullptr && now > r->deadline)) {
            // A time-out reports but cancels nothing. Moving the deadline on keeps the message
            // from repeating at every pass: with a time-out of 10, a deadline of 100 seen at 101
            // becomes 111. Several deadlines passed at once still give one message.
            double pushed = now + LRsockettimeout;
            if (connecting && now > s->deadline)
                s->deadline = pushed;
            if (r != nullptr && now > r->deadline)
                r->deadline = pushed;
            if (w != nullptr && now > w->deadline)
                w->deadline = pushed;
            if (s->target != nullptr)
                queueMessage(s->target, "socketTimeout",
                             queuedTextParameter(s->name.data(), uint32_t(s->name.size())));
        }
        if (connecting && s->deadline < next)
            next = s->deadline;
        if (r != nullptr && r->deadline < next)
            next = r->deadline;
        if (w != nullptr && w->deadline < next)
            next = w->deadline;
    }
    return next;
}

bool selectSockets(double timeout)
{
    bool found = false;
    // Snapshots: a pump may add sockets to the table.
    std::vector<LRSocket *> sockets(LRsockets, LRsockets + LRnsockets);
    // Poll sees only descriptors, so sockets marked this way are pumped without waiting for
    // readiness. The snapshot holds bare pointers: nothing run from here to the end may delete a
    // socket in it.
    for (LRSocket *s : sockets)
        if (s->serveBuffered)
            s->readPump();
    std::vector<pollfd> fds;
    std::vector<LRSocket *> polled;
    fds.reserve(sockets.size() + 1);
    for (LRSocket *s : sockets) {
        // Cleared as it is read, so each activity is reported once. It also turns the poll below
        // into a mere look, without waiting.
        if (s->activity) {
            s->activity = false;
            found = true;
        }
        // Asked after the buffered pumps, which can change what a socket waits for. Entries of fds
        // and polled match index for index.
        short events = s->wantedEvents();
        if (events == 0)
            continue;
        fds.push_back({s->descriptor, events, 0});
        polled.push_back(s);
    }
    if (found)
        timeout = 0;
    // The pipe goes last and has no partner in polled. Without a pipe this index equals the size,
    // and the test after the poll fails.
    size_t pipeIndex = fds.size();
    if (LRpipefd >= 0)
        fds.push_back({LRpipefd, POLLIN, 0});
    // Rounded up, so that a wait of 0.0004 becomes 1 ms instead of 0, which would make the caller
    // spin until the time is reached.
    int ms = timeout <= 0 ? 0 : int(std::ceil(timeout * 1000.0));
    int n = poll(fds.data(), nfds_t(fds.size()), ms);
    if (n <= 0)
        return found || (n < 0 && errno == EINTR);
    // The pipe goes first: ready sockets are left unserved, and the next poll reports them again
    // because readiness persists.
    if (pipeIndex < fds.size() && fds[pipeIndex].revents != 0)
        return true;
    for (size_t i = 0; i < polled.size(); i++) {
        LRSocket *s = polled[i];
        short got = fds[i].revents;
        // Serving an earlier socket may have closed this one; its descriptor then no longer
        // matches the one polled, and the result is void.
        if (got == 0 || s->descriptor != fds[i].fd)
            continue;
        s->serve(fds[i].events, got);
    }
    return true;
}

void closeAllSockets()
{
    // Taken from the end, so that no removal has to shift the others.
    while (LRnsockets > 0) {
        LRsockets[LRnsockets - 1]->waiting = false;
        removeSocketAt(LRnsockets - 1);
    }
}

// One socket: its read and write pumps, closure, and the blocking and
// message forms of read and write.

#include "system/LRSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/LRGlobals.h"
#include "script/LRExecContext.h"
#include "script/LRParameter.h"
#include "script/LRVariable.h"
#include "system/LRDisplayWait.h"
#include "system/LRMessageQueue.h"
#include "system/LRStreamTables.h"
#include "system/LRSystem.h"

namespace {

// An until text that starts with this character, or with a null character, is not searched for:
// the read runs until the socket closes.
constexpr char kEndOfText = 4;
// How much one receive asks for at least.
constexpr uint32_t kReceiveBlock = 65536;

void setResult(const char *text)
{
    LRresult->setText(LRStringRef(text));
}

void setResult(const std::string &text)
{
    LRresult->setText(LRStringRef(text));
}

// Queues a message due now to the object with the texts as parameters.
void post(LRObject *object, const std::string &message, std::initializer_list<const std::string *> texts)
{
    // Without an object the message is dropped before any parameter is made.
    if (object == nullptr)
        return;
    LRParameter *first = nullptr;
    // Points at the link to fill next, so the parameters keep the order of the texts.
    LRParameter **next = &first;
    for (const std::string *t : texts) {
        *next = queuedTextParameter(t->data(), uint32_t(t->size()));
        next = &(*next)->next;
    }
    queueMessage(object, message.c_str(), first);
}

std::string errorText(const char *format, int error)
{
    char text[64];
    snprintf(text, sizeof text, format, error);
    return text;
}

std::string addressText(const sockaddr_in &address)
{
    char host[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &address.sin_addr, host, sizeof host);
    return std::string(host) + ":" + std::to_string(ntohs(address.sin_port));
}

// An interrupted call counts too: in each of these cases the socket is intact and the transfer can
// be tried again later.
bool wouldBlock(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

} // namespace

// Makes room for n bytes after the data, first by moving it and then by growing. The unread bytes
// lie from start up to used. Either way the bytes may move, so pointers into the buffer must be
// fetched again afterwards.
bool LRSocketBuffer::reserve(uint32_t n)
{
    if (bytes.size() - used >= n)
        return true;
    // Move the data to the front once the taken part is the larger.
    if (start > 0 && start >= used - start) {
        // With start 60 and used 100, the 40 unread bytes move to the front and used becomes 40.
        // Waiting until the taken part is at least as large as the rest keeps the copying small
        // against the bytes already consumed.
        memmove(bytes.data(), bytes.data() + start, used - start);
        used -= start;
        start = 0;
        if (bytes.size() - used >= n)
            return true;
    }
    size_t wanted = used + n + 4096;
    if (wanted > 0xFFFFFFF0u)
        return false;
    try {
        // Growing at least twofold spares a copy for each receive. If the allocation throws, the
        // old contents stay as they were and the caller gets false.
        bytes.resize(wanted < bytes.size() * 2 ? bytes.size() * 2 : wanted);
    } catch (...) {
        return false;
    }
    return true;
}

void LRSocketBuffer::take(uint32_t n)
{
    // n must not exceed the unread bytes. Once everything is taken both positions return to 0,
    // which frees the whole room without a move.
    start += n;
    if (start >= used)
        start = used = 0;
}

void LRSocketBuffer::clear()
{
    // The swap gives the memory back, which take does not do.
    std::string().swap(bytes);
    start = used = 0;
}

// A datagram socket counts as connected from the start, so writePump does not look for the end of
// a connection attempt on it. The socket closes the descriptor it is given unless shared is set
// afterwards.
LRSocket::LRSocket(const std::string &socketName, LRObject *owner, bool isDatagram, int fd)
    : name(socketName), datagram(isDatagram), connected(isDatagram), target(owner), descriptor(fd)
{
    deadline = updateCurrentTime() + LRsockettimeout;
}

LRSocket::~LRSocket()
{
    closeNow();
    sslShutdown();
    // closeNow frees the writes but leaves the reads, since buffered bytes may still satisfy them
    // after closure, so they are freed here.
    for (LRSocketRead *r : readRequests)
        delete r;
}

void LRSocket::closeDescriptor()
{
    // The secure layer ends first, while its descriptor is still open.
    sslShutdown();
    if (descriptor >= 0)
        ::close(descriptor);
}

void LRSocket::closeNow()
{
    // Whoever holds a pointer to a queued write must check with queued() after any call that can
    // end up here.
    for (LRSocketWrite *w : writeRequests)
        delete w;
    writeRequests.clear();
    if (descriptor >= 0 && listening && datagram) {
        // The per-sender sockets use this descriptor: they end with it, so
        // that none writes to a descriptor number used again later.
        for (uint32_t i = 0; i < LRnsockets; i++)
            if (LRsockets[i]->shared && LRsockets[i]->descriptor == descriptor)
                LRsockets[i]->descriptor = -1;
    }
    // A shared descriptor belongs to the listening datagram socket, so this one only forgets it.
    if (!shared)
        closeDescriptor();
    descriptor = -1;
}

short LRSocket::wantedEvents() const
{
    // A per-sender socket is not polled itself: its datagrams arrive on the listening socket whose
    // descriptor it shares.
    if (descriptor < 0 || shared)
        return 0;
    if (secure && connected && !listening)
        return secureEvents();
    short events = 0;
    if ((connected && !closing) || listening)
        events |= POLLIN;
    // While a connection is being made, writability is what tells that the attempt has ended, so
    // it is asked for even with nothing to write.
    if (!connected || !writeRequests.empty())
        events |= POLLOUT;
    return events;
}

// Runs the pumps for one poll result: asked holds the events requested, got those that came.
// Writing goes first and may close the socket, so the descriptor is tested again before reading.
void LRSocket::serve(short asked, short got)
{
    if (got & POLLNVAL) {
        if (!waiting) {
            hasError = true;
            errorText = "select error";
            reportClosed();
        }
        return;
    }
    // Errors and hangups count as both kinds of readiness, so that a pump runs and fetches the
    // actual reason from its system call.
    bool readable = got & (POLLIN | POLLERR | POLLHUP);
    bool writable = got & (POLLOUT | POLLERR | POLLHUP);
    if (secure && connected && !listening) {
        // The secure layer may want either readiness for either pump.
        if (sslFlags & SSLF_PENDING) {
            if (got != 0)
                continueHandshake();
            return;
        }
        // A send to retry waits for readability, a receive for writability.
        bool sendReady = (sslFlags & SSLF_SEND_RETRY) ? readable : writable && (asked & POLLOUT);
        bool receiveReady = (sslFlags & SSLF_RECEIVE_RETRY) ? writable : readable && (asked & POLLIN);
        if (sendReady)
            writePump();
        if (receiveReady && descriptor >= 0)
            readPump();
        return;
    }
    if (writable && ((asked & POLLOUT) || (got & POLLERR)))
        writePump();
    if (readable && descriptor >= 0 && (asked & POLLIN))
        readPump();
}

ssize_t LRSocket::sendBytes(const char *bytes, size_t length)
{
    if (secure)
        return sslSend(bytes, length);
    // Without this flag, writing to a closed peer would raise SIGPIPE, which by default ends the
    // process. With it, send fails with EPIPE, which writePump handles.
    return send(descriptor, bytes, length, MSG_NOSIGNAL);
}

ssize_t LRSocket::receiveBytes(char *bytes, size_t size)
{
    if (secure)
        return sslReceive(bytes, size);
    return recv(descriptor, bytes, size, 0);
}

// Closes the socket and tells the target, unless a blocking call is waiting, which reports through
// the result instead. After a plain closure with bytes still unread nothing is posted yet:
// deliverReads posts "socketClosed" once they are used up.
void LRSocket::reportClosed()
{
    closeNow();
    if (waiting)
        return;
    if (hasError)
        post(target, "socketError", {&name, &errorText});
    else if (buffer.size() == 0)
        post(target, "socketClosed", {&name});
    activity = true;
}

void LRSocket::setEofResult()
{
    setResult("eof");
}

// Tells whether the front request can be completed now, and if so sets its count to the number of
// bytes to take. The queue must not be empty. When closure cuts a request short, the remaining
// bytes are granted and the result becomes "eof".
bool LRSocket::readRequestSatisfied()
{
    LRSocketRead *r = readRequests.front();
    uint32_t have = buffer.size();
    // A failed socket is treated as open here, so its leftover bytes are not passed off as a
    // normal end of data; blockingRead then reports the error.
    bool open = descriptor >= 0 || hasError;
    if (r->hasUntil && !r->until.empty()) {
        if (r->until[0] != '\0' && r->until[0] != kEndOfText && have >= r->until.size()) {
            const void *found = memmem(buffer.data(), have, r->until.data(), r->until.size());
            if (found != nullptr) {
                // The delimiter is included: with "ab\ncd" buffered and "\n" as the until text,
                // count becomes 3.
                r->count = uint32_t(static_cast<const char *>(found) - buffer.data() + r->until.size());
                return true;
            }
        }
        if (open)
            return false;
        r->count = have;
        setEofResult();
        return true;
    }
    // An empty until text takes whatever is buffered without waiting, even if that is nothing.
    if (r->hasUntil) {
        r->count = have;
        if (!open)
            setEofResult();
        return true;
    }
    if (r->count != 0 && have >= r->count)
        return true;
    // A count of 0 asks for whatever comes next, so at least one byte is needed. With none the
    // request stays unsatisfied, even on a closed socket.
    if (r->count == 0) {
        if (have == 0)
            return false;
        r->count = have;
        if (!open)
            setEofResult();
        return true;
    }
    if (open)
        return false;
    r->count = have;
    setEofResult();
    return true;
}

// Call this only right after readRequestSatisfied has returned true, as it relies on the count set
// there. The request stays queued, and the caller removes it.
std::string LRSocket::takeRequestBytes()
{
    LRSocketRead *r = readRequests.front();
    uint32_t n = r->count;
    std::string data;
    // A line read up to "\n" loses its carriage return: for "ab\r\n" the count is 4, the result is
    // "ab\n", and all 4 bytes leave the buffer.
    if (r->hasUntil && r->until == "\n" && n >= 2 && buffer.data()[n - 2] == '\r' &&
        buffer.data()[n - 1] == '\n') {
        data.assign(buffer.data(), n - 2);
        data += '\n';
    } else {
        data.assign(buffer.data(), n);
    }
    buffer.take(n);
    return data;
}

void LRSocket::deliverReads()
{
    // One receive may complete several requests, which are served strictly in order: an
    // unsatisfied one at the front holds back those behind it.
    while (!readRequests.empty() && readRequestSatisfied()) {
        LRSocketRead *r = readRequests.front();
        std::string data = takeRequestBytes();
        readRequests.pop_front();
        if (r->hasMessage)
            post(r->target, r->message, {&name, &data});
        delete r;
        // The last bytes of a closed socket have now been handed over, so the closure that
        // reportClosed held back is announced, after the read's own message.
        if (buffer.size() == 0 && descriptor < 0 && !hasError)
            post(target, "socketClosed", {&name});
        activity = true;
    }
}

void LRSocket::readDatagram()
{
    int waitingBytes = 0;
    if (ioctl(descriptor, FIONREAD, &waitingBytes) != 0 || waitingBytes < 0)
        waitingBytes = 0;
    // The room must hold the whole datagram, because recvfrom discards what doesn't fit.
    std::string data(size_t(waitingBytes) + 1 > kReceiveBlock ? size_t(waitingBytes) + 1 : kReceiveBlock, '\0');
    sockaddr_in from = {};
    socklen_t fromLength = sizeof from;
    ssize_t n = recvfrom(descriptor, data.data(), data.size(), 0, reinterpret_cast<sockaddr *>(&from),
                         &fromLength);
    // This flag marks a pass asked for by read() rather than by readiness. An error on such a pass
    // is not reported.
    bool buffered = serveBuffered;
    serveBuffered = false;
    activity = true;
    if (n < 0) {
        if (!wouldBlock(errno) && !buffered) {
            hasError = true;
            errorText = ::errorText("Error %d reading socket", errno);
            reportClosed();
        }
        return;
    }
    data.resize(size_t(n));
    // With no message set the datagram has still been received, and is dropped.
    if (!hasMessage)
        return;
    std::string sender = addressText(from);
    if (listening) {
        bool known = false;
        for (uint32_t i = 0; i < LRnsockets && !known; i++)
            known = LRsockets[i]->name == sender;
        if (!known) {
            // The first datagram from a sender creates a socket named after it, through which
            // replies can be written on the same descriptor. It must be marked shared, or closing
            // it would close the listener's descriptor too.
            LRSocket *peer = new LRSocket(sender, target, true, descriptor);
            peer->shared = true;
            appendSocket(peer);
        }
    }
    post(target, message, {&sender, &data, &name});
}

void LRSocket::acceptConnection()
{
    // Takes what the backlog holds, a bounded number per turn.
    for (int i = 0; i < 64; i++) {
        sockaddr_in from = {};
        socklen_t fromLength = sizeof from;
        // An accepted socket does not inherit the listener's non-blocking mode on Linux, so both
        // flags are given here.
        int fd = accept4(descriptor, reinterpret_cast<sockaddr *>(&from), &fromLength,
                         SOCK_NONBLOCK | SOCK_CLOEXEC);
        // This is also the normal way out, when the backlog is empty.
        if (fd < 0)
            return;
        std::string peerName = acceptedSocketName(addressText(from));
        LRSocket *peer = new LRSocket(peerName, target, false, fd);
        peer->connected = true;
        peer->secure = secure;
        appendSocket(peer);
        if (secure) {
            peer->sslFlags = SSLF_ACCEPT_PENDING;
            peer->continueHandshake();
        }
        if (hasMessage)
            post(target, message, {&peerName, &name});
        activity = true;
    }
}

// Moves waiting bytes into the buffer. False means the socket was closed without new data. True
// may mean that nothing came, or that data came together with the peer's closure.
bool LRSocket::receiveStream()
{
    int waitingBytes = 0;
    if (ioctl(descriptor, FIONREAD, &waitingBytes) != 0 || waitingBytes < 0)
        waitingBytes = 0;
    // With 100000 bytes waiting the room is 100001; with 10 it is the full block of 65536.
    uint32_t room = uint32_t(waitingBytes) + 1;
    if (room < kReceiveBlock)
        room = kReceiveBlock;
    if (!buffer.reserve(room)) {
        hasError = true;
        errorText = "Out of memory";
        reportClosed();
        return false;
    }
    // Cleared so that a receive failing without setting errno isn't judged by an older error.
    errno = 0;
    ssize_t n = receiveBytes(buffer.tail(), room);
    if (n > 0) {
        buffer.commit(uint32_t(n));
        // The timeout runs from the last bytes received, not from the start of the read, and only
        // the front request gains from it.
        if (!readRequests.empty())
            readRequests.front()->deadline = updateCurrentTime() + LRsockettimeout;
        if (sslFlags & SSLF_PEER_CLOSED)
            reportClosed();
        return true;
    }
    // Zero bytes normally mean that the peer closed. On a pass asked for by read() even that is
    // left alone, and the socket stays open.
    if (serveBuffered || (n < 0 && wouldBlock(errno)))
        return true;
    if (n < 0 && secure) {
        // Without a reason from the library this is a plain closure.
        hasError = sslErrorText(errorText);
    } else if (n < 0) {
        hasError = true;
        errorText = ::errorText("Error %d reading socket", errno);
    }
    reportClosed();
    return false;
}

void LRSocket::readPump()
{
    // A closed socket can still answer message reads from the bytes left in its buffer.
    if (descriptor < 0) {
        serveBuffered = false;
        if (!waiting && !readRequests.empty())
            deliverReads();
        return;
    }
    if (datagram) {
        readDatagram();
        return;
    }
    if (listening) {
        acceptConnection();
        return;
    }
    if (secure && (sslFlags & SSLF_PENDING)) {
        // The handshake starts once the connection is made (write pump).
        serveBuffered = false;
        if (connected)
            continueHandshake();
        return;
    }
    if (!receiveStream()) {
        serveBuffered = false;
        return;
    }
    serveBuffered = false;
    // A blocking read takes its own bytes in blockingRead, so nothing is delivered while one
    // waits.
    if (waiting || readRequests.empty())
        return;
    deliverReads();
}

// Finishes a connection attempt, then any secure handshake, then sends queued writes in order
// until the socket takes no more. A socket marked closing is closed at the end, once its queue is
// empty or the connection has broken.
void LRSocket::writePump()
{
    if (!listening && !connected) {
        // The first writability ends the connection attempt; a refused or
        // unreachable peer is reported as a failed read, not taken for a
        // connection.
        int error = 0;
        // SO_ERROR holds the outcome of the attempt. On Linux a refused connection usually gives
        // 111, reported as "Error 111 reading socket".
        socklen_t length = sizeof error;
        if (descriptor >= 0 && getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &length) == 0 &&
            error != 0) {
            hasError = true;
            errorText = "Error " + std::to_string(error) + " reading socket";
            reportClosed();
            return;
        }
        if (hasMessage) {
            post(target, message, {&name});
            // Cleared so that the connection is announced once.
            hasMessage = false;
            message.clear();
            activity = true;
        }
    }
    connected = true;
    // No queued data may go out before the handshake is complete; the writes wait for a later
    // pass.
    if (secure && (sslFlags & SSLF_PENDING) && (!continueHandshake() || (sslFlags & SSLF_PENDING)))
        return;
    bool broken = false;
    while (!writeRequests.empty() && descriptor >= 0) {
        LRSocketWrite *w = writeRequests.front();
        size_t left = w->data.size() - w->written;
        if (left > 0) {
            ssize_t n = sendBytes(w->data.data() + w->written, left);
            if (n < 0) {
                // Other failures, such as a full send buffer, leave the request queued at the same
                // offset for the next pass.
                if (errno == EPIPE || errno == ECONNRESET) {
                    if (secure) {
                        hasError = sslErrorText(errorText);
                    } else {
                        hasError = true;
                        errorText = ::errorText("Error %d on socket", errno);
                    }
                    broken = true;
                    // This deletes the queued writes, w among them, so the loop must be left
                    // without touching w again.
                    reportClosed();
                }
                break;
            }
            // A send may take only a part: if 4000 of 10000 bytes go out, the next one starts at
            // offset 4000. The deadline moves with each successful send.
            w->written += uint32_t(n);
            w->deadline = updateCurrentTime() + LRsockettimeout;
        }
        // An unfinished request waits for the next writability. A finished one without a message
        // belongs to blockingWrite, which has to find it at the front of the queue to know that it
        // succeeded.
        if (w->written < w->data.size() || !w->hasMessage)
            break;
        writeRequests.pop_front();
        post(w->target, w->message, {&name});
        activity = true;
        delete w;
    }
    if (closing && (writeRequests.empty() || broken)) {
        // Closes silently after the last write.
        bool wasWaiting = waiting;
        // Pretending that a blocking call waits keeps reportClosed from posting a message.
        waiting = true;
        reportClosed();
        waiting = wasWaiting;
    }
}

// Whether the request is still queued (closure deletes the writes).
template <class Ring, class Request> static bool queued(const Ring &ring, const Request *request)
{
    // Compares the pointers without following them, so the request may already have been deleted.
    for (const Request *r : ring)
        if (r == request)
            return true;
    return false;
}

template <class Ring, class Request> static void dropRequest(Ring &ring, Request *request)
{
    for (auto it = ring.begin(); it != ring.end(); ++it)
        if (*it == request) {
            ring.erase(it);
            delete request;
            // The erase invalidates the iterator, so the loop ends here. A request that isn't
            // queued is left alone.
            return;
        }
}

// Waits until the request is at the front and satisfied, or fails with a text in the result. Data
// is tested before error and closure, so bytes that arrived first are still returned. The request
// stays queued either way, for read() to drop.
bool LRSocket::blockingRead(LRExecContext &value, LRSocketRead *request)
{
    while (true) {
        if (!readRequests.empty() && readRequests.front() == request && readRequestSatisfied()) {
            std::string data = takeRequestBytes();
            value.copyText(data.data(), uint32_t(data.size()));
            return true;
        }
        if (hasError) {
            setResult(errorText);
            return false;
        }
        if (descriptor < 0) {
            setEofResult();
            return false;
        }
        if (updateCurrentTime() > request->deadline) {
            setResult("timeout");
            return false;
        }
        // The wait is cut into quarter seconds so that the deadline and the interrupt flag are
        // looked at even when no event comes.
        if (waitForAnyEvent(0.25) || LRinterrupt) {
            setResult("interrupted");
            return false;
        }
    }
}

void LRSocket::read(LRExecContext &value, uint32_t count, const std::string *until, const std::string *msg)
{
    value.clear();
    if (datagram) {
        // For datagrams a read only sets which message later arrivals send, and to whom; count and
        // until play no part. Reading without a message stops the messages.
        hasMessage = msg != nullptr;
        message = msg != nullptr ? *msg : std::string();
        target = value.object;
        return;
    }
    if (listening) {
        setResult("can't read from this socket");
        return;
    }
    // Freed unless it is queued.
    auto made = std::make_unique<LRSocketRead>();
    LRSocketRead *request = made.get();
    request->count = count;
    request->hasUntil = until != nullptr;
    if (until != nullptr)
        request->until = *until;
    request->deadline = updateCurrentTime() + LRsockettimeout;
    request->target = value.object;
    request->hasMessage = msg != nullptr;
    if (msg != nullptr)
        request->message = *msg;
    readRequests.push_back(request);
    made.release();
    // Makes room for a large read in one step. A failure is ignored here because receiveStream
    // reserves again and reports it.
    if (until == nullptr && count > 0 && count > buffer.size())
        buffer.reserve(count - buffer.size());
    if (msg != nullptr) {
        // Asks for a pass of the read pump even without new input, since the bytes wanted may be
        // buffered already.
        serveBuffered = true;
        return;
    }
    // Waits can nest, because other work may run during waitForAnyEvent, so the earlier value is
    // put back rather than false.
    bool wasWaiting = waiting;
    waiting = true;
    blockingRead(value, request);
    dropRequest(readRequests, request);
    waiting = wasWaiting;
}

void LRSocket::sendDatagram(const std::string &data, LRObject *owner, const std::string *msg)
{
    // Stays -1 when the socket is closed or its name holds no usable address, so these cases give
    // the same result text as a failed send.
    ssize_t n = -1;
    if (descriptor >= 0 && shared) {
        sockaddr_in to = {};
        to.sin_family = AF_INET;
        size_t colon = name.find(':');
        std::string host = name.substr(0, colon);
        long port = colon == std::string::npos ? 0 : strtol(name.c_str() + colon + 1, nullptr, 10);
        if (inet_pton(AF_INET, host.c_str(), &to.sin_addr) == 1 && port > 0 && port <= 65535) {
            to.sin_port = htons(uint16_t(port));
            n = sendto(descriptor, data.data(), data.size(), 0, reinterpret_cast<sockaddr *>(&to), sizeof to);
        }
    } else if (descriptor >= 0) {
        n = send(descriptor, data.data(), data.size(), MSG_NOSIGNAL);
    }
    if (n < 0) {
        setResult("error sending datagram");
        return;
    }
    if (msg != nullptr) {
        post(owner, *msg, {&name});
        activity = true;
    }
}

void LRSocket::blockingWrite(LRSocketWrite *request)
{
    while (true) {
        // The queue is searched first because closure deletes the request; only if it is still
        // queued may its fields be read.
        if (queued(writeRequests, request) && writeRequests.front() == request &&
            request->written >= request->data.size())
            return;
        if (hasError) {
            if (errorText.empty())
                LRresult->clear(false);
            else
                setResult(errorText);
            return;
        }
        if (descriptor < 0) {
            setResult("socket closed");
            return;
        }
        // Reading the deadline relies on the two tests above: with the descriptor still open,
        // closeNow has not deleted the request.
        if (updateCurrentTime() > request->deadline) {
            setResult("timeout");
            return;
        }
        if (waitForAnyEvent(0.25) || LRinterrupt) {
            setResult("interrupted");
            return;
        }
    }
}

void LRSocket::write(const std::string &data, LRObject *owner, const std::string *msg)
{
    if (datagram) {
        sendDatagram(data, owner, msg);
        return;
    }
    if (descriptor < 0) {
        setResult("socket closed");
        return;
    }
    auto made = std::make_unique<LRSocketWrite>();
    LRSocketWrite *request = made.get();
    request->deadline = updateCurrentTime() + LRsockettimeout;
    request->target = owner;
    request->hasMessage = msg != nullptr;
    if (msg != nullptr)
        request->message = *msg;
    request->data = data;
    writeRequests.push_back(request);
    made.release();
    if (msg != nullptr) {
        // Before the connection is made the request just stays queued, and writePump sends it once
        // the attempt succeeds.
        if (connected)
            writePump();
        return;
    }
    bool wasWaiting = waiting;
    // Set before the first pump, so that a failure there reaches the result instead of being
    // posted as a message.
    waiting = true;
    if (connected)
        writePump();
    blockingWrite(request);
    // On success the request is still queued, as writePump leaves it there; after a closure it is
    // already gone.
    if (queued(writeRequests, request))
        dropRequest(writeRequests, request);
    waiting = wasWaiting;
}

// Does not wait for queued writes. With some left it sets closing, after which a plain socket no
// longer asks for input and writePump closes it once they are sent.
void LRSocket::close()
{
    // Pending reads are dropped without their messages, and unread bytes are discarded with them.
    for (LRSocketRead *r : readRequests)
        delete r;
    readRequests.clear();
    buffer.clear();
    // A secure socket in the middle of its handshake or of a retried
    // transfer closes at once, its queued writes unsent.
    if (writeRequests.empty() || descriptor < 0 || (secure && (sslFlags & SSLF_UNSETTLED)))
        closeNow();
    else
        closing = true;
}

// TCP and UDP sockets that scripts open by name. Every socket is
// non-blocking: the display's event wait polls the descriptors (one poll()
// over all of them, never a thread) and runs the read and write pumps, and
// outcomes reach scripts as messages queued on the display's pending
// queue. A blocking read or write waits in the display's wait in quarter
// seconds, so other sockets go on being served meanwhile.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include <sys/types.h>

#include "system/LRSystemState.h"

class LRObject;
class LRExecContext;
class LRParameter;
struct ssl_st;
struct ssl_ctx_st;

// The state of a socket's secure layer (sslFlags).
enum LRSslFlag : uint16_t {
    SSLF_ESTABLISHED = 0x02,     // the handshake has completed
    SSLF_CONNECT_PENDING = 0x04, // a client handshake is under way
    SSLF_RECEIVE_RETRY = 0x08,   // the last receive must be retried
    SSLF_SEND_RETRY = 0x10,      // the last send must be retried
    SSLF_ACCEPT_PENDING = 0x40,  // a server handshake is under way
    SSLF_PEER_CLOSED = 0x80,     // the peer's closing alert came with the last data
    SSLF_PENDING = SSLF_CONNECT_PENDING | SSLF_ACCEPT_PENDING,
    SSLF_UNSETTLED = SSLF_PENDING | SSLF_RECEIVE_RETRY | SSLF_SEND_RETRY,
};

// A queued read: a count of bytes, or up to a terminating text.
struct LRSocketRead {
    uint32_t count = 0;          // wanted; the number taken once satisfied
    bool hasUntil = false;
    std::string until;           // the terminating text
    double deadline = 0;
    LRObject *target = nullptr;
    bool hasMessage = false;     // no message: a blocking read
    std::string message;
};

// A queued write.
struct LRSocketWrite {
    double deadline = 0;
    LRObject *target = nullptr;
    bool hasMessage = false;     // no message: a blocking write
    std::string message;
    std::string data;            // always a copy, so no caller's bytes are borrowed
    uint32_t written = 0;
};

// The received bytes not yet handed to a read: a block with a start that
// moves forward, compacted now and then, so that taking bytes from the
// front costs nothing per byte.
class LRSocketBuffer {
public:
    uint32_t size() const { return uint32_t(used - start); }
    const char *data() const { return bytes.data() + start; }
    // Room for n more bytes at the end; false when memory runs out.
    bool reserve(uint32_t n);
    // The room reserve made, to be filled and then committed.
    char *tail() { return bytes.data() + used; }
    void commit(uint32_t n) { used += n; }
    void take(uint32_t n);
    void clear();

private:
    std::string bytes;  // [start, used) holds the data
    size_t start = 0;
    size_t used = 0;
};

class LRSocket {
public:
    LRSocket(const std::string &socketName, LRObject *owner, bool isDatagram, int fd);
    virtual ~LRSocket();
    LRSocket(const LRSocket &) = delete;
    LRSocket &operator=(const LRSocket &) = delete;

    virtual void closeDescriptor();

    // Queues a read and, without a message, waits for it; the data goes
    // into the value, the outcome texts ("eof", "timeout", ...) into the
    // result.
    void read(LRExecContext &value, uint32_t count, const std::string *until, const std::string *message);
    void write(const std::string &data, LRObject *owner, const std::string *message);
    // Drops the reads and the buffer; closes now, or after the last write.
    void close();

    void readPump();
    void writePump();
    void reportClosed();
    void closeNow();
    // Which readiness the poll is to watch: POLLIN, POLLOUT or both.
    short wantedEvents() const;
    // Runs the pumps for what the poll found (asked: the events watched).
    void serve(short asked, short got);

    // The byte transfer of the pumps: the descriptor directly, or through
    // the secure layer. Bytes moved, 0 at the end of data (receive), or -1
    // with errno set (EWOULDBLOCK while the secure layer waits).
    ssize_t sendBytes(const char *bytes, size_t length);
    ssize_t receiveBytes(char *bytes, size_t size);

    // The secure layer (LRSslSocket.cpp). The context, made once; false
    // with the reason in LRsslerror.
    bool setupSslContext(bool server);
    // One step of the client or server handshake; false when it failed.
    bool sslConnect();
    bool sslAccept();
    // Runs the pending handshake step; a failure is reported (socketError,
    // or socketClosed when the library gives no reason) and answers false.
    bool continueHandshake();
    // Ends the connection (the closing alert once established) and frees
    // the connection and its context.
    void sslShutdown();
    // Why the secure layer failed, or false when it gives no reason.
    static bool sslErrorText(std::string &text);

    std::string name;
    bool closing = false;
    bool waiting = false;
    bool datagram = false;
    bool listening = false;
    bool serveBuffered = false;
    bool activity = false;
    bool connected = false;
    bool shared = false;
    LRObject *target = nullptr;
    bool hasMessage = false;
    std::string message;
    std::deque<LRSocketRead *> readRequests;
    std::deque<LRSocketWrite *> writeRequests;
    LRSocketBuffer buffer;
    bool hasError = false;
    std::string errorText;
    double deadline = 0;
    uint16_t sslFlags = 0;
    bool verify = false;
    int descriptor = -1;     // -1 once closed
    bool secure = false;
    ssl_st *sslConnection = nullptr;
    ssl_ctx_st *sslContext = nullptr;
    short sslWant = 0;       // what the pending handshake waits for (POLLIN or POLLOUT)

private:
    bool sslStep(bool server);
    // The peer's name for the server name indication and, with verify,
    // for the library's check of the certificate's names.
    bool nameThePeer();
    // Clears this transfer's retry; true (errno would-block) while the
    // handshake or the other direction's retry keeps it waiting.
    bool sslTransferWaits(uint16_t retry, uint16_t other);
    ssize_t sslSend(const char *bytes, size_t length);
    ssize_t sslReceive(char *bytes, size_t size);
    // The readiness a secure socket waits for.
    short secureEvents() const;
    bool readRequestSatisfied();
    // The bytes of the first request, taken from the buffer, with a
    // line-feed terminator's CR LF made one LF.
    std::string takeRequestBytes();
    void readDatagram();
    void acceptConnection();
    bool receiveStream();
    void deliverReads();
    bool blockingRead(LRExecContext &value, LRSocketRead *request);
    void blockingWrite(LRSocketWrite *request);
    void sendDatagram(const std::string &data, LRObject *owner, const std::string *message);
    void setEofResult();
};

// Opens a client socket: name "host:port" with an optional "|" and an
// identifier. Null with the reason in the result on failure.
LRSocket *openSocket(const std::string &name, bool datagram, LRObject *target,
                     const std::string *message, bool secure, bool verify);
// A listening socket on the port, named by the port's decimal text.
LRSocket *acceptConnections(uint16_t port, LRObject *target, const std::string *message,
                            bool datagram, bool secure);
void appendSocket(LRSocket *socket);
// The name for a socket accepted from a peer: its "host:port" while no
// socket in the table and no pending message bears it, else with the
// first free "|2", "|3"... after it, so that nothing addressed to a socket
// that ended reaches a new one from the same address and port.
std::string acceptedSocketName(const std::string &peer);
// Runs the time-out check, then finds the socket of exactly that name.
bool findSocket(const std::string &name, uint32_t &index);
// Destroys, without messages, every socket whose target is the object.
void closeSocketsOfObject(LRObject *object);
// Destroys closed sockets with nothing left, posts "socketTimeout" for
// passed deadlines; answers the time of the next deadline.
double checkSocketTimeouts(double now);
// Waits up to the time-out for readiness of the sockets (and the pipe
// being read) and serves them; true when something happened.
bool selectSockets(double timeout);
// Closes and frees every socket (close-down).
void closeAllSockets();

// The port of a service name, or 0 when the table has none.
uint16_t lookupServiceName(const std::string &name);

// Host names and addresses; empty with "invalid host address" in the
// result when a name or address does not resolve.
std::string getHostName();
std::string hostNameToAddress(const std::string &name);
std::string hostAddressToName(const std::string &address);
std::string getSocketLocalAddress(const LRSocket &socket);
std::string getSocketPeerAddress(const LRSocket &socket);

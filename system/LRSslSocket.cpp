// The secure layer of sockets: one context per socket with the certificate
// authorities of the sslCertificates, non-blocking client and server
// handshakes run one step at a time from the pumps, the byte transfer
// through the library, the reports of failed certificate checks, and the
// shut-down when the descriptor closes.
//
// Connections are TLS 1.2 or later. A client checks, unless opened without
// verification, the peer's certificate chain and its names against the host
// it asked for (the library's own check: subjectAltName before the common
// name, case-insensitive, a wildcard only as the whole left-most label),
// and always names the host to the server (server name indication).

#include "system/LRSslSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <netinet/in.h>
#include <poll.h>
#include <sys/stat.h>

#include "core/LRSystemSettingsState.h"
#include "system/LRFiles.h"
#include "system/LRSocket.h"
#include "system/LRSslLibrary.h"

namespace {

bool ready = false;
constexpr int kVerifyDepth = 9;
constexpr size_t kNameLimit = 256;
constexpr size_t kErrorLimit = 255;
// The largest plain text of one record: a read given at least this much
// room never leaves part of a record inside the library.
constexpr size_t kRecordSize = 16384;
// How much of a certificate file is looked at for a private key.
constexpr size_t kKeyScanLimit = 1 << 20;

std::string limited(std::string text, size_t n)
{
    if (text.size() > n)
        text.resize(n);
    return text;
}

std::string nameLine(X509_NAME *name)
{
    char text[kNameLimit + 1] = "";
    if (name != nullptr)
        lrssl::X509_NAME_oneline(name, text, sizeof text);
    return text;
}

bool isHostNameMismatch(long result)
{
    return result == X509_V_ERR_HOSTNAME_MISMATCH || result == X509_V_ERR_IP_ADDRESS_MISMATCH;
}

// Keeps the library's verdict; a failure leaves its report in LRsslerror.
int sslVerifyCallback(int verdict, X509_STORE_CTX *store)
{
    if (verdict)
        return verdict;
    int result = lrssl::X509_STORE_CTX_get_error(store);
    if (isHostNameMismatch(result)) {
        LRsystemstate.setSslError(lrssl::X509_verify_cert_error_string(kHostNameMismatch));
        return verdict;
    }
    X509 *certificate = lrssl::X509_STORE_CTX_get_current_cert(store);
    X509_NAME *issuer = certificate != nullptr ? lrssl::X509_get_issuer_name(certificate) : nullptr;
    X509_NAME *subject = certificate != nullptr ? lrssl::X509_get_subject_name(certificate) : nullptr;
    char depth[64];
    snprintf(depth, sizeof depth, "-Error with certificate at depth: %i\n",
             lrssl::X509_STORE_CTX_get_error_depth(store));
    char code[32];
    snprintf(code, sizeof code, "  err %i:", result);
    LRsystemstate.setSslError(std::string(depth) + "  issuer   = " + nameLine(issuer) + "\n" +
                 "  subject  = " + nameLine(subject) + "\n" + code +
                 lrssl::X509_verify_cert_error_string(result) + "\n");
    return verdict;
}

// The verification result of an established connection: 50 when the peer
// showed no certificate.
long verifyPeerHostName(SSL *connection)
{
    X509 *certificate = lrssl::SSL_get1_peer_certificate(connection);
    if (certificate == nullptr)
        return kHostNameMismatch;
    lrssl::X509_free(certificate);
    return lrssl::SSL_get_verify_result(connection);
}

// Whether a file holds a private key in PEM form.
bool holdsPrivateKey(const std::string &native)
{
    FILE *file = fopen(native.c_str(), "rb");
    if (file == nullptr)
        return false;
    std::string text(kKeyScanLimit, '\0');
    text.resize(fread(text.data(), 1, text.size(), file));
    fclose(file);
    return text.find("PRIVATE KEY-----") != std::string::npos;
}

// The certificates of one sslCertificates line. A server takes a file that
// holds a private key as its own certificate chain and key; every other
// file or folder holds certificate authorities. False with LRsslerror set.
bool loadCertificateLine(SSL_CTX *context, const std::string &line, bool server, bool &identity)
{
    std::string resolved, native;
    struct stat info;
    if (!resolvePath(line, resolved) || !nativePath(line, native) || stat(native.c_str(), &info) != 0)
        return true; // a missing path is skipped
    if (server && !S_ISDIR(info.st_mode) && holdsPrivateKey(native)) {
        if (lrssl::SSL_CTX_use_certificate_chain_file(context, native.c_str()) != 1 ||
            lrssl::SSL_CTX_use_PrivateKey_file(context, native.c_str(), SSL_FILETYPE_PEM) != 1 ||
            lrssl::SSL_CTX_check_private_key(context) != 1) {
            LRsystemstate.setSslError(limited("Error loading certificate and key " + resolved, kErrorLimit));
            return false;
        }
        identity = true;
        return true;
    }
    bool folder = S_ISDIR(info.st_mode);
    if (lrssl::SSL_CTX_load_verify_locations(context, folder ? nullptr : native.c_str(),
                                             folder ? native.c_str() : nullptr) != 1) {
        LRsystemstate.setSslError(limited("Error loading CA file and/or directory " + resolved, kErrorLimit));
        return false;
    }
    return true;
}

bool loadCertificates(SSL_CTX *context, bool server)
{
    bool identity = false;
    size_t start = 0;
    const std::string &lines = LRsslcertificates;
    while (start < lines.size()) {
        size_t end = lines.find('\n', start);
        if (end == std::string::npos)
            end = lines.size();
        std::string line = lines.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && !loadCertificateLine(context, line, server, identity))
            return false;
        start = end + 1;
    }
    if (server && !identity) {
        LRsystemstate.setSslError("no certificate with its private key in the sslCertificates");
        return false;
    }
    return true;
}

void setWouldBlock()
{
    errno = EWOULDBLOCK;
}

} // namespace

bool initSsl()
{
    if (ready && cryptoLoaded())
        return true;
    if (!ensureCryptoLoaded())
        return false;
    if (lrssl::OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS, nullptr) != 1)
        return false;
    ready = true;
    return true;
}

bool LRSocket::setupSslContext(bool server)
{
    if (!initSsl())
        return false;
    if (sslContext != nullptr)
        return true;
    lrssl::ERR_clear_error();
    SSL_CTX *context = lrssl::SSL_CTX_new(lrssl::TLS_method());
    if (context == nullptr)
        return false;
    sslContext = context;
    lrssl::SSL_CTX_ctrl(context, SSL_CTRL_SET_MIN_PROTO_VERSION, TLS1_2_VERSION, nullptr);
    // A peer that closes without the closing alert ends the data plainly.
    lrssl::SSL_CTX_set_options(context, SSL_OP_IGNORE_UNEXPECTED_EOF | SSL_OP_NO_COMPRESSION |
                                            SSL_OP_NO_RENEGOTIATION);
    lrssl::SSL_CTX_ctrl(context, SSL_CTRL_MODE,
                        SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER, nullptr);
    if (lrssl::SSL_CTX_set_cipher_list(context, "DEFAULT:!aNULL:!eNULL:!EXPORT:!RC4:!MD5") != 1 ||
        lrssl::SSL_CTX_set_default_verify_paths(context) != 1)
        return false;
    if (!loadCertificates(context, server))
        return false;
    lrssl::SSL_CTX_set_verify(context, verify ? SSL_VERIFY_PEER : SSL_VERIFY_NONE,
                              verify ? sslVerifyCallback : nullptr);
    lrssl::SSL_CTX_set_verify_depth(context, kVerifyDepth);
    return true;
}

bool LRSocket::nameThePeer()
{
    std::string host = name.substr(0, name.find('|'));
    host.resize(host.find(':') == std::string::npos ? host.size() : host.find(':'));
    in_addr address;
    bool literal = inet_pton(AF_INET, host.c_str(), &address) == 1;
    if (!literal && !host.empty() &&
        lrssl::SSL_ctrl(sslConnection, SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name,
                        const_cast<char *>(host.c_str())) != 1)
        return false;
    if (!verify)
        return true;
    X509_VERIFY_PARAM *param = lrssl::SSL_get0_param(sslConnection);
    lrssl::X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    if (literal)
        return lrssl::X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str()) == 1;
    return lrssl::SSL_set1_host(sslConnection, host.c_str()) == 1;
}

bool LRSocket::sslStep(bool server)
{
    uint16_t pending = server ? SSLF_ACCEPT_PENDING : SSLF_CONNECT_PENDING;
    sslFlags &= uint16_t(~pending);
    if (!setupSslContext(server))
        return false;
    if (sslConnection == nullptr) {
        sslConnection = lrssl::SSL_new(sslContext);
        if (sslConnection == nullptr)
            return false;
        if (server)
            lrssl::SSL_set_accept_state(sslConnection);
        else
            lrssl::SSL_set_connect_state(sslConnection);
        if (lrssl::SSL_set_fd(sslConnection, descriptor) != 1 || (!server && !nameThePeer()))
            return false;
    }
    lrssl::ERR_clear_error();
    LRsystemstate.clearSslError();
    int answer = lrssl::SSL_do_handshake(sslConnection);
    if (answer == 1) {
        if (!server && verify) {
            long result = verifyPeerHostName(sslConnection);
            if (result != X509_V_OK) {
                LRsystemstate.setSslError(lrssl::X509_verify_cert_error_string(
                    isHostNameMismatch(result) ? kHostNameMismatch : result));
                return false;
            }
        }
        sslFlags |= SSLF_ESTABLISHED;
        sslWant = 0;
        return true;
    }
    int error = lrssl::SSL_get_error(sslConnection, answer);
    if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) {
        sslFlags |= pending;
        sslWant = error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT;
        return true;
    }
    return false;
}

bool LRSocket::sslConnect()
{
    return sslStep(false);
}

bool LRSocket::sslAccept()
{
    return sslStep(true);
}

bool LRSocket::continueHandshake()
{
    bool server = (sslFlags & SSLF_ACCEPT_PENDING) != 0;
    if (server ? sslAccept() : sslConnect())
        return true;
    hasError = sslErrorText(errorText);
    reportClosed();
    return false;
}

short LRSocket::secureEvents() const
{
    if (sslFlags & SSLF_PENDING)
        return sslWant != 0 ? sslWant : POLLOUT;
    short events = 0;
    if (!closing)
        events |= POLLIN;
    if (sslFlags & SSLF_RECEIVE_RETRY)
        events |= POLLOUT;
    if (!writeRequests.empty())
        events |= (sslFlags & SSLF_SEND_RETRY) ? POLLIN : POLLOUT;
    return events;
}

bool LRSocket::sslTransferWaits(uint16_t retry, uint16_t other)
{
    sslFlags &= uint16_t(~retry);
    if (sslFlags & (SSLF_PENDING | other)) {
        setWouldBlock();
        return true;
    }
    return false;
}

ssize_t LRSocket::sslSend(const char *bytes, size_t length)
{
    if (sslTransferWaits(SSLF_SEND_RETRY, SSLF_RECEIVE_RETRY))
        return -1;
    if (sslConnection == nullptr)
        return 0;
    lrssl::ERR_clear_error();
    int n = lrssl::SSL_write(sslConnection, bytes, int(length > INT_MAX ? INT_MAX : length));
    if (n > 0)
        return n;
    int error = lrssl::SSL_get_error(sslConnection, n);
    if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) {
        // Writing that waits for the peer's data is retried on readability.
        if (error == SSL_ERROR_WANT_READ)
            sslFlags |= SSLF_SEND_RETRY;
        setWouldBlock();
        return -1;
    }
    errno = EPIPE;
    return -1;
}

ssize_t LRSocket::sslReceive(char *bytes, size_t size)
{
    if (sslTransferWaits(SSLF_RECEIVE_RETRY, SSLF_SEND_RETRY))
        return -1;
    if (sslConnection == nullptr)
        return 0;
    // Whole records while there is room for one; the rest waits in the
    // descriptor, which the poll watches.
    size_t got = 0;
    while (got == 0 || size - got >= kRecordSize) {
        lrssl::ERR_clear_error();
        size_t room = size - got;
        int n = lrssl::SSL_read(sslConnection, bytes + got, int(room > INT_MAX ? INT_MAX : room));
        if (n > 0) {
            got += size_t(n);
            continue;
        }
        int error = lrssl::SSL_get_error(sslConnection, n);
        if (error == SSL_ERROR_WANT_WRITE)
            sslFlags |= SSLF_RECEIVE_RETRY; // reading waits for writability
        // A closing alert read behind data ends the socket once the data
        // is in: the descriptor may stay open and readable no more.
        if (got > 0 && error == SSL_ERROR_ZERO_RETURN)
            sslFlags |= SSLF_PEER_CLOSED;
        if (got > 0 || error == SSL_ERROR_ZERO_RETURN)
            return ssize_t(got);
        if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE)
            setWouldBlock();
        else
            errno = EIO;
        return -1;
    }
    return ssize_t(got);
}

void LRSocket::sslShutdown()
{
    if (sslConnection != nullptr) {
        if (sslFlags & SSLF_ESTABLISHED) {
            lrssl::ERR_clear_error();
            lrssl::SSL_shutdown(sslConnection); // the closing alert, not waiting for the peer's
        }
        lrssl::SSL_free(sslConnection);
        sslConnection = nullptr;
    }
    if (sslContext != nullptr) {
        lrssl::SSL_CTX_free(sslContext);
        sslContext = nullptr;
        lrssl::ERR_clear_error();
    }
    sslFlags = 0;
}

bool LRSocket::sslErrorText(std::string &text)
{
    if (!ready || !cryptoLoaded()) {
        text = "cannot load SSL library";
        return true;
    }
    if (!LRsslerror.empty()) {
        text = LRsystemstate.takeSslError();
        return true;
    }
    char library[kErrorLimit + 1];
    if (getCryptoErrorText(library) == 0)
        return false;
    text = library;
    return true;
}

// The system services' engine-wide state: the signal pipe, the shell that runs
// commands, the standard streams, the socket timeout and the last SSL error.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "core/LRStateList.h"

struct LRStream;

#define LR_SYSTEM_STATE_LIST(X)                                                                    \
    X(int, LRpipefd, -1)                                                                           \
    X(std::string, LRshellcommand, "/bin/sh")                                                      \
    X(LRStream *, LRstdinstream, nullptr)                                                          \
    X(LRStream *, LRstdoutstream, nullptr)                                                         \
    X(LRStream *, LRstderrstream, nullptr)                                                         \
    X(double, LRsockettimeout, 10.0)                                                               \
    X(std::string, LRsslerror, {})

// LRpipefd is the descriptor being waited on for output, -1 when none: the
// engine's wait wakes when it becomes readable. LRshellcommand is the shell
// that runs the shell function's commands (the shellCommand). The process's
// standard input, output and error are made at start-up and never closed.
// LRsockettimeout is the time-out of every request, in seconds (the
// socketTimeoutInterval); the open sockets are LRsockets (LRStreamState),
// counted by LRnsockets (LRMainLoopState), in the order made. LRsslerror is
// the last failure found by the secure layer (loading certificates, the
// peer's certificate check), taken and emptied by LRSocket::sslErrorText.
// Reset forgets the standard streams without freeing them (close-down frees
// them) and closes nothing. The members are read everywhere through their
// engine-wide names, and changed only through the operations below.
LR_STATE_STRUCT(LRSystemValues, LR_SYSTEM_STATE_LIST)

class LRSystemState : public LRStatePart<LRSystemValues> {
public:
    // The descriptor the wait watches now, -1 for none.
    void watchPipe(int fd) { held.LRpipefd = fd; }
    void setShellCommand(std::string_view shell) { held.LRshellcommand.assign(shell); }
    void setStandardStreams(LRStream *in, LRStream *out, LRStream *err)
    {
        held.LRstdinstream = in;
        held.LRstdoutstream = out;
        held.LRstderrstream = err;
    }
    void setSocketTimeout(double seconds) { held.LRsockettimeout = seconds; }

    void setSslError(std::string error) { held.LRsslerror = std::move(error); }
    void clearSslError() { held.LRsslerror.clear(); }
    // The last failure, which is forgotten.
    std::string takeSslError()
    {
        std::string error;
        error.swap(held.LRsslerror);
        return error;
    }
};

extern LRSystemState &LRsystemstate; // a part of the engine state (engine/LREngineState.h)
#define LR_STATE_INSTANCE LRsystemstate
LR_SYSTEM_STATE_LIST(LR_STATE_READ_NAME)
#undef LR_STATE_INSTANCE

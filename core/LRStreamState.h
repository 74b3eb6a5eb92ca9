// The tables of the open files, processes and sockets.
#pragma once

#include <cstdint>

#include "core/LRStateList.h"

struct LRStreamEntry;
class LRSocket;

#define LR_STREAM_STATE_LIST(X)                                                                    \
    X(LRStreamEntry *, LRfiles, nullptr)                                                           \
    X(uint32_t, LRnfiles, 0)                                                                       \
    X(LRStreamEntry *, LRprocesses, nullptr)                                                       \
    X(uint32_t, LRnprocesses, 0)                                                                   \
    X(LRSocket **, LRsockets, nullptr)

// LRfiles holds the open files in the order opened; the count of LRsockets
// is LRnsockets (LRMainLoopState). Reset forgets the tables without freeing
// them or closing what they hold.
LR_STATE_STRUCT(LRStreamState, LR_STREAM_STATE_LIST)
extern LRStreamState &LRstreamstate; // a part of the engine state (engine/LREngineState.h)
#define LR_STATE_INSTANCE LRstreamstate
LR_STREAM_STATE_LIST(LR_STATE_NAME)
#undef LR_STATE_INSTANCE

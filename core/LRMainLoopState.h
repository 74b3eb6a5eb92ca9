// The main loop's state: quitting, the longest wait, the exit code, the
// default and mouse stacks, and the objects waiting for the end of the event.
#pragma once

#include <cstdint>

#include "core/LRStateList.h"

class LRObject;
class LRStack;

#define LR_MAIN_LOOP_STATE_LIST(X)                                                                 \
    X(int, LRquitting, 0)                                                                          \
    X(double, LRmaxwait, 60.0)                                                                     \
    X(int, LRexitcode, 0)                                                                          \
    X(LRStack *, LRdefaultstack, nullptr)                                                          \
    X(LRStack *, LRbasedefaultstack, nullptr)                                                      \
    X(LRStack *, LRmousestack, nullptr)                                                            \
    X(uint16_t, LRiconicstacks, 0)                                                                 \
    X(uint32_t, LRnsockets, 0)                                                                     \
    X(LRObject *, LRtracedobject, nullptr)                                                         \
    X(LRObject *, LRungroupedgroups, nullptr)                                                      \
    X(LRObject *, LRdeletedobjects, nullptr)                                                       \
    X(uint8_t, LRrecording, 0)

// LRungroupedgroups holds the groups emptied by ungroup, the last first;
// LRdeletedobjects the objects waiting for the end of the event. Reset
// forgets the stacks and objects without freeing them.
LR_STATE_STRUCT(LRMainLoopState, LR_MAIN_LOOP_STATE_LIST)
extern LRMainLoopState &LRmainloop; // a part of the engine state (engine/LREngineState.h)
#define LR_STATE_INSTANCE LRmainloop
LR_MAIN_LOOP_STATE_LIST(LR_STATE_NAME)
#undef LR_STATE_INSTANCE

// The main loop's state: quitting, the longest wait, the exit code, the
// default and mouse stacks, and the objects waiting for the end of the event.
// The members are read everywhere through their engine-wide names, and
// changed only through the operations below.
#pragma once

#include <cstdint>

#include "core/LRListNode.h"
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
LR_STATE_STRUCT(LRMainLoopValues, LR_MAIN_LOOP_STATE_LIST)

class LRMainLoopState {
public:
    const LRMainLoopValues &values() const { return held; }
    void reset() { held.reset(); }
    bool operator==(const LRMainLoopState &) const = default;

    void quit() { held.LRquitting = 1; }
    void setExitCode(int code) { held.LRexitcode = code; }
    void setDefaultStack(LRStack *stack) { held.LRdefaultstack = stack; }
    void setBaseDefaultStack(LRStack *stack) { held.LRbasedefaultstack = stack; }
    // The stack every event starts from, and the default stack now.
    void setDefaultStacks(LRStack *stack) { held.LRbasedefaultstack = held.LRdefaultstack = stack; }
    void setMouseStack(LRStack *stack) { held.LRmousestack = stack; }
    void stackIconified() { held.LRiconicstacks++; }
    void stackRestored() { held.LRiconicstacks--; }
    // Answers the place of the socket opened, the count before.
    uint32_t socketOpened() { return held.LRnsockets++; }
    void socketClosed() { held.LRnsockets--; }
    void setTracedObject(LRObject *object) { held.LRtracedobject = object; }
    void keepUngrouped(LRListNode *group) { group->insertTo(&held.LRungroupedgroups); }
    void forgetUngrouped(LRListNode *group) { group->removeFrom(&held.LRungroupedgroups); }
    // An object to free at the end of the event.
    void deleteLater(LRListNode *object) { object->appendTo(&held.LRdeletedobjects); }
    // Takes an object off the list of those to free.
    void forgetDeleted(LRListNode *object) { object->removeFrom(&held.LRdeletedobjects); }
    void setRecording(bool on) { held.LRrecording = on; }

private:
    LRMainLoopValues held;
};

extern LRMainLoopState &LRmainloop; // a part of the engine state (engine/LREngineState.h)

// The engine-wide names, to read.
#define LR_MAIN_LOOP_STATE_NAME(type, name, value) inline type const &name = LRmainloop.values().name;
LR_MAIN_LOOP_STATE_LIST(LR_MAIN_LOOP_STATE_NAME)
#undef LR_MAIN_LOOP_STATE_NAME

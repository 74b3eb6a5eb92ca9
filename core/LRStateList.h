// Engine-wide state kept in structs, one per concern, each made from one
// list of rows X(type, name, default):
//
//     #define LR_LOCK_STATE_LIST(X) X(uint8_t, LRlockerrors, 0) ...
//     struct LRLockState { LR_LOCK_STATE_LIST(LR_STATE_MEMBER) LR_STATE_RESET_FROM(LR_LOCK_STATE_LIST) };
//     inline LRLockState LRlockstate;
//     #define LR_LOCK_STATE_NAME(type, name, value) LR_STATE_NAME(LRlockstate, type, name)
//     LR_LOCK_STATE_LIST(LR_LOCK_STATE_NAME)
//
// Each member keeps the engine-wide name it had as a variable, and that
// name stays usable everywhere as a reference to the member of the one
// instance: a reference bound to a member of an inline variable is a
// constant, so a use compiles to the same direct access as a plain global.
//
// reset() gives every member its default again. A member that points to an
// object made elsewhere goes back to null without the object being freed:
// whoever made the object frees it (close-down, or the test that made it).
#pragma once

// A member with its default.
#define LR_STATE_MEMBER(type, name, value) type name = value;
// One assignment of reset().
#define LR_STATE_ASSIGN(type, name, value) name = value;
// reset() for a list.
#define LR_STATE_RESET_FROM(LIST)                                                                  \
    void reset() { LIST(LR_STATE_ASSIGN) }
// The engine-wide name of a member of the instance.
#define LR_STATE_NAME(instance, type, name) inline type &name = instance.name;

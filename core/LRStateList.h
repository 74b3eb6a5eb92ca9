// Engine-wide state kept in structs, one per concern, each made from one
// list of rows X(type, name, default):
//
//     #define LR_LOCK_STATE_LIST(X) X(uint8_t, LRlockerrors, 0) ...
//     LR_STATE_STRUCT(LRLockState, LR_LOCK_STATE_LIST)
//     inline LRLockState LRlockstate;
//     #define LR_STATE_INSTANCE LRlockstate
//     LR_LOCK_STATE_LIST(LR_STATE_NAME)
//     #undef LR_STATE_INSTANCE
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
// The struct of a list: its members and reset().
#define LR_STATE_STRUCT(Struct, LIST)                                                              \
    struct Struct {                                                                                \
        LIST(LR_STATE_MEMBER)                                                                      \
        void reset() { LIST(LR_STATE_ASSIGN) }                                                     \
    };
// The engine-wide name of a member of the instance LR_STATE_INSTANCE names
// where the list is expanded.
#define LR_STATE_NAME(type, name, value) inline type &name = LR_STATE_INSTANCE.name;

// Engine-wide state kept in structs, one per concern, each made from one
// list of rows X(type, name, default):
//
//     #define LR_LOCK_STATE_LIST(X) X(uint8_t, LRlockerrors, 0) ...
//     LR_STATE_STRUCT(LRPaintState, LR_PAINT_STATE_LIST)
//     extern LRPaintState &LRpaintstate;
//     #define LR_STATE_INSTANCE LRpaintstate
//     LR_PAINT_STATE_LIST(LR_STATE_NAME)
//     #undef LR_STATE_INSTANCE
//
// The one instance of each struct is a part of the engine state, which owns
// them all (engine/LREngineState.h); the header names the part by a
// reference bound there. Each member keeps the engine-wide name it had as a
// variable, and that name stays usable everywhere as a reference to the
// member of the part.
//
// reset() gives every member its default again. A member that points to an
// object made elsewhere goes back to null without the object being freed:
// whoever made the object frees it (close-down, or the test that made it).
// Two structs compare equal when every member does.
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
        bool operator==(const Struct &) const = default;                                           \
    };
// The engine-wide name of a member of the instance LR_STATE_INSTANCE names
// where the list is expanded.
#define LR_STATE_NAME(type, name, value) inline type &name = LR_STATE_INSTANCE.name;

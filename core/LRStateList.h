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
// reset() gives every member its default again (and frees what a text
// held). A member that points to an
// object made elsewhere goes back to null without the object being freed:
// whoever made the object frees it (close-down, or the test that made it).
// Two structs compare equal when every member does.
#pragma once

#include <type_traits>
#include <utility>

// A member with its default.
#define LR_STATE_MEMBER(type, name, value) type name = value;
// One member's part of reset(): the fresh value is swapped in, so that
// what the old one held (a text's memory) goes with it.
#define LR_STATE_RESET(type, name, value)                                                          \
    {                                                                                              \
        type fresh = value;                                                                        \
        lrTakeStateValue(name, fresh);                                                             \
    }
template <class T> void lrTakeStateValue(T &member, T &fresh)
{
    if constexpr (std::is_swappable_v<T>) {
        using std::swap;
        swap(member, fresh);
    } else {
        member = fresh.load(); // an atomic
    }
}
// One comparison of operator==: a text reference is the same when it
// points at the same text.
#define LR_STATE_SAME(type, name, value) &&lrSameStateValue(name, other.name)
template <class T> bool lrSameStateValue(const T &a, const T &b)
{
    if constexpr (requires { a == b; })
        return a == b;
    else
        return a.ptr == b.ptr && a.length == b.length;
}
// The struct of a list: its members and reset().
#define LR_STATE_STRUCT(Struct, LIST)                                                              \
    struct Struct {                                                                                \
        LIST(LR_STATE_MEMBER)                                                                      \
        void reset() { LIST(LR_STATE_RESET) }                                                      \
        bool operator==(const Struct &other) const { return true LIST(LR_STATE_SAME); }            \
    };
// The engine-wide name of a member of the instance LR_STATE_INSTANCE names
// where the list is expanded.
#define LR_STATE_NAME(type, name, value) inline type &name = LR_STATE_INSTANCE.name;
// A part that changes only through its own operations: a class deriving
// from LRStatePart<Values> holds its list's struct, shows it through
// values() and changes it in the operations it declares.
template <class Values> class LRStatePart {
public:
    const Values &values() const { return held; }
    void reset() { held.reset(); }
    bool operator==(const LRStatePart &) const = default;

protected:
    Values held;
};
// The engine-wide name, read-only, of a member of such a part.
#define LR_STATE_READ_NAME(type, name, value)                                                      \
    inline type const &name = LR_STATE_INSTANCE.values().name;

// Tables of rows that each begin with a property number, found by that
// number through an index made with the table rather than by a scan: the
// one row shape of the stored-flag tables every object kind keeps, and the
// descriptor rows of the properties that read and set one number member.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "core/LRErrorCodes.h"
#include "objects/LRPropertyList.h"
#include "script/LRExecContext.h"

// One more than the largest property number.
constexpr size_t LR_PROPERTY_LIMIT = [] {
    size_t limit = 0;
    for (size_t number : {
#define LR_PROPERTY_LIMIT_ROW(name, number, ...) size_t(number),
             LR_PROPERTIES(LR_PROPERTY_LIMIT_ROW)
#undef LR_PROPERTY_LIMIT_ROW
         })
        if (number + 1 > limit)
            limit = number + 1;
    return limit;
}();

// A table's rows and, for every property number, the place of its row
// (the first, where a number has two rows). Row has a `which` member.
template <class Row> class LRPropertyRows {
public:
    template <size_t N> constexpr explicit LRPropertyRows(const Row (&rows)[N]) : rows(rows)
    {
        static_assert(N < 0xFFFF, "a table's places are 16-bit");
        for (size_t i = N; i-- > 0;)
            place[rows[i].which] = uint16_t(i + 1);
    }

    // The row of a property number, or null.
    constexpr const Row *find(int which) const
    {
        if (which < 0 || size_t(which) >= LR_PROPERTY_LIMIT || place[size_t(which)] == 0)
            return nullptr;
        return &rows[place[size_t(which)] - 1];
    }

private:
    const Row *rows;
    std::array<uint16_t, LR_PROPERTY_LIMIT> place{};
};

// A boolean property read from and set into one stored bit. What `extra`
// says is the table's own: whether the property is the bit's negation,
// what a change redraws, and the like.
template <class Extra = bool> struct LRFlagRow {
    uint16_t which;
    uint32_t bit;
    Extra extra = Extra();
};

template <class Extra = bool> using LRFlagTable = LRPropertyRows<LRFlagRow<Extra>>;

// How a number property checks the value it is set to.
enum LRValueKind : uint8_t {
    VK_INT,   // a number, rounded to a whole one
    VK_UINT,  // a number, rounded to a whole one not below zero
    VK_RANGE, // a whole number written as one, from low to high; a bad
              // value fails with its text
};

// A property that reads and sets one number member of an object: the
// number, how a value is checked, the error for a bad one, whether a set
// draws the object again (when it is open), the member's reading and
// storing (made by LR_VALUE_ROW and LR_RANGE_ROW), and the range of
// VK_RANGE. A member reads back signed or not as its type is.
template <class Obj> struct LRValueRow {
    uint16_t which;
    LRValueKind kind;
    LRErrorCode error;
    bool redraws;
    void (*answer)(const Obj &, LRExecContext &);
    void (*store)(Obj &, int64_t);
    int32_t low = 0, high = 0;
};

// The property code of an object class that needs its members: its value
// rows and what they share. Each class befriends its own.
template <class Obj> struct LRPropertyCode;

template <class T> void answerNumber(LRExecContext &ctxt, T value)
{
    if constexpr (std::is_signed_v<T>)
        ctxt.setInt(int32_t(value));
    else
        ctxt.setUInt(uint32_t(value));
}

// A row of the class Obj for the member, inside LRPropertyCode<Obj>.
#define LR_VALUE_ROW(Obj, which, kind, member, error, redraws)                                     \
    LRValueRow<Obj>                                                                                \
    {                                                                                              \
        which, kind, error, redraws,                                                               \
            [](const Obj &o, LRExecContext &c) { answerNumber(c, o.member); },                     \
            [](Obj &o, int64_t v) { o.member = decltype(o.member)(v); }                            \
    }
#define LR_RANGE_ROW(Obj, which, member, low, high, error, redraws)                                \
    LRValueRow<Obj>                                                                                \
    {                                                                                              \
        which, VK_RANGE, error, redraws,                                                           \
            [](const Obj &o, LRExecContext &c) { answerNumber(c, o.member); },                     \
            [](Obj &o, int64_t v) { o.member = decltype(o.member)(v); }, low, high                 \
    }

// Reads the value as a whole number from low to high; false (the error
// recorded with the value's text) for anything else.
bool wholeNumberIn(LRExecContext &ctxt, int32_t low, int32_t high, LRErrorCode error, int32_t &out);

// Checks the value as the row says and stores it; false (the error
// recorded) for a bad value.
template <class Obj> bool storeValue(const LRValueRow<Obj> &row, Obj &object, LRExecContext &ctxt)
{
    if (row.kind == VK_RANGE) {
        int32_t n;
        if (!wholeNumberIn(ctxt, row.low, row.high, row.error, n))
            return false;
        row.store(object, n);
    } else if (row.kind == VK_UINT) {
        uint32_t n;
        if (!ctxt.getUInt(n, 0, 0, row.error))
            return false;
        row.store(object, n);
    } else {
        int32_t n;
        if (!ctxt.getInt(n, 0, 0, row.error))
            return false;
        row.store(object, n);
    }
    return true;
}

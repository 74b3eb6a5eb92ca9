// Tables of rows that each begin with a property number, found by that
// number through an index made with the table rather than by a scan, and
// the one row shape of the stored-flag tables every object kind keeps.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "objects/LRPropertyList.h"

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

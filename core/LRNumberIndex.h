// Tables indexed by the numbers of a number list, made at compile time
// from the list's rows: the statement, function and operator factories and
// the property scopes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// One row of a list: its number and what the table keeps for it.
template <class T> struct LRNumbered {
    uint16_t number;
    T value;
};

// The size of the table: the largest number plus one.
template <class T, size_t N> constexpr size_t indexSize(const LRNumbered<T> (&rows)[N])
{
    size_t size = 0;
    for (const LRNumbered<T> &row : rows)
        if (size_t(row.number) + 1 > size)
            size = size_t(row.number) + 1;
    return size;
}

// Each row's value at its number; absent for the numbers between.
template <size_t Size, class T, size_t N>
constexpr std::array<T, Size> indexByNumber(const LRNumbered<T> (&rows)[N], T absent)
{
    std::array<T, Size> index{};
    index.fill(absent);
    for (const LRNumbered<T> &row : rows)
        index[row.number] = row.value;
    return index;
}

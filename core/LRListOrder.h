// Checks at compile time on the order of a number list: a range test from
// one name of a list to another, or a number worked out from its distance
// to the first, is right only while the rows between keep their order.
#pragma once

#include <initializer_list>

// Whether the numbers follow one another by one, first to last.
template <typename T> constexpr bool consecutiveNumbers(std::initializer_list<T> run)
{
    long next = long(*run.begin());
    for (T number : run)
        if (long(number) != next++)
            return false;
    return true;
}

// The count of changes to what finding an object by its designation
// depends on: the rings objects live in (stacks, cards, the controls of a
// stack, a card's references, a group's children), objects going away, and
// their names, ids and owners. Whoever keeps an object found by a
// designation looks again once the count has moved. The rings count their
// own changes (core/LRListNode.cpp); the object code counts the rest where
// it changes them.
#pragma once

#include <cstdint>

inline uint64_t LRobjectepoch = 1;

inline void objectsChanged()
{
    ++LRobjectepoch;
}

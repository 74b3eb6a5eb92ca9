// Walks over the rings a stack owns (cards, controls, clips, substacks).
#pragma once

#include "objects/LRObject.h"

// Calls the function on every object of a ring, in ring order; the function
// may unlink the object it is given.
template <class T, class F> void forEachInRing(T *head, F f)
{
    if (head == nullptr)
        return;
    T *node = head;
    do {
        T *next = static_cast<T *>(node->getNext());
        f(node);
        node = next;
    } while (node != head);
}

// The first object of a ring that the test answers.
template <class T, class Test> T *findInRing(T *head, Test test)
{
    T *found = nullptr;
    forEachInRing(head, [&](T *node) {
        if (found == nullptr && test(node))
            found = node;
    });
    return found;
}

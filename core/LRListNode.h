// The circular doubly linked ring node from which every engine object and
// most list records derive. A list is a ring of nodes; its owner holds a
// pointer to the first node (null for an empty list), and every operation
// takes the address of that head pointer.
#pragma once

#include <cstdint>

class LRListNode {
public:
    LRListNode() : next(this), previous(this) {}
    LRListNode(const LRListNode &) : next(this), previous(this) {}
    LRListNode &operator=(const LRListNode &) { return *this; }
    // Unlinks the node from its ring; head pointers are not touched, so an
    // owner removes a node from its list before deleting it.
    virtual ~LRListNode();

    // An image's picture changed or is going away: objects showing it as
    // their icon react. Empty here; buttons and text runs override them.
    virtual void iconChanged() {}
    virtual void iconDeleted() {}

    LRListNode *getNext() const { return next; }
    LRListNode *getPrevious() const { return previous; }
    bool isAlone() const { return next == this; }

    // Links this node (or the whole ring it starts) at the end of the list.
    void appendTo(LRListNode **head);
    // Like appendTo, and the node becomes the head.
    void insertTo(LRListNode **head);
    // Unlinks this node; the head moves on when it was the head.
    LRListNode *removeFrom(LRListNode **head);
    void moveToFront(LRListNode **head);
    // Inserts the ring starting at other right after / before this node.
    void spliceAfter(LRListNode *other);
    void spliceBefore(LRListNode *other);
    // Links this lone node so that it is the position-th of the list (1 the
    // head); a position past the end appends it.
    void insertAt(LRListNode **head, uint32_t position);

    // Typed conveniences for owners that keep a head of a derived type.
    template <class T> void appendTo(T **head) { appendTo(reinterpret_cast<LRListNode **>(head)); }
    template <class T> void insertTo(T **head) { insertTo(reinterpret_cast<LRListNode **>(head)); }
    template <class T> LRListNode *removeFrom(T **head) { return removeFrom(reinterpret_cast<LRListNode **>(head)); }
    template <class T> void moveToFront(T **head) { moveToFront(reinterpret_cast<LRListNode **>(head)); }
    template <class T> void insertAt(T **head, uint32_t position) { insertAt(reinterpret_cast<LRListNode **>(head), position); }

private:
    LRListNode *next;
    LRListNode *previous;
};

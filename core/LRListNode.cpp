/*
 * Links, unlinks and splices the nodes of circular lists. The other operations come down to
 * appendTo, removeFrom and spliceAfter, which, like the destructor, call objectsChanged before
 * they touch a link. A ring has no null links: a lone node points to itself, so unlinking needs no
 * special case.
 */
#include "core/LRListNode.h"

#include "core/LRObjectEpoch.h"

LRListNode::~LRListNode()
{
    objectsChanged();
    previous->next = next;
    next->previous = previous;
}

void LRListNode::appendTo(LRListNode **head)
{
    objectsChanged();
    if (*head == nullptr) {
        *head = this;
        return;
    }
    LRListNode *h = *head;
    LRListNode *oldLast = h->previous;
    // For a lone node this is the node itself, so one node and a whole ring are linked by the same
    // four assignments.
    LRListNode *last = previous; // last node of the ring being appended
    oldLast->next = this;
    last->next = h;
    h->previous = last;
    previous = oldLast;
}

void LRListNode::insertTo(LRListNode **head)
{
    appendTo(head);
    *head = this;
}

LRListNode *LRListNode::removeFrom(LRListNode **head)
{
    objectsChanged();
    // The new head is chosen first, while next still leads into the list.
    if (*head == this)
        *head = (next == this) ? nullptr : next;
    next->previous = previous;
    previous->next = next;
    next = previous = this;
    return this;
}

void LRListNode::moveToFront(LRListNode **head)
{
    if (*head == this)
        return;
    removeFrom(head);
    insertTo(head);
}

void LRListNode::spliceAfter(LRListNode *other)
{
    objectsChanged();
    LRListNode *otherLast = other->previous;
    LRListNode *oldNext = next;
    next = other;
    other->previous = this;
    otherLast->next = oldNext;
    oldNext->previous = otherLast;
}

void LRListNode::spliceBefore(LRListNode *other)
{
    previous->spliceAfter(other);
}

void LRListNode::insertAt(LRListNode **head, uint32_t position)
{
    if (*head == nullptr || position <= 1) {
        insertTo(head);
        return;
    }
    LRListNode *at = (*head)->next;
    // Position 3 in A, B, C starts at B, steps once to C and inserts before it; position 9 wraps
    // round to the head and appends.
    for (uint32_t i = 2; i < position && at != *head; i++)
        at = at->next;
    if (at == *head)
        appendTo(head);
    else
        at->spliceBefore(this);
}

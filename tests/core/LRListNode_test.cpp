/*
 * Exercises a circular doubly linked list whose links are part of the items and whose list is just
 * a head pointer, null when empty. Operations that may change the first node take the address of
 * that pointer, while the splices work between nodes alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/LRListNode.h"

namespace {

struct Item : LRListNode {
    explicit Item(int v) : value(v) {}
    int value;
};

// Goes round once until it meets the head again. The do loop reads a node before testing, so a
// null head needs its own way out.
std::vector<int> values(LRListNode *head)
{
    std::vector<int> out;
    if (head == nullptr)
        return out;
    LRListNode *n = head;
    do {
        out.push_back(static_cast<Item *>(n)->value);
        // The ring must be consistent in both directions.
        EXPECT_EQ(n->getNext()->getPrevious(), n);
        n = n->getNext();
    } while (n != head);
    return out;
}

TEST(LRListNode, NewNodeIsRingOfOne)
{
    Item a(1);
    EXPECT_TRUE(a.isAlone());
    // A node outside any list links to itself, not to null.
    EXPECT_EQ(a.getPrevious(), &a);
}

TEST(LRListNode, AppendInsertAndRemove)
{
    LRListNode *head = nullptr;
    Item a(1), b(2), c(3);
    c.insertTo(&head); // insert into an empty list: head of a ring of one
    EXPECT_EQ(head, &c);
    EXPECT_TRUE(c.isAlone());
    // insertTo puts a node first and moves the head to it, while appendTo adds at the far end: 3,
    // then 1 3, then 1 3 2.
    a.insertTo(&head);
    b.appendTo(&head);
    EXPECT_EQ(values(head), (std::vector<int>{1, 3, 2}));

    b.moveToFront(&head);
    EXPECT_EQ(values(head), (std::vector<int>{2, 1, 3}));
    b.moveToFront(&head); // already the head: nothing changes
    EXPECT_EQ(values(head), (std::vector<int>{2, 1, 3}));

    EXPECT_EQ(b.removeFrom(&head), &b); // removing the head moves it on
    EXPECT_EQ(head, &a);
    EXPECT_TRUE(b.isAlone());
    a.removeFrom(&head);
    c.removeFrom(&head); // the only node: head becomes null
    EXPECT_EQ(head, nullptr);
    EXPECT_TRUE(c.isAlone());
}

TEST(LRListNode, AppendWholeRing)
{
    LRListNode *list = nullptr;
    LRListNode *ring = nullptr;
    Item x(0), a(1), b(2), c(3);
    x.appendTo(&list);
    a.appendTo(&ring);
    b.appendTo(&ring);
    c.appendTo(&ring);
    // Afterwards ring still points at a, but a is now inside the other list and no longer heads
    // one.
    a.appendTo(&list); // a heads a ring of three: all three come along
    EXPECT_EQ(values(list), (std::vector<int>{0, 1, 2, 3}));
}

TEST(LRListNode, Splices)
{
    LRListNode *list = nullptr;
    LRListNode *ring = nullptr;
    Item a(1), b(2), p(7), q(8);
    a.appendTo(&list);
    b.appendTo(&list);
    p.appendTo(&ring);
    q.appendTo(&ring);
    // The ring headed by p goes in whole between a and b; the head of list is not touched.
    a.spliceAfter(&p);
    EXPECT_EQ(values(list), (std::vector<int>{1, 7, 8, 2}));

    LRListNode *list2 = nullptr;
    LRListNode *ring2 = nullptr;
    Item c(3), d(4), r(9);
    c.appendTo(&list2);
    d.appendTo(&list2);
    r.appendTo(&ring2);
    d.spliceBefore(&r);
    EXPECT_EQ(values(list2), (std::vector<int>{3, 9, 4}));
}

TEST(LRListNode, DestructorUnlinks)
{
    LRListNode *head = nullptr;
    Item a(1), c(3);
    a.appendTo(&head);
    {
        Item b(2);
        b.appendTo(&head);
        // c follows b, so b dies between two neighbours whose links must close over the gap.
        c.appendTo(&head);
    }
    EXPECT_EQ(values(head), (std::vector<int>{1, 3}));
}

} // namespace

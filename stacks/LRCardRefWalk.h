// The card's walk over its references, shared by the card's sources: a
// closed card resolves its references for the length of a walk and clears
// the cache at the end, and a walk takes the list of references first so
// that a handler changing the card cannot break it.
#pragma once

#include <vector>

#include "stacks/LRCard.h"
#include "stacks/LRControlRef.h"

class LRCardRefWalk {
public:
    explicit LRCardRefWalk(LRCard *walked) : card(walked), closed(walked->getOpenCount() == 0)
    {
        if (closed)
            card->resolveRefs();
    }
    ~LRCardRefWalk()
    {
        if (closed)
            card->clearRefCache();
    }
    LRCardRefWalk(const LRCardRefWalk &) = delete;
    LRCardRefWalk &operator=(const LRCardRefWalk &) = delete;

private:
    LRCard *card;
    bool closed;
};

// The references of a ring in layer order, bottom first.
inline std::vector<LRControlRef *> cardRefList(LRControlRef *head)
{
    std::vector<LRControlRef *> list;
    if (head == nullptr)
        return list;
    LRControlRef *r = head;
    do {
        list.push_back(r);
        r = r->next();
    } while (r != head);
    return list;
}

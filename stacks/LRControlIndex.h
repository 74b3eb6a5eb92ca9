// The controls of a stack by id: what findControlById answers without
// walking the control ring. It follows the controls that enter and leave
// the ring (and groups in it) and forgets everything when a ring changes
// another way or an indexed control is destroyed; it is then made again
// from the ring at the next lookup. An entry is only a hint: the lookup
// takes it when the control still has that id, and walks the ring when
// the id is missing or held by two controls (the walk answers the first),
// unless the index knows that no control holds the id.
#pragma once

#include <cstdint>
#include <unordered_map>

class LRControl;

class LRControlIndex {
public:
    // The control kept for the id, after making the index again from the
    // ring when something has made it stale; null when the index has none,
    // or when two controls hold the id.
    LRControl *find(uint32_t id, LRControl *ring);
    // Whether no control of the rings holds the id: known while no id has
    // changed since the index was made from the rings; else the second
    // ask at the same count of id changes makes it again (what a walk
    // costs), the first is the walk's.
    bool lacks(uint32_t id, LRControl *ring);
    // The control and, for a group, its children entered the rings; left.
    void add(LRControl *control);
    void remove(LRControl *control);
    // The rings' walk found the control for the id the index missed.
    void learn(uint32_t id, LRControl *control);
    // A group of the rings took a child (null when its stack is unknown).
    static void childEntered(LRControl *group, LRControl *child);
    static void childLeft(LRControl *group, LRControl *child);
    // Every index is made again at its next lookup.
    static void forgetAll();

private:
    void rebuild(LRControl *ring);
    void addOne(LRControl *control);
    bool current() const;
    std::unordered_map<uint32_t, LRControl *> byId;
    uint64_t epoch = 0;
    uint64_t idsAt = 0;                   // LRidchanges when made
    uint64_t missedAt = ~uint64_t(0);     // LRidchanges at a miss the walk answered
};

// The controls of a stack by id: what findControlById answers without
// walking the control ring. It follows the controls that enter and leave
// the ring (and groups in it) and forgets everything when a ring changes
// another way or an indexed control is destroyed; it is then made again
// from the ring at the next lookup. An entry is only a hint: the lookup
// takes it when the control still has that id, and walks the ring when
// the id is missing or held by two controls (the walk answers the first).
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
};

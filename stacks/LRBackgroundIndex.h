// What a stack knows of the groups of its control ring without walking
// it: the groups in the order a lookup of backgrounds by number meets
// them (a group, then the groups it holds) and how many groups lie in the
// ring itself. It is made the second time it is asked for while nothing
// but names has changed (the first is answered by the walk, so that
// changing and asking by turns costs no more than the walk did), and
// dropped at any other change of the objects (LRobjectepoch moves).
#pragma once

#include <cstdint>
#include <vector>

class LRControl;

class LRBackgroundIndex {
public:
    // The groups by number, when the index can answer; null when the
    // ring is to be walked.
    const std::vector<LRControl *> *groups(LRControl *ring);
    // The number of groups in the ring itself; false when the ring is to
    // be walked.
    bool count(LRControl *ring, uint32_t &count);

private:
    bool kept(LRControl *ring);
    std::vector<LRControl *> met; // the groups by number
    uint32_t inRing = 0;          // the groups of the ring itself
    LRControl *madeFrom = nullptr;
    uint64_t epoch = 0;
    bool made = false;
    bool asked = false;
};

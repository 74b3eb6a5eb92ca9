// What an open card knows of its references without walking them: the
// reference of each control id (the first one in layer order) and the
// references to groups, bottom first. The card keeps it while references
// are put on top or taken off, and lets it go at any other change of its
// references; it is made again, from an open card whose references all
// resolve, when it is next asked.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

class LRControl;
class LRControlRef;

class LRCardRefIndex {
public:
    bool isKept() const { return kept; }
    void forget()
    {
        if (!kept)
            return;
        kept = false;
        byId.clear();
        groups.clear();
    }
    // Made from the ring; false (and not kept) when a reference does not
    // resolve to a control.
    bool rebuild(LRControlRef *ring);
    // A reference put on top, or one about to be deleted.
    void added(LRControlRef *ref, LRControl *control);
    void removed(LRControlRef *ref);
    // The reference of the id; sure is false when the index cannot answer
    // (two references hold the id).
    LRControlRef *find(uint32_t id, bool &sure) const;
    const std::vector<LRControlRef *> &groupRefs() const { return groups; }

private:
    void addId(LRControlRef *ref);
    std::unordered_map<uint32_t, LRControlRef *> byId; // null: held twice
    std::vector<LRControlRef *> groups;
    bool kept = false;
};

// The count of changes to what finding an object by its designation
// depends on: the rings objects live in (stacks, cards, the controls of a
// stack, a card's references, a group's children), objects going away, and
// their names, ids and owners. Whoever keeps an object found by a
// designation looks again once the count has moved. The rings count their
// own changes (core/LRListNode.cpp); the object code counts the rest where
// it changes them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class LRObject;

inline uint64_t LRobjectepoch = 1;

inline void objectsChanged()
{
    ++LRobjectepoch;
}

// The count of changes to the ids of objects, which an index by id cannot
// follow.
inline uint64_t LRidchanges = 0;

// The last renames, so that what keeps objects by name can follow them
// instead of being made again: a change of the count that one of them
// holds was that rename and nothing else.
struct LRRename {
    uint64_t epoch = 0; // the count the rename moved to
    const LRObject *object = nullptr;
    std::string oldName;
};
inline constexpr uint64_t kRenamesKept = 8;
inline LRRename LRrenames[kRenamesKept];

// The object's name has changed from the old one (its own name is the new).
inline void objectRenamed(const LRObject *object, std::string_view oldName)
{
    objectsChanged();
    LRRename &rename = LRrenames[LRobjectepoch % kRenamesKept];
    rename.epoch = LRobjectepoch;
    rename.object = object;
    rename.oldName.assign(oldName);
}

// The rename that moved the count to the value; null when another change
// did, or when it is too long ago to tell.
inline const LRRename *renameAt(uint64_t epoch)
{
    const LRRename &rename = LRrenames[epoch % kRenamesKept];
    return rename.epoch == epoch ? &rename : nullptr;
}

// Whether every change of the count since the value was a rename.
inline bool onlyRenamedSince(uint64_t epoch)
{
    if (LRobjectepoch - epoch > kRenamesKept)
        return false;
    for (uint64_t e = epoch + 1; e <= LRobjectepoch; e++)
        if (renameAt(e) == nullptr)
            return false;
    return true;
}

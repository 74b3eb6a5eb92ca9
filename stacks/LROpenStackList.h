// The open stacks, front to back. Only what the main loop needs is here.
#pragma once

#include <vector>

class LRStack;

class LROpenStackList {
public:
    bool isEmpty() const { return stacks.empty(); }
    // Closes every open stack (close-down).
    void closeAll();
    // Deletes every stack in the list (the stacks waiting for destruction).
    void destroyAll();
    void redrawAll(bool everything);

private:
    std::vector<LRStack *> stacks;
};
